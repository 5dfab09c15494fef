// Scenario clicks through the real program: a click step presses and releases at the
// element's centre through the same routing as the mouse.

#include <gtest/gtest.h>

#include "support/RunHarvester.h"

namespace hi::test {
namespace {

TEST(ScenarioClick, LandsOnTheNamedButtonOnlyWhereAPlayerCouldPressIt) {
    TempDir data;
    WriteFile(data.path() / "clicks.jsonl",
              "{\"at\":0.1,\"do\":\"click\",\"path\":\"TestCanvas/Menu/PlayBtn\"}\n"
              "{\"at\":0.2,\"do\":\"click\",\"path\":\"TestCanvas/Menu/LockedBtn\"}\n"
              "{\"at\":0.3,\"do\":\"click\",\"path\":\"TestCanvas/Hidden/Btn\"}\n"
              "{\"at\":0.4,\"do\":\"click\",\"path\":\"TestCanvas/Menu/NoSuchBtn\"}\n"
              "{\"at\":0.5,\"do\":\"click\",\"path\":\"TestCanvas/Menu/PlayBtn/Caption\"}\n");
    RunResult r =
        RunHarvester({"--headless", "--data-dir", data.str(), "--assets", HI_TEST_DATA_DIR "/ui", "--scene",
                      "UiClick", "--script", (data.path() / "clicks.jsonl").string(), "--state-json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Count(r.err, "click TestCanvas/Menu/PlayBtn"), 2u) << "the button and a click on its caption\n"
                                                                 << r.err;
    EXPECT_EQ(Count(r.err, "click TestCanvas/Menu/LockedBtn"), 0u) << "the lid over it takes the press\n"
                                                                   << r.err;
    EXPECT_NE(r.err.find("scenario line 3: click: no active UI element at \"TestCanvas/Hidden/Btn\""),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("scenario line 4: click: no active UI element at \"TestCanvas/Menu/NoSuchBtn\""),
              std::string::npos)
        << r.err;
    EXPECT_EQ(JsonString(r.LastState(), "scene"), "UiClick") << "the run went on to its end";
}

TEST(ScenarioClick, ASceneButtonBoundToNoHandlerStopsTheLoadNamingIt) {
    // The button sits in a window that is still closed: the fault is found as the scene
    // loads, not when a player first opens the window and presses it.
    TempDir data;
    const char* scene = R"({"objects": [{"name": "Canvas",
        "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
        "children": [{"name": "Window", "active": false, "components": [{"type": "RectTransform"}],
            "children": [{"name": "OkBtn", "components": [{"type": "RectTransform"}, {"type": "Image"},
                {"type": "Button", "onClick": ["OnOkBtnClik"]}]}]}]}]})";
    WriteFile(data.path() / "assets" / "scenes" / "Unbound.json", scene);
    RunResult r = RunHarvester({"--headless", "--data-dir", data.str(), "--assets",
                                (data.path() / "assets").string(), "--scene", "Unbound", "--frames", "3"});
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find("the button Canvas/Window/OkBtn names the click handler \"OnOkBtnClik\""),
              std::string::npos)
        << r.err;
    EXPECT_EQ(Count(r.err, "harvester: scene Unbound"), 1u) << "one message at exit\n" << r.err;
}

}  // namespace
}  // namespace hi::test
