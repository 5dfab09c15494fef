#pragma once
// The publisher SDK's privacy page in a window: a canvas named "PrivacyPage" above the game
// (below an advertisement) with a title, a short text and a close button. It does not pause
// the game; its backdrop takes every press while it is open.
//
//   auto page = std::make_shared<PrivacyPageOverlay>();
//   PublisherSdk::Get().SetPrivacyPresenter([page] { page->Open(); });

#include "platform/scene/Ref.h"

namespace hi {

class GameObject;

class PrivacyPageOverlay {
public:
    PrivacyPageOverlay() = default;
    PrivacyPageOverlay(const PrivacyPageOverlay&) = delete;
    PrivacyPageOverlay& operator=(const PrivacyPageOverlay&) = delete;
    ~PrivacyPageOverlay();

    static constexpr const char* kTitle = "Privacy";
    // Shows the page; a page already open stays as it is.
    void Open();
    // Takes the page away, as its close button does.
    void Close();
    bool IsOpen() const;

private:
    Ref<GameObject> page_;
};

}  // namespace hi
