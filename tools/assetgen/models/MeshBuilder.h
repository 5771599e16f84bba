#pragma once
// Triangle meshes for the 3D models, written as Wavefront OBJ or handed to the glTF writer.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

using Vec3d = std::array<double, 3>;

Vec3d Add(const Vec3d& a, const Vec3d& b);
Vec3d Scaled(const Vec3d& a, double s);
Vec3d Cross(const Vec3d& a, const Vec3d& b);
Vec3d Normalized(const Vec3d& a);

struct MeshVertex {
    Vec3d position{};
    Vec3d normal{0, 0, 1};
    double u = 0, v = 0; // picture coordinates: v = 0 is the top row
    // Two joints and their weights, for skinned meshes.
    uint8_t joint0 = 0, joint1 = 0;
    double weight0 = 1, weight1 = 0;
};

class MeshBuilder {
public:
    // Adds a vertex and returns its index.
    uint32_t Vertex(const MeshVertex& v);
    void Triangle(uint32_t a, uint32_t b, uint32_t c);
    // A flat quad, corners counter-clockwise as seen from outside, with its picture
    // rectangle (u0, v0) top-left to (u1, v1) bottom-right mapped from corner 3 (top-left)
    // to corner 1 (bottom-right): c0 bottom-left, c1 bottom-right, c2 top-right, c3 top-left.
    void Quad(const Vec3d& c0, const Vec3d& c1, const Vec3d& c2, const Vec3d& c3, double u0, double v0, double u1,
              double v1);
    // An axis-aligned box with every face showing the same picture rectangle.
    void Box(const Vec3d& min, const Vec3d& max, double u0, double v0, double u1, double v1);
    // Binds every vertex added from `first` on to the joints by a rule of the caller.
    template <typename Rule>
    void Bind(size_t first, Rule rule)
    {
        for (size_t i = first; i < m_vertices.size(); ++i)
            rule(m_vertices[i]);
    }

    const std::vector<MeshVertex>& Vertices() const { return m_vertices; }
    const std::vector<uint32_t>& Indices() const { return m_indices; }
    size_t VertexCount() const { return m_vertices.size(); }

    // The OBJ text, with a material library line when `materialLibrary` is not empty.
    std::string ToObj(const std::string& materialLibrary, const std::string& material) const;

private:
    std::vector<MeshVertex> m_vertices;
    std::vector<uint32_t> m_indices;
};

// A material library of one material whose diffuse picture is `texture`.
std::string MaterialLibrary(const std::string& material, const std::string& texture);

} // namespace assetgen
