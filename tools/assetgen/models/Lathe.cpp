/*
 * Builds round surfaces from rows of vertices joined by strips of triangles. Lathe turns a profile
 * about an axis, Tube carries a ring along a path, and Sphere feeds Lathe a half circle and then
 * replaces the normals. They append to the caller's mesh, so triangles are numbered from the
 * vertex count found on entry. A full turn has one vertex more than it has segments, because the
 * place where the picture meets itself needs two u values.
 */
#include "models/Lathe.h"

#include <cmath>

namespace assetgen {

namespace {

Vec3d Around(LatheAxis axis, double radius, double height, double angle)
{
    if (axis == LatheAxis::Y)
        return {radius * std::sin(angle), height, radius * std::cos(angle)};
    return {radius * std::cos(angle), radius * std::sin(angle), height};
}

double Dot(const Vec3d& a, const Vec3d& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

} // namespace

void Lathe(MeshBuilder& mesh, const std::vector<ProfilePoint>& profile, int segments, double u0, double u1,
           LatheAxis axis, const Vec3d& offset, double start)
{
    if (profile.size() < 2 || segments < 3)
        return;
    const size_t n = profile.size();
    // Normal in the (radius, height) plane from the neighbours of each point.
    std::vector<std::pair<double, double>> normals(n);
    // The profile's direction (dr, dh) is turned a quarter to (dh, -dr): going straight up, (0, 1)
    // gives (1, 0), away from the axis. End points stand in for their missing neighbour;
    // coinciding neighbours fall back to (1, 0).
    for (size_t i = 0; i < n; ++i) {
        const ProfilePoint& a = profile[i == 0 ? 0 : i - 1];
        const ProfilePoint& b = profile[i + 1 < n ? i + 1 : n - 1];
        const double dr = b.radius - a.radius, dh = b.height - a.height;
        const double l = std::hypot(dr, dh);
        normals[i] = l > 0 ? std::pair<double, double>{dh / l, -dr / l} : std::pair<double, double>{1.0, 0.0};
    }
    const uint32_t first = static_cast<uint32_t>(mesh.VertexCount());
    for (int s = 0; s <= segments; ++s) {
        const double t = static_cast<double>(s) / segments;
        const double angle = start + 2 * M_PI * t;
        for (size_t i = 0; i < n; ++i) {
            MeshVertex v;
            v.position = Add(Around(axis, profile[i].radius, profile[i].height, angle), offset);
            v.normal = Normalized(Around(axis, normals[i].first, normals[i].second, angle));
            v.u = u0 + (u1 - u0) * t;
            v.v = profile[i].v;
            mesh.Vertex(v);
        }
    }
    for (int s = 0; s < segments; ++s)
        for (size_t i = 0; i + 1 < n; ++i) {
            // Each angle step holds n vertices, so b is the same profile point one step on. With n
            // = 3, s = 1 and i = 0, a is first + 3 and b is first + 6. For a rising profile this
            // order is counter-clockwise from outside.
            const uint32_t a = first + static_cast<uint32_t>(s * n + i), b = a + static_cast<uint32_t>(n);
            mesh.Triangle(a, b, b + 1);
            mesh.Triangle(a, b + 1, a + 1);
        }
}

void Tube(MeshBuilder& mesh, const std::vector<Vec3d>& path, double radius, int segments, double u0, double v0,
          double u1, double v1)
{
    if (path.size() < 2 || segments < 3)
        return;
    const size_t n = path.size();
    const uint32_t first = static_cast<uint32_t>(mesh.VertexCount());
    Vec3d side{1, 0, 0};
    for (size_t i = 0; i < n; ++i) {
        const Vec3d& a = path[i == 0 ? 0 : i - 1];
        const Vec3d& b = path[i + 1 < n ? i + 1 : n - 1];
        // Runs from the point before to the point after, so a bend gets a direction between its
        // two segments; path ends use their only segment.
        const Vec3d along = Normalized(Add(b, Scaled(a, -1)));
        // Keep the ring's frame turning with the path instead of flipping.
        side = Add(side, Scaled(along, -Dot(side, along)));
        // Nothing is left of the old side when it ran along the path, so a fresh one is taken: y,
        // unless the path itself runs mostly along y. A path that starts along x comes here at
        // once, as the initial side is x.
        if (Dot(side, side) < 1e-9)
            side = std::fabs(along[1]) < 0.9 ? Vec3d{0, 1, 0} : Vec3d{1, 0, 0};
        side = Normalized(side);
        const Vec3d up = Cross(along, side);
        for (int s = 0; s <= segments; ++s) {
            const double angle = 2 * M_PI * s / segments;
            const Vec3d dir = Add(Scaled(side, std::cos(angle)), Scaled(up, std::sin(angle)));
            MeshVertex v;
            // The first and last rings close the ends.
            const bool end = i == 0 || i + 1 == n;
            v.position = Add(path[i], Scaled(dir, end ? radius * 0.4 : radius));
            v.normal = dir;
            v.u = u0 + (u1 - u0) * s / segments;
            v.v = v0 + (v1 - v0) * static_cast<double>(i) / (n - 1);
            mesh.Vertex(v);
        }
    }
    // Must match the segments + 1 vertices that each point of the path got above.
    const uint32_t ring = static_cast<uint32_t>(segments + 1);
    for (size_t i = 0; i + 1 < n; ++i)
        for (int s = 0; s < segments; ++s) {
            const uint32_t a = first + static_cast<uint32_t>(i) * ring + static_cast<uint32_t>(s);
            mesh.Triangle(a, a + ring, a + ring + 1);
            mesh.Triangle(a, a + ring + 1, a + 1);
        }
}

void Sphere(MeshBuilder& mesh, const Vec3d& centre, double radius, int segments, int rings, double u0, double v0,
            double u1, double v1, double start)
{
    std::vector<ProfilePoint> profile;
    for (int r = 0; r <= rings; ++r) {
        // From the south pole up, so the normals point outwards.
        const double lat = -M_PI / 2 + M_PI * r / rings;
        profile.push_back({radius * std::cos(lat), radius * std::sin(lat), v1 + (v0 - v1) * r / rings});
    }
    const uint32_t first = static_cast<uint32_t>(mesh.VertexCount());
    Lathe(mesh, profile, segments, u0, u1, LatheAxis::Y, centre, start);
    // Exact normals: the profile's differences flatten at the poles.
    mesh.Bind(first, [&centre](MeshVertex& v) {
        const Vec3d d = Add(v.position, Scaled(centre, -1));
        // At a pole x and z vanish up to rounding, so the normal is set straight up or down.
        if (std::fabs(d[0]) + std::fabs(d[2]) > 1e-9)
            v.normal = Normalized(d);
        else
            v.normal = {0, d[1] > 0 ? 1.0 : -1.0, 0};
    });
}

} // namespace assetgen
