/*
 * Plays named sounds on a fixed pool of voices, plus one looping music track, through SDL_mixer,
 * and keeps its own books on both so that limits, states and the report work the same without a
 * sound device. LoadSound decodes a file to mono samples; Play checks the switches and limits,
 * picks a voice, and has the sound make or reuse a copy at the wanted pitch. A voice's index is
 * also its SDL_mixer channel number, and voices refer to sounds by index, so a sound keeps its
 * place when it is loaded again. Music calls only change flags, and ApplyMusic then brings the
 * device in line with them.
 */
#include "platform/audio/AudioMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/WavFile.h"
#include "platform/log/Log.h"
#include "platform/system/RegularFile.h"

namespace hi {

namespace {

// Pitch copies are made in quarter tones: fine enough for the variation, few enough to keep.
constexpr float kStepsPerSemitone = 4;
constexpr int kMaxVolume = MIX_MAX_VOLUME;

// Maps a volume of 0 to 1 onto SDL_mixer's integer scale, clamping first: 0.5 gives 64 of 128, and
// 1.7 gives 128.
int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * kMaxVolume));
}

// Holds the process's standard error on /dev/null while it lives. ALSA writes its own lines
// there when a machine has no sound card, while SDL tries it; the mixer reports that case in
// one log line of its own instead.
class QuietStderr {
public:
    // Standard error is redirected only if a duplicate of it was saved, because otherwise the
    // destructor could not restore it. The redirection covers the whole process, so the object
    // should live no longer than the device opening.
    QuietStderr() {
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        // After dup2 the standard error descriptor refers to /dev/null by itself, so this extra
        // one can go.
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    // A copy would restore and close the same saved descriptor a second time.
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

// Rounds to whole milliseconds and turns negative times into 0: 0.4 gives 400.
int Milliseconds(float seconds) {
    return std::max(0, static_cast<int>(std::lround(seconds * 1000)));
}

}  // namespace

// The SDL side: open only when a device (real or dummy) mixes.
struct AudioMixer::Device {
    bool open = false;
    int frequency = 0;
    int channels = 0;
    std::string driver = "none";
    Mix_Music* music = nullptr;

    // Returns false for the "none" driver without touching SDL or logging. The real work sits in
    // OpenQuietly so that its QuietStderr is gone, and standard error restored, before the failure
    // is logged here.
    bool Open(const AudioSettings& s, int voices) {
        if (s.driver == "none") return false;
        std::string why;
        if (OpenQuietly(s, voices, why)) return true;
        Log::Info("audio: no sound device (" + why + "); the game plays silently");
        return false;
    }

    bool OpenQuietly(const AudioSettings& s, int voices, std::string& why) {
        QuietStderr quiet;
        if (s.driver != "default")
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, s.driver.c_str(), SDL_HINT_OVERRIDE);
        const bool initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        // The driver hint matters only during the initialisation above. Resetting it before the
        // result is checked clears the override on the failure path too.
        if (s.driver != "default") SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        // The comma expression stores SDL's error text in why and then returns false.
        if (!initialised) return why = SDL_GetError(), false;
        // The mixer converts every sound to this one format at load, so voices mix without
        // conversion; SDL converts to whatever the hardware wants.
        if (Mix_OpenAudioDevice(s.frequency, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
            why = Mix_GetError();
            // Gives back the audio subsystem taken above, so a failed open leaves nothing for
            // Close to undo; open is still false then.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        Uint16 format = 0;
        // Reads back the rate and channel count actually in use; CopyAt resamples to these.
        Mix_QuerySpec(&frequency, &format, &channels);
        // One mixer channel per voice is what lets a voice index serve as a channel number.
        Mix_AllocateChannels(voices);
        const char* name = SDL_GetCurrentAudioDriver();
        driver = name ? name : "unknown";
        open = true;
        return true;
    }

    // Does nothing unless Open succeeded, and clears open so that a second call is harmless. The
    // music is freed before SDL_mixer closes, and the subsystem is released last.
    void Close() {
        if (!open) return;
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (music) Mix_FreeMusic(music);
        music = nullptr;
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        open = false;
    }
};

// One loaded sound: its samples (mono, 16-bit) and the pitch copies made from them.
struct AudioMixer::Sound {
    struct Copy {
        int steps = 0;            // quarter tones above the sound's own pitch
        std::vector<Sint16> pcm;  // the device's format: interleaved 16-bit frames
        Mix_Chunk* chunk = nullptr;
    };

    std::string name;
    SoundParams params;
    std::vector<Sint16> mono;
    int rate = 0;
    double seconds = 0;
    double lastStart = -1e9;
    std::vector<std::unique_ptr<Copy>> copies;

    ~Sound() { FreeCopies(); }

    // Mix_QuickLoad_RAW chunks only point into the copy's pcm, so each chunk is freed before the
    // buffer beneath it.
    void FreeCopies() {
        for (auto& c : copies)
            if (c->chunk) Mix_FreeChunk(c->chunk);
        copies.clear();
    }

    // The copy `steps` quarter tones up, resampled to the device's rate on first use.
    Mix_Chunk* CopyAt(int steps, const Device& device) {
        for (auto& c : copies)
            if (c->steps == steps) return c->chunk;
        auto copy = std::make_unique<Copy>();
        copy->steps = steps;
        // Source samples to advance per output frame. A 22050 Hz sound on a 44100 Hz device gives
        // 0.5 at its own pitch; 48 steps up is one octave, which doubles that to 1.
        const double step = std::pow(2.0, steps / (12.0 * kStepsPerSemitone)) * rate / device.frequency;
        // Counts the frames whose position stays within the samples: 5 samples at a step of 0.5
        // give 4 / 0.5 + 1 = 9 frames, the last exactly on sample 4. Empty input is handled apart
        // because size() - 1 would wrap around.
        const std::size_t frames = mono.empty() ? 0 : static_cast<std::size_t>((mono.size() - 1) / step) + 1;
        copy->pcm.resize(frames * static_cast<std::size_t>(device.channels));
        for (std::size_t j = 0; j < frames; ++j) {
            const double at = static_cast<double>(j) * step;
            const std::size_t i = static_cast<std::size_t>(at);
            const double frac = at - static_cast<double>(i);
            // Interpolates linearly between neighbouring samples: halfway between 100 and 200
            // gives 150. Past the last sample the neighbour counts as silence.
            const double a = mono[i], b = i + 1 < mono.size() ? mono[i + 1] : 0;
            const auto v = static_cast<Sint16>(std::lround(a + (b - a) * frac));
            for (int ch = 0; ch < device.channels; ++ch) copy->pcm[j * device.channels + ch] = v;
        }
        copy->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(copy->pcm.data()),
                                        static_cast<Uint32>(copy->pcm.size() * sizeof(Sint16)));
        copies.push_back(std::move(copy));
        return copies.back()->chunk;
    }
};

AudioMixer& AudioMixer::Install(Engine& engine, AudioSettings settings) {
    return engine.AddModule(std::make_unique<AudioMixer>(std::move(settings)));
}

// Without an installed mixer this installs a silent one, so callers get a working object whose
// Play still keeps its books.
AudioMixer& AudioMixer::Get() {
    Engine& engine = Engine::Get();
    if (AudioMixer* m = engine.GetModule<AudioMixer>()) return *m;
    AudioSettings silent;
    silent.driver = "none";
    return Install(engine, silent);
}

// The generator is seeded from settings_, since the parameter has already been moved from;
// settings_ must therefore stay declared before rng_.
AudioMixer::AudioMixer(AudioSettings settings)
    : settings_(std::move(settings)), device_(std::make_unique<Device>()), rng_(settings_.seed) {
    static std::uint64_t lastSerial = 0;
    // Serials start at 1, so a holder that begins at 0, as GameAudio's mixerSerial does, matches
    // no mixer yet.
    serial_ = ++lastSerial;
    // PickVoice reads voice 0 unconditionally, so the pool must never be empty.
    settings_.voices = std::max(1, settings_.voices);
    voices_.resize(static_cast<std::size_t>(settings_.voices));
    device_->Open(settings_, settings_.voices);
    report_.device = device_->driver;
}

AudioMixer::~AudioMixer() {
    // Voices stop before the sounds they play are freed.
    if (device_->open) Mix_HaltChannel(-1);
    // The chunks are freed while SDL_mixer is still open; Close comes after.
    sounds_.clear();
    device_->Close();
}

bool AudioMixer::hasDevice() const {
    return device_->open;
}

double AudioMixer::Now() const {
    return Engine::Exists() ? Engine::Get().unscaledTime() : 0;
}

AudioMixer::Sound* AudioMixer::FindSound(std::string_view name, int* index) {
    for (std::size_t i = 0; i < sounds_.size(); ++i)
        if (sounds_[i]->name == name) {
            if (index) *index = static_cast<int>(i);
            return sounds_[i].get();
        }
    return nullptr;
}

const AudioMixer::Sound* AudioMixer::FindSound(std::string_view name) const {
    for (const auto& s : sounds_)
        if (s->name == name) return s.get();
    return nullptr;
}

bool AudioMixer::HasSound(std::string_view name) const {
    return FindSound(name) != nullptr;
}

// Reads and decodes before changing anything, so a failure leaves an already loaded sound of that
// name as it was.
bool AudioMixer::LoadSound(const std::string& name, const std::filesystem::path& file, SoundParams params) {
    std::string bytes, why;
    WavSound decoded;
    if (!ReadRegularFile(file, kMediaFileLimit, bytes, why) || !DecodeWav(bytes, decoded, why)) {
        Log::Error("audio: sound \"" + name + "\": " + file.string() + ": " + why);
        return false;
    }

    int index = -1;
    if (Sound* old = FindSound(name, &index)) {
        // Its voices may still play the old samples.
        for (std::size_t v = 0; v < voices_.size(); ++v)
            if (voices_[v].sound == index) {
                if (device_->open) Mix_HaltChannel(static_cast<int>(v));
                voices_[v] = Voice{};
            }
        // The pitch copies were made from the old samples, and CopyAt would go on returning them.
        old->FreeCopies();
    } else {
        sounds_.push_back(std::make_unique<Sound>());
        index = static_cast<int>(sounds_.size() - 1);
    }
    Sound& s = *sounds_[static_cast<std::size_t>(index)];
    s.name = name;
    s.params = params;
    s.rate = decoded.rate;
    s.mono = std::move(decoded.mono);
    s.seconds = static_cast<double>(s.mono.size()) / decoded.rate;
    return true;
}

// Returns the first voice that has finished, else takes the one that started earliest, else -1. At
// time 10, with voices still sounding since 9.2, 9.5 and 10, voice 0 is taken; had all three
// started at 10, none would be.
int AudioMixer::PickVoice(double now) {
    int oldest = 0;
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (voices_[i].endsAt <= now) return static_cast<int>(i);
        if (voices_[i].startedAt < voices_[static_cast<std::size_t>(oldest)].startedAt)
            oldest = static_cast<int>(i);
    }
    // Taking voices started in this same frame would let sounds take turns evicting each
    // other: a busy frame starts at most one sound per voice.
    if (voices_[static_cast<std::size_t>(oldest)].startedAt >= now) return -1;
    ++report_.stolen;
    return oldest;
}

bool AudioMixer::Play(std::string_view name, float semitones) {
    if (!soundOn_ || IsPaused()) {
        ++report_.muted;
        return false;
    }
    int index = -1;
    Sound* s = FindSound(name, &index);
    if (!s) {
        Log::Error("audio: no sound \"" + std::string(name) + "\" is loaded");
        return false;
    }
    const double now = Now();
    int holding = 0;
    for (const Voice& v : voices_)
        if (v.sound == index && v.endsAt > now) ++holding;
    // Two limits per sound: time since its last start, and voices it still holds. With a
    // minInterval of 0.05 and a start at 1.00, a call at 1.03 is refused. Refused calls leave
    // lastStart alone, so they do not prolong the wait.
    if (now - s->lastStart < s->params.minInterval || holding >= s->params.maxVoices) {
        ++report_.rateLimited;
        return false;
    }
    const int jitter = static_cast<int>(std::lround(s->params.pitchJitter * kStepsPerSemitone));
    const int variation = jitter > 0 ? std::uniform_int_distribution<int>(-jitter, jitter)(rng_) : 0;
    // Pitch is rounded to quarter tones so that copies can be shared. A jitter of 0.5 semitones
    // allows -2 to 2 steps; a request for 1 semitone is 4 steps, and a variation of -1 makes it 3,
    // played as 0.75.
    const int steps = static_cast<int>(std::lround(semitones * kStepsPerSemitone)) + variation;
    const float played = static_cast<float>(steps) / kStepsPerSemitone;

    const int voice = PickVoice(now);
    if (voice < 0) {
        ++report_.poolFull;
        return false;
    }
    // CopyAt divides by the device's frequency, which is 0 until a device opens. Playing on a
    // taken voice's channel replaces what sounded there.
    if (device_->open) {
        if (Mix_Chunk* chunk = s->CopyAt(steps, *device_)) {
            Mix_Volume(voice, MixVolume(s->params.volume * master_));
            Mix_PlayChannel(voice, chunk, 0);
        }
    }
    s->lastStart = now;
    // A higher pitch ends sooner: a one-second sound played 12 semitones up holds its voice for
    // 0.5 seconds.
    voices_[static_cast<std::size_t>(voice)] =
        Voice{index, now, now + s->seconds / std::pow(2.0, played / 12.0)};

    ++report_.played;
    ++report_.playedByName[s->name];
    report_.recent.push_back(PlayedSound{s->name, played, voice, now});
    if (report_.recent.size() > AudioReport::kRecent) report_.recent.pop_front();
    return true;
}

int AudioMixer::ActiveVoices() const {
    const double now = Now();
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                          [now](const Voice& v) { return v.sound >= 0 && v.endsAt > now; }));
}

bool AudioMixer::LoadMusic(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::Error("audio: music " + file.string() + ": no such file");
        return false;
    }
    if (device_->open) {
        // The new track is loaded before the old one is released, so a bad file leaves the current
        // music playing.
        Mix_Music* music = Mix_LoadMUS(file.string().c_str());
        if (!music) {
            Log::Error("audio: music " + file.string() + ": " + Mix_GetError());
            return false;
        }
        if (device_->music) {
            // Halting first matters because Mix_FreeMusic waits for a running fade-out to finish.
            // Clearing musicSounding_ lets ApplyMusic start the new track if music is wanted.
            Mix_HaltMusic();
            Mix_FreeMusic(device_->music);
            musicSounding_ = false;
        }
        device_->music = music;
    }
    musicLoaded_ = true;
    ApplyMusic(0);
    return true;
}

void AudioMixer::PlayMusic(float fadeInSeconds) {
    musicWanted_ = true;
    ApplyMusic(fadeInSeconds);
}

void AudioMixer::StopMusic(float fadeOutSeconds) {
    musicWanted_ = false;
    ApplyMusic(fadeOutSeconds);
}

// Follows the request, not the loudspeaker: a track still fading out already reads as Stopped.
MusicState AudioMixer::musicState() const {
    if (!musicSounding_) return MusicState::Stopped;
    return IsPaused() ? MusicState::Paused : MusicState::Playing;
}

// Brings the device's music in line with what is asked: started when wanted, on and loaded;
// stopped otherwise; paused while a pause holds.
void AudioMixer::ApplyMusic(float fadeSeconds) {
    // musicSounding_ holds the outcome of the last call, so repeating a request neither restarts
    // the track nor counts another start.
    const bool shouldSound = musicWanted_ && musicOn_ && musicLoaded_;
    if (shouldSound && !musicSounding_) {
        musicSounding_ = true;
        ++report_.musicStarts;
        if (device_->open && device_->music) {
            // Fading in over a track still fading out would make SDL_mixer wait for its end.
            if (Mix_FadingMusic() == MIX_FADING_OUT) Mix_HaltMusic();
            ApplyMusicVolume();
            Mix_FadeInMusic(device_->music, -1, Milliseconds(fadeSeconds));
        }
    } else if (!shouldSound && musicSounding_) {
        musicSounding_ = false;
        if (device_->open) {
            // A paused track would never finish its fade.
            if (Mix_PausedMusic()) Mix_HaltMusic();
            Mix_FadeOutMusic(Milliseconds(fadeSeconds));
        }
    }
    if (!device_->open || !musicSounding_) return;
    // Runs after a start as well, so music started during a pause is paused at once and is heard
    // on resume.
    if (IsPaused() && !Mix_PausedMusic())
        Mix_PauseMusic();
    else if (!IsPaused() && Mix_PausedMusic())
        Mix_ResumeMusic();
}

void AudioMixer::ApplyMusicVolume() {
    if (device_->open) Mix_VolumeMusic(MixVolume(master_ * musicVolume_));
}

// Each reason is a bit, so pausing twice for one reason needs a single Resume. Only the first
// reason acts on the device, and only the release of the last one resumes it.
void AudioMixer::Pause(AudioPause reason) {
    const bool was = IsPaused();
    pauses_ |= static_cast<unsigned>(reason);
    if (was) return;
    if (device_->open) Mix_Pause(-1);
    ApplyMusic(0);
}

void AudioMixer::Resume(AudioPause reason) {
    if (!IsPausedFor(reason)) return;
    pauses_ &= ~static_cast<unsigned>(reason);
    if (IsPaused()) return;
    if (device_->open) Mix_Resume(-1);
    ApplyMusic(0);
}

// Music follows at once; a sound takes the master volume when Play starts it.
void AudioMixer::SetMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyMusicVolume();
}

void AudioMixer::SetMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyMusicVolume();
}

void AudioMixer::SetSoundEnabled(bool on) {
    if (soundOn_ == on) return;
    soundOn_ = on;
    if (on) return;
    if (device_->open) Mix_HaltChannel(-1);
    // Blanks the voices along with their channels, so the cut sounds stop counting towards limits.
    // Switching sound on again does not bring them back.
    for (Voice& v : voices_) v = Voice{};
}

void AudioMixer::SetMusicEnabled(bool on) {
    if (musicOn_ == on) return;
    musicOn_ = on;
    // Fades in over 1 second or out over 0.4. musicWanted_ is untouched, so switching on again
    // starts music that was asked for earlier, even while it was off.
    ApplyMusic(on ? 1.0f : 0.4f);
}

}  // namespace hi
