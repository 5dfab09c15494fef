#include "save/SoundSettings.h"

#include "platform/prefs/PrefsStore.h"

namespace hi {

SoundSettings::SoundSettings(PrefsStore& prefs) : store(prefs) {
    // Anything but a stored 0 counts as on: a damaged value never silences the game.
    soundOn = store.ReadInt(kSoundOnKey, 1) != 0;
    musicOn = store.ReadInt(kMusicOnKey, 1) != 0;
}

void SoundSettings::SetSoundOn(bool isOn) {
    soundOn = isOn;
    store.SetInt(kSoundOnKey, isOn ? 1 : 0);
}

void SoundSettings::SetMusicOn(bool isOn) {
    musicOn = isOn;
    store.SetInt(kMusicOnKey, isOn ? 1 : 0);
}

}  // namespace hi
