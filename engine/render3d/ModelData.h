#pragma once

#include "engine/base/Ref.h"
#include "engine/render3d/Animation3D.h"
#include "engine/render3d/MeshData.h"
#include "engine/render3d/Ray.h"

#include <glm/mat4x4.hpp>

#include <memory>
#include <string>
#include <vector>

namespace eng {

// What a model file holds, shared by every model made from it: the parts, the node hierarchy,
// the skins and the clips. Files are read once and kept for the run.
struct ModelData
{
    std::string path;
    std::vector<MeshPart> parts;
    std::vector<ModelNode> nodes; // parents come before their children
    std::vector<Skin> skins;
    std::vector<Ptr<Animation3D>> clips;

    // ".obj" files are Wavefront OBJ; the other model files (".c3b", ".c3t", ".glb", ".gltf")
    // are glTF 2.0, binary or text. Null, with a line on stderr, when a file is missing or broken.
    static std::shared_ptr<const ModelData> load(const std::string& nameOrPath);
    static void clearCache();

    bool isSkinned() const;
    int findNode(const std::string& name) const;
    // Node-to-model matrices for the given local poses (one per node).
    std::vector<glm::mat4> globalTransforms(const std::vector<ModelNode>& pose) const;
};

// Puts the parts into their pose: skinned parts through their joints, the others through
// their node. `out` gets one vertex list per part.
void poseParts(const ModelData& data, const std::vector<glm::mat4>& globals, std::vector<std::vector<Vertex3D>>& out);

// The box around every vertex of the posed parts, in model space.
AABB boundsOf(const std::vector<std::vector<Vertex3D>>& parts);

} // namespace eng
