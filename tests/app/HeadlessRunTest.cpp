// The program as scripts and tests use it: headless runs, flags and scenario files.

#include <gtest/gtest.h>

#include "support/RunHarvester.h"

namespace hi::test {
namespace {

// Thirty frames are stepped headless in a fresh data folder, and what the process leaves behind is
// checked: its exit code, its last state line and its log file.
TEST(HeadlessRun, StepsFramesAndPrintsTheStateLine) {
    TempDir data;
    RunResult r = RunHarvester(
        {"--headless", "--data-dir", data.str(), "--frames", "30", "--state-json", "--sdk", "ready-delay=0"});
    // ASSERT rather than EXPECT: after a failed start there may be no state line to parse, so the
    // test stops here and shows the run's error output.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string state = r.LastState();
    EXPECT_EQ(JsonString(state, "scene"), "MainScene");
    EXPECT_EQ(JsonNumber(state, "frames"), 30);
    // 30 frames come to 0.5 s, so a frame advances the game by 1/60 s. The tolerance only absorbs
    // rounding in the sum.
    EXPECT_NEAR(JsonNumber(state, "seconds"), 0.5, 1e-6);
    EXPECT_TRUE(std::filesystem::exists(data.path() / "harvester.log"));
}

TEST(HeadlessRun, ScenarioStateStepsPrintAtTheirTimes) {
    TempDir data;
    // The "#" line and the empty line have to be skipped, and the key step between the two looks
    // must print no state line of its own. No --frames or --seconds is passed, so the run has to
    // end without being told a length.
    WriteFile(data.path() / "s.jsonl",
              "# two looks at the "
              "game\n{\"at\":0.5,\"do\":\"state\"}\n\n{\"at\":1,\"do\":\"key\",\"key\":\"A\"}\n{\"at\":1.5,"
              "\"do\":\"state\"}\n");
    RunResult r = RunHarvester(
        {"--headless", "--data-dir", data.str(), "--script", (data.path() / "s.jsonl").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The state lines must be the first two lines on standard output; anything printed there ahead
    // of them would be parsed in their place.
    std::istringstream lines(r.out);
    std::string first, second;
    std::getline(lines, first);
    std::getline(lines, second);
    // 0.02 s is slightly more than one frame of 1/60 s (about 0.0167), so a step may land a frame
    // off its time but not two.
    EXPECT_NEAR(JsonNumber(first, "seconds"), 0.5, 0.02);
    EXPECT_NEAR(JsonNumber(second, "seconds"), 1.5, 0.02);
}

TEST(HeadlessRun, BadInputEndsWithCodeTwoAndOneClearMessage) {
    TempDir data;
    // The first line is valid, so the expected "bad.jsonl:2" also proves that lines are counted
    // from 1.
    WriteFile(data.path() / "bad.jsonl", "{\"at\":0,\"do\":\"state\"}\n{\"at\":1,\"do\":\"fly\"}\n");
    WriteFile(data.path() / "garbage.jsonl", "{\"at\":0,\n");
    // 1e400 is well-formed JSON but beyond the range of a double (about 1.8e308). The number
    // starts after the six characters {"at": and so is reported at column 7.
    WriteFile(data.path() / "huge.jsonl", "{\"at\":0,\"do\":\"state\"}\n{\"at\":1e400,\"do\":\"state\"}\n");
    // Nesting this deep could exhaust the stack of a recursive parser. The limit is 32 levels, so
    // the 33rd bracket is refused, at column 33.
    WriteFile(data.path() / "deep.jsonl", std::string(150000, '[') + std::string(150000, ']') + "\n");
    // The desktop's inputs, each with a value it cannot take.
    WriteFile(data.path() / "stick.jsonl", "{\"at\":1,\"do\":\"stick\",\"x\":0,\"y\":1.5}\n");
    WriteFile(data.path() / "hold.jsonl", "{\"at\":1,\"do\":\"key\",\"key\":\"Up\",\"hold\":-1}\n");
    WriteFile(data.path() / "wheel.jsonl", "{\"at\":1,\"do\":\"wheel\",\"x\":0.5,\"y\":0.5}\n");
    // A folder of its own, because a bad remote.json in the shared one would end the other cases'
    // runs too. The object is level 1 and its key and colon fill 14 columns, so the 32nd bracket
    // makes level 33 at column 14 + 32 = 46, long before the missing closing brackets matter.
    TempDir remote;
    WriteFile(remote.path() / "remote.json", "{\"FarmSwitch\":" + std::string(150000, '[') + "}");
    // The message is a fragment searched for in the error output; script cases start it at the
    // file name, since the temporary folder's path differs from run to run.
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--headless", "--bogus"}, "unknown flag '--bogus'"},
        {{"--headless", "--frames", "ten"}, "--frames: expected a whole number"},
        {{"--headless", "--seconds"}, "--seconds: expected a value"},
        {{"--headless", "--today", "2026-02-30"}, "--today: expected a date YYYY-MM-DD"},
        {{"--headless", "--remote", "novalue"}, "--remote: expected KEY=VALUE"},
        {{"--headless", "--window", "960by540"}, "--window: expected WIDTHxHEIGHT"},
        {{"--headless", "--window", "20x20"}, "--window: expected WIDTHxHEIGHT, each 64 to 8192"},
        {{"--headless", "--safe-area", "wide"}, "--safe-area: expected the notch's inset in canvas units"},
        {{"--headless", "--fps", "45"}, "--fps: expected 30 or 60, got '45'"},
        {{"--headless", "--bot", "--until-island", "33"}, "--until-island: expected an island from 1 to 32"},
        {{"--headless", "--report", "r.csv"}, "--until-island, --report, --stall-seconds: go with --bot"},
        {{"--headless", "--bot", "--bot-videos", "sometimes"},
         "--bot-videos: expected always, never or half, got 'sometimes'"},
        {{"--headless", "--bot-videos", "never"}, "--bot-videos: goes with --bot"},
        {{"--headless", "--bot", "--stall-seconds", "0"},
         "--stall-seconds: expected a number of seconds > 0"},
        {{"--headless", "--field-share", "0"},
         "--field-share: expected a number of plants from 1 to 10000000"},
        {{"--headless", "--data-dir", data.str(), "--script", (data.path() / "bad.jsonl").string()},
         "bad.jsonl:2: expected \"do\": one of"},
        {{"--headless", "--data-dir", data.str(), "--script", (data.path() / "garbage.jsonl").string()},
         "garbage.jsonl:1: not valid JSON"},
        {{"--headless", "--data-dir", data.str(), "--script", (data.path() / "missing.jsonl").string()},
         "missing.jsonl: cannot be opened"},
        {{"--headless", "--data-dir", data.str(), "--scene", "NoSuchScene"}, "scene \"NoSuchScene\""},
        {{"--headless", "--data-dir", data.str(), "--script", (data.path() / "huge.jsonl").string()},
         "huge.jsonl:2: not valid JSON (1:7: number overflow parsing '1e400'"},
        {{"--headless", "--data-dir", data.str(), "--script", (data.path() / "deep.jsonl").string()},
         "deep.jsonl:1: not valid JSON (1:33: nested deeper than 32 levels)"},
        {{"--headless", "--data-dir", remote.str(), "--frames", "2"},
         "remote.json:1:46: nested deeper than 32"},
        {{"--headless", "--data-dir", data.str(), "--script", (data.path() / "stick.jsonl").string()},
         "stick.jsonl:1: stick expects numbers \"x\" and \"y\" from -1 to 1"},
        {{"--headless", "--data-dir", data.str(), "--script", (data.path() / "hold.jsonl").string()},
         "hold.jsonl:1: key expects \"hold\": a number of seconds >= 0"},
        {{"--headless", "--data-dir", data.str(), "--script", (data.path() / "wheel.jsonl").string()},
         "wheel.jsonl:1: wheel expects numbers \"x\" and \"y\" from 0 to 1"},
    };
    // EXPECT keeps the loop going, so one failing case does not hide the rest; the expected
    // message tells which case failed.
    for (const auto& c : cases) {
        RunResult r = RunHarvester(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << "expected '" << c.message << "' in: " << r.err;
    }
}

}  // namespace
}  // namespace hi::test
