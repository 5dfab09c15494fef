#pragma once
// What draws a gathered frame: OpenGL in a window, nothing in headless runs.

#include <cstdint>
#include <memory>
#include <vector>

namespace hi {

struct RenderFrame;
struct Texture2D;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Draws `frame`; returns the number of draw calls issued (or that would be).
    virtual int Draw(const RenderFrame& frame) = 0;
    // True when nothing is drawn (the 2D list is then left for the UI to clear).
    virtual bool IsNull() const = 0;
    virtual bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
        (void)rgba, (void)width, (void)height;
        return false;
    }
    // Puts `texture` on the GPU now if it is not there yet.
    virtual void Upload(const Texture2D& texture) { (void)texture; }
};

// Draws nothing and counts the calls a real backend would make, so headless runs and
// benchmarks see the same batching.
std::unique_ptr<RenderBackend> CreateNullBackend();

}  // namespace hi
