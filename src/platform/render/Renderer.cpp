#include "platform/render/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <unordered_map>

#include "platform/render/Camera.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderFrame.h"
#include "platform/scene/GameObject.h"

namespace hi {
namespace {

constexpr const char* kDefaultMaterial = "hi/Default";
constexpr const char* kParticleMaterial = "hi/Particle";
constexpr const char* kShadowMaterial = "hi/Shadow";

// The renderer's own materials, made in code on first use.
// Whether the segment from `a` to `b` passes through the box [lo, hi] (slab test).
bool SegmentHitsBox(Vec3 a, Vec3 b, Vec3 lo, Vec3 hi) {
    float t0 = 0, t1 = 1;
    const float from[3] = {a.x, a.y, a.z}, to[3] = {b.x, b.y, b.z};
    const float low[3] = {lo.x, lo.y, lo.z}, high[3] = {hi.x, hi.y, hi.z};
    for (int i = 0; i < 3; ++i) {
        const float d = to[i] - from[i];
        if (std::fabs(d) < 1e-6f) {
            if (from[i] < low[i] || from[i] > high[i]) return false;
            continue;
        }
        float n = (low[i] - from[i]) / d, f = (high[i] - from[i]) / d;
        if (n > f) std::swap(n, f);
        t0 = std::max(t0, n);
        t1 = std::min(t1, f);
        if (t0 > t1) return false;
    }
    return true;
}

float DistanceToBox(Vec3 p, Vec3 lo, Vec3 hi) {
    const float dx = std::max({lo.x - p.x, 0.0f, p.x - hi.x});
    const float dy = std::max({lo.y - p.y, 0.0f, p.y - hi.y});
    const float dz = std::max({lo.z - p.z, 0.0f, p.z - hi.z});
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

Material* BuiltIn(const char* name, const char* shader, Color color) {
    Material* m = Material::Create(name, shader);
    if (!m->HasProperty("_Color")) m->SetColor("_Color", color);
    return m;
}

InstanceData MakeInstance(const Mat4& m, Color tint) {
    InstanceData d;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) d.model[c * 4 + r] = m.m[c][r];
    d.color[0] = tint.r, d.color[1] = tint.g, d.color[2] = tint.b, d.color[3] = tint.a;
    return d;
}

struct BatchKey {
    const Mesh* mesh;
    const Material* material;
    bool operator==(const BatchKey&) const = default;
};
struct BatchKeyHash {
    std::size_t operator()(const BatchKey& k) const {
        return std::hash<const void*>()(k.mesh) * 31 ^ std::hash<const void*>()(k.material);
    }
};

// The six planes of the camera's view volume, each as (normal, offset) with the normal
// pointing inside.
struct Frustum {
    Vec4 planes[6];

    explicit Frustum(const Mat4& viewProj) {
        auto row = [&](int i) {
            return Vec4{viewProj.m[0][i], viewProj.m[1][i], viewProj.m[2][i], viewProj.m[3][i]};
        };
        Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
        auto add = [](Vec4 a, Vec4 b, float k) {
            return Vec4{a.x + k * b.x, a.y + k * b.y, a.z + k * b.z, a.w + k * b.w};
        };
        planes[0] = add(r3, r0, 1), planes[1] = add(r3, r0, -1);
        planes[2] = add(r3, r1, 1), planes[3] = add(r3, r1, -1);
        planes[4] = add(r3, r2, 1), planes[5] = add(r3, r2, -1);
        Measure();
    }
    // False only when the sphere lies wholly outside one plane.
    bool MayShow(Vec3 centre, float radius) const {
        for (int i = 0; i < 6; ++i) {
            const Vec4& p = planes[i];
            if (p.x * centre.x + p.y * centre.y + p.z * centre.z + p.w < -radius * lengths[i]) return false;
        }
        return true;
    }
    float lengths[6];
    void Measure() {
        for (int i = 0; i < 6; ++i)
            lengths[i] =
                std::sqrt(planes[i].x * planes[i].x + planes[i].y * planes[i].y + planes[i].z * planes[i].z);
    }
};

// Round shapes whose bounding sphere is drawn less than this many pixels wide (its radius)
// take their coarse mesh: their facets are too small to tell apart.
constexpr float kCoarsePixels = 4.0f;
// Below this a blob would be a faint speck of a pixel or two: such distant things cast none.
constexpr float kNoBlobPixels = 2.0f;

// How wide a sphere is drawn on screen.
struct Lens {
    Lens(const Mat4& projection, Vec3 eye, int heightPixels)
        : eye(eye),
          // Projection's vertical scale: 1 / tan(half the field of view), or 1 / half the
          // height of an orthographic view, in clip units; half the screen's rows per unit.
          focal(projection.m[1][1] * 0.5f * static_cast<float>(heightPixels)),
          perspective(projection.m[3][3] == 0) {}
    // The radius in pixels of a sphere of `radius` at `centre`.
    float Pixels(Vec3 centre, float radius) const {
        if (!perspective) return radius * focal;
        const float d = (centre - eye).Magnitude();
        return d <= radius ? 1e9f : radius * focal / d;
    }
    Vec3 eye;
    float focal;
    bool perspective;
};

// The world-space sphere around a mesh drawn with `model`.
void BoundingSphere(const Mesh& mesh, const Mat4& model, Vec3& centre, float& radius) {
    centre = model.MultiplyPoint((mesh.boundsMin() + mesh.boundsMax()) * 0.5f);
    float scale = 0;
    for (int c = 0; c < 3; ++c)
        scale = std::max(scale, std::sqrt(model.m[c][0] * model.m[c][0] + model.m[c][1] * model.m[c][1] +
                                          model.m[c][2] * model.m[c][2]));
    radius = (mesh.boundsMax() - mesh.boundsMin()).Magnitude() * 0.5f * scale;
}

}  // namespace

// Scratch kept between frames so gathering allocates nothing once warmed up.
struct GatherScratch {
    struct Pending {
        std::shared_ptr<Mesh> mesh;
        Material* material;
        std::vector<InstanceData> instances;
        float reach = 0;  // the largest bounding radius among this frame's instances
    };
    std::unordered_map<BatchKey, std::size_t, BatchKeyHash> index;
    std::vector<Pending> pending;
    // The see-through copies, batched the same way and drawn after everything else.
    std::unordered_map<BatchKey, std::size_t, BatchKeyHash> fadedIndex;
    std::vector<Pending> faded;
    std::vector<Mat4> shadowModels;
    std::size_t coarse = 0;  // instances of this frame in their coarse shape
    // Changes whenever `pending` is emptied: batch numbers cached by renderers before are
    // void. Unique across renderers, so that a cache filled for another one never passes.
    static std::uint64_t NextEpoch() {
        static std::uint64_t last = 0;
        return ++last;
    }
    std::uint64_t epoch = NextEpoch();
    // The batch of `mesh` and `material`, made on first use.
    std::uint32_t BatchOf(const std::shared_ptr<Mesh>& mesh, Material* material) {
        auto [it, fresh] = index.try_emplace(BatchKey{mesh.get(), material}, pending.size());
        if (fresh) pending.push_back({mesh, material, {}});
        return static_cast<std::uint32_t>(it->second);
    }
    Pending& FadedBatchOf(const Pending& opaque) {
        auto [it, fresh] = fadedIndex.try_emplace(BatchKey{opaque.mesh.get(), opaque.material}, faded.size());
        if (fresh) faded.push_back({opaque.mesh, opaque.material, {}});
        return faded[it->second];
    }
};

Renderer::Renderer(std::unique_ptr<RenderBackend> backend)
    : backend_(std::move(backend)),
      frame_(std::make_unique<RenderFrame>()),
      scratch_(std::make_unique<GatherScratch>()) {}

Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::CreateNull() {
    return std::make_unique<Renderer>(CreateNullBackend());
}

bool Renderer::isNull() const {
    return backend_->IsNull();
}

void Renderer::Upload(const Texture2D& texture) {
    backend_->Upload(texture);
}

void Renderer::SetViewportSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

void Renderer::SetQuality(const RenderQuality& quality) {
    quality_ = quality;
    quality_.scale = std::clamp(quality.scale, 0.25f, 1.0f);
}

bool Renderer::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    return backend_->ReadPixels(rgba, width, height);
}

void Renderer::OnRender() {
    // Nothing is drawn headless: gathering waits until someone asks what would have been.
    if (backend_->IsNull()) {
        statsStale_ = true;
        return;
    }
    DrawFrame();
}

const RenderStats& Renderer::stats() const {
    if (statsStale_) DrawFrame();
    return stats_;
}

void Renderer::DrawFrame() const {
    statsStale_ = false;
    auto start = std::chrono::steady_clock::now();
    RenderFrame& frame = *frame_;
    frame.Clear();
    Gather(frame);
    stats_.drawCalls = backend_->Draw(frame);
    stats_.batches = static_cast<int>(frame.opaque.size());
    stats_.instances = static_cast<int>(frame.instances.size() - frame.shadows.count);
    stats_.coarse = static_cast<int>(scratch_->coarse);
    stats_.faded = 0;
    for (const DrawBatch& b : frame.faded) stats_.faded += static_cast<int>(b.count);
    stats_.quads2D = static_cast<int>(FrameDrawList2D().quads.size());
    // A real backend has drawn the UI's list; headless, the UI keeps it for its own checks.
    if (!backend_->IsNull()) FrameDrawList2D().Clear();
    stats_.cpuMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Renderer::Gather(RenderFrame& frame) const {
    scratch_->coarse = 0;
    frame.width = width_;
    frame.height = height_;
    frame.scale = quality_.scale;
    frame.time = Engine::Exists() ? static_cast<float>(Engine::Get().gameTime()) : 0.0f;
    frame.ui = &FrameDrawList2D();

    Camera* cam = Camera::main();
    if (cam) {
        frame.hasCamera = true;
        frame.view = cam->ViewMatrix();
        frame.projection = cam->ProjectionMatrix(static_cast<float>(width_) / static_cast<float>(height_));
        frame.cameraPosition = cam->transform()->position();
        frame.clearColor = cam->backgroundColor;
    }
    if (Light* light = Light::main()) {
        frame.toLight = -light->direction();
        Color c = light->color;
        frame.lightColor = {c.r * light->intensity, c.g * light->intensity, c.b * light->intensity, 1};
        frame.ambientColor = light->ambientColor;
    }

    // Without a camera there is no 3D pass at all.
    if (!cam) return;
    const Frustum frustum(frame.projection * frame.view);
    const Lens lens(frame.projection, frame.cameraPosition,
                    static_cast<int>(static_cast<float>(height_) * quality_.scale));

    GatherScratch& s = *scratch_;
    for (auto& p : s.pending) p.instances.clear(), p.reach = 0;
    for (auto& p : s.faded) p.instances.clear();
    // The sight line from the camera to the view's focus, for renderers that fade in front.
    const bool seeThrough = haveSeeThrough_;
    const Vec3 eye = frame.cameraPosition, focus = seeThrough_;
    s.shadowModels.clear();
    Material* fallback = nullptr;
    auto add = [&](const std::shared_ptr<Mesh>& mesh, Material* material, const Mat4& model, Color tint) {
        s.pending[s.BatchOf(mesh, material)].instances.push_back(MakeInstance(model, tint));
    };

    for (MeshRenderer* r : MeshRenderer::Enabled()) {
        MeshRenderer::DrawCache& c = r->draw_;
        if (c.epoch != s.epoch) {
            // Mesh and material looked up once, until they change or the batch list is reset.
            c.epoch = s.epoch;
            c.posed = false;
            std::shared_ptr<Mesh> mesh = r->sharedMesh();
            c.mesh = mesh.get();
            if (!c.mesh) continue;
            Material* material = r->sharedMaterial();
            if (!material)
                material = fallback ? fallback
                                    : (fallback = BuiltIn(kDefaultMaterial, "lit", {0.9f, 0.9f, 0.9f, 1}));
            c.batch = s.BatchOf(mesh, material);
            c.hasCoarse = mesh->coarse() != nullptr;
            if (c.hasCoarse) c.coarseBatch = s.BatchOf(mesh->coarse(), material);
        }
        if (!c.mesh) continue;
        const Transform* t = r->transform();
        if (!c.posed || c.poseVersion != t->version() || c.meshVersion != c.mesh->version() ||
            c.shadowsVersion != MeshRenderer::ShadowsVersion()) {
            // Bounds and shadow blob again only after a move, a new mesh shape, or shadows
            // switched on or off for every renderer.
            c.posed = true;
            c.poseVersion = t->version();
            c.shadowsVersion = MeshRenderer::ShadowsVersion();
            c.meshVersion = c.mesh->version();
            c.empty = c.mesh->indices().empty();
            const Mat4& model = t->localToWorldMatrix();
            BoundingSphere(*c.mesh, model, c.centre, c.radius);
            // A blob as wide as the object's footprint, at its lowest point; flat shapes cast none.
            Vec3 lo = model.MultiplyPoint(c.mesh->boundsMin()), hi = model.MultiplyPoint(c.mesh->boundsMax());
            c.shadow = r->castShadows() && std::fabs(hi.y - lo.y) >= 0.05f;
            Vec3 mid = (lo + hi) * 0.5f;
            c.shadowAt = {mid.x, std::min(lo.y, hi.y) + 0.02f, mid.z};
            c.shadowSize = std::max(std::fabs(hi.x - lo.x), std::fabs(hi.z - lo.z)) * 1.6f;
            c.boundsLo = {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::min(lo.z, hi.z)};
            c.boundsHi = {std::max(lo.x, hi.x), std::max(lo.y, hi.y), std::max(lo.z, hi.z)};
        }
        // Off-screen objects (most of an island) cost neither vertices nor shadows.
        if (c.empty || !frustum.MayShow(c.centre, c.radius)) continue;
        if (r->fadesInFront() && ((seeThrough && SegmentHitsBox(eye, focus, c.boundsLo, c.boundsHi)) ||
                                  DistanceToBox(eye, c.boundsLo, c.boundsHi) < kSeeThroughNear)) {
            s.FadedBatchOf(s.pending[c.batch])
                .instances.push_back(MakeInstance(t->localToWorldMatrix(), Color{1, 1, 1, kSeeThroughAlpha}));
            continue;
        }
        const float pixels = lens.Pixels(c.centre, c.radius);
        const bool coarse = c.hasCoarse && pixels < kCoarsePixels;
        s.coarse += coarse;
        GatherScratch::Pending& batch = s.pending[coarse ? c.coarseBatch : c.batch];
        batch.instances.push_back(MakeInstance(t->localToWorldMatrix(), Color{}));
        batch.reach = std::max(batch.reach, c.radius);
        if (c.shadow && quality_.shadows && pixels >= kNoBlobPixels) {
            // Unrotated: scale and translation straight into the columns.
            Mat4& m = s.shadowModels.emplace_back();
            m.m[0][0] = c.shadowSize;
            m.m[2][2] = c.shadowSize;
            m.m[3][0] = c.shadowAt.x, m.m[3][1] = c.shadowAt.y, m.m[3][2] = c.shadowAt.z;
        }
    }

    if (!ParticleBurst::Enabled().empty()) {
        std::shared_ptr<Mesh> cube = Mesh::Primitive("box");
        Material* pm = BuiltIn(kParticleMaterial, "lit", {1, 1, 1, 1});
        for (ParticleBurst* b : ParticleBurst::Enabled())
            for (const Particle& p : b->particles()) {
                float k = 1 - 0.6f * (b->lifetime > 0 ? p.age / b->lifetime : 1);
                Mat4 m =
                    Mat4::TRS(p.position, Quat::Euler(p.spin, p.spin * 0.7f, 0), Vec3::One() * (b->size * k));
                // The burst's colour rides on the instance: every burst shares one batch.
                add(cube, pm, m, b->color);
            }
    }

    // Small things first, the ground and the sea last: what stands on the ground fills the depth
    // buffer before the wide flat layers come, so their hidden pixels fail the depth test
    // before shading (a software renderer's biggest cost is shading pixels drawn over).
    // Batches of one size class stay grouped by shader, material and mesh, in a fixed order.
    const auto sizeClass = [](float reach) { return static_cast<int>(std::log2(std::max(reach, 0.25f))); };
    std::vector<std::size_t> order;
    order.reserve(s.pending.size());
    for (std::size_t i = 0; i < s.pending.size(); ++i)
        if (!s.pending[i].instances.empty()) order.push_back(i);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const auto& pa = s.pending[a];
        const auto& pb = s.pending[b];
        if (sizeClass(pa.reach) != sizeClass(pb.reach)) return sizeClass(pa.reach) < sizeClass(pb.reach);
        if (pa.material->shader() != pb.material->shader())
            return pa.material->shader() < pb.material->shader();
        if (pa.material->id() != pb.material->id()) return pa.material->id() < pb.material->id();
        return pa.mesh->id() < pb.mesh->id();
    });

    for (std::size_t i : order) {
        auto& p = s.pending[i];
        frame.opaque.push_back({p.mesh, p.material, static_cast<std::uint32_t>(frame.instances.size()),
                                static_cast<std::uint32_t>(p.instances.size())});
        frame.instances.insert(frame.instances.end(), p.instances.begin(), p.instances.end());
    }
    for (auto& p : s.faded) {
        if (p.instances.empty()) continue;
        frame.faded.push_back({p.mesh, p.material, static_cast<std::uint32_t>(frame.instances.size()),
                               static_cast<std::uint32_t>(p.instances.size())});
        frame.instances.insert(frame.instances.end(), p.instances.begin(), p.instances.end());
    }
    if (!s.shadowModels.empty()) {
        frame.shadows = {Mesh::Primitive("plane"),
                         BuiltIn(kShadowMaterial, "shadow", {0.05f, 0.1f, 0.05f, 0.35f}),
                         static_cast<std::uint32_t>(frame.instances.size()),
                         static_cast<std::uint32_t>(s.shadowModels.size())};
        for (const Mat4& m : s.shadowModels) frame.instances.push_back(MakeInstance(m, Color{}));
    }
    // Batches whose renderers went away are forgotten so the scratch does not hold meshes alive.
    if (s.index.size() > 4 * order.size() + 64) {
        s.index.clear();
        s.pending.clear();
        s.fadedIndex.clear();
        s.faded.clear();
        s.epoch = GatherScratch::NextEpoch();
    }
}

}  // namespace hi
