#include "platform/render/DrawList2D.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderFrame.h"

namespace hi {
namespace {

class NullBackend final : public RenderBackend {
public:
    int Draw(const RenderFrame& frame) override {
        // The calls the window's backend makes for the same frame: one per batch, one for all
        // shadows, one per run of UI quads sharing a texture and a clip.
        int calls = static_cast<int>(frame.opaque.size()) + (frame.shadows.count > 0 ? 1 : 0);
        if (frame.ui) calls += CountUiRuns(*frame.ui);
        return calls;
    }
    bool IsNull() const override { return true; }

    static int CountUiRuns(const DrawList2D& list) {
        int runs = 0;
        const Quad2D* prev = nullptr;
        for (const Quad2D& q : list.quads) {
            if (!prev || prev->texture != q.texture || !(prev->clipMin == q.clipMin) ||
                !(prev->clipMax == q.clipMax))
                ++runs;
            prev = &q;
        }
        return runs;
    }
};

}  // namespace

std::unique_ptr<RenderBackend> CreateNullBackend() {
    return std::make_unique<NullBackend>();
}

}  // namespace hi
