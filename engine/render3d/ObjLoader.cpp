/*
 * Turns OBJ text into mesh parts, one or more per material. loadObj parses the file with
 * tinyobjloader, checks the file names it refers to, then walks the faces and hands each triangle
 * to the PartBuilder of its material. The builders merge equal corners and split parts to fit
 * 16-bit indices. The finished parts are moved to the output only at the end, so a failed load
 * adds none.
 */
#include "engine/render3d/ObjLoader.h"

#include "engine/platform/FileUtils.h"
#include "engine/render3d/ModelData.h"

#include <tiny_obj_loader.h>

#include <glm/geometric.hpp>

#include <map>
#include <sstream>
#include <tuple>

namespace eng {

namespace {

// With at most 65535 vertices the highest index is 65534, which fits in uint16_t.
constexpr size_t kMaxPartVertices = 65535;

// Keeps the trailing slash so that a file name can be appended directly: "models/tree.obj" gives
// "models/", and a bare file name gives an empty string.
std::string folderOf(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Material files are looked up beside the model through the resource source, so a model inside
// a resource archive finds its .mtl; a name that climbs out of the folder is refused.
class SourceMaterialReader : public tinyobj::MaterialReader
{
public:
    explicit SourceMaterialReader(std::string folder) : m_folder(std::move(folder)) {}

    bool operator()(const std::string& name, std::vector<tinyobj::material_t>* materials,
                    std::map<std::string, int>* materialMap, std::string* warning, std::string* error) override
    {
        if (!FileUtils::isContainedName(name))
        {
            // Returning false alone would let the parser carry on without the material, so the
            // name is kept and loadObj fails on it afterwards.
            m_refused = name;
            return false;
        }
        const std::string text = FileUtils::instance().getStringFromFile(m_folder + name);
        if (text.empty())
        {
            if (warning)
                *warning += "material file " + name + " not found\n";
            return false;
        }
        std::istringstream stream(text);
        tinyobj::LoadMtl(materialMap, materials, &stream, warning, error);
        return true;
    }

    // A material file name that left the model's folder, or empty.
    std::string m_refused;

private:
    std::string m_folder;
};

// Collects the triangles of one material, sharing vertices with the same position, normal and
// texture index; starts a new part when the 16-bit indices would run out.
class PartBuilder
{
public:
    // Keeps references to the attributes and the part list, so both must outlive the builder.
    PartBuilder(const tinyobj::attrib_t& attrib, std::vector<MeshPart>& parts, std::string texture)
        : m_attrib(attrib), m_parts(parts), m_texture(std::move(texture))
    {
    }

    // Asks for room for three new vertices even if some turn out to be shared, so a triangle never
    // straddles two parts. A part with 65532 vertices still takes one more triangle; with 65533 a
    // new part begins.
    void addTriangle(const tinyobj::index_t (&corners)[3])
    {
        if (!m_part || m_part->vertices.size() + 3 > kMaxPartVertices)
            startPart();
        glm::vec3 p[3];
        for (int i = 0; i < 3; ++i)
            p[i] = position(corners[i].vertex_index);
        // The face normal follows the corner order: (0, 0, 0), (1, 0, 0), (0, 1, 0) gives (0, 0,
        // 1). A triangle without area has a zero cross product, which cannot be normalised, so it
        // gets +z.
        glm::vec3 flat = glm::cross(p[1] - p[0], p[2] - p[0]);
        flat = glm::length(flat) > 0.0f ? glm::normalize(flat) : glm::vec3(0.0f, 0.0f, 1.0f);
        for (int i = 0; i < 3; ++i)
            m_part->indices.push_back(vertexFor(corners[i], p[i], flat));
    }

private:
    // The pointer is taken again after each emplace_back, which may move the list's elements.
    // m_shared is cleared because its indices count from the start of the old part.
    void startPart()
    {
        m_parts.emplace_back();
        m_part = &m_parts.back();
        m_part->textureFile = m_texture;
        m_shared.clear();
    }

    // A bad index gives the origin instead of a read past the array. Each position takes three
    // floats, so index 4 reads 12 to 14 and needs at least 15.
    glm::vec3 position(int index) const
    {
        if (index < 0 || static_cast<size_t>(index) * 3 + 2 >= m_attrib.vertices.size())
            return glm::vec3(0.0f);
        const float* v = &m_attrib.vertices[static_cast<size_t>(index) * 3];
        return {v[0], v[1], v[2]};
    }

    // Returns the index of the corner's vertex within the current part, adding the vertex if
    // needed. All three file indices form the key, so a position used with two normals or two
    // texture coordinates becomes two vertices, which keeps hard edges and texture seams intact.
    uint16_t vertexFor(const tinyobj::index_t& corner, const glm::vec3& p, const glm::vec3& flat)
    {
        const bool hasNormal =
            corner.normal_index >= 0 && static_cast<size_t>(corner.normal_index) * 3 + 2 < m_attrib.normals.size();
        const bool hasUv =
            corner.texcoord_index >= 0 && static_cast<size_t>(corner.texcoord_index) * 2 + 1 < m_attrib.texcoords.size();
        // Corners without a normal of their own take their face's, so they cannot be shared.
        if (hasNormal)
        {
            const auto key = std::make_tuple(corner.vertex_index, corner.normal_index, corner.texcoord_index);
            auto found = m_shared.find(key);
            if (found != m_shared.end())
                return found->second;
        }
        Vertex3D v;
        v.position = p;
        if (hasNormal)
        {
            const float* n = &m_attrib.normals[static_cast<size_t>(corner.normal_index) * 3];
            const glm::vec3 normal(n[0], n[1], n[2]);
            // A zero-length normal in the file cannot be normalised and is replaced by the face's.
            v.normal = glm::length(normal) > 0.0f ? glm::normalize(normal) : flat;
        }
        else
        {
            v.normal = flat;
        }
        if (hasUv)
        {
            const float* t = &m_attrib.texcoords[static_cast<size_t>(corner.texcoord_index) * 2];
            // OBJ counts v from the bottom of the picture; our textures start at the top row.
            v.uv = glm::vec2(t[0], 1.0f - t[1]);
        }
        const uint16_t index = static_cast<uint16_t>(m_part->vertices.size());
        m_part->vertices.push_back(v);
        if (hasNormal)
            m_shared[std::make_tuple(corner.vertex_index, corner.normal_index, corner.texcoord_index)] = index;
        return index;
    }

    const tinyobj::attrib_t& m_attrib;
    std::vector<MeshPart>& m_parts;
    std::string m_texture;
    MeshPart* m_part = nullptr;
    std::map<std::tuple<int, int, int>, uint16_t> m_shared;
};

} // namespace

// Fails on text that is empty or cannot be parsed, on a file reference that leaves the folder, and
// on a model without triangles; `error` then holds the reason.
bool loadObj(const std::string& path, ModelData& out, std::string& error)
{
    tinyobj::attrib_t attrib;
    std::vector<tinyobj::shape_t> shapes;
    std::vector<tinyobj::material_t> materials;
    std::string warning;
    const std::string text = FileUtils::instance().getStringFromFile(path);
    if (text.empty())
    {
        error = "cannot be read";
        return false;
    }
    std::istringstream stream(text);
    const std::string folder = folderOf(path);
    SourceMaterialReader materialReader(folder);
    // The last argument asks the parser to split larger polygons into triangles.
    if (!tinyobj::LoadObj(&attrib, &shapes, &materials, &warning, &error, &stream, &materialReader, true))
    {
        if (error.empty())
            error = warning.empty() ? "not a readable OBJ model" : warning;
        return false;
    }
    if (!materialReader.m_refused.empty())
    {
        error = "material file \"" + materialReader.m_refused + "\" leaves the resource folder";
        return false;
    }
    // Checks every material in the list, so one refused texture name fails the load even if no
    // face uses that material.
    for (const tinyobj::material_t& material : materials)
        if (!material.diffuse_texname.empty() && !FileUtils::isContainedName(material.diffuse_texname))
        {
            error = "texture \"" + material.diffuse_texname + "\" leaves the resource folder";
            return false;
        }

    // One builder per material (-1: none), in the order materials first appear.
    std::map<int, std::vector<MeshPart>> byMaterial;
    // Each builder refers to a list inside byMaterial. Map elements stay in place when others are
    // added, so these references remain valid as new materials turn up.
    std::map<int, PartBuilder> builders;
    for (const tinyobj::shape_t& shape : shapes)
    {
        const tinyobj::mesh_t& mesh = shape.mesh;
        size_t offset = 0;
        for (size_t face = 0; face < mesh.num_face_vertices.size(); ++face)
        {
            const size_t count = mesh.num_face_vertices[face];
            if (count == 3 && offset + 3 <= mesh.indices.size())
            {
                int material = face < mesh.material_ids.size() ? mesh.material_ids[face] : -1;
                // An unknown material index is treated as no material, which keeps the lookup in
                // `materials` within range.
                if (material < -1 || material >= static_cast<int>(materials.size()))
                    material = -1;
                auto builder = builders.find(material);
                if (builder == builders.end())
                {
                    std::string texture;
                    // Texture names are relative to the model's folder, so the folder is put in
                    // front.
                    if (material >= 0 && !materials[material].diffuse_texname.empty())
                        texture = folder + materials[material].diffuse_texname;
                    builder = builders.emplace(material, PartBuilder(attrib, byMaterial[material], texture)).first;
                }
                const tinyobj::index_t corners[3] = {mesh.indices[offset], mesh.indices[offset + 1],
                                                     mesh.indices[offset + 2]};
                builder->second.addTriangle(corners);
            }
            // Advances past skipped faces as well, or the following faces would read the wrong
            // corners. For faces of 3, 4 and 3 corners the offsets are 0, 3 and 7.
            offset += count;
        }
    }
    // The map is walked by ascending material index, so parts without a material (-1) come first.
    // This decides the drawing order.
    for (auto& [material, parts] : byMaterial)
        for (MeshPart& part : parts)
            out.parts.push_back(std::move(part));
    if (out.parts.empty())
    {
        error = "no triangles";
        return false;
    }
    // The parser may leave text here even when it succeeds, and the caller should see an empty
    // error on success.
    error.clear();
    return true;
}

} // namespace eng
