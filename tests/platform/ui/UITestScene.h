#pragma once
// A live UI built from scene JSON in an engine of its own, with the pointer driven as a
// player's finger drives it: press, move, release, one frame each. The fixtures name their
// canvas "TestCanvas": paths below "Canvas" are the game's scenes' own (config/ScenePaths.h).

#include <gtest/gtest.h>

#include <string>

#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Resources.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIModule.h"

namespace hi::test {

class UITestScene : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Instantiates every root of `json` ({"objects": [...]}) and returns the first; fails the
    // test on malformed content.
    GameObject* Build(const std::string& json);
    GameObject* Find(const std::string& path) const { return engine.Find(path); }
    RectTransform* RectOf(const std::string& path) const;
    // The centre of the object at `path` in window pixels (top-left origin).
    Vec2 CenterOf(const std::string& path);

    void Frame();
    void Resize(Vec2 screen);
    void Press(Vec2 windowPixel, int pointer = 0);
    void MoveTo(Vec2 windowPixel, int pointer = 0);
    void Release(Vec2 windowPixel, int pointer = 0);
    // Press and release at the centre of `path`.
    void Tap(const std::string& path);

    Engine engine;
    UIModule* ui = nullptr;
};

}  // namespace hi::test
