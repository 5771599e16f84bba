/*
 * Gathers nodes, one mesh and clips, and Build turns them into the bytes of a glb file: a 12-byte
 * header, a JSON chunk and, when there is data, a binary chunk. Build does the work; the other
 * methods only store what they are given. Index numbers tie the parts together: AddNode's results
 * serve as parents, joints and track targets, and the accessor numbers handed out by Blob are
 * written into the mesh, the skin and the samplers. Blob has to be filled completely before the
 * JSON is assembled, because the JSON states the final size of the binary chunk.
 */
#include "models/GlbWriter.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace assetgen {

namespace {

constexpr int kFloat = 5126;
constexpr int kUnsignedShort = 5123;
constexpr int kUnsignedByte = 5121;
constexpr int kArrayBuffer = 34962;
constexpr int kElementArrayBuffer = 34963;

std::string Number(double v)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.7g", v);
    return text;
}

std::string Quoted(const std::string& s)
{
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// The binary chunk and the views and accessors into it, one view per accessor.
class Blob {
public:
    // Appends one array and returns its accessor number. Each call adds exactly one view and one
    // accessor, so the two lists stay equally long. `minMax` is a ready piece of JSON that starts
    // with its own comma; a `target` of 0 leaves the field out, as fits data that is neither
    // vertices nor indices.
    int Accessor(const void* data, size_t bytes, int componentType, size_t count, const char* type, int target,
                 bool normalized = false, const std::string& minMax = {})
    {
        // glTF wants data aligned to its component size, and 4 covers floats, shorts and bytes
        // alike. After three 16-bit indices, 6 bytes, the next array starts at 8; the padding
        // belongs to no view.
        while (m_bin.size() % 4 != 0)
            m_bin.push_back(0);
        const size_t offset = m_bin.size();
        const auto* p = static_cast<const uint8_t*>(data);
        m_bin.insert(m_bin.end(), p, p + bytes);
        std::string view = "{\"buffer\":0,\"byteOffset\":" + std::to_string(offset) +
                           ",\"byteLength\":" + std::to_string(bytes);
        if (target)
            view += ",\"target\":" + std::to_string(target);
        m_views.push_back(view + "}");
        std::string accessor = "{\"bufferView\":" + std::to_string(m_views.size() - 1) +
                               ",\"componentType\":" + std::to_string(componentType) +
                               ",\"count\":" + std::to_string(count) + ",\"type\":\"" + type + "\"";
        if (normalized)
            accessor += ",\"normalized\":true";
        m_accessors.push_back(accessor + minMax + "}");
        return static_cast<int>(m_accessors.size() - 1);
    }
    int Floats(const std::vector<float>& v, size_t perElement, const char* type, int target = 0,
               const std::string& minMax = {})
    {
        // The count is in elements, not floats: 24 floats of VEC3 make 8.
        return Accessor(v.data(), v.size() * sizeof(float), kFloat, v.size() / perElement, type, target, false, minMax);
    }

    std::vector<uint8_t>& Bin() { return m_bin; }
    std::string Views() const { return Join(m_views); }
    std::string Accessors() const { return Join(m_accessors); }

    static std::string Join(const std::vector<std::string>& items)
    {
        std::string out;
        for (size_t i = 0; i < items.size(); ++i)
            out += (i ? "," : "") + items[i];
        return out;
    }

private:
    std::vector<uint8_t> m_bin;
    std::vector<std::string> m_views;
    std::vector<std::string> m_accessors;
};

// Lowest byte first whatever the host's order, as glb requires: 0x46546C67 becomes 67 6C 54 46.
void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

} // namespace

std::array<double, 4> AxisAngle(const Vec3d& axis, double degrees)
{
    // A quaternion holds half the angle: 90 degrees about x gives half = 0.7854 and {0.7071, 0, 0,
    // 0.7071}. A zero axis becomes z in Normalized.
    const double half = degrees * M_PI / 360.0;
    const Vec3d a = Normalized(axis);
    const double s = std::sin(half);
    return {a[0] * s, a[1] * s, a[2] * s, std::cos(half)};
}

// The returned index is what child nodes, joints and tracks refer to. Build uses `parent` directly
// as an index and walks up until it is negative, so parents must be indices of added nodes and
// must not form a cycle.
int GlbWriter::AddNode(const GlbNode& node)
{
    m_nodes.push_back(node);
    return static_cast<int>(m_nodes.size() - 1);
}

void GlbWriter::SetMesh(const std::string& name, const MeshBuilder& mesh, const std::vector<int>& joints)
{
    m_meshName = name;
    // Only the address is kept: the mesh must outlive the calls to Build, which read its vertices
    // then.
    m_mesh = &mesh;
    m_joints = joints;
}

void GlbWriter::AddClip(const GlbClip& clip)
{
    m_clips.push_back(clip);
}

std::vector<uint8_t> GlbWriter::Build() const
{
    Blob blob;
    std::vector<std::string> nodes;
    std::vector<std::vector<int>> children(m_nodes.size());
    std::vector<int> roots;
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        if (m_nodes[i].parent >= 0)
            children[m_nodes[i].parent].push_back(static_cast<int>(i));
        else
            roots.push_back(static_cast<int>(i));
    }
    // Written in the order of AddNode, so that a node's place in the JSON equals the index it was
    // given.
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        const GlbNode& n = m_nodes[i];
        std::string text = "{\"name\":" + Quoted(n.name) + ",\"translation\":[" + Number(n.translation[0]) + "," +
                           Number(n.translation[1]) + "," + Number(n.translation[2]) + "],\"rotation\":[" +
                           Number(n.rotation[0]) + "," + Number(n.rotation[1]) + "," + Number(n.rotation[2]) + "," +
                           Number(n.rotation[3]) + "]";
        if (!children[i].empty()) {
            std::vector<std::string> list;
            for (int c : children[i])
                list.push_back(std::to_string(c));
            text += ",\"children\":[" + Blob::Join(list) + "]";
        }
        nodes.push_back(text + "}");
    }

    std::string meshes, skins;
    if (m_mesh) {
        const std::vector<MeshVertex>& vertices = m_mesh->Vertices();
        std::vector<float> positions, normals, uvs, weights;
        std::vector<uint8_t> joints;
        double lo[3] = {1e30, 1e30, 1e30}, hi[3] = {-1e30, -1e30, -1e30};
        for (const MeshVertex& v : vertices) {
            for (int k = 0; k < 3; ++k) {
                positions.push_back(static_cast<float>(v.position[k]));
                normals.push_back(static_cast<float>(v.normal[k]));
                // The bounds come from the narrowed floats, the same values that are stored; glTF
                // requires min and max on positions.
                lo[k] = std::fmin(lo[k], static_cast<float>(v.position[k]));
                hi[k] = std::fmax(hi[k], static_cast<float>(v.position[k]));
            }
            uvs.push_back(static_cast<float>(v.u));
            uvs.push_back(static_cast<float>(v.v));
            // glTF stores joints and weights in fours, so the last two are filled with zeros.
            // joint0 and joint1 count places in m_joints, not nodes.
            joints.insert(joints.end(), {v.joint0, v.joint1, 0, 0});
            weights.insert(weights.end(), {static_cast<float>(v.weight0), static_cast<float>(v.weight1), 0.0f, 0.0f});
        }
        const std::string minMax = ",\"min\":[" + Number(lo[0]) + "," + Number(lo[1]) + "," + Number(lo[2]) +
                                   "],\"max\":[" + Number(hi[0]) + "," + Number(hi[1]) + "," + Number(hi[2]) + "]";
        const int position = blob.Floats(positions, 3, "VEC3", kArrayBuffer, minMax);
        const int normal = blob.Floats(normals, 3, "VEC3", kArrayBuffer);
        const int uv = blob.Floats(uvs, 2, "VEC2", kArrayBuffer);
        // Narrowed to match kUnsignedShort below, at two bytes each, so the mesh has to stay
        // within 65535 vertices.
        std::vector<uint16_t> indices(m_mesh->Indices().begin(), m_mesh->Indices().end());
        const int index = blob.Accessor(indices.data(), indices.size() * 2, kUnsignedShort, indices.size(), "SCALAR",
                                        kElementArrayBuffer);
        std::string attributes = "\"POSITION\":" + std::to_string(position) + ",\"NORMAL\":" + std::to_string(normal) +
                                 ",\"TEXCOORD_0\":" + std::to_string(uv);
        if (!m_joints.empty()) {
            const int j = blob.Accessor(joints.data(), joints.size(), kUnsignedByte, vertices.size(), "VEC4", kArrayBuffer);
            const int w = blob.Floats(weights, 4, "VEC4", kArrayBuffer);
            attributes += ",\"JOINTS_0\":" + std::to_string(j) + ",\"WEIGHTS_0\":" + std::to_string(w);

            // Joints rest without rotation here, so each inverse bind is the negated rest offset.
            std::vector<float> inverseBind;
            std::vector<std::string> jointList;
            for (int joint : m_joints) {
                Vec3d offset{0, 0, 0};
                // Sums the translations from the joint up to its root. For a joint at y = 14 under
                // a root at the origin, the offset is (0, 14, 0) and the matrix moves a vertex
                // down by 14, into the joint's own space.
                for (int n = joint; n >= 0; n = m_nodes[n].parent)
                    offset = Add(offset, m_nodes[n].translation);
                // Column by column, so the translation takes places 12 to 14.
                const float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, static_cast<float>(-offset[0]),
                                     static_cast<float>(-offset[1]), static_cast<float>(-offset[2]), 1};
                inverseBind.insert(inverseBind.end(), m, m + 16);
                jointList.push_back(std::to_string(joint));
            }
            const int bind = blob.Floats(inverseBind, 16, "MAT4");
            skins = "{\"joints\":[" + Blob::Join(jointList) + "],\"inverseBindMatrices\":" + std::to_string(bind) + "}";
        }
        meshes = "{\"name\":" + Quoted(m_meshName) + ",\"primitives\":[{\"attributes\":{" + attributes +
                 "},\"indices\":" + std::to_string(index) + ",\"mode\":4}]}";
        std::string meshNode = "{\"name\":" + Quoted(m_meshName) + ",\"mesh\":0";
        if (!m_joints.empty())
            meshNode += ",\"skin\":0";
        // The mesh node comes after all nodes from AddNode, which keeps their indices valid. With
        // two added nodes it becomes node 2.
        nodes.push_back(meshNode + "}");
        roots.push_back(static_cast<int>(nodes.size() - 1));
    }

    std::vector<std::string> animations;
    for (const GlbClip& clip : m_clips) {
        std::vector<std::string> samplers, channels;
        for (const GlbTrack& track : clip.tracks) {
            // A rotation key is a quaternion of four floats; translation and scale take three. The
            // track's values must have been laid out by the same rule.
            const size_t components = track.path == "rotation" ? 4 : 3;
            // A track needs at least one key and ascending times, because the first and last are
            // written as the required min and max.
            const int input = blob.Accessor(track.times.data(), track.times.size() * 4, kFloat, track.times.size(),
                                            "SCALAR", 0, false,
                                            ",\"min\":[" + Number(track.times.front()) + "],\"max\":[" +
                                                Number(track.times.back()) + "]");
            const int output = blob.Floats(track.values, components, components == 4 ? "VEC4" : "VEC3");
            samplers.push_back("{\"input\":" + std::to_string(input) + ",\"output\":" + std::to_string(output) +
                               ",\"interpolation\":\"LINEAR\"}");
            channels.push_back("{\"sampler\":" + std::to_string(samplers.size() - 1) + ",\"target\":{\"node\":" +
                               std::to_string(track.node) + ",\"path\":\"" + track.path + "\"}}");
        }
        animations.push_back("{\"name\":" + Quoted(clip.name) + ",\"samplers\":[" + Blob::Join(samplers) +
                             "],\"channels\":[" + Blob::Join(channels) + "]}");
    }

    std::vector<std::string> rootList;
    for (int r : roots)
        rootList.push_back(std::to_string(r));
    std::vector<uint8_t>& bin = blob.Bin();
    // Accessor pads only in front of an array, so the tail is padded here, before byteLength and
    // the chunk size are taken from the length.
    while (bin.size() % 4 != 0)
        bin.push_back(0);
    std::string json = "{\"asset\":{\"version\":\"2.0\",\"generator\":\"assetgen\"},\"scene\":0,\"scenes\":[{\"nodes\":[" +
                       Blob::Join(rootList) + "]}],\"nodes\":[" + Blob::Join(nodes) + "]";
    // Empty arrays are left out, since glTF does not allow them.
    if (!meshes.empty())
        json += ",\"meshes\":[" + meshes + "]";
    if (!skins.empty())
        json += ",\"skins\":[" + skins + "]";
    if (!animations.empty())
        json += ",\"animations\":[" + Blob::Join(animations) + "]";
    if (!bin.empty())
        json += ",\"buffers\":[{\"byteLength\":" + std::to_string(bin.size()) + "}],\"bufferViews\":[" + blob.Views() +
                "],\"accessors\":[" + blob.Accessors() + "]";
    json += "}";
    // Chunks end on a multiple of 4; JSON is filled up with spaces, which parsers ignore.
    while (json.size() % 4 != 0)
        json += ' ';

    std::vector<uint8_t> out;
    // 12 bytes of file header and 8 in front of each chunk: 400 bytes of JSON and 100 of data give
    // 12 + 8 + 400 + 8 + 100 = 528.
    const size_t total = 12 + 8 + json.size() + (bin.empty() ? 0 : 8 + bin.size());
    Put32(out, 0x46546C67); // "glTF"
    Put32(out, 2);
    Put32(out, static_cast<uint32_t>(total));
    Put32(out, static_cast<uint32_t>(json.size()));
    Put32(out, 0x4E4F534A); // "JSON"
    out.insert(out.end(), json.begin(), json.end());
    if (!bin.empty()) {
        Put32(out, static_cast<uint32_t>(bin.size()));
        Put32(out, 0x004E4942); // "BIN"
        out.insert(out.end(), bin.begin(), bin.end());
    }
    return out;
}

} // namespace assetgen
