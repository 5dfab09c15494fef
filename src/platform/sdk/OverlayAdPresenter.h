#pragma once
// The advertisement as the player sees it: a full-screen overlay above everything with the
// format and placement, a countdown of the whole seconds left and a close button, and the
// banner as a strip at the bottom. It also writes the log presenter's lines.
//
// The overlay is a canvas of UI widgets named "AdOverlay", kept across scene loads and removed
// when the advertisement closes. Its backdrop takes every press, so nothing of the game below
// can be pressed while it shows. Headless runs build it too, so a scenario can press
// "AdOverlay/Panel/CloseBtn"; an advertisement nobody closes plays its length as before.

#include <string>

#include "platform/scene/Ref.h"
#include "platform/sdk/AdPresenter.h"

namespace hi {

class GameObject;
class Text;

class OverlayAdPresenter final : public AdPresenter {
public:
    OverlayAdPresenter();
    ~OverlayAdPresenter() override;

    void Open(const AdView& ad) override;
    bool Frame(float secondsLeft) override;
    void Close() override;
    void SetBanner(bool visible) override;

    // "5" with 4.2 s left: the whole seconds still to run, rounded up.
    static std::string CountdownText(float secondsLeft);

private:
    LogAdPresenter log_;
    std::string format_;
    Ref<GameObject> overlay_;
    Ref<Text> countdown_;
    Ref<GameObject> banner_;
    // Set by the close button's click in the UI's input pass, read by the ad network's.
    bool closePressed_ = false;
};

}  // namespace hi
