#include "platform/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>

namespace hi {
namespace {

std::uint64_t NextMeshId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// Builds faceted shapes: every triangle has its own vertices, so normals are per face and the
// look stays flat-shaded without derivatives in the shader.
class FacetBuilder {
public:
    // Adds a triangle whose front faces `outward`; v of the uv is taken from the height.
    void Tri(Vec3 a, Vec3 b, Vec3 c, Vec3 outward, float v0 = -1, float v1 = -1, float v2 = -1) {
        Vec3 n = Cross(b - a, c - a);
        // Counter-clockwise on screen seen from outside: in our left-handed space the plain
        // cross product then points inward.
        if (Dot(n, outward) > 0) {
            std::swap(b, c);
            std::swap(v1, v2);
            n = -n;
        }
        Vec3 normal = (-n).Normalized();
        auto uvOf = [](Vec3 p, float v) { return Vec2{p.x + 0.5f, v >= 0 ? v : p.y + 0.5f}; };
        auto base = static_cast<std::uint32_t>(verts.size());
        verts.push_back({a, normal, uvOf(a, v0)});
        verts.push_back({b, normal, uvOf(b, v1)});
        verts.push_back({c, normal, uvOf(c, v2)});
        idx.insert(idx.end(), {base, base + 1, base + 2});
    }
    // A planar quad a-b-c-d (in order around it): four vertices shared by its two triangles,
    // so the software rasterisers of test machines shade a third fewer vertices.
    void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward) {
        Vec3 n = Cross(b - a, c - a);
        if (Dot(n, outward) > 0) {
            std::swap(b, d);
            n = -n;
        }
        Vec3 normal = (-n).Normalized();
        auto base = static_cast<std::uint32_t>(verts.size());
        for (Vec3 p : {a, b, c, d}) verts.push_back({p, normal, {p.x + 0.5f, p.y + 0.5f}});
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    std::vector<MeshVertex> verts;
    std::vector<std::uint32_t> idx;
};

Vec3 Centroid(Vec3 a, Vec3 b, Vec3 c) {
    return (a + b + c) / 3.0f;
}

// Round shapes come in two levels of detail: the full one, and a coarse one with half the
// sides for copies drawn only a few pixels wide, where the facets cannot be told apart.
struct Detail {
    int sides;
    int rings;  // the sphere's
};
constexpr Detail kFull{12, 7};
constexpr Detail kCoarse{6, 3};

void BuildBox(FacetBuilder& f, Detail) {
    const float h = 0.5f;
    Vec3 p[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                 {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
    f.Quad(p[0], p[1], p[2], p[3], {0, 0, -1});
    f.Quad(p[5], p[4], p[7], p[6], {0, 0, 1});
    f.Quad(p[4], p[0], p[3], p[7], {-1, 0, 0});
    f.Quad(p[1], p[5], p[6], p[2], {1, 0, 0});
    f.Quad(p[3], p[2], p[6], p[7], {0, 1, 0});
    f.Quad(p[4], p[5], p[1], p[0], {0, -1, 0});
}

Vec3 Ring(int i, int sides, float radius, float y) {
    float a = 2 * kPi * static_cast<float>(i % sides) / static_cast<float>(sides);
    return {std::cos(a) * radius, y, std::sin(a) * radius};
}

void BuildCylinder(FacetBuilder& f, Detail d) {
    for (int i = 0; i < d.sides; ++i) {
        Vec3 a = Ring(i, d.sides, 0.5f, -0.5f), b = Ring(i + 1, d.sides, 0.5f, -0.5f);
        Vec3 c = Ring(i + 1, d.sides, 0.5f, 0.5f), e = Ring(i, d.sides, 0.5f, 0.5f);
        Vec3 out = Vec3{a.x + b.x, 0, a.z + b.z};
        f.Quad(a, b, c, e, out);
        f.Tri({0, 0.5f, 0}, e, c, {0, 1, 0});
        f.Tri({0, -0.5f, 0}, a, b, {0, -1, 0});
    }
}

void BuildCone(FacetBuilder& f, Detail d) {
    Vec3 apex{0, 0.5f, 0};
    for (int i = 0; i < d.sides; ++i) {
        Vec3 a = Ring(i, d.sides, 0.5f, -0.5f), b = Ring(i + 1, d.sides, 0.5f, -0.5f);
        f.Tri(a, b, apex, Vec3{a.x + b.x, 0.25f, a.z + b.z});
        f.Tri({0, -0.5f, 0}, a, b, {0, -1, 0});
    }
}

void BuildSphere(FacetBuilder& f, Detail d) {
    auto at = [d](int ring, int seg) {
        float th = kPi * static_cast<float>(ring) / static_cast<float>(d.rings);
        float ph = 2 * kPi * static_cast<float>(seg % d.sides) / static_cast<float>(d.sides);
        return Vec3{0.5f * std::sin(th) * std::cos(ph), 0.5f * std::cos(th),
                    0.5f * std::sin(th) * std::sin(ph)};
    };
    for (int r = 0; r < d.rings; ++r)
        for (int s = 0; s < d.sides; ++s) {
            Vec3 a = at(r, s), b = at(r, s + 1), c = at(r + 1, s + 1), e = at(r + 1, s);
            // Cells between two rings are flat trapezoids; the caps are fans of triangles.
            if (r == 0)
                f.Tri(a, c, e, Centroid(a, c, e));
            else if (r == d.rings - 1)
                f.Tri(a, b, c, Centroid(a, b, c));
            else
                f.Quad(a, b, c, e, Centroid(a, b, c));
        }
}

// Lies on the ground: v follows z so that u, v cover the square.
void BuildPlane(FacetBuilder& f, Detail) {
    const float h = 0.5f;
    Vec3 a{-h, 0, -h}, b{h, 0, -h}, c{h, 0, h}, d{-h, 0, h};
    f.Tri(a, b, c, {0, 1, 0}, 0, 0, 1);
    f.Tri(a, c, d, {0, 1, 0}, 0, 1, 1);
}

// A tapered blade, 0.06 wide and 0.4 tall, seen from both sides; v is 0 at the root and 1
// at the tip.
void BuildBlade(FacetBuilder& f, Detail) {
    const float w = 0.03f, mid = 0.2f, top = 0.4f;
    Vec3 a{-w, 0, 0}, b{w, 0, 0}, c{w * 0.6f, mid, 0}, d{-w * 0.6f, mid, 0}, tip{0, top, 0};
    for (Vec3 side : {Vec3{0, 0, -1}, Vec3{0, 0, 1}}) {
        f.Tri(a, b, c, side, 0, 0, 0.5f);
        f.Tri(a, c, d, side, 0, 0.5f, 0.5f);
        f.Tri(d, c, tip, side, 0.5f, 0.5f, 1);
    }
}

using Builder = void (*)(FacetBuilder&, Detail);
const std::map<std::string, Builder, std::less<>>& Builders() {
    static const std::map<std::string, Builder, std::less<>> kBuilders = {
        {"box", BuildBox},       {"cylinder", BuildCylinder}, {"cone", BuildCone},
        {"sphere", BuildSphere}, {"plane", BuildPlane},       {"blade", BuildBlade}};
    return kBuilders;
}

}  // namespace

Mesh::Mesh() : id_(NextMeshId()) {}
Mesh::Mesh(std::string name) : name_(std::move(name)), id_(NextMeshId()) {}

bool Mesh::IsPrimitiveName(std::string_view name) {
    return Builders().count(name) > 0;
}

std::shared_ptr<Mesh> Mesh::Primitive(std::string_view name) {
    static std::map<std::string, std::shared_ptr<Mesh>, std::less<>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    auto b = Builders().find(name);
    if (b == Builders().end()) return nullptr;
    auto build = [&](Detail detail) {
        FacetBuilder f;
        b->second(f, detail);
        auto mesh = std::make_shared<Mesh>(std::string(name));
        mesh->SetData(std::move(f.verts), std::move(f.idx));
        return mesh;
    };
    auto mesh = build(kFull);
    if (name == "cone" || name == "cylinder" || name == "sphere") mesh->coarse_ = build(kCoarse);
    cache.emplace(std::string(name), mesh);
    return mesh;
}

void Mesh::SetData(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    UpdateBounds();
    ++version_;
}

void Mesh::Clear() {
    SetData({}, {});
}

void Mesh::CombineMeshes(const std::vector<CombineInstance>& entries) {
    std::vector<MeshVertex> verts;
    std::vector<std::uint32_t> idx;
    std::size_t nv = 0, ni = 0;
    for (const auto& e : entries)
        if (e.mesh) nv += e.mesh->vertices_.size(), ni += e.mesh->indices_.size();
    verts.reserve(nv);
    idx.reserve(ni);
    for (const auto& e : entries) {
        if (!e.mesh) continue;
        // Normals go through the inverse transpose so non-uniform scale keeps them upright.
        Mat4 inv = e.transform.Inverse();
        auto base = static_cast<std::uint32_t>(verts.size());
        for (const MeshVertex& v : e.mesh->vertices_) {
            Vec3 n{inv.m[0][0] * v.normal.x + inv.m[0][1] * v.normal.y + inv.m[0][2] * v.normal.z,
                   inv.m[1][0] * v.normal.x + inv.m[1][1] * v.normal.y + inv.m[1][2] * v.normal.z,
                   inv.m[2][0] * v.normal.x + inv.m[2][1] * v.normal.y + inv.m[2][2] * v.normal.z};
            verts.push_back({e.transform.MultiplyPoint(v.position), n.Normalized(), v.uv});
        }
        for (std::uint32_t i : e.mesh->indices_) idx.push_back(base + i);
    }
    SetData(std::move(verts), std::move(idx));
}

void Mesh::UpdateBounds() {
    if (vertices_.empty()) {
        boundsMin_ = boundsMax_ = Vec3{};
        return;
    }
    boundsMin_ = boundsMax_ = vertices_[0].position;
    for (const MeshVertex& v : vertices_) {
        boundsMin_ = {std::min(boundsMin_.x, v.position.x), std::min(boundsMin_.y, v.position.y),
                      std::min(boundsMin_.z, v.position.z)};
        boundsMax_ = {std::max(boundsMax_.x, v.position.x), std::max(boundsMax_.y, v.position.y),
                      std::max(boundsMax_.z, v.position.z)};
    }
}

}  // namespace hi
