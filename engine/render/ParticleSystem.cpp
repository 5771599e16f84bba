/*
 * Loads, simulates and draws particle emitters. ParticleSystem::create reads a property list,
 * fromValueMap turns it into a checked ParticleConfig, and createWithConfig builds the node with a
 * texture. On each update new particles are emitted by addParticle, then the whole set is aged,
 * moved by stepParticle or removed; draw turns the survivors into textured quads. The last error
 * text and the default seed are shared by all systems, and the seed is read only at construction,
 * so it has to be set before a system is created.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979f;
// 4096 quads make 16384 vertices and 24576 indices, so the highest index is 16383.
constexpr size_t kQuadsPerDraw = 4096; // 16-bit indices: stay well under 65536 vertices
const char* const kDotTextureKey = "engine:particle-dot";

std::string& lastErrorText()
{
    static std::string s_error;
    return s_error;
}

// Empty means that each new system takes its seed from std::random_device.
std::optional<uint32_t>& defaultSeed()
{
    static std::optional<uint32_t> s_seed;
    return s_seed;
}

float radians(float degrees)
{
    return degrees * kPi / 180.0f;
}

float clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

// A soft white disc for emitters whose picture is missing.
Ptr<Texture2D> dotTexture()
{
    TextureCache& cache = TextureCache::instance();
    // The disc is built once and then found under its key for as long as the cache holds it.
    if (Ptr<Texture2D> cached = cache.getTextureForKey(kDotTextureKey))
        return cached;
    constexpr int kSize = 32;
    Image image(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
        {
            // Maps pixel centres to -1..1: column 0 gives -0.96875 and column 31 gives 0.96875, so
            // the disc is symmetric.
            const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
            const float falloff = clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
            // Squaring softens the edge: halfway out the falloff is 0.5 and the alpha 63. The
            // corners lie further than 1 from the centre and come out fully transparent.
            image.setPixel(x, y, Color4B(255, 255, 255, static_cast<uint8_t>(falloff * falloff * 255.0f)));
        }
    Ptr<Texture2D> texture = Texture2D::createWithImage(std::move(image));
    cache.addTexture(kDotTextureKey, texture);
    return texture;
}

// Typed access to the map with fallbacks. It remembers the first key whose number was not finite,
// so fromValueMap can read everything and check once at the end. It keeps a reference, so the map
// must outlive it.
class Reader
{
public:
    explicit Reader(const ValueMap& map) : m_map(map) {}

    bool has(const char* key) const { return m_map.count(key) != 0; }
    float number(const char* key, float fallback)
    {
        const auto it = m_map.find(key);
        // A missing key is not an error here; keys that are required are checked by the caller.
        if (it == m_map.end())
            return fallback;
        const float v = it->second.asFloat();
        if (!std::isfinite(v))
        {
            if (m_bad.empty())
                m_bad = key;
            return fallback;
        }
        return v;
    }
    // Reads four keys made from the prefix, such as startColorRed for "startColor"; each channel
    // falls back on its own.
    Color4F color(const char* prefix, Color4F fallback)
    {
        const std::string p(prefix);
        return Color4F(number((p + "Red").c_str(), fallback.r), number((p + "Green").c_str(), fallback.g),
                       number((p + "Blue").c_str(), fallback.b), number((p + "Alpha").c_str(), fallback.a));
    }
    // A whole number within int's range (editors write them as reals); `fallback` when missing.
    int whole(const char* key, int fallback)
    {
        const float v = number(key, static_cast<float>(fallback));
        // 2147483520 is the largest float below 2^31. Converting a float outside int's range is
        // undefined, so values from there on are pinned to the limits; the rest are truncated
        // towards zero, 1.9 giving 1.
        if (v >= 2147483520.0f)
            return std::numeric_limits<int>::max();
        if (v <= -2147483520.0f)
            return std::numeric_limits<int>::min();
        return static_cast<int>(v);
    }
    std::string text(const char* key) const
    {
        const auto it = m_map.find(key);
        return it == m_map.end() ? std::string() : it->second.asString();
    }
    const std::string& badKey() const { return m_bad; }

private:
    const ValueMap& m_map;
    std::string m_bad;
};

// Always returns false, so a caller can report and leave in one statement; `error` may be null.
bool failWith(std::string* error, const std::string& message)
{
    if (error)
        *error = message;
    return false;
}

// Keeps the trailing slash, so a file name can be appended directly: "fx/smoke.plist" gives "fx/",
// and a path without a slash gives an empty string.
std::string folderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

BlendMode ParticleConfig::blendMode() const
{
    // Only the pairs 1/1 and 770/1 (source/destination) are additive; every other pair, including
    // the defaults 770/771, draws as Normal.
    const bool additive = blendDestination == 1 && (blendSource == 1 || blendSource == 770);
    return additive ? BlendMode::Additive : BlendMode::Normal;
}

// Works on a local config and assigns `out` only at the very end, so a refused map leaves the
// caller's config as it was.
bool ParticleConfig::fromValueMap(const ValueMap& map, ParticleConfig& out, std::string* error)
{
    Reader r(map);
    if (!r.has("maxParticles"))
        return failWith(error, "\"maxParticles\" is missing");
    ParticleConfig c;
    c.maxParticles = r.whole("maxParticles", 0);
    if (c.maxParticles < 1)
        return failWith(error, "\"maxParticles\" must be at least 1");
    // Too large a count is lowered to the limit rather than refused.
    c.maxParticles = std::min(c.maxParticles, ParticleSystem::kMaxParticlesLimit);
    c.duration = r.number("duration", -1.0f);
    // Any negative duration becomes -1, meaning endless: update only stops an emitter whose
    // duration is 0 or more.
    if (c.duration < 0.0f)
        c.duration = -1.0f;
    c.lifespan = r.number("particleLifespan", 0.0f);
    // A missing lifespan reads as 0 and is refused here too, because addParticle divides by the
    // life it draws.
    if (!(c.lifespan > 0.0f))
        return failWith(error, "\"particleLifespan\" must be above 0");
    c.lifespanVariance = r.number("particleLifespanVariance", 0.0f);
    c.angle = r.number("angle", 0.0f);
    c.angleVariance = r.number("angleVariance", 0.0f);
    c.positionVariance = Vec2(r.number("sourcePositionVariancex", 0.0f), r.number("sourcePositionVariancey", 0.0f));

    const int type = r.whole("emitterType", 0);
    if (type != 0 && type != 1)
        return failWith(error, "\"emitterType\" must be 0 (gravity) or 1 (radius)");
    c.emitterType = type == 1 ? EmitterType::Radius : EmitterType::Gravity;

    c.speed = r.number("speed", 0.0f);
    c.speedVariance = r.number("speedVariance", 0.0f);
    c.gravity = Vec2(r.number("gravityx", 0.0f), r.number("gravityy", 0.0f));
    // The value's key spells out "Acceleration" while its variance's key has "Accel"; the
    // tangential pair below does the same.
    c.radialAccel = r.number("radialAcceleration", 0.0f);
    c.radialAccelVariance = r.number("radialAccelVariance", 0.0f);
    c.tangentialAccel = r.number("tangentialAcceleration", 0.0f);
    c.tangentialAccelVariance = r.number("tangentialAccelVariance", 0.0f);

    c.maxRadius = r.number("maxRadius", 0.0f);
    c.maxRadiusVariance = r.number("maxRadiusVariance", 0.0f);
    c.minRadius = r.number("minRadius", 0.0f);
    c.minRadiusVariance = r.number("minRadiusVariance", 0.0f);
    c.rotatePerSecond = r.number("rotatePerSecond", 0.0f);
    c.rotatePerSecondVariance = r.number("rotatePerSecondVariance", 0.0f);

    c.startColor = r.color("startColor", c.startColor);
    c.startColorVariance = r.color("startColorVariance", c.startColorVariance);
    c.finishColor = r.color("finishColor", c.finishColor);
    c.finishColorVariance = r.color("finishColorVariance", c.finishColorVariance);
    c.startSize = r.number("startParticleSize", 0.0f);
    c.startSizeVariance = r.number("startParticleSizeVariance", 0.0f);
    // A negative finish size tells addParticle to keep the particle at its starting size.
    c.finishSize = r.number("finishParticleSize", -1.0f);
    c.finishSizeVariance = r.number("finishParticleSizeVariance", 0.0f);
    c.rotationStart = r.number("rotationStart", 0.0f);
    c.rotationStartVariance = r.number("rotationStartVariance", 0.0f);
    c.rotationEnd = r.number("rotationEnd", 0.0f);
    c.rotationEndVariance = r.number("rotationEndVariance", 0.0f);

    c.blendSource = r.whole("blendFuncSource", 770);
    c.blendDestination = r.whole("blendFuncDestination", 771);
    c.textureFileName = r.text("textureFileName");
    // The name comes from the list and create joins it to a folder, so it must not lead outside
    // the resources.
    if (!c.textureFileName.empty() && !FileUtils::isContainedName(c.textureFileName))
        return failWith(error, "\"textureFileName\" names \"" + c.textureFileName + "\", which leaves the resource folder");
    // Has to come after the last numeric read, or a bad value read later would go unreported.
    if (!r.badKey().empty())
        return failWith(error, "\"" + r.badKey() + "\" is not a number");
    out = c;
    return true;
}

// ---------------------------------------------------------------- emitter

ParticleSystem::ParticleSystem(const ParticleConfig& config) : m_config(config), m_blend(config.blendMode())
{
    if (defaultSeed())
        m_random.seed(*defaultSeed());
    else
        m_random.seed(std::random_device{}());
    // update never lets the count pass maxParticles, so this one reservation spares later
    // reallocations.
    m_particles.reserve(static_cast<size_t>(std::max(0, m_config.maxParticles)));
}

const std::string& ParticleSystem::lastError()
{
    return lastErrorText();
}

// Affects only systems built afterwards; an empty value goes back to random seeds. Systems built
// under the same seed all start with the same random sequence.
void ParticleSystem::setDefaultSeed(std::optional<uint32_t> seed)
{
    defaultSeed() = seed;
}

Ptr<ParticleSystem> ParticleSystem::createWithConfig(const ParticleConfig& config, Texture2D* texture)
{
    ParticleConfig checked = config;
    // A config filled in by code has not been through fromValueMap, so the limit is applied again.
    // Here 0 is allowed and gives an emitter that never emits.
    checked.maxParticles = std::clamp(checked.maxParticles, 0, kMaxParticlesLimit);
    Ptr<ParticleSystem> system(new ParticleSystem(checked));
    system->setTexture(texture ? Ptr<Texture2D>(texture) : dotTexture());
    return system;
}

// Returns null when the list is missing, unreadable or invalid, with the reason in lastError. A
// picture is not required: without one the emitter gets the soft dot.
Ptr<ParticleSystem> ParticleSystem::create(const std::string& plist)
{
    FileUtils& files = FileUtils::instance();
    const std::string path = files.fullPathForFilename(plist);
    // A list that cannot be used is named in the log once, as it is refused.
    const auto refuse = [](std::string reason) {
        lastErrorText() = std::move(reason);
        Log::warning("particles", "%s", lastErrorText().c_str());
        return nullptr;
    };
    if (path.empty())
        return refuse("particle list \"" + plist + "\" not found");
    ValueMap map;
    if (!files.readValueMapFromFile(path, map))
        return refuse(plist + ": not a property list dictionary");
    ParticleConfig config;
    std::string error;
    if (!ParticleConfig::fromValueMap(map, config, &error))
        return refuse(plist + ": " + error);
    Ptr<Texture2D> texture;
    if (!config.textureFileName.empty())
    {
        // A picture next to the list wins over one found by its bare name: for
        // "res/fx/smoke.plist" naming "smoke.png", "res/fx/smoke.png" is tried first.
        const std::string beside = folderOf(path) + config.textureFileName;
        texture = TextureCache::instance().addImage(files.isFileExist(beside) ? beside : config.textureFileName);
    }
    // Cleared on success, so lastError always speaks of the latest create.
    lastErrorText().clear();
    return createWithConfig(config, texture);
}

void ParticleSystem::setTexture(Texture2D* texture)
{
    m_texture = texture;
}

// Starts over with no particles. The random generator is not reseeded, so a second run differs
// from the first.
void ParticleSystem::resetSystem()
{
    m_active = true;
    m_elapsed = 0.0f;
    m_emitCounter = 0.0f;
    m_particles.clear();
}

// Ends emission only: living particles go on moving in update until their time runs out.
void ParticleSystem::stopSystem()
{
    m_active = false;
    m_emitCounter = 0.0f;
}

// Uniform in -1..1, both ends included: a raw 0 gives -1 and 4294967295 gives 1. Scaled by a
// variance, it spreads a value evenly to both sides.
float ParticleSystem::random11()
{
    // Spelled out rather than a std distribution, so a seed gives the same particles everywhere.
    return static_cast<float>(m_random()) / 4294967295.0f * 2.0f - 1.0f;
}

// Draws a particle's start and end values, and stores each change as a rate per second so that
// stepParticle only has to add. Every random11 call advances the generator, so adding, removing or
// moving one changes what a given seed produces.
void ParticleSystem::addParticle()
{
    const ParticleConfig& c = m_config;
    Particle p;
    p.timeToLive = c.lifespan + c.lifespanVariance * random11();
    // Happens when the variance exceeds the lifespan. The particle is skipped, which keeps the
    // divisions by life below valid; update still counts its interval as spent.
    if (p.timeToLive <= 0.0f)
        return;
    const float life = p.timeToLive;
    p.position = Vec2(c.positionVariance.x * random11(), c.positionVariance.y * random11());

    const Color4F start(clamp01(c.startColor.r + c.startColorVariance.r * random11()),
                        clamp01(c.startColor.g + c.startColorVariance.g * random11()),
                        clamp01(c.startColor.b + c.startColorVariance.b * random11()),
                        clamp01(c.startColor.a + c.startColorVariance.a * random11()));
    const Color4F end(clamp01(c.finishColor.r + c.finishColorVariance.r * random11()),
                      clamp01(c.finishColor.g + c.finishColorVariance.g * random11()),
                      clamp01(c.finishColor.b + c.finishColorVariance.b * random11()),
                      clamp01(c.finishColor.a + c.finishColorVariance.a * random11()));
    p.color = start;
    // For example, alpha going from 1 to 0 over a life of 2 seconds gives -0.5 per second.
    p.deltaColor = Color4F((end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                           (end.a - start.a) / life);

    p.size = std::max(0.0f, c.startSize + c.startSizeVariance * random11());
    // Copying the start size makes deltaSize 0, so the size stays constant.
    const float endSize = c.finishSize < 0.0f ? p.size : std::max(0.0f, c.finishSize + c.finishSizeVariance * random11());
    p.deltaSize = (endSize - p.size) / life;

    p.rotation = c.rotationStart + c.rotationStartVariance * random11();
    const float endRotation = c.rotationEnd + c.rotationEndVariance * random11();
    p.deltaRotation = (endRotation - p.rotation) / life;

    const float angle = radians(c.angle + c.angleVariance * random11());
    if (c.emitterType == ParticleConfig::EmitterType::Gravity)
    {
        const float speed = c.speed + c.speedVariance * random11();
        p.direction = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = c.radialAccel + c.radialAccelVariance * random11();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVariance * random11();
    }
    else
    {
        p.radius = c.maxRadius + c.maxRadiusVariance * random11();
        const float endRadius = c.minRadius + c.minRadiusVariance * random11();
        p.deltaRadius = (endRadius - p.radius) / life;
        p.angle = angle;
        // Holds radians per second despite the field's name, because stepParticle adds it to an
        // angle in radians.
        p.degreesPerSecond = radians(c.rotatePerSecond + c.rotatePerSecondVariance * random11());
        // Replaces the position drawn from positionVariance: in radius mode only angle and radius
        // place a particle.
        p.position = Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    m_particles.push_back(p);
}

void ParticleSystem::stepParticle(Particle& p, float dt) const
{
    if (m_config.emitterType == ParticleConfig::EmitterType::Gravity)
    {
        // Positions are relative to the emitter, so the normalized position points away from it; a
        // positive radial acceleration pushes outwards.
        const Vec2 radial = p.position.normalized();
        const Vec2 tangential(-radial.y, radial.x); // counter-clockwise about the emitter
        const Vec2 acceleration = radial * p.radialAccel + tangential * p.tangentialAccel + m_config.gravity;
        // Velocity changes before position, so this step's acceleration already affects this
        // step's movement.
        p.direction += acceleration * dt;
        p.position += p.direction * dt;
    }
    else
    {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        // Recomputed from angle and radius instead of accumulated, so the orbit does not drift.
        p.position = Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    // Not clamped here; draw clamps each channel before converting it to a byte.
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::onEnter()
{
    Node::onEnter();
    // Without this the node would be drawn but update would not be scheduled on entering.
    scheduleUpdate();
}

// Emits first and ages afterwards, so a new particle already goes through a full dt in the update
// that made it.
void ParticleSystem::update(float dt)
{
    const size_t capacity = static_cast<size_t>(m_config.maxParticles);
    if (m_active)
    {
        const float rate = m_config.emissionRate();
        // While the system is full no time is added to the counter, so a long wait does not pile
        // up into a burst once places come free.
        if (rate > 0.0f && m_particles.size() < capacity)
        {
            const float interval = 1.0f / rate;
            m_emitCounter += dt;
            // The remainder carries over: at 10 particles a second, a dt of 0.25 emits two and
            // leaves about 0.05 for the next update.
            while (m_particles.size() < capacity && m_emitCounter > interval)
            {
                addParticle();
                m_emitCounter -= interval;
            }
        }
        m_elapsed += dt;
        // Checked after emission, so the update that passes the duration still emits. A negative
        // duration never gets here.
        if (m_config.duration >= 0.0f && m_elapsed > m_config.duration)
            stopSystem();
    }

    for (size_t i = 0; i < m_particles.size();)
    {
        Particle& p = m_particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0.0f)
        {
            stepParticle(p, dt);
            ++i;
            continue;
        }
        // The last particle fills the gap, which avoids shifting the rest but means the order is
        // not by age. `i` stays put because the particle moved in has not been aged yet.
        p = m_particles.back();
        m_particles.pop_back();
    }

    // Waits for the last particle to die, so a stopped effect fades out before its node goes.
    if (!m_active && m_particles.empty() && m_autoRemove && getParent())
    {
        // The parent may hold the last reference, and removal would then destroy this object while
        // its own method is running.
        Ptr<Node> keep(this); // released when this update returns
        removeFromParent();
    }
}

void ParticleSystem::draw(Renderer& renderer, const glm::mat4& transform)
{
    if (!m_texture || m_particles.empty() || getDisplayedOpacity() == 0)
        return;
    const Color3B tint = getDisplayedColor();
    const float opacity = getDisplayedOpacity() / 255.0f;
    DrawState state;
    state.texture = m_texture.get();
    state.blend = m_blend;

    // Splits large systems so indices fit 16 bits: 10000 particles go out as 4096, 4096 and 1808
    // quads.
    for (size_t first = 0; first < m_particles.size(); first += kQuadsPerDraw)
    {
        const size_t count = std::min(kQuadsPerDraw, m_particles.size() - first);
        // The buffers are members reused for each batch, and their exact sizes are passed to
        // drawTriangles, so they must match this batch's count.
        m_vertices.resize(count * 4);
        m_indices.resize(count * 6);
        for (size_t k = 0; k < count; ++k)
        {
            const Particle& p = m_particles[first + k];
            const float half = p.size * 0.5f;
            // Clockwise rotation, as for nodes.
            const float a = -radians(p.rotation);
            const float cs = std::cos(a), sn = std::sin(a);
            const Vec2 corners[4] = {{-half, -half}, {half, -half}, {-half, half}, {half, half}};
            // Same order as the corners: lower left, lower right, upper left, upper right. v is 1
            // on the lower edge because v 0 is the picture's top row.
            const float uvs[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
            // The tint is already 0..255, so a channel of 0.5 under a tint of 200 gives 100. Alpha
            // also takes the node's opacity.
            const Color4B straight(static_cast<uint8_t>(clamp01(p.color.r) * tint.r),
                                   static_cast<uint8_t>(clamp01(p.color.g) * tint.g),
                                   static_cast<uint8_t>(clamp01(p.color.b) * tint.b),
                                   static_cast<uint8_t>(clamp01(p.color.a) * opacity * 255.0f));
            // Done after the opacity is applied, so that fading the node scales the colour
            // channels too.
            const Color4B color = Renderer::premultiplied(straight);
            for (int v = 0; v < 4; ++v)
            {
                Vertex& out = m_vertices[k * 4 + static_cast<size_t>(v)];
                // Rotates the corner about the particle's centre: at 90 degrees the upper-right
                // corner moves to the lower right. The result is in the node's space, and
                // `transform` does the rest.
                out.x = p.position.x + corners[v].x * cs - corners[v].y * sn;
                out.y = p.position.y + corners[v].x * sn + corners[v].y * cs;
                out.z = 0.0f;
                out.color = color;
                out.u = uvs[v][0];
                out.v = uvs[v][1];
            }
            // At most 4095 * 4 = 16380, so the cast loses nothing.
            const auto base = static_cast<uint16_t>(k * 4);
            // Two triangles, 0-1-2 and 2-1-3, share the diagonal and wind the same way.
            const uint16_t quad[6] = {base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2),
                                      static_cast<uint16_t>(base + 2), static_cast<uint16_t>(base + 1),
                                      static_cast<uint16_t>(base + 3)};
            std::copy(std::begin(quad), std::end(quad), m_indices.begin() + static_cast<long>(k * 6));
        }
        renderer.drawTriangles(state, transform, m_vertices.data(), m_vertices.size(), m_indices.data(),
                               m_indices.size());
    }
}

} // namespace eng
