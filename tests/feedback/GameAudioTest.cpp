// The game's sounds by event: each loads into the running engine's mixer on first use, follows
// the player's switches, and the coin ticks of one sale climb.

#include <gtest/gtest.h>

#include <vector>

#include "feedback/GameAudio.h"
#include "platform/audio/AudioMixer.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Resources.h"

namespace hi::test {
namespace {

struct AudioRig {
    // The members are already built when this body runs, so the audio object exists before the
    // mixer is installed and can only look it up later.
    AudioRig() {
        Resources::SetBaseDir(HI_ASSETS_DIR);
        AudioSettings none;
        none.driver = "none";
        AudioMixer::Install(engine, none);
    }
    void Seconds(double s) {
        // Adding 0.5 rounds to the nearest whole frame: 0.1 seconds gives 6.5, cut to 6 frames.
        for (int i = static_cast<int>(s * 60 + 0.5); i > 0; --i) engine.Frame(1.0 / 60.0);
    }
    std::vector<float> CoinPitches() const {
        std::vector<float> out;
        for (const PlayedSound& p : engine.GetModule<AudioMixer>()->report().recent)
            if (p.name == "SellCoin") out.push_back(p.semitones);
        return out;
    }
    Engine engine;
    // Must stay above the audio member, which is constructed from the store.
    std::unique_ptr<PrefsStore> store = PrefsStore::OpenInMemory();
    GameAudio audio{*store};
};

TEST(GameAudio, EveryGameSoundIsLoadedAndPlaysByItsName) {
    AudioRig rig;
    // Relies on the sounds being numbered from 0 without gaps up to Count, so a sound added before
    // Count is covered without changing the test.
    for (int s = 0; s < static_cast<int>(GameSound::Count); ++s) {
        const auto sound = static_cast<GameSound>(s);
        EXPECT_TRUE(rig.audio.Play(sound)) << GameAudio::NameOf(sound);
        rig.Seconds(0.05);  // the pool of eight takes one new sound per voice and frame
    }
    const AudioReport& r = rig.audio.Mixer().report();
    EXPECT_EQ(r.played, static_cast<long>(GameSound::Count));
    EXPECT_EQ(r.playedByName.count("BoosterEnd"), 1u);

    rig.Seconds(2);
    rig.audio.StarEarned(1);
    rig.audio.StarEarned(2);
    // Stops the test here if too few sounds are listed, since size() - 2 is unsigned and would
    // wrap.
    ASSERT_GE(r.recent.size(), 2u);
    EXPECT_EQ(r.recent[r.recent.size() - 2].name, "IslandUnlock") << "the first star opens the next island";
    EXPECT_EQ(r.recent.back().name, "Star");
}

TEST(GameAudio, CoinTicksClimbThroughOneSaleAndStartLowForTheNext) {
    AudioRig rig;
    for (int i = 0; i < 5; ++i) {
        rig.audio.SoldDrop();
        rig.Seconds(0.1);
    }
    rig.Seconds(1);  // the car drives off; the next sale starts at the bottom
    rig.audio.SoldDrop();
    // Five drops 0.1 seconds apart climb 0, 2, 4, 5, 7 semitones, and the pause of a second brings
    // the sixth back to 0. The exact comparison needs the coin sound to play without random pitch
    // variation.
    EXPECT_EQ(rig.CoinPitches(), (std::vector<float>{0, 2, 4, 5, 7, 0}));
}

TEST(GameAudio, TheSwitchesSilenceSoundsAndMusicAndAreSaved) {
    AudioRig rig;
    rig.audio.StartMusic();
    AudioMixer& mixer = rig.audio.Mixer();
    EXPECT_EQ(mixer.musicState(), MusicState::Playing);

    rig.audio.SetSoundOn(false);
    rig.audio.SetMusicOn(false);
    EXPECT_FALSE(rig.audio.Play(GameSound::Cut));
    rig.audio.PlayClick();
    rig.audio.SoldDrop();
    EXPECT_EQ(mixer.report().played, 0);
    EXPECT_EQ(mixer.musicState(), MusicState::Stopped);
    // The fallback of -1 tells a saved "off" (0) from a key that was never written.
    EXPECT_EQ(rig.store->GetInt("SoundOn", -1), 0);
    EXPECT_EQ(rig.store->GetInt("MusicOn", -1), 0);

    // StartMusic is not called again: the earlier request is remembered while the switch is off.
    rig.audio.SetMusicOn(true);
    EXPECT_EQ(mixer.musicState(), MusicState::Playing);
    EXPECT_EQ(rig.store->GetInt("MusicOn", -1), 1);
}

}  // namespace
}  // namespace hi::test
