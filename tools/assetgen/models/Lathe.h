#pragma once
// Surfaces of revolution and tubes for the round models (barrel, sword, bomb, globe).
#include "models/MeshBuilder.h"

#include <vector>

namespace assetgen {

// One point of a profile: distance from the axis, height along it, and the picture row v.
struct ProfilePoint {
    double radius = 0, height = 0, v = 0;
};

enum class LatheAxis {
    Y, // angle 0 faces +z, a quarter turn faces +x
    Z, // angle 0 faces +x, a quarter turn faces +y
};

// Turns the profile once about the axis, from angle `start` (radians) through a full turn,
// with u running u0 .. u1. Normals follow the profile: walking up the outside, they point
// away from the axis; walking down, towards it. A sharp edge needs two calls.
void Lathe(MeshBuilder& mesh, const std::vector<ProfilePoint>& profile, int segments, double u0, double u1,
           LatheAxis axis, const Vec3d& offset = {0, 0, 0}, double start = 0.0);

// A round tube of radius `radius` along a path of points, closed at both ends by the last
// rings; the picture strip u0 .. u1 goes round it, v0 .. v1 along it.
void Tube(MeshBuilder& mesh, const std::vector<Vec3d>& path, double radius, int segments, double u0, double v0,
          double u1, double v1);

// A sphere about `centre` with its poles on the y axis; u runs once round from angle `start`.
void Sphere(MeshBuilder& mesh, const Vec3d& centre, double radius, int segments, int rings, double u0, double v0,
            double u1, double v1, double start = 0.0);

} // namespace assetgen
