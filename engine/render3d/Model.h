#pragma once

#include "engine/base/Node.h"
#include "engine/render/GL.h"
#include "engine/render3d/Animation3D.h"
#include "engine/render3d/MeshData.h"
#include "engine/render3d/Ray.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class Texture2D;
struct ModelData;

// A 3D model in the node tree. Its vertices are in model units, placed by the node's position
// (and z), 3D rotation and scale; it is tinted and faded by the node's cascaded colour and
// opacity and lit by one directional light. Models are drawn with the depth test; the depth
// buffer is cleared before each run of models drawn one after another, so a model hides parts
// of itself and of the models next to it in drawing order, while 2D nodes drawn later still
// cover it and 2D nodes drawn earlier never do.
//
// Skinned glTF models play skeletal clips: the clips of the model's own file by name, or the
// first clip of a clip file, advanced by the node's update while the node runs.
class Model : public Node
{
public:
    // OBJ (".obj") or glTF 2.0 (".c3b", ".c3t", ".glb", ".gltf"); null when the file is
    // missing or broken. The texture named by the file's material is used until setTexture.
    static Ptr<Model> create(const std::string& modelFile);
    static Ptr<Model> create(const std::string& modelFile, const std::string& textureFile);
    ~Model() override;

    const char* typeName() const override { return "Model"; }
    bool is3D() const override { return true; }

    // One texture for every part; false (texture unchanged) when the picture cannot be read.
    bool setTexture(const std::string& textureFile);
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture.get(); }

    // Directional light, as the direction towards the light in world space.
    void setLightDirection(const Vec3& towardsLight);
    const Vec3& getLightDirection() const { return m_lightDirection; }
    // Off: the texture and tint as they are, without shading.
    void setLightEnabled(bool enabled) { m_lightEnabled = enabled; }
    bool isLightEnabled() const { return m_lightEnabled; }

    // --- bounds
    // The box around the model in its current pose, in model units.
    const AABB& getLocalAABB() const { return m_localBounds; }
    // The same box carried into the scene's 3D space by the node's transform and its parents'.
    AABB getAABB() const;
    // Whether a ray (the scene's 3D space) meets getAABB(); `distance` along the ray.
    bool intersects(const Ray& ray, float* distance = nullptr) const;

    // --- skeleton and clips
    bool isSkinned() const;
    std::vector<std::string> getClipNames() const;
    // Plays a clip of this model's file by name, or the first clip of the named clip file.
    // False (the current clip keeps playing) when there is no such clip.
    bool playClip(const std::string& nameOrFile, bool loop = true);
    bool playClip(Animation3D* clip, bool loop = true);
    // Stops and keeps the pose reached.
    void stopClip();
    bool isClipPlaying() const { return m_playing; }
    Animation3D* getClip() const { return m_clip.get(); }
    // Duration of the current clip in seconds, 0 without one.
    float getClipDuration() const;
    float getClipTime() const { return m_clipTime; }
    // Where a node (a joint) of the model's hierarchy is in the current pose, in model units;
    // false if the model has no node of that name.
    bool getNodePosition(const std::string& nodeName, Vec3& out) const;

    void update(float dt) override;
    void onEnter() override;
    void draw(Renderer& renderer, const glm::mat4& transform) override;

protected:
    Model() = default;
    bool init(const std::string& modelFile);

private:
    void bindClip();
    void applyPose();
    void releaseBuffers();
    bool uploadBuffers();
    Texture2D* textureForPart(size_t part);
    void drawParts(const glm::mat4& projection, const glm::mat4& transform);
    // What decides the pixels of one draw: compared between frames to skip unchanged ones.
    std::vector<uint8_t> drawSignature(const glm::mat4& world);

    std::shared_ptr<const ModelData> m_data;
    std::vector<ModelNode> m_pose;
    std::vector<glm::mat4> m_globals;
    std::vector<std::vector<Vertex3D>> m_posed;
    AABB m_localBounds;
    bool m_buffersDirty = true;
    uint64_t m_poseVersion = 0;

    Ptr<Texture2D> m_texture;
    std::vector<Ptr<Texture2D>> m_partTextures;
    Vec3 m_lightDirection{-0.35f, 0.55f, 0.76f};
    bool m_lightEnabled = true;

    Ptr<Animation3D> m_clip;
    std::vector<int> m_channelNodes; // node index per channel of m_clip, -1 when unbound
    float m_clipTime = 0.0f;
    bool m_loop = true;
    bool m_playing = false;

    std::vector<GLuint> m_vertexBuffers;
    std::vector<GLuint> m_indexBuffers;
    uint32_t m_bufferGeneration = 0;
};

} // namespace eng
