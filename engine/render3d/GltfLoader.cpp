/*
 * Turns a glTF file, binary or JSON, into nodes, skins, mesh parts and clips. tinygltf parses the
 * bytes and fetches outside buffers through callbacks that go to FileUtils. Nodes are then
 * reordered parents first, and the table from file index to new index is used for parents, skin
 * joints and mesh parts, so nodes must be done before the rest, and skins before the parts that
 * are checked against them. Clips refer to nodes by name instead. The first error ends the load
 * and may leave the output partly filled.
 */
#include "engine/render3d/GltfLoader.h"

#include "engine/platform/FileUtils.h"
#include "engine/render3d/ModelData.h"

#include <tiny_gltf.h>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace eng {

namespace {

// Keeps the trailing slash, so that a file name can be appended directly: "models/a.glb" gives
// "models/", and "a.glb" gives an empty string.
std::string folderOf(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Pictures are loaded from their own files; skip decoding the ones inside the model.
bool skipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*)
{
    // Reports success, because a false here would make tinygltf fail the model.
    return true;
}

// Reads an accessor as `components` floats per element; integer types are normalised when
// the accessor says so (weights, texture coordinates) and taken as they are otherwise (joints).
bool readAccessor(const tinygltf::Model& model, int index, int components, std::vector<float>& out)
{
    out.clear();
    // An absent attribute arrives as -1 and is refused here, so callers need no check of their
    // own.
    if (index < 0 || static_cast<size_t>(index) >= model.accessors.size())
        return false;
    const tinygltf::Accessor& accessor = model.accessors[index];
    if (tinygltf::GetNumComponentsInType(static_cast<uint32_t>(accessor.type)) != components)
        return false;
    out.assign(accessor.count * components, 0.0f);
    if (accessor.bufferView < 0)
        return true; // all zeros, as the format says
    if (static_cast<size_t>(accessor.bufferView) >= model.bufferViews.size())
        return false;
    const tinygltf::BufferView& view = model.bufferViews[accessor.bufferView];
    if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= model.buffers.size())
        return false;
    const std::vector<unsigned char>& buffer = model.buffers[view.buffer].data;
    const int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(accessor.componentType));
    if (componentSize <= 0)
        return false;
    const size_t elementSize = static_cast<size_t>(componentSize) * components;
    // A stride of 0 means tightly packed elements; a larger one steps over data interleaved with
    // them.
    const size_t stride = view.byteStride ? view.byteStride : elementSize;
    const size_t start = view.byteOffset + accessor.byteOffset;
    // The last element needs only its own bytes, not a full stride: 3 elements of 12 bytes with
    // stride 16 end at 16 * 2 + 12 = 44, not 48. The end must lie within both the buffer and the
    // view.
    if (accessor.count > 0 && (start + stride * (accessor.count - 1) + elementSize > buffer.size() ||
                               start + stride * (accessor.count - 1) + elementSize > view.byteOffset + view.byteLength))
        return false;
    for (size_t i = 0; i < accessor.count; ++i)
    {
        const unsigned char* element = buffer.data() + start + stride * i;
        for (int c = 0; c < components; ++c)
        {
            const unsigned char* p = element + static_cast<size_t>(c) * componentSize;
            float value = 0.0f;
            switch (accessor.componentType)
            {
            // Numbers are copied out with memcpy because the bytes need not be aligned for their
            // type.
            case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&value, p, 4); break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                value = accessor.normalized ? *p / 255.0f : static_cast<float>(*p);
                break;
            case TINYGLTF_COMPONENT_TYPE_BYTE:
            {
                const auto v = static_cast<int8_t>(*p);
                // The signed range has one more negative value: -128 / 127 is about -1.008, so it
                // is clamped to -1. The 16-bit case below does the same with -32768.
                value = accessor.normalized ? std::max(v / 127.0f, -1.0f) : static_cast<float>(v);
                break;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            {
                uint16_t v;
                std::memcpy(&v, p, 2);
                value = accessor.normalized ? v / 65535.0f : static_cast<float>(v);
                break;
            }
            case TINYGLTF_COMPONENT_TYPE_SHORT:
            {
                int16_t v;
                std::memcpy(&v, p, 2);
                value = accessor.normalized ? std::max(v / 32767.0f, -1.0f) : static_cast<float>(v);
                break;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
            {
                uint32_t v;
                std::memcpy(&v, p, 4);
                // A float holds whole numbers exactly up to 16777216; larger ones may be rounded.
                // Vertex indices stay far below that, as readPrimitive accepts at most 65535
                // vertices.
                value = static_cast<float>(v);
                break;
            }
            default: return false;
            }
            out[i * components + c] = value;
        }
    }
    return true;
}

// Reads the node's local transform and name; the parent is filled in by loadGltf. A node without a
// name gets one from its file index, such as "#3", so that clip channels can still refer to it.
ModelNode nodeFrom(const tinygltf::Node& node, size_t index)
{
    ModelNode out;
    out.name = node.name.empty() ? "#" + std::to_string(index) : node.name;
    if (node.matrix.size() == 16)
    {
        glm::mat4 m;
        // glTF and glm both store matrices column by column, so the 16 numbers are copied in
        // order.
        for (int i = 0; i < 16; ++i)
            glm::value_ptr(m)[i] = static_cast<float>(node.matrix[i]);
        glm::vec3 skew;
        glm::vec4 perspective;
        // Skew and perspective are outputs that decompose requires; they are dropped, and only
        // translation, rotation and scale are kept.
        glm::decompose(m, out.scale, out.rotation, out.translation, skew, perspective);
        return out;
    }
    if (node.translation.size() == 3)
        out.translation = glm::vec3(node.translation[0], node.translation[1], node.translation[2]);
    // glTF stores a quaternion as x, y, z, w, while glm::quat takes w first.
    if (node.rotation.size() == 4)
        out.rotation = glm::normalize(glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                                                static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])));
    if (node.scale.size() == 3)
        out.scale = glm::vec3(node.scale[0], node.scale[1], node.scale[2]);
    return out;
}

// Fills `part` from one primitive; node and skin index are set by the caller. Returns false only
// for errors that must fail the whole model. A primitive that is not drawn returns true with no
// indices, and loadGltf then leaves it out.
bool readPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& primitive, const std::string& folder,
                   MeshPart& part, std::string& error)
{
    if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1)
        return true; // points and lines are not drawn
    // Gives -1 for a missing attribute, which readAccessor refuses.
    auto attribute = [&](const char* name) {
        auto found = primitive.attributes.find(name);
        return found == primitive.attributes.end() ? -1 : found->second;
    };
    std::vector<float> positions, normals, uvs, joints, weights;
    if (!readAccessor(model, attribute("POSITION"), 3, positions) || positions.empty())
    {
        error = "a primitive without readable positions";
        return false;
    }
    const size_t count = positions.size() / 3;
    // Indices are stored in 16 bits; with this limit the highest one is 65534.
    if (count > 65535)
    {
        error = "a primitive with more than 65535 vertices";
        return false;
    }
    // Normals and texture coordinates are optional: one that is unreadable or does not match the
    // vertex count is treated as absent, without an error.
    const bool hasNormals = readAccessor(model, attribute("NORMAL"), 3, normals) && normals.size() == count * 3;
    const bool hasUvs = readAccessor(model, attribute("TEXCOORD_0"), 2, uvs) && uvs.size() == count * 2;
    // Joints and weights are useful only together, so both must be readable and have four entries
    // per vertex.
    const bool hasSkin = readAccessor(model, attribute("JOINTS_0"), 4, joints) && joints.size() == count * 4 &&
                         readAccessor(model, attribute("WEIGHTS_0"), 4, weights) && weights.size() == count * 4;

    part.vertices.resize(count);
    for (size_t i = 0; i < count; ++i)
    {
        Vertex3D& v = part.vertices[i];
        v.position = glm::vec3(positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2]);
        if (hasNormals)
            v.normal = glm::vec3(normals[i * 3], normals[i * 3 + 1], normals[i * 3 + 2]);
        if (hasUvs)
            v.uv = glm::vec2(uvs[i * 2], uvs[i * 2 + 1]);
    }
    if (hasSkin)
    {
        part.skin.resize(count);
        for (size_t i = 0; i < count; ++i)
            for (int k = 0; k < 4; ++k)
            {
                const float joint = joints[i * 4 + k];
                // Checked before the cast, since converting a float outside the range of uint16_t
                // is undefined. Whether the skin has such a joint is checked later in loadGltf,
                // where the skin is known.
                if (!(joint >= 0.0f && joint <= 65535.0f)) // NaN too
                {
                    error = "a joint index out of range";
                    return false;
                }
                part.skin[i].joints[k] = static_cast<uint16_t>(joint);
                part.skin[i].weights[k] = weights[i * 4 + k];
            }
    }

    std::vector<float> indices;
    if (primitive.indices >= 0)
    {
        if (!readAccessor(model, primitive.indices, 1, indices))
        {
            error = "unreadable indices";
            return false;
        }
        // Every index is checked before any is stored, because the normals below use them to
        // address the vertices directly.
        for (float index : indices)
            if (!(index >= 0.0f && index < static_cast<float>(count))) // NaN too
            {
                error = "an index outside the vertices";
                return false;
            }
        // An incomplete last triangle is dropped: 8 indices give 6.
        part.indices.reserve(indices.size() - indices.size() % 3);
        for (size_t i = 0; i + 2 < indices.size(); i += 3)
            for (int k = 0; k < 3; ++k)
                part.indices.push_back(static_cast<uint16_t>(indices[i + k]));
    }
    else
    {
        // Without indices each three vertices in file order form a triangle; with 7 vertices the
        // last one is left out.
        for (size_t i = 0; i + 2 < count; i += 3)
            for (size_t k = 0; k < 3; ++k)
                part.indices.push_back(static_cast<uint16_t>(i + k));
    }

    if (!hasNormals)
    {
        // Smooth normals from the faces around each vertex.
        for (Vertex3D& v : part.vertices)
            v.normal = glm::vec3(0.0f);
        for (size_t i = 0; i + 2 < part.indices.size(); i += 3)
        {
            Vertex3D& a = part.vertices[part.indices[i]];
            Vertex3D& b = part.vertices[part.indices[i + 1]];
            Vertex3D& c = part.vertices[part.indices[i + 2]];
            // The cross product is left unnormalised: its length is twice the triangle's area, so
            // larger faces count for more in the sum.
            const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
            a.normal += n;
            b.normal += n;
            c.normal += n;
        }
        // A vertex in no triangle, or only in triangles without area, has a zero sum. Normalising
        // that would give NaN, so it gets the +Z direction.
        for (Vertex3D& v : part.vertices)
            v.normal = glm::length(v.normal) > 0.0f ? glm::normalize(v.normal) : glm::vec3(0.0f, 0.0f, 1.0f);
    }

    if (primitive.material >= 0 && static_cast<size_t>(primitive.material) < model.materials.size())
    {
        // Material, texture and image are linked by index, and -1 means none. A broken link leaves
        // the part without a texture file but does not fail the load.
        const int texture = model.materials[primitive.material].pbrMetallicRoughness.baseColorTexture.index;
        if (texture >= 0 && static_cast<size_t>(texture) < model.textures.size())
        {
            const int image = model.textures[texture].source;
            if (image >= 0 && static_cast<size_t>(image) < model.images.size())
            {
                const std::string& uri = model.images[image].uri;
                // Pictures stored in the model have an empty name or a "data:" one; there is no
                // separate file to point to, so textureFile is not set.
                if (!uri.empty() && uri.rfind("data:", 0) != 0)
                {
                    // The name is tested as the model gives it, before the folder is put in front,
                    // and a refused name fails the whole load.
                    if (!FileUtils::isContainedName(uri))
                    {
                        error = "texture \"" + uri + "\" leaves the resource folder";
                        return false;
                    }
                    part.textureFile = folder + uri;
                }
            }
        }
    }
    return true;
}

// For an unknown name the returned path is only a filler; the caller must look at `known` first.
Animation3D::Path pathFrom(const std::string& path, bool& known)
{
    known = true;
    if (path == "translation")
        return Animation3D::Path::Translation;
    if (path == "rotation")
        return Animation3D::Path::Rotation;
    known = path == "scale";
    return Animation3D::Path::Scale;
}

// Makes a clip from the channels that can be used; a bad channel is skipped and the others remain.
// `nodeNames` is indexed by the file's node numbers, not by the reordered ones. A clip without a
// name is called after its index, such as "clip0".
Ptr<Animation3D> readAnimation(const tinygltf::Model& model, const tinygltf::Animation& animation, size_t index,
                               const std::vector<std::string>& nodeNames)
{
    std::vector<Animation3D::Channel> channels;
    for (const tinygltf::AnimationChannel& source : animation.channels)
    {
        if (source.target_node < 0 || static_cast<size_t>(source.target_node) >= nodeNames.size() ||
            source.sampler < 0 || static_cast<size_t>(source.sampler) >= animation.samplers.size())
            continue;
        bool known = false;
        Animation3D::Channel channel;
        channel.node = nodeNames[source.target_node];
        channel.path = pathFrom(source.target_path, known);
        if (!known)
            continue; // morph weights are not supported
        const tinygltf::AnimationSampler& sampler = animation.samplers[source.sampler];
        // Cubic splines are played as linear: only the key values are kept, and the tangents are
        // dropped.
        const bool cubic = sampler.interpolation == "CUBICSPLINE";
        channel.interpolation =
            sampler.interpolation == "STEP" ? Animation3D::Interpolation::Step : Animation3D::Interpolation::Linear;
        std::vector<float> times, values;
        const int components = channel.path == Animation3D::Path::Rotation ? 4 : 3;
        if (!readAccessor(model, sampler.input, 1, times) || !readAccessor(model, sampler.output, components, values))
            continue;
        const size_t perKey = cubic ? 3 : 1; // a cubic spline stores in-tangent, value, out-tangent
        // A cubic rotation channel with 5 keys must have 5 * 4 * 3 = 60 numbers.
        if (values.size() != times.size() * components * perKey)
            continue;
        // Key times rise and every number is finite, or the channel cannot be sampled.
        const auto finite = [](float v) { return std::isfinite(v); };
        // Finiteness is tested first, as NaN would make the order test meaningless.
        // Animation3D::sample searches the times by halves and relies on this order; equal
        // neighbours are allowed.
        if (!std::all_of(times.begin(), times.end(), finite) || !std::is_sorted(times.begin(), times.end()) ||
            !std::all_of(values.begin(), values.end(), finite))
            continue;
        channel.times = times;
        channel.values.resize(times.size());
        for (size_t k = 0; k < times.size(); ++k)
        {
            // Points at the key's value, past the in-tangent for a spline: key 2 of a cubic
            // translation starts at (2 * 3 + 1) * 3 = 21.
            const float* v = &values[(k * perKey + (cubic ? 1 : 0)) * components];
            channel.values[k] = glm::vec4(v[0], v[1], v[2], components == 4 ? v[3] : 0.0f);
        }
        channels.push_back(std::move(channel));
    }
    std::string name = animation.name.empty() ? "clip" + std::to_string(index) : animation.name;
    return Animation3D::create(std::move(name), std::move(channels));
}

// Buffers beside the model come through the resource source (a folder or an archive); a name
// that climbs out of the model's folder is refused, and nothing is ever written. `folder` is
// the model's folder, which tinygltf puts before every buffer name.
bool isBesideModel(const std::string& path, void* folder)
{
    const std::string& base = *static_cast<const std::string*>(folder);
    // The order matters: a path shorter than the folder fails the comparison, so substr is not
    // reached with a start beyond the end, where it would throw. For folder "models/", the path
    // "models/a.bin" has "a.bin" tested.
    return path.compare(0, base.size(), base) == 0 && FileUtils::isContainedName(path.substr(base.size()));
}

bool sourceFileExists(const std::string& path, void* folder)
{
    // A name outside the model's folder is reported as not existing, without asking FileUtils.
    return isBesideModel(path, folder) && FileUtils::instance().isFileExist(path);
}

std::string sourceExpandPath(const std::string& path, void*)
{
    // Leaves the path as it is, so that it still begins with the folder, as isBesideModel expects.
    return path;
}

bool sourceReadWholeFile(std::vector<unsigned char>* out, std::string* error, const std::string& path, void* folder)
{
    if (!isBesideModel(path, folder))
    {
        if (error)
            *error += "buffer \"" + path + "\" leaves the resource folder\n";
        return false;
    }
    *out = FileUtils::instance().getDataFromFile(path);
    // No data counts as a failure, so an empty buffer file is refused just like a missing one.
    if (out->empty() && error)
        *error += "cannot read " + path + "\n";
    return !out->empty();
}

// Fills the write slot of tinygltf's callbacks; it fails without touching the path.
bool refuseWrite(std::string* error, const std::string&, const std::vector<unsigned char>&, void*)
{
    if (error)
        *error += "models are never written\n";
    return false;
}

} // namespace

// `out` should come in empty: skins, parts and clips are appended, and a part's skin index is the
// file's own, which matches only if the list started empty. On failure `error` holds the reason
// and `out` is not to be used.
bool loadGltf(const std::string& path, ModelData& out, std::string& error)
{
    const std::vector<unsigned char> bytes = FileUtils::instance().getDataFromFile(path);
    if (bytes.empty())
    {
        error = "empty file";
        return false;
    }
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(skipImage, nullptr);
    const std::string folder = folderOf(path);
    // The callbacks receive a pointer to the local `folder`, which must live until parsing ends.
    // The cast only fits the void* parameter; they just read the string.
    loader.SetFsCallbacks(tinygltf::FsCallbacks{sourceFileExists, sourceExpandPath, sourceReadWholeFile, refuseWrite,
                                                const_cast<std::string*>(&folder)});
    tinygltf::Model model;
    std::string warning;
    // The format is told by the first four bytes, not by the file name's ending.
    const bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
    const bool ok = binary ? loader.LoadBinaryFromMemory(&model, &error, &warning, bytes.data(),
                                                         static_cast<unsigned int>(bytes.size()), folder)
                           : loader.LoadASCIIFromString(&model, &error, &warning,
                                                        reinterpret_cast<const char*>(bytes.data()),
                                                        static_cast<unsigned int>(bytes.size()), folder);
    if (!ok)
    {
        // The reader does not always say why.
        if (error.empty())
            error = warning.empty() ? "not a readable glTF model" : warning;
        return false;
    }

    // Order the nodes so that every parent comes before its children.
    const size_t nodeCount = model.nodes.size();
    std::vector<int> parentOf(nodeCount, -1);
    for (size_t i = 0; i < nodeCount; ++i)
        for (int child : model.nodes[i].children)
        {
            // Besides bad indices this refuses a node with two parents or one that is its own
            // child, so each node has at most one parent.
            if (child < 0 || static_cast<size_t>(child) >= nodeCount || parentOf[child] != -1 || child == static_cast<int>(i))
            {
                error = "a broken node hierarchy";
                return false;
            }
            parentOf[child] = static_cast<int>(i);
        }
    std::vector<int> newIndex(nodeCount, -1);
    std::vector<int> order;
    // Places a node before going down to its children, so a parent's new index is lower than
    // theirs. If node 2 of three has node 0 as its child, the order is 1, 2, 0 and newIndex is {2,
    // 0, 1}.
    std::function<void(int, int)> place = [&](int node, int depth) {
        if (newIndex[node] >= 0 || depth > static_cast<int>(nodeCount))
            return;
        newIndex[node] = static_cast<int>(order.size());
        order.push_back(node);
        for (int child : model.nodes[node].children)
            place(child, depth + 1);
    };
    for (size_t i = 0; i < nodeCount; ++i)
        if (parentOf[i] == -1)
            place(static_cast<int>(i), 0);
    // In a cycle every node has a parent, so none of them is a root and the walk does not reach
    // them; they show up as a difference in the count.
    if (order.size() != nodeCount)
    {
        error = "a cycle in the node hierarchy";
        return false;
    }
    // The names stay in file order, because animation channels use the file's node numbers, while
    // out.nodes is in the new order.
    std::vector<std::string> names(nodeCount);
    out.nodes.resize(nodeCount);
    for (size_t i = 0; i < nodeCount; ++i)
    {
        ModelNode node = nodeFrom(model.nodes[i], i);
        node.parent = parentOf[i] >= 0 ? newIndex[parentOf[i]] : -1;
        names[i] = node.name;
        out.nodes[newIndex[i]] = std::move(node);
    }

    for (const tinygltf::Skin& source : model.skins)
    {
        Skin skin;
        // A bad joint keeps its slot as -1. Leaving it out would shift the later joints, and
        // vertices refer to joints by their position in this list.
        for (int joint : source.joints)
            skin.joints.push_back(joint >= 0 && static_cast<size_t>(joint) < nodeCount ? newIndex[joint] : -1);
        std::vector<float> matrices;
        if (source.inverseBindMatrices >= 0 && readAccessor(model, source.inverseBindMatrices, 16, matrices) &&
            matrices.size() == skin.joints.size() * 16)
        {
            for (size_t j = 0; j < skin.joints.size(); ++j)
                skin.inverseBind.push_back(glm::make_mat4(&matrices[j * 16]));
        }
        else
        {
            // Without one readable matrix per joint, all joints get the identity, so the two lists
            // have the same length.
            skin.inverseBind.assign(skin.joints.size(), glm::mat4(1.0f));
        }
        out.skins.push_back(std::move(skin));
    }

    // A mesh used by several nodes is read again for each of them, giving every node its own
    // parts.
    for (size_t i = 0; i < nodeCount; ++i)
    {
        const tinygltf::Node& node = model.nodes[i];
        if (node.mesh < 0 || static_cast<size_t>(node.mesh) >= model.meshes.size())
            continue;
        for (const tinygltf::Primitive& primitive : model.meshes[node.mesh].primitives)
        {
            MeshPart part;
            if (!readPrimitive(model, primitive, folder, part, error))
                return false;
            // Holds for points, lines and primitives with fewer than three indices.
            if (part.indices.empty())
                continue;
            part.node = newIndex[i];
            if (node.skin >= 0 && static_cast<size_t>(node.skin) < out.skins.size() && !part.skin.empty())
            {
                part.skinIndex = node.skin;
                const size_t jointCount = out.skins[node.skin].joints.size();
                // Only slots with a weight above 0 must name an existing joint; the joint number
                // of an unused slot is ignored.
                for (const VertexSkin& s : part.skin)
                    for (int k = 0; k < 4; ++k)
                        if (s.weights[k] > 0.0f && s.joints[k] >= jointCount)
                        {
                            error = "a vertex bound to a joint the skin does not have";
                            return false;
                        }
            }
            else
            {
                // Without a usable skin the joints and weights are dropped, so a part keeps them
                // only together with a skin index.
                part.skin.clear();
            }
            out.parts.push_back(std::move(part));
        }
    }

    // File order is kept, so the first clip here is the one Animation3D::create returns when no
    // name is given.
    for (size_t i = 0; i < model.animations.size(); ++i)
        out.clips.push_back(readAnimation(model, model.animations[i], i, names));

    // A file with clips alone is valid, as animations may be stored apart from the model.
    if (out.parts.empty() && out.clips.empty())
    {
        error = "neither meshes nor clips";
        return false;
    }
    // Clears text that may be left in `error` although the load succeeded.
    error.clear();
    return true;
}

} // namespace eng
