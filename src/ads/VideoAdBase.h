#pragma once
// Base of the three ad units the SDK manager owns and drives.

#include <vector>

#include "platform/scene/Signal.h"

namespace hi {

class SDKManager;

class VideoAdBase {
public:
    explicit VideoAdBase(SDKManager& manager) : manager(manager) {}
    virtual ~VideoAdBase() = default;
    VideoAdBase(const VideoAdBase&) = delete;
    VideoAdBase& operator=(const VideoAdBase&) = delete;

    // An advertisement of this unit can be shown now.
    bool IsVideoReady() const { return isVideoReady; }

    // Resets the unit's state.
    virtual void Init();
    // Work of one physics step; the manager calls it only once the publisher SDK is ready.
    virtual void Update() = 0;
    // Subscribes the unit's handlers to the ad SDK's notifications.
    virtual void RegisterAdEvent() = 0;
    // The publisher SDK has reported ready.
    virtual void OnVelmoraReadyEvent();

    // On the manager's first frame: Init, then RegisterAdEvent.
    void Start();

protected:
    SDKManager& manager;
    bool isVideoReady = false;
    bool isVelmoraReady = false;
    // The unit's subscriptions; they end with the unit.
    std::vector<Connection> adEvents;
};

}  // namespace hi
