#include "ui/windows/LoadingWindow.h"

#include "ads/SDKManager.h"
#include "config/ConfigManager.h"
#include "platform/scene/Engine.h"

namespace hi {

static const ComponentRegistration<LoadingWindow> kRegistration("LoadingWindow");

void LoadingWindow::Start() {
    Application::SetTargetFrameRate(60);
    // A missing or broken table has been reported to the engine, which ends the run after
    // this frame; the main scene is not loaded.
    ConfigManager::Instance().Init();
    if (!ConfigManager::Instance().IsLoaded()) return;
    isLock = false;
    async = Engine::Get().LoadSceneAsync("MainScene");
    async->allowSceneActivation = false;
}

void LoadingWindow::Update() {
    if (SdkReady() && !isLock) {
        // Activation is allowed exactly once.
        isLock = true;
        async->allowSceneActivation = true;
    }
}

bool LoadingWindow::SdkReady() const {
    SDKManager* sdk = SDKManager::Instance();
    return sdk && sdk->GetVelmoraReady();
}

}  // namespace hi
