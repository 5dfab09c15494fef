#pragma once
// The game's sounds by what happens: one call at each place where a plant is cut, a drop
// lands on the stack, a drop is sold, a star is earned, a button is pressed... It loads the
// sound files into the running engine's mixer on first use, applies the player's switches
// (SoundSettings) and starts the music loop.
//
//   GameAudio::Instance().Play(GameSound::Cut);
//   GameAudio::Instance().PlayClick();             // every UI button press
//   GameAudio::Instance().SetSoundOn(false);       // the settings window's switch; saved

#include <cstdint>
#include <string_view>

#include "save/SoundSettings.h"

namespace hi {

class AudioMixer;
class PrefsStore;

enum class GameSound {
    Cut,           // a blade cuts a plant
    Burst,         // a cut plant bursts into its drop
    DropStack,     // a collected drop lands on the car's stack
    LoadFull,      // the load has just become full
    SellCoin,      // one sold drop (use SoldDrop for the climbing ticks of a sale)
    Upgrade,       // an upgrade was bought
    Star,          // a star was earned
    IslandUnlock,  // the next island opened
    Click,         // a button was pressed
    RewardFly,     // a reward flies to its counter
    BoosterStart,  // a booster began
    BoosterEnd,    // a booster ran out
    Count
};

class GameAudio {
public:
    // Built on first use over the program's store (PrefsStore::Shared), else one in memory.
    static GameAudio& Instance();
    // Tests build their own over a store of their own, which must outlive this object.
    explicit GameAudio(PrefsStore& store);
    ~GameAudio();
    GameAudio(const GameAudio&) = delete;
    GameAudio& operator=(const GameAudio&) = delete;

    // The sound's resource name in the mixer ("Cut", "SellCoin", ...).
    static std::string_view NameOf(GameSound sound);

    // Plays `sound` unless sound is off; false when it did not start (off, rate limit, paused).
    bool Play(GameSound sound, float semitones = 0);
    // A button press: UIButton calls it for every click it passes on.
    void PlayClick() { Play(GameSound::Click); }
    // One sold drop: a coin tick, each heard tick of one sale a step higher up the scale. A
    // pause of more than kSaleGap seconds starts the next sale at the bottom again.
    void SoldDrop();
    // A star on the current island; the first star, which opens the next island, plays the
    // unlock chime instead.
    void StarEarned(int star);
    // Loops the music from now on (while music is on).
    void StartMusic();

    // --- the player's switches, for the settings window; each saves and applies at once ---
    bool SoundOn() const { return settings.SoundOn(); }
    bool MusicOn() const { return settings.MusicOn(); }
    void SetSoundOn(bool isOn);
    void SetMusicOn(bool isOn);

    // --- pauses: the music stops and sounds are held while either is true ---
    void SetAdShowing(bool showing);
    void SetWindowFocused(bool focused);

    // The running engine's mixer, with the game's sounds loaded and the switches applied.
    AudioMixer& Mixer();

    static constexpr double kSaleGap = 0.6;

private:
    SoundSettings settings;
    std::uint64_t mixerSerial = 0;  // the mixer set up last
    int saleStep = 0;
    double lastSoldAt = -1e9;
};

}  // namespace hi
