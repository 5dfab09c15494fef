// The mixer plays sounds by name from a small pool, keeps each sound to its rate limit, varies
// the pitch slightly, loops one music track, and says what it played.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"

namespace hi::test {
namespace {

std::filesystem::path SoundFile(const std::string& stem) {
    return std::filesystem::path(HI_ASSETS_DIR) / "sounds" / (stem + ".wav");
}

AudioSettings Driver(const std::string& driver) {
    AudioSettings s;
    s.driver = driver;
    return s;
}

// An engine stepped as headless runs step it, with a mixer on the given driver.
struct MixerRig {
    explicit MixerRig(const std::string& driver) : mixer(AudioMixer::Install(engine, Driver(driver))) {}
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60.0);
    }
    Engine engine;
    AudioMixer& mixer;
};

TEST(AudioMixer, OnTheDummyDriverPlaysNamedSoundsAndTheLoopingMusic) {
    MixerRig rig("dummy");
    AudioMixer& m = rig.mixer;
    ASSERT_TRUE(m.hasDevice()) << "SDL's dummy driver opens on any machine";
    EXPECT_EQ(m.report().device, "dummy");

    ASSERT_TRUE(m.LoadSound("Cut", SoundFile("cut")));
    ASSERT_TRUE(m.LoadSound("SellCoin", SoundFile("sell_coin"), {.pitchJitter = 0}));
    Log::SetConsole(false);
    EXPECT_FALSE(m.LoadSound("Missing", SoundFile("no_such_sound")));
    EXPECT_FALSE(m.Play("Missing"));
    Log::SetConsole(true);

    EXPECT_TRUE(m.Play("Cut"));
    rig.Frames(10);
    EXPECT_TRUE(m.Play("SellCoin", 7));
    const AudioReport& r = m.report();
    EXPECT_EQ(r.played, 2);
    EXPECT_EQ(r.playedByName.at("Cut"), 1);
    EXPECT_EQ(r.playedByName.at("SellCoin"), 1);
    ASSERT_EQ(r.recent.size(), 2u);
    EXPECT_EQ(r.recent[0].name, "Cut");
    EXPECT_EQ(r.recent[1].name, "SellCoin");
    EXPECT_FLOAT_EQ(r.recent[1].semitones, 7) << "a sound without variation plays at the asked pitch";

    ASSERT_TRUE(m.LoadMusic(SoundFile("music_loop")));
    EXPECT_EQ(m.musicState(), MusicState::Stopped) << "loading does not start it";
    m.PlayMusic(0.2f);
    m.PlayMusic(0.2f);
    EXPECT_EQ(m.musicState(), MusicState::Playing);
    EXPECT_EQ(r.musicStarts, 1) << "asking again while it plays does not restart it";

    // Two pauses overlap: it sounds again only when both are over, and holds sounds meanwhile.
    rig.Frames(30);
    m.Pause(AudioPause::Advert);
    m.Pause(AudioPause::Focus);
    EXPECT_EQ(m.musicState(), MusicState::Paused);
    EXPECT_FALSE(m.Play("Cut"));
    m.Resume(AudioPause::Advert);
    EXPECT_EQ(m.musicState(), MusicState::Paused);
    m.Resume(AudioPause::Focus);
    EXPECT_EQ(m.musicState(), MusicState::Playing);
    EXPECT_TRUE(m.Play("Cut"));

    // The switches: sound off drops starts, music off stops the loop and on brings it back.
    m.SetSoundEnabled(false);
    EXPECT_FALSE(m.Play("SellCoin"));
    EXPECT_EQ(m.ActiveVoices(), 0);
    m.SetSoundEnabled(true);
    m.SetMusicEnabled(false);
    EXPECT_EQ(m.musicState(), MusicState::Stopped);
    m.SetMusicEnabled(true);
    EXPECT_EQ(m.musicState(), MusicState::Playing);
    EXPECT_EQ(r.musicStarts, 2);
    m.StopMusic(0.1f);
    EXPECT_EQ(m.musicState(), MusicState::Stopped);
    m.SetMusicEnabled(false);
    m.SetMusicEnabled(true);
    EXPECT_EQ(m.musicState(), MusicState::Stopped)
        << "switching music on plays it only when it was asked for";
    EXPECT_EQ(r.muted, 2);
    rig.Frames(10);
}

// A hundred cuts in one frame start one voice; a steady stream keeps to the rate limit; many
// different sounds at once never take more voices than the pool has. The same on a device and
// on none.
TEST(AudioMixer, RateLimitsAndThePoolBoundTheVoices) {
    for (const char* driver : {"none", "dummy"}) {
        SCOPED_TRACE(driver);
        MixerRig rig(driver);
        AudioMixer& m = rig.mixer;
        ASSERT_TRUE(m.LoadSound("Cut", SoundFile("cut"), {.minInterval = 0.07f, .maxVoices = 2}));

        for (int i = 0; i < 100; ++i) m.Play("Cut");
        EXPECT_EQ(m.report().played, 1);
        EXPECT_EQ(m.report().rateLimited, 99);
        EXPECT_EQ(m.ActiveVoices(), 1);

        // Two seconds of a hundred cuts a frame: a start every fifth frame (0.083 s).
        for (int frame = 0; frame < 120; ++frame) {
            rig.Frames(1);
            for (int i = 0; i < 100; ++i) m.Play("Cut");
            ASSERT_LE(m.ActiveVoices(), 2) << "frame " << frame;
        }
        EXPECT_GE(m.report().played, 20);
        EXPECT_LE(m.report().played, 26);

        // Twelve sounds, each allowed two voices, all in one frame: the pool of eight fills and
        // the rest wait; in the next frame the oldest voice gives way to a new sound.
        const char* stems[] = {"burst",      "drop_stack",    "load_full",     "sell_coin",
                               "upgrade",    "star",          "island_unlock", "click",
                               "reward_fly", "booster_start", "booster_end",   "cut"};
        for (const char* stem : stems) ASSERT_TRUE(m.LoadSound(stem, SoundFile(stem), {.minInterval = 0}));
        rig.Frames(60);
        const long before = m.report().played;
        for (const char* stem : stems)
            for (int i = 0; i < 100; ++i) m.Play(stem);
        EXPECT_EQ(m.voiceCount(), 8);
        EXPECT_EQ(m.ActiveVoices(), 8);
        EXPECT_EQ(m.report().played - before, 8);
        EXPECT_EQ(m.report().stolen, 0);
        rig.Frames(1);
        EXPECT_TRUE(m.Play("click"));
        EXPECT_EQ(m.report().stolen, 1);
        EXPECT_EQ(m.ActiveVoices(), 8);
    }
}

TEST(AudioMixer, EachStartVariesThePitchSlightly) {
    MixerRig rig("none");
    AudioMixer& m = rig.mixer;
    ASSERT_TRUE(m.LoadSound("Cut", SoundFile("cut"), {.pitchJitter = 0.75f}));
    std::set<float> pitches;
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(m.Play("Cut", 2));
        pitches.insert(m.report().recent.back().semitones);
        rig.Frames(6);
    }
    EXPECT_GE(pitches.size(), 4u) << "the variation picks among several pitch copies";
    EXPECT_GE(*pitches.begin(), 2 - 0.75f);
    EXPECT_LE(*pitches.rbegin(), 2 + 0.75f);
}

}  // namespace
}  // namespace hi::test
