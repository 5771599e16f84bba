/*
 * Loads model files into shared, read-only data and does the pose arithmetic on it. load resolves
 * the name, picks a parser by extension and caches the result by full path. For each pose,
 * globalTransforms turns local node poses into model-space matrices, poseParts applies these to
 * the vertices, and boundsOf measures the outcome. The pose functions leave the shared data
 * unchanged and write to the caller's storage, so many models can use one file in different poses.
 */
#include "engine/render3d/ModelData.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render3d/GltfLoader.h"
#include "engine/render3d/ObjLoader.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>

namespace eng {

namespace {

std::map<std::string, std::shared_ptr<const ModelData>>& cache()
{
    static std::map<std::string, std::shared_ptr<const ModelData>> s_cache;
    return s_cache;
}

// A dot in a folder name does not count: "v1.2/tree" has no extension, while "Tree.OBJ" gives
// "obj".
std::string lowerExtension(const std::string& path)
{
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

// Applied from right to left: scale, then rotation, then translation. Another order would let the
// scale distort the offset or the rotation swing it around the parent.
glm::mat4 localMatrix(const ModelNode& node)
{
    return glm::translate(glm::mat4(1.0f), node.translation) * glm::mat4_cast(node.rotation) *
           glm::scale(glm::mat4(1.0f), node.scale);
}

} // namespace

std::shared_ptr<const ModelData> ModelData::load(const std::string& nameOrPath)
{
    const FileUtils& files = FileUtils::instance();
    const std::string path = files.fullPathForFilename(nameOrPath);
    if (path.empty() || !files.isFileExist(path))
    {
        Log::warning("model", "%s not found", nameOrPath.c_str());
        return nullptr;
    }
    // The key is the resolved path, so different names that lead to the same file share one entry.
    auto found = cache().find(path);
    if (found != cache().end())
        return found->second;

    auto data = std::make_shared<ModelData>();
    data->path = path;
    std::string error;
    const std::string ext = lowerExtension(path);
    // Every extension but "obj", and a missing one too, goes to the glTF reader, which reports the
    // error if the content does not fit.
    const bool ok = ext == "obj" ? loadObj(path, *data, error) : loadGltf(path, *data, error);
    if (!ok)
    {
        Log::warning("model", "cannot read %s: %s", nameOrPath.c_str(), error.c_str());
        // Failures are not cached, so a later call tries the file again.
        return nullptr;
    }
    cache()[path] = data;
    return data;
}

// Models hold their own shared pointer, so data in use outlives the cache; only later loads read
// the file anew.
void ModelData::clearCache()
{
    cache().clear();
}

bool ModelData::isSkinned() const
{
    return std::any_of(parts.begin(), parts.end(), [](const MeshPart& p) { return p.skinIndex >= 0; });
}

// The first node wins when names repeat; -1 when there is none.
int ModelData::findNode(const std::string& name) const
{
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == name)
            return static_cast<int>(i);
    return -1;
}

// One forward pass is enough because parents come before children: a parent at x = 10 is finished
// when its child at x = 2 is reached, which then lands at 12. A parent index that does not point
// to an earlier node is ignored, and the node is treated as a root.
std::vector<glm::mat4> ModelData::globalTransforms(const std::vector<ModelNode>& pose) const
{
    std::vector<glm::mat4> globals(pose.size(), glm::mat4(1.0f));
    for (size_t i = 0; i < pose.size(); ++i)
    {
        const glm::mat4 local = localMatrix(pose[i]);
        const int parent = pose[i].parent;
        globals[i] = parent >= 0 && static_cast<size_t>(parent) < i ? globals[parent] * local : local;
    }
    return globals;
}

void poseParts(const ModelData& data, const std::vector<glm::mat4>& globals, std::vector<std::vector<Vertex3D>>& out)
{
    out.resize(data.parts.size());
    std::vector<glm::mat4> joints;
    for (size_t p = 0; p < data.parts.size(); ++p)
    {
        const MeshPart& part = data.parts[p];
        std::vector<Vertex3D>& posed = out[p];
        posed.resize(part.vertices.size());
        // Without a valid skin and one skin entry per vertex, the part is placed by its node
        // instead.
        const bool skinned = part.skinIndex >= 0 && static_cast<size_t>(part.skinIndex) < data.skins.size() &&
                             part.skin.size() == part.vertices.size();
        if (skinned)
        {
            const Skin& skin = data.skins[part.skinIndex];
            joints.assign(skin.joints.size(), glm::mat4(1.0f));
            for (size_t j = 0; j < skin.joints.size(); ++j)
            {
                const int node = skin.joints[j];
                const glm::mat4 global = node >= 0 && static_cast<size_t>(node) < globals.size() ? globals[node] : glm::mat4(1.0f);
                // The inverse bind matrix takes a vertex from the bind pose into the joint's
                // space, and the global matrix carries it to where the joint is now.
                joints[j] = global * (j < skin.inverseBind.size() ? skin.inverseBind[j] : glm::mat4(1.0f));
            }
            for (size_t v = 0; v < part.vertices.size(); ++v)
            {
                const VertexSkin& s = part.skin[v];
                glm::mat4 m(0.0f);
                float total = 0.0f;
                for (int k = 0; k < 4; ++k)
                    if (s.weights[k] > 0.0f && s.joints[k] < joints.size())
                    {
                        m += joints[s.joints[k]] * s.weights[k];
                        total += s.weights[k];
                    }
                // Influences with an unknown joint were left out, so the rest is scaled back to a
                // sum of 1: weights 0.5 and 0.25 give a total of 0.75 and a factor of 1 / 0.75.
                // Without the scaling the vertex would be pulled towards the origin. With no
                // influence left it stays at its file position.
                if (total <= 0.0f)
                    m = glm::mat4(1.0f);
                else if (total != 1.0f)
                    m *= 1.0f / total;
                const Vertex3D& in = part.vertices[v];
                posed[v].position = glm::vec3(m * glm::vec4(in.position, 1.0f));
                // Uses the blended matrix directly, without the inverse transpose of the unskinned
                // path. The length may change; the fragment shader normalises it.
                posed[v].normal = glm::mat3(m) * in.normal;
                posed[v].uv = in.uv;
            }
            continue;
        }
        const glm::mat4 m =
            part.node >= 0 && static_cast<size_t>(part.node) < globals.size() ? globals[part.node] : glm::mat4(1.0f);
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
        for (size_t v = 0; v < part.vertices.size(); ++v)
        {
            const Vertex3D& in = part.vertices[v];
            posed[v].position = glm::vec3(m * glm::vec4(in.position, 1.0f));
            posed[v].normal = normalMatrix * in.normal;
            posed[v].uv = in.uv;
        }
    }
}

// Starts from the empty box and not from a zero one, so the origin is not included unless a vertex
// lies there. Without vertices the empty box is returned.
AABB boundsOf(const std::vector<std::vector<Vertex3D>>& parts)
{
    AABB box = AABB::empty();
    for (const std::vector<Vertex3D>& part : parts)
        for (const Vertex3D& v : part)
            box.merge(Vec3(v.position.x, v.position.y, v.position.z));
    return box;
}

} // namespace eng
