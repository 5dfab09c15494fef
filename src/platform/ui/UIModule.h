#pragma once
// The UI's part of the frame. In the input phase it lays out every canvas for the window's
// size and routes the pointers (PointerRouter); in the render phase it lays out again and
// has the frame's 2D draw list filled with every active graphic, canvas by canvas, in
// hierarchy order, when the list is first read (see DeferFrameDrawList2DFill).
// Headless runs do the same: layout, routing and the draw list exist without a window.
//
//   UIModule::Install(engine);   // once per engine, before the first frame

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/scene/Engine.h"
#include "platform/ui/Rect.h"

namespace hi {

class Graphic;
class PointerRouter;
struct DrawList2D;

class UIModule final : public EngineModule {
public:
    ModuleOrder order() const override { return ModuleOrder::Ui; }
    // Adds the module to `engine` unless it is there already.
    static UIModule& Install(Engine& engine);

    UIModule();
    ~UIModule() override;

    void OnInput() override;
    void OnRender() override;
    // A button of the scene whose click handler no component handles is a content fault.
    std::string CheckBuiltScene(const std::string& scene,
                                const std::vector<GameObject*>& roots) const override;

    // Brings every canvas and rectangle up to date with the window size now.
    void Layout();
    // The topmost raycast target under `windowPixel` (top-left origin), or nullptr.
    Graphic* Raycast(Vec2 windowPixel) const;
    // The screen rectangle of the active UI object at `path` (as Engine::Find names it), in
    // window pixels; nullopt when no active object with a rectangle is there.
    std::optional<Rect> ScreenRectOf(std::string_view path);
    // Ends every press in progress without a click (PointerRouter::CancelAll).
    void CancelPresses();
    // True while pointer `id` is held on a UI element (its press was taken by the UI).
    bool IsPointerOverUI(int id) const;

private:
    // Every active graphic into `list`, canvas by canvas, in hierarchy order.
    static void Paint(DrawList2D& list);
    // In a window, the pictures loaded so far go up to the GPU a few milliseconds' worth a
    // frame, from the loading screen on, so that a window's first opening does not stall on
    // its uploads (a few milliseconds each on a software renderer). Headless, nothing.
    void UploadLoadedPictures();
    std::size_t picturesUploaded_ = 0;

    std::unique_ptr<PointerRouter> router_;
};

}  // namespace hi
