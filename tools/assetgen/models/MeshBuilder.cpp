/*
 * Holds a mesh as one list of vertices and one of indices, three to a triangle, and writes it as
 * OBJ text. Box is made of six Quad calls, and Quad of four Vertex and two Triangle calls, so
 * corners are not shared between faces and each face keeps its own flat normal and picture
 * coordinates.
 */
#include "models/MeshBuilder.h"

#include <cmath>
#include <cstdio>

namespace assetgen {

Vec3d Add(const Vec3d& a, const Vec3d& b)
{
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}

Vec3d Scaled(const Vec3d& a, double s)
{
    return {a[0] * s, a[1] * s, a[2] * s};
}

Vec3d Cross(const Vec3d& a, const Vec3d& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

Vec3d Normalized(const Vec3d& a)
{
    const double l = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    // A zero vector has no direction and becomes +z instead of dividing by zero.
    return l > 0 ? Scaled(a, 1.0 / l) : Vec3d{0, 0, 1};
}

uint32_t MeshBuilder::Vertex(const MeshVertex& v)
{
    m_vertices.push_back(v);
    return static_cast<uint32_t>(m_vertices.size() - 1);
}

void MeshBuilder::Triangle(uint32_t a, uint32_t b, uint32_t c)
{
    m_indices.insert(m_indices.end(), {a, b, c});
}

void MeshBuilder::Quad(const Vec3d& c0, const Vec3d& c1, const Vec3d& c2, const Vec3d& c3, double u0, double v0,
                       double u1, double v1)
{
    // Crosses the edges from c0 to its two neighbours: right (1, 0, 0) and up (0, 1, 0) give (0,
    // 0, 1), towards the viewer. c2 is not looked at, so the four corners must lie in one plane.
    const Vec3d n = Normalized(Cross(Add(c1, Scaled(c0, -1)), Add(c3, Scaled(c0, -1))));
    MeshVertex v;
    v.normal = n;
    // v grows downwards, so the bottom corners take v1.
    v.position = c0, v.u = u0, v.v = v1;
    const uint32_t a = Vertex(v);
    v.position = c1, v.u = u1, v.v = v1;
    const uint32_t b = Vertex(v);
    v.position = c2, v.u = u1, v.v = v0;
    const uint32_t c = Vertex(v);
    v.position = c3, v.u = u0, v.v = v0;
    const uint32_t d = Vertex(v);
    Triangle(a, b, c);
    Triangle(a, c, d);
}

void MeshBuilder::Box(const Vec3d& lo, const Vec3d& hi, double u0, double v0, double u1, double v1)
{
    // lo must not exceed hi on any axis: swapping one pair would turn the faces inside out.
    const double x0 = lo[0], y0 = lo[1], z0 = lo[2], x1 = hi[0], y1 = hi[1], z1 = hi[2];
    Quad({x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, u0, v0, u1, v1); // front
    Quad({x1, y0, z0}, {x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, u0, v0, u1, v1); // back
    Quad({x1, y0, z1}, {x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, u0, v0, u1, v1); // right
    Quad({x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, u0, v0, u1, v1); // left
    Quad({x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}, {x0, y1, z0}, u0, v0, u1, v1); // top
    Quad({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}, u0, v0, u1, v1); // bottom
}

std::string MeshBuilder::ToObj(const std::string& materialLibrary, const std::string& material) const
{
    std::string text = "# made by assetgen\n";
    char line[160];
    if (!materialLibrary.empty())
        text += "mtllib " + materialLibrary + "\n";
    for (const MeshVertex& v : m_vertices) {
        std::snprintf(line, sizeof line, "v %.6f %.6f %.6f\n", v.position[0], v.position[1], v.position[2]);
        text += line;
    }
    for (const MeshVertex& v : m_vertices) {
        // OBJ counts v from the bottom of the picture.
        std::snprintf(line, sizeof line, "vt %.6f %.6f\n", v.u, 1.0 - v.v);
        text += line;
    }
    for (const MeshVertex& v : m_vertices) {
        std::snprintf(line, sizeof line, "vn %.6f %.6f %.6f\n", v.normal[0], v.normal[1], v.normal[2]);
        text += line;
    }
    if (!material.empty())
        text += "usemtl " + material + "\n";
    for (size_t i = 0; i + 2 < m_indices.size(); i += 3) {
        // OBJ counts from 1, so index 0 is written as 1. One number serves position, picture and
        // normal, because the three lists above run over the vertices in the same order.
        const uint32_t a = m_indices[i] + 1, b = m_indices[i + 1] + 1, c = m_indices[i + 2] + 1;
        std::snprintf(line, sizeof line, "f %u/%u/%u %u/%u/%u %u/%u/%u\n", a, a, a, b, b, b, c, c, c);
        text += line;
    }
    return text;
}

std::string MaterialLibrary(const std::string& material, const std::string& texture)
{
    // The white Kd lets the picture show its own colours; the black Ks leaves out highlights.
    return "# made by assetgen\nnewmtl " + material + "\nKa 1 1 1\nKd 1 1 1\nKs 0 0 0\nmap_Kd " + texture + "\n";
}

} // namespace assetgen
