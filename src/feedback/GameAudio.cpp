/*
 * Plays the game's sounds and music through the engine's mixer, obeying the player's saved
 * switches. Calls that need the mixer go through Mixer(), which fills it with sounds, music and
 * settings whenever it meets one with a new serial. Coin sounds also share a small state, the step
 * and time of the last sale, that makes quick sales climb a scale.
 */
#include "feedback/GameAudio.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace hi {

namespace {

// One row of the sound table: the enum value, the name the mixer knows it by, its file and its
// playback limits.
struct SoundEntry {
    GameSound sound;
    const char* name;
    const char* file;  // under the assets folder
    SoundParams params;
};

// Frequent sounds are quiet, vary their pitch and give way quickly; the rare, musical ones
// keep their pitch and sound alone.
const std::array<SoundEntry, static_cast<int>(GameSound::Count)> kSounds{{
    {GameSound::Cut, "Cut", "sounds/cut.wav", {0.45f, 0.07f, 2, 0.75f}},
    {GameSound::Burst, "Burst", "sounds/burst.wav", {0.5f, 0.08f, 2, 0.75f}},
    {GameSound::DropStack, "DropStack", "sounds/drop_stack.wav", {0.45f, 0.06f, 2, 0.5f}},
    {GameSound::LoadFull, "LoadFull", "sounds/load_full.wav", {0.8f, 1.0f, 1, 0}},
    {GameSound::SellCoin, "SellCoin", "sounds/sell_coin.wav", {0.55f, 0.06f, 3, 0}},
    {GameSound::Upgrade, "Upgrade", "sounds/upgrade.wav", {0.9f, 0.15f, 1, 0}},
    {GameSound::Star, "Star", "sounds/star.wav", {0.9f, 0.3f, 1, 0}},
    {GameSound::IslandUnlock, "IslandUnlock", "sounds/island_unlock.wav", {1.0f, 0.5f, 1, 0}},
    {GameSound::Click, "Click", "sounds/click.wav", {0.7f, 0.05f, 2, 0.25f}},
    {GameSound::RewardFly, "RewardFly", "sounds/reward_fly.wav", {0.8f, 0.1f, 2, 0.25f}},
    {GameSound::BoosterStart, "BoosterStart", "sounds/booster_start.wav", {0.8f, 0.3f, 1, 0}},
    {GameSound::BoosterEnd, "BoosterEnd", "sounds/booster_end.wav", {0.8f, 0.3f, 1, 0}},
}};
constexpr const char* kMusicFile = "sounds/music_loop.wav";
constexpr float kMusicVolume = 0.5f;
constexpr float kMusicFadeIn = 1.5f;

// The coin ticks of one sale climb a major scale, two octaves at most.
constexpr std::array<float, 12> kSaleScale{0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17, 19};

// Falls back to a store in memory when the program shares none, so audio still works but the
// switches last only for this run.
PrefsStore& ProgramStore() {
    if (PrefsStore* shared = PrefsStore::Shared()) return *shared;
    static std::unique_ptr<PrefsStore> memory = PrefsStore::OpenInMemory();
    return *memory;
}

std::unique_ptr<GameAudio> gInstance;

}  // namespace

GameAudio& GameAudio::Instance() {
    // The store is chosen here once; one shared after the first call is not picked up.
    if (!gInstance) gInstance = std::make_unique<GameAudio>(ProgramStore());
    return *gInstance;
}

GameAudio::GameAudio(PrefsStore& store) : settings(store) {}
GameAudio::~GameAudio() = default;

std::string_view GameAudio::NameOf(GameSound sound) {
    // Indexes the table by enum value, so its rows must stand in the enum's order. A row left out
    // still compiles but leaves a null name at the end.
    return kSounds[static_cast<std::size_t>(sound)].name;
}

AudioMixer& GameAudio::Mixer() {
    AudioMixer& mixer = AudioMixer::Get();
    // The serial tells a replaced mixer from the one already filled, so the loading below runs
    // once per mixer and later calls return at once.
    if (mixer.serial() == mixerSerial) return mixer;
    // A new engine's mixer: the sounds, the music and the switches go into it once.
    mixerSerial = mixer.serial();
    Resources& resources = Engine::Get().resources();
    for (const SoundEntry& e : kSounds) {
        std::filesystem::path file = resources.Resolve(e.file);
        // A missing file is logged and skipped; the remaining sounds still load.
        if (file.empty())
            Log::Error(std::string("audio: the sound file ") + e.file + " is missing from the assets");
        else
            mixer.LoadSound(e.name, file, e.params);
    }
    if (std::filesystem::path music = resources.Resolve(kMusicFile); !music.empty())
        mixer.LoadMusic(music);
    else
        Log::Error(std::string("audio: the music file ") + kMusicFile + " is missing from the assets");
    mixer.SetMusicVolume(kMusicVolume);
    mixer.SetSoundEnabled(settings.SoundOn());
    mixer.SetMusicEnabled(settings.MusicOn());
    saleStep = 0;
    // A time taken from an earlier engine's clock means nothing here; this value lies so far back
    // that the next sale starts at the lowest note.
    lastSoldAt = -1e9;
    return mixer;
}

bool GameAudio::Play(GameSound sound, float semitones) {
    // Tested before Mixer() is called, so a muted game does not load the sounds just to stay
    // silent.
    if (!settings.SoundOn()) return false;
    return Mixer().Play(NameOf(sound), semitones);
}

void GameAudio::SoldDrop() {
    if (!settings.SoundOn()) return;
    AudioMixer& mixer = Mixer();
    const double now = Engine::Get().unscaledTime();
    // A pause longer than the gap starts the scale afresh. Sales in quick succession rise by 0, 2,
    // 4, 5 semitones and so on.
    if (now - lastSoldAt > kSaleGap) saleStep = 0;
    lastSoldAt = now;
    // From the twelfth step on the index stays at 11, so a long sale repeats the top note, 19
    // semitones up.
    const float semitones =
        kSaleScale[static_cast<std::size_t>(std::min<int>(saleStep, kSaleScale.size() - 1))];
    // Climbs only when the mixer really played the tick, so a refused one leaves no gap in the
    // scale. The time above is updated either way, which keeps the run going.
    if (mixer.Play(NameOf(GameSound::SellCoin), semitones)) ++saleStep;
}

void GameAudio::StarEarned(int star) {
    // The first star is also what SkinShop::IsUnlock accepts as reaching the next island, hence
    // the different sound.
    Play(star == 1 ? GameSound::IslandUnlock : GameSound::Star);
}

void GameAudio::StartMusic() {
    // Asked for even with music switched off, since the mixer was given that switch during its
    // setup.
    Mixer().PlayMusic(kMusicFadeIn);
}

void GameAudio::SetSoundOn(bool isOn) {
    // Stored first, because a mixer set up by the call below reads its switches from the settings.
    settings.SetSoundOn(isOn);
    // Without a running engine there is no mixer yet; the next one starts with the switch.
    if (Engine::Exists()) Mixer().SetSoundEnabled(isOn);
}

void GameAudio::SetMusicOn(bool isOn) {
    settings.SetMusicOn(isOn);
    if (Engine::Exists()) Mixer().SetMusicEnabled(isOn);
}

void GameAudio::SetAdShowing(bool showing) {
    // Adverts and lost focus pause under separate reasons, so the end of an advert withdraws only
    // its own pause.
    showing ? Mixer().Pause(AudioPause::Advert) : Mixer().Resume(AudioPause::Advert);
}

void GameAudio::SetWindowFocused(bool focused) {
    focused ? Mixer().Resume(AudioPause::Focus) : Mixer().Pause(AudioPause::Focus);
}

}  // namespace hi
