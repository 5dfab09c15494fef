#pragma once
// Triangle meshes on the CPU: the primitives every template can name, and meshes merged from
// many transformed copies (the grass). The renderer uploads a mesh on first use and again
// whenever its `version` changes.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Math.h"

namespace hi {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;  // v runs from 0 at a shape's base to 1 at its top (the grass bends by it)
};

class Mesh;

// One entry of a merge: a mesh and the matrix its vertices are moved by.
struct CombineInstance {
    std::shared_ptr<const Mesh> mesh;
    Mat4 transform;
};

class Mesh {
public:
    Mesh();
    explicit Mesh(std::string name);

    // The shared primitive "box", "cylinder", "cone", "sphere", "plane" or "blade" (one grass
    // blade), unit-sized and centred on the origin (plane and blade stand on it); nullptr for
    // another name. Primitives are shared by every renderer: never modify one.
    static std::shared_ptr<Mesh> Primitive(std::string_view name);
    static bool IsPrimitiveName(std::string_view name);

    const std::string& name() const { return name_; }
    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    // Replaces the geometry; `indices` are triangles, three per face, counter-clockwise
    // seen from outside.
    void SetData(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);
    void Clear();
    // Replaces the geometry with every entry's mesh moved by its matrix, in entry order.
    void CombineMeshes(const std::vector<CombineInstance>& entries);

    Vec3 boundsMin() const { return boundsMin_; }
    Vec3 boundsMax() const { return boundsMax_; }
    // Unique for the life of the process; with `version`, the renderer's upload key.
    std::uint64_t id() const { return id_; }
    std::uint32_t version() const { return version_; }
    // The same shape with fewer facets, for copies drawn only a few pixels wide (the round
    // primitives have one); null when there is none.
    const std::shared_ptr<Mesh>& coarse() const { return coarse_; }

private:
    void UpdateBounds();

    std::string name_;
    std::vector<MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    Vec3 boundsMin_{}, boundsMax_{};
    std::uint64_t id_;
    std::uint32_t version_ = 0;
    std::shared_ptr<Mesh> coarse_;
};

}  // namespace hi
