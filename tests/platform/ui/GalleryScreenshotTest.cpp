// The gallery in a real window, landscape: the window takes the size asked for, the panel's
// cream, the gold bar and the white, dark-outlined gold counter come out of the renderer.

#include <gtest/gtest.h>

#include "platform/render/ImageFile.h"
#include "platform/render/VirtualDisplay.h"
#include "support/RunHarvester.h"

namespace hi::test {
namespace {

struct Rgb {
    int r, g, b;
};

Rgb PixelAt(const std::vector<std::uint8_t>& img, int w, int x, int y) {
    std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
    return {img[i], img[i + 1], img[i + 2]};
}

TEST(GalleryScreenshot, ALandscapeWindowShowsPanelBarAndOutlinedCounter) {
    if (!HasVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    std::string png = (dir.path() / "gallery.png").string();
    std::string output;
    int code = RunInVirtualDisplay(std::string("'") + HI_HARVESTER_BIN +
                                       "' --scene UiGallery --window 960x540 --data-dir '" + dir.str() +
                                       "' --screenshot '" + png + "' --at 0.3",
                                   dir.str() + "/out", output);
    ASSERT_EQ(code, 0) << output;
    EXPECT_EQ(output.find("[error]"), std::string::npos) << output;
    int w = 0, h = 0;
    std::vector<std::uint8_t> img;
    ASSERT_TRUE(ReadPng(png, w, h, img));
    ASSERT_EQ(w, 960);
    ASSERT_EQ(h, 540);

    // Canvas scale 0.5: the panel (900 x 600 units) is centred at 46 % of the height from
    // the bottom; its left part beside the stars is plain cream (#FFF6E5).
    Rgb cream = PixelAt(img, w, 290, 300);
    EXPECT_NEAR(cream.r, 0xFF, 8);
    EXPECT_NEAR(cream.g, 0xF6, 8);
    EXPECT_NEAR(cream.b, 0xE5, 8);
    // The island bar's gold fill (#FFC83D) left of its first star mark (at 60 %).
    Rgb gold = PixelAt(img, w, 480 - 120 + 40, 68 + 9);
    EXPECT_GT(gold.r, 200);
    EXPECT_GT(gold.g, 150);
    EXPECT_LT(gold.b, 120);
    // The gold counter (pill 250 x 84 units at 40, 40 from the top left): white glyphs with
    // dark outline pixels around them.
    int white = 0, dark = 0;
    for (int y = 24; y < 58; ++y)
        for (int x = 75; x < 140; ++x) {
            Rgb c = PixelAt(img, w, x, y);
            if (c.r > 240 && c.g > 240 && c.b > 240) ++white;
            if (c.r < 50 && c.g < 50 && c.b < 50) ++dark;
        }
    EXPECT_GT(white, 80) << "the digits";
    EXPECT_GT(dark, 80) << "their outline";
}

}  // namespace
}  // namespace hi::test
