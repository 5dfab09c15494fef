#pragma once
// The small notice that tells the player their progress is not being saved (a full disk, a
// read-only folder): a strip at the top of the screen, above the game and below an
// advertisement, that takes no presses. It stays until the end of the run.
//
//   SaveNotice notice;
//   notice.Show("disk full");   // again with another reason updates the text

#include <string>

#include "platform/scene/Engine.h"

namespace hi {

class Text;

class SaveNotice {
public:
    static constexpr const char* kName = "SaveNotice";

    SaveNotice() = default;
    SaveNotice(const SaveNotice&) = delete;
    SaveNotice& operator=(const SaveNotice&) = delete;
    ~SaveNotice();

    void Show(const std::string& reason);
    bool IsShown() const;
    // The notice's text ("Progress not saved: REASON").
    std::string Caption() const;

private:
    Ref<GameObject> root_;
    Text* label_ = nullptr;
};

}  // namespace hi
