#pragma once
// The game's sound: short sounds played by name from a small pool of voices, and one looping
// music track with fades, on SDL2's audio through SDL_mixer.
//
// Each sound has a rate limit (a shortest interval between two starts and a most voices it may
// hold), so a hundred cuts in one frame start one sound, not a hundred; every start gets a
// slight random pitch variation from copies resampled at load, and a caller may raise the pitch
// by semitones (the coin ticks of one sale climb). Without an audio device, or with the "none"
// driver (headless runs), everything works the same and is counted, nothing is heard. The report
// says what was played, for tests and the state line.
//
//   AudioMixer& audio = AudioMixer::Get();
//   audio.LoadSound("Cut", dir / "cut.wav", {.volume = 0.5f, .minInterval = 0.06f});
//   audio.Play("Cut");
//   audio.LoadMusic(dir / "music_loop.wav");
//   audio.PlayMusic(1.5f);                 // loops, fading in over 1.5 s
//   audio.Pause(AudioPause::Advert);       // music and sounds hold until Resume(Advert)

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Engine.h"

namespace hi {

struct AudioSettings {
    // "default": the system's device; "dummy": SDL's dummy driver (mixes, outputs nothing);
    // "none": no device at all.
    std::string driver = "default";
    int voices = 8;  // sounds that can sound at once
    int frequency = 22050;
    std::uint32_t seed = 1;  // of the pitch variation, apart from the game's random numbers
};

struct SoundParams {
    float volume = 1;           // 0..1, before the master volume
    float minInterval = 0.05f;  // seconds of real time between two starts of this sound
    int maxVoices = 2;          // voices this sound may hold at once
    float pitchJitter = 0.5f;   // random variation of each start, +- semitones
};

// One start of a sound, as the report keeps it.
struct PlayedSound {
    std::string name;
    float semitones = 0;  // the pitch it played at, variation included
    int voice = 0;
    double at = 0;  // the engine's real time
};

struct AudioReport {
    std::string device;    // "none", or the SDL driver that plays ("dummy", "pulseaudio", ...)
    long played = 0;       // sounds started
    long rateLimited = 0;  // not started: the same sound started too recently or holds its voices
    long stolen = 0;       // started on a voice taken from the oldest sound still sounding
    long poolFull = 0;     // not started: every voice started in this same frame
    long muted = 0;        // not started: sound off, or paused
    std::map<std::string, long, std::less<>> playedByName;
    std::deque<PlayedSound> recent;  // the last kRecent starts, oldest first
    int musicStarts = 0;             // times the music started (fading in)
    static constexpr std::size_t kRecent = 64;
};

enum class MusicState { Stopped, Playing, Paused };

// Reasons to hold the sound; it sounds again when none is left.
enum class AudioPause : unsigned { Focus = 1, Advert = 2 };

class AudioMixer final : public EngineModule {
public:
    // Opens the device of `settings` and adds the mixer to `engine`. A device that cannot be
    // opened leaves one log line and a silent mixer.
    static AudioMixer& Install(Engine& engine, AudioSettings settings);
    // The running engine's mixer; a silent one ("none") is installed on first use if the app
    // installed none.
    static AudioMixer& Get();

    explicit AudioMixer(AudioSettings settings = {});
    ~AudioMixer() override;
    ModuleOrder order() const override { return ModuleOrder::Audio; }
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // --- sounds ---
    // Loads a WAV file as sound `name` (again: replaces it); false with a logged error.
    bool LoadSound(const std::string& name, const std::filesystem::path& file, SoundParams params = {});
    bool HasSound(std::string_view name) const;
    // Starts `name`, `semitones` above its own pitch plus the random variation; false when it
    // did not start (unknown, rate limit, sound off, paused).
    bool Play(std::string_view name, float semitones = 0);
    // Voices sounding now (by the sounds' lengths on the engine's real time).
    int ActiveVoices() const;
    int voiceCount() const { return static_cast<int>(voices_.size()); }

    // --- music ---
    bool LoadMusic(const std::filesystem::path& file);
    // Loops the loaded music, fading in; nothing if it already plays.
    void PlayMusic(float fadeInSeconds);
    void StopMusic(float fadeOutSeconds);
    MusicState musicState() const;

    // --- switches ---
    void Pause(AudioPause reason);
    void Resume(AudioPause reason);
    bool IsPaused() const { return pauses_ != 0; }
    bool IsPausedFor(AudioPause reason) const { return (pauses_ & static_cast<unsigned>(reason)) != 0; }
    // 0..1 over every sound and the music.
    void SetMasterVolume(float volume);
    float masterVolume() const { return master_; }
    void SetMusicVolume(float volume);
    // Sound off drops new starts and silences the ones sounding; music off fades it out, and
    // on again fades it back in when it had been asked for.
    void SetSoundEnabled(bool on);
    void SetMusicEnabled(bool on);
    bool soundEnabled() const { return soundOn_; }
    bool musicEnabled() const { return musicOn_; }

    const AudioReport& report() const { return report_; }
    // A real (or dummy) device mixes the sounds.
    bool hasDevice() const;
    // Different for every mixer of the run, so a user can tell a new engine's mixer from the
    // one it set up before.
    std::uint64_t serial() const { return serial_; }

private:
    struct Device;
    struct Sound;
    struct Voice {
        int sound = -1;
        double startedAt = 0;
        double endsAt = 0;
    };

    double Now() const;
    Sound* FindSound(std::string_view name, int* index = nullptr);
    const Sound* FindSound(std::string_view name) const;
    // A free voice, else the oldest one started before `now`; -1 when all started at `now`.
    int PickVoice(double now);
    void ApplyMusic(float fadeSeconds);
    void ApplyMusicVolume();

    AudioSettings settings_;
    std::unique_ptr<Device> device_;
    std::vector<std::unique_ptr<Sound>> sounds_;
    std::vector<Voice> voices_;
    std::mt19937 rng_;
    AudioReport report_;
    float master_ = 1;
    float musicVolume_ = 1;
    bool soundOn_ = true;
    bool musicOn_ = true;
    bool musicWanted_ = false;  // the game asked for music (PlayMusic without StopMusic)
    bool musicLoaded_ = false;
    bool musicSounding_ = false;  // the device's music is started (maybe paused)
    unsigned pauses_ = 0;
    std::uint64_t serial_ = 0;
};

}  // namespace hi
