#include "ads/TestSdk.h"

#include "ads/SDKManager.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/ui/ClickHandlers.h"

namespace hi {

static const ComponentRegistration<TestSdk> kRegistration("TestSdk");
static const ClickHandlerRegistration<TestSdk> kTestBtn("OnTestBtnClick", &TestSdk::OnTestBtnClick);

namespace {
const char* BoolText(bool b) {
    return b ? "True" : "False";
}
}  // namespace

void TestSdk::Reflect(FieldVisitor& v) {
    v.Field("image", image);
    v.Field("text", text);
}

void TestSdk::FixedUpdate() {
    if (!text) return;
    if (SDKManager* sdk = SDKManager::Instance())
        text->SetText(std::string(BoolText(sdk->GetRewardedVideoReady())) + "/" + BoolText(isReward));
    text->transform()->Rotate({0, 0, -0.1f});
}

void TestSdk::OnTestBtnClick() {
    Time::SetTimeScale(0);
    SDKManager* sdk = SDKManager::Instance();
    if (!sdk) return;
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
