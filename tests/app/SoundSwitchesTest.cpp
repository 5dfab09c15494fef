// The sound and music switches are saved in the data directory: set in one run of the game,
// the next run starts with them.

#include <gtest/gtest.h>

#include "feedback/GameAudio.h"
#include "platform/prefs/PrefsStore.h"
#include "support/RunHarvester.h"

namespace hi::test {
namespace {

TEST(SoundSwitches, EachSwitchStaysAsItWasSetInTheNextRun) {
    TempDir data;
    auto play = [&] {
        RunResult r = RunHarvester({"--headless", "--data-dir", data.str(), "--bot", "--seconds", "12",
                                    "--state-json", "--sdk", "ready-delay=0"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r.LastState();
    };
    std::string first = play();
    EXPECT_EQ(first.find("\"sound_on\":true"), first.find("\"sound_on\""));
    EXPECT_EQ(JsonString(first, "music"), "playing") << "both on for a new player";
    EXPECT_GT(JsonNumber(first, "sounds_played"), 0);
    EXPECT_NE(JsonString(first, "sounds").find("Cut:"), std::string::npos);

    struct Case {
        bool sound, music;
    };
    for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(testing::Message() << "sound " << c.sound << ", music " << c.music);
        {
            // What the settings window does, on the same data directory between two runs.
            std::string error;
            auto store = PrefsStore::OpenDir(data.path(), &error);
            ASSERT_TRUE(store) << error;
            GameAudio audio(*store);
            audio.SetSoundOn(c.sound);
            audio.SetMusicOn(c.music);
        }
        std::string state = play();
        EXPECT_GT(JsonNumber(state, "cut"), 0) << "plants were cut, so there was something to hear";
        EXPECT_NE(state.find(c.sound ? "\"sound_on\":true" : "\"sound_on\":false"), std::string::npos);
        EXPECT_NE(state.find(c.music ? "\"music_on\":true" : "\"music_on\":false"), std::string::npos);
        EXPECT_EQ(JsonNumber(state, "sounds_played") > 0, c.sound);
        EXPECT_EQ(JsonString(state, "music"), c.music ? "playing" : "stopped");
    }
}

}  // namespace
}  // namespace hi::test
