// The first thing a player sees: the loading screen with the game's title.
// Set HI_UI_SNAPSHOT to a folder to get the screen as a PNG there.

#include <gtest/gtest.h>

#include <cstdlib>

#include "UITestScene.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/Text.h"
#include "support/RasterDrawList.h"

namespace hi::test {
namespace {

class LoadingScreen : public UITestScene {};

TEST_F(LoadingScreen, ShowsTheTitleAndALoadingLineOverABackground) {
    engine.LoadScene("Loading");
    ui->OnRender();
    GameObject* title = Find("LoadingWindow/Title");
    GameObject* loading = Find("LoadingWindow/LoadingPanel/LoadingText");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(title->GetComponent<Text>()->text(), "Harvester Isles");
    EXPECT_EQ(loading->GetComponent<Text>()->text(), "Loading\xE2\x80\xA6");

    RasterImage img = Rasterize(FrameDrawList2D(), 540, 960);
    if (const char* dir = std::getenv("HI_UI_SNAPSHOT")) img.WritePng(std::string(dir) + "/loading.png");
    // The title's letters are white over the sky; nothing of the screen is left black.
    Rect t = RectOf("LoadingWindow/Title")->ScreenRect();
    int white = 0;
    for (int y = static_cast<int>(t.min.y); y < static_cast<int>(t.max.y); ++y)
        for (int x = static_cast<int>(t.min.x); x < static_cast<int>(t.max.x); ++x)
            if (img.At(x, y) == Color{1, 1, 1, 1}) ++white;
    EXPECT_GT(white, 500);
    for (Vec2 p : {Vec2{2, 2}, Vec2{537, 957}, Vec2{270, 480}})
        EXPECT_NE(img.At(static_cast<int>(p.x), static_cast<int>(p.y)), (Color{0, 0, 0, 1}));
    // The title fits the window at both of its sizes.
    for (Vec2 screen : {Vec2{540, 960}, Vec2{1080, 1080}}) {
        Input::SetScreenSize(screen);
        ui->Layout();
        auto lines = title->GetComponent<Text>()->Layout(title->transform()->lossyScale().x).lines;
        EXPECT_EQ(lines.size(), 1u) << screen.x << "x" << screen.y;
    }
}

}  // namespace
}  // namespace hi::test
