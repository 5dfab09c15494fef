// The pointer as a player uses it: a press goes to the topmost element under the finger,
// drags and the release follow the element that took the press, buttons click only on a
// press and release on them, and hidden windows take no part.

#include <gtest/gtest.h>

#include "UITestComponents.h"
#include "UITestScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace hi::test {
namespace {

using Lines = std::vector<std::string>;

class Routing : public UITestScene {
protected:
    void SetUp() override {
        UITestScene::SetUp();
        PointerLogLines().clear();
    }
};

// A full-screen pad under a pad covering the top half of the screen (540 x 960 window).
const char* kPads =
    R"({"objects": [{"name": "TestCanvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
  "children": [
    {"name": "Bottom", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Image"}, {"type": "PointerLog", "tag": "bottom"}]},
    {"name": "Top", "components": [{"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Image"}, {"type": "PointerLog", "tag": "top"}],
     "children": [
        {"name": "Label", "components": [{"type": "RectTransform", "sizeDelta": [400, 100]},
            {"type": "Text", "text": "Drive", "raycastTarget": true}]}]}
  ]}]})";

TEST_F(Routing, TheTopmostElementTakesThePressAndKeepsTheDragAndRelease) {
    Build(kPads);
    Press({270, 200});
    MoveTo({270, 700});  // into the bottom pad's area
    MoveTo({300, 720});
    Release({300, 720});
    EXPECT_EQ(PointerLogLines(), (Lines{"top:down", "top:drag", "top:drag", "top:up"}));
    auto* top = Find("TestCanvas/Top")->GetComponent<PointerLog>();
    // UI space: y up from the bottom edge.
    EXPECT_EQ(top->last.position, (Vec2{300, 240}));
    EXPECT_EQ(top->last.pressPosition, (Vec2{270, 760}));

    PointerLogLines().clear();
    Press({100, 900});
    Release({100, 900});
    EXPECT_EQ(PointerLogLines(), (Lines{"bottom:down", "bottom:up"}));
}

TEST_F(Routing, ADragReportsEachFramesMovementToAHandlerThatTookThePress) {
    Build(kPads);
    Press({270, 300});
    MoveTo({272, 300});  // below any drag threshold: the press owner drags at once
    auto* top = Find("TestCanvas/Top")->GetComponent<PointerLog>();
    EXPECT_EQ(top->last.delta, (Vec2{2, 0}));
    MoveTo({272, 280});
    EXPECT_EQ(top->last.delta, (Vec2{0, 20}));
    EXPECT_TRUE(ui->IsPointerOverUI(0));
    Release({272, 280});
    EXPECT_FALSE(ui->IsPointerOverUI(0));
}

TEST_F(Routing, CancellingEndsAPressWithItsUpAndIgnoresTheFingerUntilItPressesAgain) {
    Build(kPads);
    Press({270, 700});
    MoveTo({280, 700});
    ui->CancelPresses();  // an advertisement opened over the game
    EXPECT_FALSE(ui->IsPointerOverUI(0));
    MoveTo({290, 700});
    Release({290, 700});
    EXPECT_EQ(PointerLogLines(), (Lines{"bottom:down", "bottom:drag", "bottom:up"}));
    PointerLogLines().clear();
    Press({270, 700});
    Release({270, 700});
    EXPECT_EQ(PointerLogLines(), (Lines{"bottom:down", "bottom:up"}));
}

TEST_F(Routing, APressOnAChildWithoutHandlersGoesToTheNearestParentThatHasThem) {
    Build(kPads);
    Vec2 label = CenterOf("TestCanvas/Top/Label");
    Press(label);
    Release(label);
    EXPECT_EQ(PointerLogLines(), (Lines{"top:down", "top:up"}));
}

TEST_F(Routing, HiddenElementsTakeNoPartAndShowingThemAgainRestoresThem) {
    Build(kPads);
    GameObject* top = Find("TestCanvas/Top");
    top->SetActive(false);
    Press({270, 200});
    Release({270, 200});
    top->SetActive(true);
    Press({270, 200});
    Release({270, 200});
    EXPECT_EQ(PointerLogLines(), (Lines{"bottom:down", "bottom:up", "top:down", "top:up"}));
}

TEST_F(Routing, TwoFingersAreRoutedSeparately) {
    Build(kPads);
    Input::InjectPointer(0, {270, 200}, true);
    Input::InjectPointer(1, {270, 800}, true);
    Frame();
    Input::InjectPointer(1, {270, 810}, false);
    Frame();
    Release({270, 200}, 0);
    EXPECT_EQ(PointerLogLines(), (Lines{"top:down", "bottom:down", "bottom:drag", "bottom:up", "top:up"}));
}

TEST_F(Routing, ASecondFingerOnAnElementTheFirstHoldsLeavesItToTheFirst) {
    Build(kPads);
    Press({270, 700}, 1);
    MoveTo({280, 700}, 1);
    Press({100, 800}, 2);  // the second finger lands on the same pad, moves and lifts
    MoveTo({120, 820}, 2);
    Release({120, 820}, 2);
    MoveTo({290, 700}, 1);
    auto* bottom = Find("TestCanvas/Bottom")->GetComponent<PointerLog>();
    EXPECT_EQ(bottom->last.pointerId, 1);
    EXPECT_EQ(bottom->last.position.x, 290);
    Release({290, 700}, 1);
    EXPECT_EQ(PointerLogLines(), (Lines{"bottom:down", "bottom:drag", "bottom:drag", "bottom:up"}));
    // Once the first has lifted, the pad takes the next finger.
    PointerLogLines().clear();
    Press({100, 800}, 2);
    Release({100, 800}, 2);
    EXPECT_EQ(PointerLogLines(), (Lines{"bottom:down", "bottom:up"}));
}

// A window with an OK button and, over it, a button that cannot be pressed yet; a close
// button elsewhere. Handlers are bound by name and found on the window above the buttons.
const char* kWindow =
    R"({"objects": [{"name": "TestCanvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
  "children": [{"name": "Window", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
      "sizeDelta": [0, 0]}, {"type": "ClickWindow"}],
    "children": [
      {"name": "OkBtn", "components": [{"type": "RectTransform", "anchoredPosition": [0, -400], "sizeDelta": [400, 160]},
          {"type": "Image", "id": "okImage"}, {"type": "Button", "onClick": ["OnOkBtnClick"]}],
       "children": [{"name": "Caption", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
          "sizeDelta": [0, 0]}, {"type": "Text", "text": "OK", "raycastTarget": true}]}]},
      {"name": "Cover", "components": [{"type": "RectTransform", "anchoredPosition": [0, -400], "sizeDelta": [200, 100]},
          {"type": "Image"}, {"type": "Button", "interactable": false, "onClick": ["OnOkBtnClick"]}]},
      {"name": "CloseBtn", "components": [{"type": "RectTransform", "anchoredPosition": [0, 400], "sizeDelta": [200, 100]},
          {"type": "Image"}, {"type": "Button", "onClick": ["OnCloseBtnClick"]}]}
    ]}]}]})";

TEST_F(Routing, AButtonClicksOnPressAndReleaseOnItAndCallsItsBoundHandler) {
    Build(kWindow);
    auto* window = Find("TestCanvas/Window")->GetComponent<ClickWindow>();
    int listened = 0;
    Find("TestCanvas/Window/OkBtn")->GetComponent<Button>()->onClick().AddListener([&] { ++listened; });

    Vec2 caption = CenterOf("TestCanvas/Window/OkBtn/Caption");
    Vec2 okEdge = caption + Vec2{75, 0};  // on the OK button (200 px wide), beside the cover (100 px)
    Press(okEdge);
    auto* image = Find("TestCanvas/Window/OkBtn")->GetComponent<Image>();
    EXPECT_NE(image->drawColor(), (Color{1, 1, 1, 1})) << "pressed tint";
    Release(okEdge);
    EXPECT_EQ(image->drawColor(), (Color{1, 1, 1, 1}));
    EXPECT_EQ(window->clicks, (Lines{"ok"}));
    EXPECT_EQ(listened, 1);

    // Pressing on the button and releasing elsewhere is no click.
    Press(okEdge);
    MoveTo({20, 20});
    Release({20, 20});
    // Pressing elsewhere and releasing on the button is none either.
    Press({20, 20});
    MoveTo(okEdge);
    Release(okEdge);
    EXPECT_EQ(window->clicks, (Lines{"ok"}));
}

TEST_F(Routing, ANonInteractableButtonBlocksWhatIsBelowItUntilItIsHiddenOrEnabled) {
    Build(kWindow);
    auto* window = Find("TestCanvas/Window")->GetComponent<ClickWindow>();
    auto* cover = Find("TestCanvas/Window/Cover")->GetComponent<Button>();
    EXPECT_EQ(cover->targetGraphic()->drawColor().a, 0.5f) << "disabled tint";
    Tap("TestCanvas/Window/Cover");
    EXPECT_TRUE(window->clicks.empty()) << "neither the cover nor the OK button under it clicks";

    cover->SetInteractable(true);
    Tap("TestCanvas/Window/Cover");
    EXPECT_EQ(window->clicks, (Lines{"ok"}));

    cover->gameObject()->SetActive(false);
    Tap("TestCanvas/Window/OkBtn");
    EXPECT_EQ(window->clicks, (Lines{"ok", "ok"})) << "with the cover hidden, the OK button gets the press";
}

TEST_F(Routing, AHandlerThatHidesItsWindowEndsTheWindowsPart) {
    Build(kWindow);
    auto* window = Find("TestCanvas/Window")->GetComponent<ClickWindow>();
    Tap("TestCanvas/Window/CloseBtn");
    EXPECT_FALSE(window->gameObject()->activeSelf());
    EXPECT_FALSE(ui->ScreenRectOf("TestCanvas/Window/OkBtn").has_value())
        << "a hidden element cannot be clicked by path";
    Press({270, 880});
    Release({270, 880});
    EXPECT_EQ(window->clicks, (Lines{"close"}));
}

TEST_F(Routing, CodeListenersOfADestroyedOwnerAreDropped) {
    Build(kWindow);
    auto* ok = Find("TestCanvas/Window/OkBtn")->GetComponent<Button>();
    GameObject* owner = engine.CreateGameObject("Owner");
    int calls = 0;
    ok->onClick().AddListener([&] { ++calls; }, owner->transform());
    ok->Click();
    engine.Destroy(owner);
    Frame();
    ok->Click();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace hi::test
