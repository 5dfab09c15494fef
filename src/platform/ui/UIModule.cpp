/*
 * Runs the UI's share of a frame. OnInput lays out and then routes pointers; OnRender uploads
 * waiting pictures, lays out again and hands over a callback that paints the graphics later, when
 * the draw list is read. Layout comes first in both phases, so routing and painting work from
 * current rectangles. Since the callback walks the live scene, the destructor withdraws it.
 */
#include "platform/ui/UIModule.h"

#include <chrono>

#include "platform/render/DrawList2D.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UITree.h"

namespace hi {

UIModule& UIModule::Install(Engine& engine) {
    if (UIModule* m = engine.GetModule<UIModule>()) return *m;
    return engine.AddModule(std::make_unique<UIModule>());
}

UIModule::UIModule() : router_(std::make_unique<PointerRouter>()) {}
// A fill still deferred would walk the scene of an engine that is going away.
UIModule::~UIModule() {
    CancelFrameDrawList2DFill();
}

std::string UIModule::CheckBuiltScene(const std::string& scene, const std::vector<GameObject*>& roots) const {
    for (GameObject* root : roots)
        for (Button* b : root->GetComponentsInChildren<Button>(true))
            if (std::string method = b->UnboundHandler(); !method.empty()) {
                // Built from the button upwards, each parent put in front: Ok under Panel under
                // Root gives "Root/Panel/Ok". The first unhandled button ends the check.
                std::string path = b->gameObject()->name();
                for (Transform* t = b->transform()->parent(); t; t = t->parent())
                    path = t->gameObject()->name() + "/" + path;
                return "scene " + scene + ": the button " + path + " names the click handler \"" + method +
                       "\", which no component of it or its parents handles";
            }
    return {};
}

void UIModule::Layout() {
    for (Canvas* c : RootCanvases()) {
        c->Refresh();
        // A canvas object without a rectangle of its own still has the rectangles below it synced.
        if (auto* rt = c->GetComponent<RectTransform>())
            rt->SyncTree();
        else
            RectTransform::SyncBelow(c->transform());
    }
}

void UIModule::OnInput() {
    Layout();
    router_->Route();
}

void UIModule::OnRender() {
    // Nobody draws the list headless, so it is emptied here rather than by the renderer; it
    // is painted only when the renderer or a check reads it.
    Font::TrimAtlases();
    UploadLoadedPictures();
    Layout();
    DeferFrameDrawList2DFill([](DrawList2D& list) { Paint(list); });
}

void UIModule::UploadLoadedPictures() {
    // picturesUploaded_ is an index into the loaded sprites, so this relies on their order staying
    // fixed and their number never shrinking.
    if (picturesUploaded_ == Sprite::LoadedCount()) return;
    Renderer* renderer = Engine::Get().GetModule<Renderer>();
    // The index stays put here, so the pictures still wait if a real renderer turns up later.
    if (!renderer || renderer->isNull()) return;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    // The clock is read after each picture, so at least one goes up per frame however slow it is.
    // At 2 ms each, two go: 2 is under the limit, 4 is not.
    do {
        if (const Texture2D* t = Sprite::LoadedAt(picturesUploaded_)->texture()) renderer->Upload(*t);
        ++picturesUploaded_;
    } while (picturesUploaded_ < Sprite::LoadedCount() &&
             Clock::now() - start < std::chrono::milliseconds(3));
}

void UIModule::Paint(DrawList2D& list) {
    // Entries come bottom first, so the quads are appended in drawing order.
    for (const UIGraphicEntry& e : CollectGraphics()) {
        GraphicPaint p;
        p.screen = e.screen;
        p.pixelScale = e.pixelScale;
        if (e.clipped) {
            p.clipMin = e.clip.min;
            p.clipMax = e.clip.max;
            // An empty clip must still clip everything, not mean "no clip".
            if (p.clipMax.x < p.clipMin.x || p.clipMax.y < p.clipMin.y) continue;
        }
        e.graphic->Paint(p, list.quads);
    }
}

Graphic* UIModule::Raycast(Vec2 windowPixel) const {
    return RaycastTopmost(windowPixel);
}

std::optional<Rect> UIModule::ScreenRectOf(std::string_view path) {
    // Layout first, so that a caller who has just moved or activated something gets its present
    // place.
    Layout();
    GameObject* go = Engine::Get().Find(path);
    if (!go || !go->activeInHierarchy()) return std::nullopt;
    auto* rt = go->GetComponent<RectTransform>();
    if (!rt || !rt->canvas()) return std::nullopt;
    return rt->ScreenRect();
}

void UIModule::CancelPresses() {
    router_->CancelAll();
}

bool UIModule::IsPointerOverUI(int id) const {
    return router_->IsHeld(id);
}

}  // namespace hi
