#pragma once
// Writes glTF 2.0 binary files (.glb; the game loads them as ".c3b" and ".c3t"): a node
// hierarchy, at most one skinned or plain mesh, and clips of key-framed node transforms.
#include "models/MeshBuilder.h"

#include <array>
#include <string>
#include <vector>

namespace assetgen {

struct GlbNode {
    std::string name;
    int parent = -1;
    Vec3d translation{0, 0, 0};
    std::array<double, 4> rotation{0, 0, 0, 1}; // quaternion x, y, z, w
};

struct GlbTrack {
    int node = 0;
    std::string path; // "translation", "rotation" or "scale"
    std::vector<float> times;
    std::vector<float> values; // 3 or 4 per key
};

struct GlbClip {
    std::string name;
    std::vector<GlbTrack> tracks;
};

class GlbWriter {
public:
    int AddNode(const GlbNode& node);
    // The mesh, placed at the scene root; skinned to `joints` (node indices, whose rest
    // pose gives the inverse bind matrices) when that list is not empty.
    void SetMesh(const std::string& name, const MeshBuilder& mesh, const std::vector<int>& joints);
    void AddClip(const GlbClip& clip);
    std::vector<uint8_t> Build() const;

private:
    std::vector<GlbNode> m_nodes;
    std::string m_meshName;
    const MeshBuilder* m_mesh = nullptr;
    std::vector<int> m_joints;
    std::vector<GlbClip> m_clips;
};

// A rotation of `degrees` about a unit axis, as a quaternion x, y, z, w.
std::array<double, 4> AxisAngle(const Vec3d& axis, double degrees);

} // namespace assetgen
