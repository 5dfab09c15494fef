/*
 * Readiness flows one way here: FixedUpdate adds up fixed steps until the interval is reached,
 * asks the ad layer, and passes the answer to the button and, through SetGray, to the images
 * gathered in Awake. Images added below the object later are not in that list.
 */
#include "ui/widgets/RewardedBtn.h"

#include "ads/SDKManager.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIMaterial.h"

namespace hi {
namespace {

const ComponentRegistration<RewardedBtn> kRegistration("RewardedBtn");

}  // namespace

void RewardedBtn::Awake() {
    button = Ref<Button>(GetComponent<Button>());
    for (Image* img : gameObject()->GetComponentsInChildren<Image>(true)) imgs.emplace_back(img);
    IsReady = false;
    SetGray(false);
}

void RewardedBtn::FixedUpdate() {
    curTime += Time::fixedDeltaTime();
    if (curTime < TimeInterval) return;
    curTime = 0;
    Button* b = button.Get();
    if (!b) return;
    SDKManager* sdk = SDKManager::Instance();
    // Without an SDK manager the button counts as not ready.
    const bool ready = sdk && sdk->GetRewardedVideoReady();
    b->SetInteractable(ready);
    // The materials are touched only when readiness flips.
    if (ready != IsReady) {
        IsReady = ready;
        SetGray(ready);
    }
}

void RewardedBtn::SetGray(bool ready) {
    // The ad layer names the grey material; the UI has one grey look for it.
    const UIMaterial* grey = UIMaterial::Grey();
    for (Ref<Image>& r : imgs)
        if (Image* img = r.Get()) img->SetMaterial(ready ? nullptr : grey);
}

}  // namespace hi
