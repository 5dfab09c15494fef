/*
 * Requests a rewarded video through the SDK manager on a click and holds the time scale at 0 until
 * the answer arrives. The callback stores the result, and the physics step joins it with the
 * manager's readiness in the label.
 */
#include "ads/TestSdk.h"

#include "ads/SDKManager.h"
#include "config/ScenePaths.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/ui/ClickHandlers.h"

namespace hi {

static const ComponentRegistration<TestSdk> kRegistration("TestSdk");
static const ClickHandlerRegistration<TestSdk> kTestBtn(handlers::OnTestBtnClick, &TestSdk::OnTestBtnClick);

namespace {
// The log's form of a result.
const char* BoolText(bool b) {
    return b ? "True" : "False";
}
// The label's form, as a player reads it.
const char* YesNo(bool b) {
    return b ? "Yes" : "No";
}
}  // namespace

void TestSdk::Reflect(FieldVisitor& v) {
    v.Field("image", image);
    v.Field("text", text);
}

void TestSdk::FixedUpdate() {
    if (!text) return;
    if (SDKManager* sdk = SDKManager::Instance())
        text->SetText(std::string(YesNo(sdk->GetRewardedVideoReady())) + "/" + YesNo(isReward));
    text->transform()->Rotate({0, 0, -0.1f});
}

void TestSdk::OnTestBtnClick() {
    Time::SetTimeScale(0);
    SDKManager* sdk = SDKManager::Instance();
    if (!sdk) return;
    // The answer can come after this component is gone, so the callback holds a Ref and tests it
    // instead of using a raw this; logging and restoring the time scale need no component.
    Ref<TestSdk> self(this);
    sdk->PlayRewardedVideo(
        [self](bool result) {
            Log::Info(std::string("isReward == ") + BoolText(result));
            if (self) self->isReward = result;
            Time::SetTimeScale(1);
        },
        "DefaultRewardedVideo");
}

}  // namespace hi
