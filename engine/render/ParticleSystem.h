#pragma once

#include "engine/base/Node.h"
#include "engine/base/Value.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace eng {

// The settings of an emitter, as a particle-editor property list gives them
// (engine/render/PARTICLE_FORMAT.md lists the keys). Angles in degrees, counter-clockwise from
// +x; rotations of the particles in degrees, clockwise; sizes and distances in design units.
struct ParticleConfig
{
    enum class EmitterType { Gravity = 0, Radius = 1 };

    int maxParticles = 0;
    float duration = -1.0f; // seconds of emission; -1 emits for ever
    float lifespan = 1.0f, lifespanVariance = 0.0f;
    float angle = 0.0f, angleVariance = 0.0f;
    Vec2 positionVariance;
    EmitterType emitterType = EmitterType::Gravity;

    // gravity emitters
    float speed = 0.0f, speedVariance = 0.0f;
    Vec2 gravity;
    float radialAccel = 0.0f, radialAccelVariance = 0.0f;
    float tangentialAccel = 0.0f, tangentialAccelVariance = 0.0f;

    // radius emitters: particles spiral from maxRadius to minRadius
    float maxRadius = 0.0f, maxRadiusVariance = 0.0f;
    float minRadius = 0.0f, minRadiusVariance = 0.0f;
    float rotatePerSecond = 0.0f, rotatePerSecondVariance = 0.0f;

    Color4F startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
    Color4F finishColor{1, 1, 1, 0}, finishColorVariance{0, 0, 0, 0};
    float startSize = 0.0f, startSizeVariance = 0.0f;
    float finishSize = -1.0f, finishSizeVariance = 0.0f; // -1: as large as at the start
    float rotationStart = 0.0f, rotationStartVariance = 0.0f;
    float rotationEnd = 0.0f, rotationEndVariance = 0.0f;

    int blendSource = 770;      // GL_SRC_ALPHA
    int blendDestination = 771; // GL_ONE_MINUS_SRC_ALPHA
    std::string textureFileName;

    // Particles born per second: enough to keep maxParticles alive.
    float emissionRate() const { return lifespan > 0.0f ? static_cast<float>(maxParticles) / lifespan : 0.0f; }
    // (1, 1) and (GL_SRC_ALPHA, 1) add light; everything else blends normally.
    BlendMode blendMode() const;

    // False, with the reason in `error`, when the dictionary is not a usable emitter.
    static bool fromValueMap(const ValueMap& map, ParticleConfig& out, std::string* error = nullptr);
};

// A particle emitter drawn as textured quads at the node's origin (particles move with the node).
// It runs while it is in a running scene; once its duration is over and the last particle has
// died it removes itself from its parent (unless auto-remove is turned off).
class ParticleSystem : public Node
{
public:
    struct Particle
    {
        Vec2 position; // relative to the emitter
        Vec2 direction;
        float radialAccel = 0.0f, tangentialAccel = 0.0f;
        float angle = 0.0f, degreesPerSecond = 0.0f, radius = 0.0f, deltaRadius = 0.0f; // radius mode (radians)
        Color4F color, deltaColor;
        float size = 0.0f, deltaSize = 0.0f;
        float rotation = 0.0f, deltaRotation = 0.0f;
        float timeToLive = 0.0f;
    };

    static constexpr int kMaxParticlesLimit = 16000;

    // A property list found through the search folders; its texture is looked for beside it
    // first. Null when the list cannot be read or is not an emitter (see lastError()).
    static Ptr<ParticleSystem> create(const std::string& plist);
    // Without a texture the particles are soft round dots.
    static Ptr<ParticleSystem> createWithConfig(const ParticleConfig& config, Texture2D* texture = nullptr);
    static const std::string& lastError();
    // Seeds every emitter made from now on (tests); nullopt goes back to the device's randomness.
    static void setDefaultSeed(std::optional<uint32_t> seed);

    const char* typeName() const override { return "ParticleSystem"; }

    void setSeed(uint32_t seed) { m_random.seed(seed); }
    // Starts emitting again from the beginning, dropping the living particles.
    void resetSystem();
    // Stops emitting; the living particles run out.
    void stopSystem();
    bool isActive() const { return m_active; }
    size_t getParticleCount() const { return m_particles.size(); }
    const std::vector<Particle>& getParticles() const { return m_particles; }
    float getElapsed() const { return m_elapsed; }
    void setAutoRemoveOnFinish(bool remove) { m_autoRemove = remove; }
    bool isAutoRemoveOnFinish() const { return m_autoRemove; }
    const ParticleConfig& getConfig() const { return m_config; }
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture.get(); }
    BlendMode getBlendMode() const { return m_blend; }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const glm::mat4& transform) override;

protected:
    explicit ParticleSystem(const ParticleConfig& config);

private:
    void addParticle();
    void stepParticle(Particle& p, float dt) const;
    float random11(); // uniform in -1 .. 1

    ParticleConfig m_config;
    Ptr<Texture2D> m_texture;
    BlendMode m_blend = BlendMode::Normal;
    std::vector<Particle> m_particles;
    std::vector<Vertex> m_vertices;
    std::vector<uint16_t> m_indices;
    std::mt19937 m_random;
    float m_emitCounter = 0.0f;
    float m_elapsed = 0.0f;
    bool m_active = true;
    bool m_autoRemove = true;
};

} // namespace eng
