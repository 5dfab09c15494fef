/*
 * Resets a unit's readiness and replaces its old subscriptions, so a repeated Start doubles no
 * handler.
 */
#include "ads/VideoAdBase.h"

namespace hi {

void VideoAdBase::Init() {
    isVideoReady = false;
    isVelmoraReady = false;
}

void VideoAdBase::OnVelmoraReadyEvent() {
    isVelmoraReady = true;
}

void VideoAdBase::Start() {
    Init();
    adEvents.clear();
    RegisterAdEvent();
}

}  // namespace hi
