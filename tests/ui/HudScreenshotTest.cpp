// The HUD and the windows drawn in a real window under Xvfb, at the phone's portrait size and
// at a landscape size. The pictures stay in the build folder (screenshots/) to be looked at;
// the test checks what a broken layout or a lost font shows first: the counters' colours
// where the counters are.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "config/ScenePaths.h"
#include "platform/render/ImageFile.h"
#include "support/RunHarvester.h"

namespace hi::test {
namespace {

std::filesystem::path ShotDir() {
    auto dir = std::filesystem::path(HI_HARVESTER_BIN).parent_path() / "screenshots";
    std::filesystem::create_directories(dir);
    return dir;
}

bool HaveXvfb() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

// Runs the game in a window under Xvfb and keeps the frame at `at` seconds in `png`.
bool Shoot(const TempDir& data, const std::filesystem::path& png, double at, const std::string& window,
           const std::string& extra) {
    // A screen large enough that its pointer, parked at the centre, is outside the window
    // and sends the game no mouse of its own. Sanitizer builds: SDL's D-Bus session and Mesa
    // keep a few allocations to the end that are not ours, so leaks are not counted here.
    // The display's key in the test's own folder (see VirtualDisplay.cpp).
    std::string cmd = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -f '" + data.str() +
                      "/xauth' -s '-screen 0 2560x2048x24' '" + std::string(HI_HARVESTER_BIN) +
                      "' --data-dir '" + data.str() + "' --sdk ready-delay=0 --window " + window +
                      " --screenshot '" + png.string() + "' --at " + std::to_string(at) + " " + extra +
                      " >'" + data.str() + "/out.txt' 2>&1";
    return std::system(cmd.c_str()) == 0 && std::filesystem::exists(png);
}

struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    // Pixels in the box (window pixels, top-left origin) within `tolerance` of the colour.
    int Count(int x0, int y0, int x1, int y1, int r, int g, int b, int tolerance = 40) const {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(w, x1); ++x) {
                const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
                if (std::abs(p[0] - r) < tolerance && std::abs(p[1] - g) < tolerance &&
                    std::abs(p[2] - b) < tolerance)
                    ++n;
            }
        return n;
    }
};

TEST(HudScreenshots, TheCountersAndWindowsAreDrawnWhereTheyBelong) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string strip = std::string(HI_TEST_DATA_DIR) + "/HarvestStrip";
    TempDir data;
    WriteFile(data.path() / "star.jsonl",
              "{\"at\":3,\"do\":\"drag\",\"x\":0,\"y\":1}\n{\"at\":9.9,\"do\":\"release\"}\n");
    WriteFile(data.path() / "settings.jsonl",
              "{\"at\":1,\"do\":\"click\",\"path\":\"" + std::string(paths::hud::SettingBtn) + "\"}\n");
    WriteFile(data.path() / "download.jsonl", "{\"at\":1,\"do\":\"key\",\"key\":\"F1\"}\n");
    struct Shot {
        const char* name;
        double at;
        std::string extra;
    } shots[] = {
        {"hud", 9, "--remote GemAndTrolley=1 --bot"},  // mid-harvest: the autopilot drives
        {"star_reward", 11,
         "--remote GemAndTrolley=1 --assets '" + strip + "' --script '" +
             (data.path() / "star.jsonl").string() + "'"},
        {"settings", 2, "--script '" + (data.path() / "settings.jsonl").string() + "'"},
        {"download", 2, "--script '" + (data.path() / "download.jsonl").string() + "'"},
    };
    for (const char* window : {"540x960", "960x540"}) {
        for (const Shot& s : shots) {
            TempDir run;
            const auto png = ShotDir() / (std::string(s.name) + "_" + window + ".png");
            ASSERT_TRUE(Shoot(run, png, s.at, window, s.extra)) << s.name << " " << window;
            Picture pic;
            ASSERT_TRUE(ReadPng(png.string(), pic.w, pic.h, pic.rgba)) << png;
            if (std::string(s.name) == "hud") {
                EXPECT_GT(pic.Count(60, 20, 140, 64, 0xFF, 0xC8, 0x3D), 20) << "gold digits: " << png;
                EXPECT_GT(pic.Count(60, 72, 140, 116, 0x4F, 0xD6, 0xFF), 20) << "gem digits: " << png;
                EXPECT_GT(pic.Count(pic.w / 2 - 60, 30, pic.w / 2 + 60, 62, 0xFF, 0xFF, 0xFF, 12), 40)
                    << "white island label: " << png;
            } else {
                // A window's panel (#FFF6E5) fills the middle of the screen.
                EXPECT_GT(pic.Count(pic.w / 2 - 40, pic.h / 2 - 40, pic.w / 2 + 40, pic.h / 2 + 40, 0xFF,
                                    0xF6, 0xE5, 16),
                          1000)
                    << s.name << " panel: " << png;
            }
        }
    }
}

}  // namespace
}  // namespace hi::test
