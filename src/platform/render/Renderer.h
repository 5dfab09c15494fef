#pragma once
// The frame's drawing, as an engine module: gathers cameras, lights, renderers, particles and
// shadows into batches (one per mesh and material, drawn instanced), hands them to a backend
// (OpenGL in a window, nothing headless), then draws the UI's 2D list.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/QualityGovernor.h"
#include "platform/scene/Engine.h"

namespace hi {

class RenderBackend;
struct RenderFrame;
struct Texture2D;
struct GatherScratch;

struct RenderStats {
    int drawCalls = 0;  // backend draw calls of the last frame, 2D included
    int batches = 0;    // mesh-and-material batches of the 3D pass
    int instances = 0;  // objects drawn in the 3D pass
    int coarse = 0;     // of them, drawn in their coarse shape (a few pixels wide)
    int faded = 0;      // of those, drawn see-through (standing between the camera and its focus)
    int quads2D = 0;
    double cpuMs = 0;  // CPU time of the last OnRender, gathering and submission
};

class Renderer final : public EngineModule {
public:
    ModuleOrder order() const override { return ModuleOrder::Renderer; }
    // A renderer that gathers everything and draws nothing: headless runs.
    static std::unique_ptr<Renderer> CreateNull();
    explicit Renderer(std::unique_ptr<RenderBackend> backend);
    ~Renderer() override;

    void OnRender() override;

    // Drawable size in pixels; the window sets it on every resize.
    void SetViewportSize(int width, int height);
    int viewportWidth() const { return width_; }
    int viewportHeight() const { return height_; }
    // How the 3D scene is drawn: its resolution and whether things cast blobs (the UI stays
    // at full resolution). Takes effect from the next frame.
    void SetQuality(const RenderQuality& quality);
    const RenderQuality& quality() const { return quality_; }
    // The last frame's figures. Headless, the frame is gathered only when they are asked for,
    // from the scene as it is then (normally right after Engine::Frame).
    const RenderStats& stats() const;
    bool isNull() const;
    // Puts `texture` on the GPU now (nothing headless): a picture shown later then costs its
    // first frame no upload.
    void Upload(const Texture2D& texture);
    // The point the view is about (the player's car): a renderer that fades in front
    // (MeshRenderer::fadesInFront) and stands between the camera and it is drawn see-through,
    // as is one within kSeeThroughNear of the camera (a block seen from too close).
    static void SetSeeThroughPoint(Vec3 point) {
        seeThrough_ = point;
        haveSeeThrough_ = true;
    }
    static void ClearSeeThroughPoint() { haveSeeThrough_ = false; }
    // How much of a see-through renderer's colour covers what lies behind it.
    static constexpr float kSeeThroughAlpha = 0.3f;
    // World units: a yard house looming in the foreground of the view over the field.
    static constexpr float kSeeThroughNear = 13;

    // The last frame drawn as RGBA rows top to bottom; false when nothing is drawn.
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height);

private:
    void DrawFrame() const;
    void Gather(RenderFrame& frame) const;

    std::unique_ptr<RenderBackend> backend_;
    std::unique_ptr<RenderFrame> frame_;
    std::unique_ptr<GatherScratch> scratch_;
    int width_ = 540;
    int height_ = 960;
    RenderQuality quality_;
    mutable RenderStats stats_;
    static inline Vec3 seeThrough_{};
    static inline bool haveSeeThrough_ = false;
    mutable bool statsStale_ = false;  // headless: a frame was rendered but not gathered
};

}  // namespace hi
