// The desktop's keyboard and gamepad as a player uses them: the real program, headless, with
// scenario keys and stick moves fed through the same input paths as the window's events.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "config/ScenePaths.h"
#include "support/RunHarvester.h"
#include "support/Scenario.h"

namespace hi::test {
namespace {

// Both coordinates start as NaN, so a position that was never read fails every near or
// greater-than check instead of passing as a car at the origin.
struct Car {
    double x = NAN, z = NAN;
};

// Reads the position from a state line. The 7 skips the characters of "car":[ itself, and y is
// parsed only to reach z behind it. Without that field the car stays NaN.
Car CarOf(const std::string& line) {
    Car c;
    const std::size_t at = line.find("\"car\":[");
    double y = 0;
    if (at != std::string::npos) std::sscanf(line.c_str() + at + 7, "%lf,%lf,%lf", &c.x, &y, &c.z);
    return c;
}

// A hold of 0 is a tap. For driving, at plus hold is the moment of letting go: Key(1, "Up", 2)
// holds from 1 s to 3 s.
std::string Key(double at, const std::string& key, double hold = 0) {
    return At(at, "\"do\":\"key\",\"key\":\"" + key + "\",\"hold\":" + std::to_string(hold));
}
std::string Stick(double at, double x, double y) {
    return At(at, "\"do\":\"stick\",\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y));
}
// The drag lasts until a separate release step, which the caller has to add.
std::string Drag(double at, double x, double y) {
    return At(at, "\"do\":\"drag\",\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y));
}

// Where the car is while driving (at 2.9 s) and after it was let go at 3 s (3.5 and 4 s).
std::vector<Car> Drive(const std::string& input) {
    // A fresh save for each call, so that two drives differ only in their input.
    TempDir data;
    // The input already holds steps at 3 s, written before the state step at 2.9 s, so the script
    // has to be sorted by time.
    RunResult r = PlayScenario(data, InTimeOrder(input + State(2.9) + State(3.5) + State(4)));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::vector<Car> cars;
    for (const std::string& l : StateLines(r.out)) cars.push_back(CarOf(l));
    EXPECT_EQ(cars.size(), 3u) << r.out;
    // The size check above doesn't stop the function. Padding with NaN cars keeps the callers'
    // indexes 0 to 2 valid, and their comparisons then fail.
    cars.resize(3);
    return cars;
}

TEST(DesktopControls, ArrowKeysWasdAndTheLeftStickDriveAsTheJoystickDoes) {
    // About 0.707 on each axis gives a diagonal of length 1. The half-way stick, (-0.4, -0.4) with
    // a length of about 0.57, is matched against that full-length drag too, so a partial push has
    // to drive just as far.
    const double d = std::sqrt(0.5);
    struct Case {
        const char* name;
        std::string input;  // held from 1 s to 3 s
        double x, y;        // the joystick direction it must match
    } cases[] = {
        {"Up", Key(1, "Up", 2), 0, 1},
        {"W", Key(1, "W", 2), 0, 1},
        {"Left", Key(1, "Left", 2), -1, 0},
        {"A", Key(1, "A", 2), -1, 0},
        {"Down", Key(1, "Down", 2), 0, -1},
        {"S", Key(1, "S", 2), 0, -1},
        {"Right and D", Key(1, "Right", 2), 1, 0},
        {"Up and Right", Key(1, "Up", 2) + Key(1, "D", 2), d, d},
        {"the stick pushed up", Stick(1, 0, 1) + Stick(3, 0, 0), 0, 1},
        {"the stick half way to the lower left", Stick(1, -0.4, -0.4) + Stick(3, 0, 0), -d, -d},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Car> joystick = Drive(Drag(1, c.x, c.y) + At(3, "\"do\":\"release\""));
        const std::vector<Car> keys = Drive(c.input);
        // Guards against an empty match, since two cars that never moved would agree as well. The
        // distance covered between 2.9 s and 4 s plus the distance from x 0, z 16.5 has to exceed
        // 1.
        ASSERT_GT(std::hypot(joystick[0].x - joystick[2].x, joystick[0].z - joystick[2].z) +
                      std::hypot(joystick[0].x, joystick[0].z - 16.5),
                  1)
            << "the joystick drove";
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(keys[static_cast<std::size_t>(i)].x, joystick[static_cast<std::size_t>(i)].x, 0.05)
                << i;
            EXPECT_NEAR(keys[static_cast<std::size_t>(i)].z, joystick[static_cast<std::size_t>(i)].z, 0.05)
                << i;
        }
        // Compares 3.5 s with 4 s, so the car must have come to rest within half a second of
        // letting go.
        EXPECT_NEAR(keys[1].x, keys[2].x, 1e-3) << "let go, the car stands";
        EXPECT_NEAR(keys[1].z, keys[2].z, 1e-3) << "let go, the car stands";
    }
}

TEST(DesktopControls, AStickInsideTheDeadZoneLeavesTheCarStanding) {
    // The push is about 0.16 long and is never returned to the centre, so it is still applied when
    // the first position is taken at 2.9 s.
    const std::vector<Car> cars = Drive(Stick(1, 0.12, -0.1));
    const std::vector<Car> still = Drive("");
    EXPECT_NEAR(cars[0].x, still[0].x, 1e-3);
    EXPECT_NEAR(cars[0].z, still[0].z, 1e-3);
}

TEST(DesktopControls, EscapeAndThePadsEastButtonCloseTheTopmostWindow) {
    // The settings window, then the download window over it: each close takes the top one,
    // through its own close button.
    TempDir data;
    // Each close is followed by a state half a second later. The last Escape comes when both
    // windows are already gone.
    const std::string script = Click(1, paths::hud::SettingBtn) + Key(1.5, "F1") + State(2) +
                               Key(2.5, "Escape") + State(3) + Key(3.5, "Pad East") + State(4) +
                               Key(4.5, "Escape") + State(5);
    RunResult r = PlayScenario(data, script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto lines = StateLines(r.out);
    ASSERT_EQ(lines.size(), 4u) << r.out;
    // The topmost window is listed first.
    EXPECT_EQ(JsonString(lines[0], "windows"), "DownloadWindow,SettingWindow");
    EXPECT_EQ(JsonString(lines[1], "windows"), "SettingWindow");
    EXPECT_EQ(JsonString(lines[2], "windows"), "");
    EXPECT_EQ(JsonString(lines[3], "windows"), "") << "Escape with nothing open does nothing";
    // The logged clicks show that the key and the pad went through the windows' own buttons.
    EXPECT_NE(r.err.find(std::string("click ") + paths::download::CloseBtn), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(std::string("click ") + paths::settings::CloseBtn), std::string::npos) << r.err;
}

TEST(DesktopControls, ThePadsSouthButtonPressesTheOnlyButtonOrTheOneTheDpadFocused) {
    // The welcome-back window has one answer besides "no": the video, which pays three times.
    TempDir data;
    // This run only leaves a save behind. The second one uses the same directory with the date a
    // day later, which brings up the welcome-back window.
    RunResult first = PlayScenario(data, State(1), {"--today", "2026-03-01"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // The state at 12 s leaves the video eight seconds to play and its window time to close.
    RunResult back =
        PlayScenario(data, State(3.5) + Key(4, "Pad South") + State(12), {"--today", "2026-03-02"});
    ASSERT_EQ(back.exitCode, 0) << back.err;
    auto lines = StateLines(back.out);
    ASSERT_EQ(lines.size(), 2u) << back.out;
    EXPECT_EQ(JsonString(lines[0], "windows"), "WelcomeBackWindow");
    EXPECT_NE(back.err.find(std::string("click ") + paths::welcomeBack::RVBtn), std::string::npos)
        << back.err;
    EXPECT_EQ(JsonString(lines[1], "windows"), "");

    // The settings window has four switches: the d-pad walks to the second, south presses it.
    TempDir fresh;
    // The focus goes to the first switch, the second, back to the first and to the second again,
    // so this also covers moving up.
    RunResult r =
        PlayScenario(fresh, Click(1, paths::hud::SettingBtn) + Key(1.5, "Pad Down") + Key(1.7, "Pad Down") +
                                Key(1.9, "Pad Up") + Key(2.1, "Pad Down") + Key(2.3, "Pad South") + State(3));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    lines = StateLines(r.out);
    ASSERT_EQ(lines.size(), 1u) << r.out;
    EXPECT_NE(r.err.find(std::string("click ") + paths::settings::SoundBtn), std::string::npos) << r.err;
    EXPECT_NE(lines[0].find("\"sound_on\":false"), std::string::npos) << lines[0];
    // Vibration still on shows that the press reached the focused switch alone.
    EXPECT_NE(lines[0].find("\"vibration\":true"), std::string::npos) << lines[0];
    EXPECT_EQ(JsonString(lines[0], "windows"), "SettingWindow");
}

}  // namespace
}  // namespace hi::test
