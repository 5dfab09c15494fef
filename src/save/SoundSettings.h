#pragma once
// The player's sound and music switches, kept in the preference store (1 on, 0 off; both on
// until the player turns one off). The settings window shows and changes them through
// GameAudio, which applies a change at once.

#include <string_view>

namespace hi {

class PrefsStore;

class SoundSettings {
public:
    static constexpr std::string_view kSoundOnKey = "SoundOn";
    static constexpr std::string_view kMusicOnKey = "MusicOn";

    // Reads both switches from `store`, which must outlive this object.
    explicit SoundSettings(PrefsStore& store);

    bool SoundOn() const { return soundOn; }
    bool MusicOn() const { return musicOn; }
    // Each saves at once.
    void SetSoundOn(bool isOn);
    void SetMusicOn(bool isOn);

private:
    PrefsStore& store;
    bool soundOn = true;
    bool musicOn = true;
};

}  // namespace hi
