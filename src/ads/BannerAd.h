#pragma once
// The banner unit: a standard banner at the bottom of the screen, loaded again whenever a
// load fails.

#include "ads/VideoAdBase.h"

namespace hi {

class BannerAd final : public VideoAdBase {
public:
    using VideoAdBase::VideoAdBase;

    void ShowBanner();

    void Update() override {}
    void RegisterAdEvent() override;
};

}  // namespace hi
