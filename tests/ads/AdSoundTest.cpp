// While an advertisement covers the screen the game is silent: the music pauses, no sound
// starts; after it closes both come back.

#include <gtest/gtest.h>

#include "AdTestWorld.h"
#include "feedback/GameAudio.h"
#include "platform/audio/AudioMixer.h"
#include "platform/scene/Resources.h"

namespace hi::test {
namespace {

TEST(AdSound, MusicPausesAndSoundsHoldWhileAnAdvertisementShows) {
    AdTestWorld w;
    Resources::SetBaseDir(HI_ASSETS_DIR);
    AudioSettings none;
    none.driver = "none";
    AudioMixer& mixer = AudioMixer::Install(w.engine, none);
    GameAudio& audio = GameAudio::Instance();
    ASSERT_TRUE(audio.SoundOn() && audio.MusicOn()) << "the switches start on";
    audio.StartMusic();
    ASSERT_TRUE(w.RunUntilVideoReady());
    EXPECT_EQ(mixer.musicState(), MusicState::Playing);

    bool closed = false;
    w.manager->PlayRewardedVideo([&](bool) { closed = true; }, "Extra_Gold");
    // The wait ends as soon as the video shows, so the 30 frames below, 0.5 s in all, stay within
    // its length of 1 s.
    ASSERT_TRUE(w.RunUntil([&] { return w.ads().IsShowing(); }, 1));
    // SoldDrop gives no result to check here, so the mixer's count of played sounds is compared
    // before and after.
    const long played = mixer.report().played;
    for (int frame = 0; frame < 30; ++frame) {
        EXPECT_EQ(mixer.musicState(), MusicState::Paused);
        EXPECT_FALSE(audio.Play(GameSound::Cut));
        audio.SoldDrop();
        w.Frames(1);
    }
    EXPECT_EQ(mixer.report().played, played) << "nothing sounds over the advertisement";

    // About half a second of video is left; the callback marks its end.
    ASSERT_TRUE(w.RunUntil([&] { return closed; }, 3));
    EXPECT_EQ(mixer.musicState(), MusicState::Playing);
    // Cut was refused during the video; a sound is accepted again now.
    EXPECT_TRUE(audio.Play(GameSound::RewardFly));
}

}  // namespace
}  // namespace hi::test
