// The publisher SDK stand-in: one ready notification, remote values, the level event log.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/log/Log.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/sdk/SdkStandIns.h"
#include "support/RunHarvester.h"

namespace hi::test {
namespace {

struct Publisher {
    explicit Publisher(PublisherSettings s) {
        InstallSdkStandIns(engine, AdSettings{}, s);
        sdk = engine.GetModule<PublisherSdk>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60.0);
    }
    Engine engine;
    // Points at a module fetched from the engine above, so it must not be used after this
    // Publisher is gone.
    PublisherSdk* sdk = nullptr;
};

TEST(PublisherSdk, SendsOneReadyNotificationAfterItsDelay) {
    PublisherSettings s;
    // At 60 frames a second 0.5 s is 30 frames: 29 must stay silent and the 30th must notify.
    s.readyDelay = 0.5;
    Publisher p(s);
    int ready = 0;
    Connection c = p.sdk->onReady.Add([&] { ++ready; });
    // Frames before Init must not count towards the delay, or readiness would come 5 frames early
    // below.
    p.Frames(5);
    EXPECT_EQ(ready, 0) << "nothing before initialisation";
    p.sdk->Init();
    // A second Init must neither restart the delay nor cause a second notification.
    p.sdk->Init();
    p.Frames(29);
    EXPECT_EQ(ready, 0);
    EXPECT_FALSE(p.engine.GetModule<AdMediationSdk>()->initialized());
    p.Frames(1);
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(p.sdk->IsReady());
    EXPECT_TRUE(p.engine.GetModule<AdMediationSdk>()->initialized()) << "readiness starts the ad network";
    p.Frames(120);
    EXPECT_EQ(ready, 1) << "exactly once";
}

TEST(PublisherSdk, NeverReadyWhenToldSo) {
    PublisherSettings s;
    // An empty readyDelay means never, unlike 0. The 600 frames below are 10 s of waiting.
    s.readyDelay.reset();
    Publisher p(s);
    int ready = 0;
    Connection c = p.sdk->onReady.Add([&] { ++ready; });
    p.sdk->Init();
    p.Frames(600);
    EXPECT_EQ(ready, 0);
}

TEST(PublisherSdk, LevelNotificationsAreAppendedToTheEventLog) {
    TempDir data;
    PublisherSettings s;
    s.dataDir = data.path();
    Publisher p(s);
    bool completed = false;
    p.sdk->LevelCompleted(
        2, [&] { completed = true; }, "Level_2");
    p.sdk->LevelStarted(3, "Level_3");
    EXPECT_FALSE(completed) << "the completion comes on a later frame";
    p.Frames(1);
    EXPECT_TRUE(completed);
    // The log is read while the Publisher still exists, so both lines must have reached the file
    // by now and not only when the SDK shuts down.
    std::ifstream in(data.path() / "analytics.jsonl");
    std::string first, second, extra;
    std::getline(in, first);
    std::getline(in, second);
    // The failed third read proves there are exactly two lines, one JSON object each, in the order
    // of the calls.
    EXPECT_FALSE(std::getline(in, extra));
    EXPECT_EQ(JsonString(first, "event"), "level_completed");
    EXPECT_EQ(JsonNumber(first, "level"), 2);
    EXPECT_EQ(JsonString(first, "name"), "Level_2");
    EXPECT_EQ(JsonString(second, "event"), "level_started");
    EXPECT_EQ(JsonString(second, "name"), "Level_3");
}

// The event log lives in the data folder: a link planted in its place is not written through.
TEST(PublisherSdk, TheEventLogIsNotWrittenThroughALink) {
    TempDir data, mine;
    const auto precious = mine.path() / "precious.txt";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // link to it is made.
    std::ofstream(precious) << "the player's own file";
    std::filesystem::create_symlink(precious, data.path() / "analytics.jsonl");
    PublisherSettings s;
    s.dataDir = data.path();
    Publisher p(s);
    p.sdk->LevelStarted(3, "Level_3");
    // A second event checks that a later write does not follow the link either.
    p.sdk->LevelStarted(4, "Level_4");
    std::ifstream in(precious);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the player's own file");
}

TEST(PublisherSdk, RemoteValuesComeFromTheFileAndTheCommandLine) {
    TempDir data;
    WriteFile(data.path() / "remote.json", "{\"GemAndTrolley\": 1, \"FarmSwitch\": 1}\n");
    std::map<std::string, int> remote;
    std::string error;
    ASSERT_TRUE(PublisherSettings::LoadRemoteFile(data.path() / "remote.json", remote, error)) << error;
    // Both sources fill the same map, so their order decides: GemAndTrolley goes from 1 to 2,
    // while FarmSwitch, absent from the command line, keeps the file's 1.
    ASSERT_TRUE(PublisherSettings::ParseRemote({{"GemAndTrolley", "2"}}, remote, error)) << error;
    PublisherSettings s;
    s.remote = remote;
    Publisher p(s);
    EXPECT_EQ(p.sdk->GetRemoteInt("GemAndTrolley", 0), 2) << "the command line wins";
    EXPECT_EQ(p.sdk->GetRemoteInt("FarmSwitch", 0), 1);
    EXPECT_EQ(p.sdk->GetRemoteInt("Missing", 7), 7);
    // An absent file counts as success, unlike a malformed one, since having no remote values is a
    // normal state.
    EXPECT_TRUE(PublisherSettings::LoadRemoteFile(data.path() / "absent.json", remote, error))
        << "no file, no values";
}

TEST(PublisherSdk, BadSettingsEndTheRunWithOneMessage) {
    TempDir data;
    // Each case gives a bad file or bad arguments and a part of the expected error. Positions are
    // line:column counted from 1: in the first case the stray 2 follows two spaces, the 12
    // characters of "FarmSwitch" with its quotes and one more space, which puts it at 2:16.
    struct Case {
        std::string remoteJson;  // written to the data folder when not empty
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {"{\"GemAndTrolley\": 1,\n  \"FarmSwitch\" 2}", {}, "remote.json:2:16: "},
        {"[1, 2]", {}, "remote.json:1:1: expected an object"},
        {"{\"GemAndTrolley\": 1.5}", {}, "remote.json: \"GemAndTrolley\": expected a whole number"},
        {"", {"--remote", "GemAndTrolley=yes"}, "--remote GemAndTrolley=yes: expected a whole number"},
        {"",
         {"--sdk", "ready-delay=soon"},
         "--sdk ready-delay=soon: expected a number of seconds >= 0 or never"},
        {"", {"--sdk", "delay=1"}, "--sdk delay=1: unknown key; expected ready-delay"},
        {"", {"--ads", "fill=2"}, "--ads fill=2: expected a chance from 0 to 1"},
        {"", {"--ads", "load-delay=-1"}, "--ads load-delay=-1: expected a number of seconds >= 0"},
        {"", {"--ads", "watch-to-end=maybe"}, "--ads watch-to-end=maybe: expected yes or no"},
        {"", {"--ads", "fil=1"}, "--ads fil=1: unknown key; expected one of fill, load-fail"},
    };
    for (const Case& c : cases) {
        // All cases share one data folder. A bad remote.json left by an earlier case would make
        // the argument cases fail for the wrong reason.
        std::filesystem::remove(data.path() / "remote.json");
        if (!c.remoteJson.empty()) WriteFile(data.path() / "remote.json", c.remoteJson);
        std::vector<std::string> args = {"--headless", "--frames", "1", "--data-dir", data.str()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        RunResult r = RunHarvester(args);
        EXPECT_EQ(r.exitCode, 2) << c.message;
        // Searching for a part of the text allows for whatever the program prints around it, such
        // as a folder before the file name.
        EXPECT_NE(r.err.find(c.message), std::string::npos) << "expected '" << c.message << "' in: " << r.err;
    }
}

}  // namespace
}  // namespace hi::test
