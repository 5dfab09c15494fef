#pragma once
// The loading screen: caps the frame rate, reads the configuration and loads "MainScene"
// with activation held until the publisher SDK is ready.

#include <memory>

#include "platform/scene/Component.h"

namespace hi {

struct SceneLoadOperation;

class LoadingWindow final : public Component {
public:
    void Start() override;
    void Update() override;

    bool isLocked() const { return isLock; }

private:
    // The start-up gate: the SDK manager exists and has seen the ready notification.
    bool SdkReady() const;

    bool isLock = true;
    std::shared_ptr<SceneLoadOperation> async;
};

}  // namespace hi
