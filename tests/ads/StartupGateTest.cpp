// Launch to play: the loading scene lets "MainScene" activate once the SDK manager exists and
// has seen the publisher SDK's ready notification, and never before.

#include <gtest/gtest.h>

#include "AdTestWorld.h"
#include "platform/scene/Resources.h"
#include "support/RunHarvester.h"
#include "ui/LoadingWindow.h"

namespace hi::test {
namespace {

// Checks the launch from two sides. Three tests run the whole program headless in a fresh data
// folder and read its exit code, last state line or log; one builds the engine, the SDK manager
// and the loading screen in process, since it must control which comes first. Ready delays and
// remote values go in as flags, files or settings, and the active scene, the elapsed time and the
// order of log lines show when the gate opened.
TEST(StartupGate, TheMainSceneWaitsForThePublisherSdk) {
    // A delay of 1 s is 60 frames counted from the initialisation on frame 1, so frame 60 still
    // waits and frame 61 has the main scene. The "never" row runs 600 frames, 10 s, to show that
    // no timeout opens the gate within that time.
    struct Case {
        std::string readyDelay;
        int frames;
        std::string scene;
        std::string startup;
    } cases[] = {
        // The SDK manager initialises the SDK on frame 1; ready arrives on the next frame at
        // the earliest, and the scene activates at the end of the frame that sees it.
        {"0", 1, "Loading", "waiting for the publisher SDK"},       {"0", 2, "MainScene", "done"},
        {"1", 60, "Loading", "waiting for the publisher SDK"},      {"1", 61, "MainScene", "done"},
        {"never", 600, "Loading", "waiting for the publisher SDK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("ready-delay=" + c.readyDelay + ", " + std::to_string(c.frames) + " frames");
        TempDir data;
        RunResult r =
            RunHarvester({"--headless", "--data-dir", data.str(), "--frames", std::to_string(c.frames),
                          "--state-json", "--sdk", "ready-delay=" + c.readyDelay});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        std::string state = r.LastState();
        EXPECT_EQ(JsonString(state, "scene"), c.scene);
        EXPECT_EQ(JsonString(state, "startup"), c.startup);
        EXPECT_EQ(r.err.find("OnVelmoraReadyEvent") != std::string::npos, c.startup == "done");
    }
}

// In process, to make the SDK ready before the loading screen's first frame.
TEST(StartupGate, ActivationIsAllowedOnceOnTheFirstFrameTheGateIsOpen) {
    TempDir assets;
    WriteFile(assets.path() / "scenes" / "MainScene.json", "{\"objects\": [{\"name\": \"Island\"}]}");
    // The loading screen reads the shipped configuration table before it loads the scene.
    std::filesystem::copy_file(
        std::filesystem::path(HI_TEST_DATA_DIR) / ".." / ".." / "assets" / "config.json",
        assets.path() / "config.json");
    // The overlay is set through a static call, not on one world, so both passes below share it
    // and the last line of the test clears it.
    Resources::SetOverlayDir(assets.path());
    for (bool readyFirst : {true, false}) {
        SCOPED_TRACE(readyFirst ? "ready before the loading screen's first frame" : "ready later");
        AdTestWorld w(QuickAds(), ReadyAfter(readyFirst ? 0 : 0.5));
        if (readyFirst) {
            ASSERT_TRUE(w.RunUntil([&] { return w.manager->GetVelmoraReady(); }, 1));
        }
        // Any rate but 60 would do here: the later check for 60 then proves that the rate was
        // changed on the way into the main scene.
        w.engine.SetTargetFrameRate(30);
        auto* loading = w.engine.CreateGameObject("LoadingWindow")->AddComponent<LoadingWindow>();
        // The scene change destroys the loading screen, so the raw pointer must not be used after
        // it; this reference turns false instead.
        Ref<LoadingWindow> alive(loading);
        if (readyFirst) {
            w.Frames(1);
            EXPECT_EQ(w.engine.ActiveSceneName(), "MainScene");
        } else {
            w.Frames(1);
            EXPECT_FALSE(loading->isLocked());
            ASSERT_TRUE(w.RunUntil([&] { return w.engine.ActiveSceneName() == "MainScene"; }, 1));
            EXPECT_TRUE(w.manager->GetVelmoraReady());
            // The manager's first frame ends at 1/60 s and ready follows 0.5 s later, which makes
            // 31 frames or about 0.516667 s. The tolerance is far below one frame, so activation a
            // frame late fails.
            EXPECT_NEAR(w.engine.unscaledTime(), 0.5 + 1.0 / 60, 1e-6)
                << "in the frame that delivered ready: 0.5 s after the SDK manager's first frame";
        }
        EXPECT_EQ(w.engine.targetFrameRate(), 60);
        EXPECT_FALSE(alive) << "the loading screen goes with its scene";
        EXPECT_EQ(SDKManager::Instance(), w.manager) << "the SDK manager stays";
        EXPECT_NE(w.engine.Find("Island"), nullptr);
        w.Frames(5);
        EXPECT_EQ(w.engine.ActiveSceneName(), "MainScene");
    }
    Resources::SetOverlayDir({});
}

TEST(StartupGate, EachRemoteVariantIsReadOnceTheSdkIsReady) {
    // The shipped defaults (remote_defaults.json) give the whole game; remote.json and then
    // --remote override them; an overlay's empty defaults leave the SDK's own 0.
    struct Case {
        // The rows stack layers over the shipped value 1: a file with 2 gives 2, and the same file
        // with the flag set to 1 gives 1. An empty field leaves its layer out.
        std::string remoteJson;
        std::vector<std::string> remoteArgs;
        std::string logLine;
        std::string overlayDefaults;
    } cases[] = {
        {"", {}, "GemAndTrolley == 1", ""},
        {"", {"--remote", "GemAndTrolley=0"}, "GemAndTrolley == 0", ""},
        {"", {"--remote", "GemAndTrolley=2", "--remote", "FarmSwitch=1"}, "GemAndTrolley == 2", ""},
        {"{\"GemAndTrolley\": 2}", {}, "GemAndTrolley == 2", ""},
        {"{\"GemAndTrolley\": 0}", {}, "GemAndTrolley == 0", ""},
        {"{\"GemAndTrolley\": 2}", {"--remote", "GemAndTrolley=1"}, "GemAndTrolley == 1", ""},
        {"", {}, "GemAndTrolley == 0", "{}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logLine);
        TempDir data;
        if (!c.remoteJson.empty()) WriteFile(data.path() / "remote.json", c.remoteJson);
        std::vector<std::string> args = {"--headless", "--data-dir", data.str(), "--frames", "40"};
        if (!c.overlayDefaults.empty()) {
            WriteFile(data.path() / "overlay" / "remote_defaults.json", c.overlayDefaults);
            args.insert(args.end(), {"--assets", (data.path() / "overlay").string()});
        }
        args.insert(args.end(), c.remoteArgs.begin(), c.remoteArgs.end());
        RunResult r = RunHarvester(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.err.find(c.logLine + "\n"), std::string::npos) << r.err;
        // find returns npos, the largest value, when the text is missing, so a log without the
        // ready line fails here as well.
        EXPECT_LT(r.err.find("OnVelmoraReadyEvent"), r.err.find("GemAndTrolley == "));
    }
}

TEST(StartupGate, AMinuteOfPlayWithEveryLoadFailingKeepsFramesComing) {
    TempDir data;
    RunResult r = RunHarvester({"--headless", "--data-dir", data.str(), "--seconds", "60", "--state-json",
                                "--ads", "load-fail=1", "--ads", "load-delay=0"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string state = r.LastState();
    EXPECT_EQ(JsonString(state, "scene"), "MainScene");
    EXPECT_EQ(JsonNumber(state, "frames"), 3600);
    EXPECT_EQ(JsonNumber(state, "time_scale"), 1);
    EXPECT_NEAR(JsonNumber(state, "game_seconds"), 60, 0.1);
    // A retry once a second would give about 60 failures per format, so a count above 3000 in 3600
    // frames rules out a long or growing delay between attempts.
    EXPECT_GT(JsonNumber(state, "ad_load_failures"), 3000) << "retried every frame";
    EXPECT_EQ(JsonNumber(state, "ad_load_failures"), JsonNumber(state, "ad_loads"));
}

}  // namespace
}  // namespace hi::test
