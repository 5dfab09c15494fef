#pragma once
// What draws a gathered frame: OpenGL in a window, nothing in headless runs.

#include <cstdint>
#include <memory>
#include <vector>

namespace hi {

struct RenderFrame;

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
};

// Draws nothing and counts the calls a real backend would make, so headless runs and
// benchmarks see the same batching.
std::unique_ptr<RenderBackend> CreateNullBackend();

}  // namespace hi
