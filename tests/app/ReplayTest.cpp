// Replays through the real program: a run recorded with --record plays back with --replay to
// the same final state, as a bug report a player sends must.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "config/ScenePaths.h"
#include "platform/json/JsonValue.h"
#include "support/RunHarvester.h"

namespace hi::test {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The state line without its wall-clock timings, as "key=value" lines.
std::string Comparable(const std::string& stateLine) {
    auto v = JsonValue::Parse(stateLine, nullptr);
    if (!v) return "unreadable: " + stateLine;
    std::string out;
    for (const std::string& k : v->Keys()) {
        bool timing = k.rfind("ms_", 0) == 0 || (k.size() > 3 && k.compare(k.size() - 3, 3, "_ms") == 0) ||
                      k == "frame_max_at" || k == "fps" || k.rfind("frames_over_", 0) == 0;
        // The autopilot's own counts: a bot run prints them, its replay has no autopilot.
        const bool autopilot = k == "bot" || k.rfind("bot_", 0) == 0;
        if (!timing && !autopilot) out += k + "=" + v->Member(k)->Dump() + "\n";
    }
    return out;
}

// Records a headless run with `args` into `file`; returns its final state line.
std::string Record(const TempDir& data, const std::filesystem::path& file, std::vector<std::string> args) {
    std::vector<std::string> all = {"--headless",    "--data-dir", data.str(),    "--sdk",
                                    "ready-delay=0", "--record",   file.string(), "--state-json"};
    all.insert(all.end(), args.begin(), args.end());
    RunResult r = RunHarvester(all);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.LastState();
}

// Replaces the first occurrence of `from` in the file (which must hold it) by `to`.
void Tamper(const std::filesystem::path& file, const std::string& from, const std::string& to) {
    std::string text = ReadFile(file);
    auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << "no " << from << " in\n" << text;
    WriteFile(file, text.replace(at, from.size(), to));
}

TEST(Replay, AScriptedRunPlaysBackToTheSameStateAndAChangedInputIsCaught) {
    TempDir data;
    WriteFile(data.path() / "play.jsonl",
              "{\"at\":0.5,\"do\":\"drag\",\"x\":0,\"y\":1}\n"
              "{\"at\":2,\"do\":\"drag\",\"x\":1,\"y\":0.3}\n"
              "{\"at\":3.5,\"do\":\"release\"}\n"
              "{\"at\":4,\"do\":\"drag\",\"x\":-1,\"y\":-0.5}\n"
              "{\"at\":5.5,\"do\":\"release\"}\n"
              "{\"at\":6,\"do\":\"click\",\"path\":\"" +
                  std::string(paths::joystick::Root) + "\"}\n");
    const auto file = data.path() / "run.replay";
    std::string recorded =
        Record(data, file, {"--seed", "5", "--script", (data.path() / "play.jsonl").string()});
    ASSERT_GT(JsonNumber(recorded, "cut"), 0) << "the drags drove the car into the plants";

    // Played back on a fresh save of its own: the player's data folder and real save stay out.
    TempDir home, tmp;
    setenv("XDG_DATA_HOME", home.str().c_str(), 1);
    setenv("TMPDIR", tmp.str().c_str(), 1);
    RunResult r = RunHarvester({"--headless", "--replay", file.string(), "--state-json"});
    unsetenv("TMPDIR");
    unsetenv("XDG_DATA_HOME");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Comparable(r.LastState()), Comparable(recorded));
    EXPECT_NE(r.err.find("the same final state as recorded, after 420 frames"), std::string::npos) << r.err;
    EXPECT_TRUE(std::filesystem::is_empty(home.path())) << "the replay wrote to the player's data folder";
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path())) << "the replay's own data folder is removed";

    // The same file with the second drag pointing elsewhere ends elsewhere, and says so.
    const std::string moves = ReadFile(file);
    auto move = moves.find("\"do\":\"move\"");
    ASSERT_NE(move, std::string::npos) << moves;
    Tamper(file, moves.substr(move, moves.find('}', move) - move),
           "\"do\":\"move\",\"pointer\":0,\"x\":180,\"y\":600");
    r = RunHarvester({"--headless", "--replay", file.string()});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("replay " + file.string() +
                         ": the final state after 420 frames differs from the recording: "),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("car ["), std::string::npos) << "names the fields that differ\n" << r.err;
}

TEST(Replay, KeysTheStickAndTheWheelPlayBackAsRecorded) {
    // Left to the map's pad, the wheel over the map, Escape to close it, then the stick.
    TempDir data;
    WriteFile(data.path() / "play.jsonl",
              "{\"at\":3,\"do\":\"key\",\"key\":\"Left\",\"hold\":0.6}\n"
              "{\"at\":4.2,\"do\":\"wheel\",\"x\":0.5,\"y\":0.5,\"notches\":3}\n"
              "{\"at\":4.6,\"do\":\"key\",\"key\":\"Escape\"}\n"
              "{\"at\":5,\"do\":\"stick\",\"x\":0.6,\"y\":0.8}\n"
              "{\"at\":6,\"do\":\"stick\",\"x\":0,\"y\":0}\n");
    const auto file = data.path() / "run.replay";
    std::string recorded = Record(data, file, {"--script", (data.path() / "play.jsonl").string()});
    const std::string lines = ReadFile(file);
    for (const char* kind : {"\"do\":\"key_down\",\"key\":\"Left\"", "\"do\":\"wheel\"", "\"do\":\"stick\""})
        EXPECT_NE(lines.find(kind), std::string::npos) << kind << " recorded\n" << lines;
    RunResult r = RunHarvester({"--headless", "--replay", file.string(), "--state-json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Comparable(r.LastState()), Comparable(recorded));

    // The stick pushed elsewhere ends elsewhere.
    Tamper(file, "\"do\":\"stick\",\"x\":0.600000024", "\"do\":\"stick\",\"x\":-0.600000024");
    r = RunHarvester({"--headless", "--replay", file.string()});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("car ["), std::string::npos) << r.err;
}

// The comparison looks at the keys of both states: one the replayed state has and the
// recording lacks counts as a difference as much as one only the recording has.
TEST(Replay, KeysFoundOnlyOnOneSideAreReportedAsDifferences) {
    TempDir data;
    const auto file = data.path() / "run.replay";
    Record(data, file, {"--seed", "2", "--frames", "30"});
    const std::string original = ReadFile(file);
    struct Case {
        const char* what;
        std::string from, to, reported;
    } cases[] = {
        {"only in the replayed state", "\"scene\":\"MainScene\",", "",
         "scene \"MainScene\" (recorded (missing))"},
        {"only in the recording", "\"scene\":\"MainScene\",", "\"scene\":\"MainScene\",\"visitor\":5,",
         "visitor (missing) (recorded 5)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(file, original);
        Tamper(file, c.from, c.to);
        RunResult r = RunHarvester({"--headless", "--replay", file.string()});
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_NE(r.err.find("differs from the recording: " + c.reported), std::string::npos) << r.err;
    }
}

TEST(Replay, ABotRunPlaysBackThroughItsRecordedInputsWithoutTheBot) {
    TempDir data;
    const auto file = data.path() / "bot.replay";
    std::string recorded = Record(data, file, {"--bot", "--seconds", "12"});
    ASSERT_GT(JsonNumber(recorded, "cut"), 0);
    EXPECT_GT(Count(ReadFile(file), "\"do\":\"move\",\"pointer\":7"), 5u) << "the bot's finger is recorded";

    RunResult r = RunHarvester({"--headless", "--replay", file.string(), "--state-json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Comparable(r.LastState()), Comparable(recorded));

    // The replay follows the file, not a bot of its own: the finger moved elsewhere once
    // sends the car elsewhere.
    Tamper(file, "\"do\":\"move\",\"pointer\":7,\"x\":", "\"do\":\"move\",\"pointer\":7,\"x\":1");
    r = RunHarvester({"--headless", "--replay", file.string()});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("differs from the recording"), std::string::npos) << r.err;

    // The recording is the whole run: a bot or other run options beside it are refused.
    r = RunHarvester({"--headless", "--replay", file.string(), "--bot"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("--replay: --bot cannot go with it"), std::string::npos) << r.err;
}

TEST(Replay, AMalformedFileEndsWithCodeTwoNamingTheLine) {
    TempDir data;
    const std::string header =
        "{\"replay\":1,\"version\":\"0.1.0\",\"seed\":0,\"mode\":\"headless\",\"save\":\"fresh\","
        "\"today\":\"2026-03-05\",\"scene\":\"\",\"assets\":\"\",\"remote\":{},\"ads\":{},\"sdk\":{}}\n";
    const std::string dt = "{\"frame\":0,\"do\":\"dt\",\"dt\":0.016666666666666666}\n";
    struct Case {
        std::string text, message;
    } cases[] = {
        {"", "empty.replay:1: expected the replay header"},
        {"{\"at\":1,\"do\":\"drag\"}\n", "empty.replay:1: expected the replay header"},
        {header + dt + "{\"frame\":3,\"do\":\"down\",\"pointer\":0,\"x\":1}\n",
         "empty.replay:3: down expects \"pointer\" (a whole number) and numbers \"x\" and \"y\""},
        {header + "{\"frame\":5,\"do\":\"key_down\",\"key\":\"A\"}\n{\"frame\":4,\"do\":\"key_up\",\"key\":"
                  "\"A\"}\n",
         "empty.replay:3: \"frame\" goes back"},
        {header + dt + "{\"frame\":1,\"do\":\"jump\"}\n",
         "empty.replay:3: expected \"do\": one of dt, screen"},
        {header + dt + "{\"frame\":1,\n", "empty.replay:3: not valid JSON"},
        {header + "{\"frame\":9,\"do\":\"end\",\"state\":{}}\n" + dt,
         "empty.replay:3: expected nothing after the end"},
    };
    for (const auto& c : cases) {
        WriteFile(data.path() / "empty.replay", c.text);
        RunResult r = RunHarvester({"--headless", "--replay", (data.path() / "empty.replay").string()});
        EXPECT_EQ(r.exitCode, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << "expected '" << c.message << "' in: " << r.err;
        EXPECT_EQ(Count(r.err, "harvester:"), 1u) << "one message\n" << r.err;
    }
}

}  // namespace
}  // namespace hi::test
