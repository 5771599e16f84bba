#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// One vertex as the model shader reads it. Texture coordinates have v = 0 at the top row.
struct Vertex3D
{
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 0.0f, 1.0f};
    glm::vec2 uv{0.0f};
};

// Up to four joints (indices into the skin's joint list) and their weights per vertex.
struct VertexSkin
{
    std::array<uint16_t, 4> joints{};
    std::array<float, 4> weights{};
};

// A triangle list with one material. A skinned part has one VertexSkin per vertex.
struct MeshPart
{
    std::vector<Vertex3D> vertices;
    std::vector<VertexSkin> skin;
    std::vector<uint16_t> indices;
    int node = -1;            // the node that places the part (unskinned), -1 for none
    int skinIndex = -1;       // index into ModelData::skins, -1 when not skinned
    std::string textureFile;  // from the file's material; empty for none
};

// A node of a model's own hierarchy (glTF nodes; joints are nodes too).
struct ModelNode
{
    std::string name;
    int parent = -1;
    glm::vec3 translation{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

struct Skin
{
    std::vector<int> joints; // node indices
    std::vector<glm::mat4> inverseBind;
};

} // namespace eng
