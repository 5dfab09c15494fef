// The HUD's and windows' layout at a phone's portrait size and at a landscape size: every
// label inside the screen and inside its window's panel, fitting its box without cutting a
// word, and no two buttons on top of each other. Built from the main scene's own canvas.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "../platform/ui/UITestScene.h"
#include "config/ScenePaths.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "ui/widgets/AdapterUI.h"

namespace hi::test {
namespace {

// The canvas object of assets/scenes/MainScene.json, the scene file's last object.
std::string MainSceneCanvas() {
    std::ifstream in(std::string(HI_ASSETS_DIR) + "/scenes/MainScene.json");
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    const std::size_t at = s.find("\n  {\n   \"name\": \"Canvas\"");
    const std::size_t end = s.rfind("\n ]");
    if (at == std::string::npos || end == std::string::npos || end < at) return {};
    return "{\"objects\": [" + s.substr(at, end - at) + "]}";
}

bool Inside(const Rect& inner, const Rect& outer) {
    constexpr float kSlack = 1;  // pixels of rounding
    return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
           inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x - 1 && b.min.x < a.max.x - 1 && a.min.y < b.max.y - 1 && b.min.y < a.max.y - 1;
}

std::string PathOf(const GameObject* go) {
    std::string path = go->name();
    for (Transform* t = go->transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}

class HudLayout : public UITestScene {
protected:
    // The object at `path` below the canvas, active or not.
    GameObject* Child(const std::string& path) {
        GameObject* at = Find(paths::Canvas);
        std::stringstream parts(path);
        for (std::string part; at && std::getline(parts, part, '/');) {
            GameObject* next = nullptr;
            for (Transform* c : at->transform()->children())
                if (c->gameObject()->name() == part) next = c->gameObject();
            at = next;
        }
        return at;
    }

    // Checks every active label and button under `root`; labels must also sit inside `panel`
    // when one is given.
    void CheckTree(GameObject* root, const GameObject* panel, const std::string& where) {
        const Rect screen{{0, 0}, Input::ScreenSize()};
        const Rect panelRect = panel ? panel->GetComponent<RectTransform>()->ScreenRect() : screen;
        for (Text* t : root->GetComponentsInChildren<Text>()) {
            if (t->text().empty()) continue;
            RectTransform* rt = t->rectTransform();
            const Rect r = rt->ScreenRect();
            const std::string name = where + ": " + PathOf(t->gameObject()) + " \"" + t->text() + "\"";
            EXPECT_TRUE(Inside(r, screen)) << name << " leaves the screen";
            // A window's title sits on its ribbon, which straddles the panel's top edge.
            Rect box = panelRect;
            for (Transform* p = rt->transform()->parent(); p; p = p->parent())
                if (p->gameObject()->name() == "Ribbon")
                    box = p->gameObject()->GetComponent<RectTransform>()->ScreenRect();
            EXPECT_TRUE(Inside(r, box)) << name << " leaves its panel";
            // Laid out as it is drawn: at the pixels per unit of its canvas and every parent's
            // scale (a window shrunk to fit a landscape screen draws smaller letters).
            TextLayoutResult laid = t->Layout(t->transform()->lossyScale().x);
            EXPECT_FALSE(laid.brokeWord) << name << " cuts a word";
            float widest = 0;
            for (float w : laid.lineWidths) widest = std::max(widest, w);
            EXPECT_LE(widest, r.size().x + 1) << name << " is wider than its box";
            EXPECT_LE(laid.height, r.size().y + 1) << name << " is taller than its box";
        }
        std::vector<Button*> buttons = root->GetComponentsInChildren<Button>();
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const Rect a = buttons[i]->GetComponent<RectTransform>()->ScreenRect();
            EXPECT_TRUE(Inside(a, screen))
                << where << ": " << PathOf(buttons[i]->gameObject()) << " leaves the screen";
            for (std::size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE(Overlap(a, buttons[j]->GetComponent<RectTransform>()->ScreenRect()))
                    << where << ": " << PathOf(buttons[i]->gameObject()) << " overlaps "
                    << PathOf(buttons[j]->gameObject());
        }
    }
};

TEST_F(HudLayout, EveryLabelAndButtonFitsInPortraitAndLandscape) {
    const std::string canvasJson = MainSceneCanvas();
    ASSERT_FALSE(canvasJson.empty()) << "no canvas in MainScene.json";
    ASSERT_NE(Build(canvasJson), nullptr);
    Frame();
    // The busiest HUD: the gem purse, every offer and two timers with the longest amounts.
    const char* shown[] = {"GemPill",           "SellBoosterBtn",    "InfiniteCapacityBtn",
                           "InfiniteDamageBtn", "ExtraGoldBtn",      "ExtraGemBtn",
                           "NextLevelUnlocked", "UnlockBuildNotice", "InfiniteDamageTime"};
    for (const char* name : shown) {
        GameObject* go = Child(std::string("MainWindow/") + name);
        ASSERT_NE(go, nullptr) << name;
        go->SetActive(true);
    }
    Child("MainWindow/InfiniteDamageBtn")->SetActive(false);  // its timer stands in its place
    Child("MainWindow/GoldPill/GoldText")->GetComponent<Text>()->SetText("1234567");
    Child("MainWindow/ExtraGoldBtn/Caption")->GetComponent<Text>()->SetText("+10300");
    const char* windows[] = {"MainWindow/StarReward", "SettingWindow", "WelcomeBackWindow", "UnlockWindow",
                             "DownloadWindow"};
    for (Vec2 screen : {Vec2{540, 960}, Vec2{960, 540}, Vec2{1080, 1920}}) {
        Resize(screen);
        Frame();
        const std::string size =
            std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y));
        GameObject* hud = Child("MainWindow");
        CheckTree(hud, nullptr, "HUD " + size);
        for (const char* path : windows) {
            GameObject* w = Child(path);
            ASSERT_NE(w, nullptr) << path;
            w->SetActive(true);
            for (int i = 0; i < 30; ++i) Frame();  // the panel's opening pop settles
            CheckTree(w, Child(std::string(path) + "/Panel"), std::string(path) + " " + size);
            w->SetActive(false);
        }
    }
}

}  // namespace
}  // namespace hi::test

namespace hi::test {
namespace {

class HudSafeArea : public HudLayout {
protected:
    void TearDown() override {
        AdapterManager::Instance().SetInset(0);
        HudLayout::TearDown();
    }
};

TEST_F(HudSafeArea, ANotchMovesTheTopZoneDownAndTheBottomZoneUpOnce) {
    AdapterManager::Instance().SetInset(70);
    ASSERT_NE(Build(MainSceneCanvas()), nullptr);
    Frame();
    Frame();
    EXPECT_EQ(RectOf(paths::hud::GoldPill)->anchoredPosition().y, -40 - 70);
    EXPECT_EQ(RectOf(paths::hud::SettingBtn)->anchoredPosition().y, -40 - 70);
    EXPECT_EQ(RectOf(paths::hud::CapacityBar)->anchoredPosition().y, 600 + 70);
    EXPECT_EQ(RectOf(paths::hud::SettingBtn)->anchoredPosition().x, -40) << "x is kept";
}

}  // namespace
}  // namespace hi::test

namespace hi::test {
namespace {

// The upgrade window's seven rows each show what their upgrade changes: an icon of their own,
// none borrowed from a booster, and nothing drawn over the trolley's rows. The trolley's own
// window shows the trolley.
TEST_F(HudLayout, EachUpgradeRowHasItsOwnIconAndTheTrolleyWindowShowsTheTrolley) {
    ASSERT_NE(Build(MainSceneCanvas()), nullptr);
    Frame();
    const std::string pages = "UpgradeWindow/Panel/Pages/Content/";
    const char* rows[] = {"SawPage/Row0",
                          "SawPage/Row1",
                          "SawPage/Row2",
                          "TruckPage/Row3",
                          "TruckPage/Row4",
                          "TrolleyPage/Unlocked/Row5",
                          "TrolleyPage/Unlocked/Row6"};
    std::set<std::string> icons;
    for (const char* row : rows) {
        GameObject* icon = Child(pages + row + "/IconBack/Icon");
        ASSERT_NE(icon, nullptr) << row;
        const Sprite* sprite = icon->GetComponent<Image>()->sprite();
        ASSERT_NE(sprite, nullptr) << row;
        EXPECT_EQ(sprite->name().find("booster_"), std::string::npos) << row << " borrows " << sprite->name();
        EXPECT_TRUE(icons.insert(sprite->name()).second) << row << " shares " << sprite->name();
    }
    GameObject* trolleyPage = Child(pages + "TrolleyPage");
    ASSERT_NE(trolleyPage, nullptr);
    for (Transform* c : trolleyPage->transform()->children())
        EXPECT_EQ(c->gameObject()->GetComponent<Text>(), nullptr)
            << c->gameObject()->name() << ": a caption over the trolley's rows";
    GameObject* trolley = Child("OpenRailwayWindow/Panel/Trolley");
    ASSERT_NE(trolley, nullptr);
    ASSERT_NE(trolley->GetComponent<Image>()->sprite(), nullptr);
    EXPECT_NE(trolley->GetComponent<Image>()->sprite()->name().find("trolley"), std::string::npos)
        << trolley->GetComponent<Image>()->sprite()->name();
}

}  // namespace
}  // namespace hi::test
