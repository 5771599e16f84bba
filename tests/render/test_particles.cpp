/*
 * Checks particle systems loaded from property lists: how many particles live, how they move, when
 * a system ends and which lists are refused. The tests start from the map in burst(), change the
 * keys they are about, write the result with writeList() and pass its path to
 * ParticleSystem::create(). Systems added to the scene are advanced by the director's main loop,
 * while the others are stepped by calling update() directly. A fixed default seed, set before a
 * test creates its systems, makes the random parts repeatable.
 */
#include "RenderFixture.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/LayerColor.h"
#include "engine/render/ParticleSystem.h"

#include <cmath>

using namespace eng;
using namespace rendertest;

namespace {

class ParticleTest : public RenderTest
{
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        scene = startScene();
        // The list in burst() names this picture. Without it a system falls back to a soft dot,
        // and the checks for a solid white square would not hold.
        writePng("spark.png", solidImage(8, 8, Color4B(255, 255, 255, 255)));
        // The default seed belongs to the class and not to one system, so it must be in place
        // before create() and be cleared again in TearDown, or it would carry over into later
        // tests.
        ParticleSystem::setDefaultSeed(1234u);
    }
    void TearDown() override
    {
        ParticleSystem::setDefaultSeed(std::nullopt);
        RenderTest::TearDown();
    }

    // A still, white, additive burst: every particle sits on the emitter as a 40-unit square.
    static ValueMap burst()
    {
        // With speed 0 the particles stay stacked on one spot, so a single pixel shows whether
        // they are drawn. Neither the lifespan nor the size is given a variance, which keeps the
        // counts and the square's edges predictable.
        return ValueMap{
            {"maxParticles", 50},          {"duration", 0.5},         {"particleLifespan", 0.4},
            {"angle", 90.0},               {"speed", 0.0},            {"emitterType", 0},
            {"startColorRed", 1.0},        {"startColorGreen", 1.0},  {"startColorBlue", 1.0},
            {"startColorAlpha", 1.0},      {"finishColorRed", 1.0},   {"finishColorGreen", 1.0},
            {"finishColorBlue", 1.0},      {"finishColorAlpha", 1.0}, {"startParticleSize", 40.0},
            {"finishParticleSize", -1.0},  {"blendFuncSource", 770},  {"blendFuncDestination", 1},
            {"textureFileName", "spark.png"},
        };
    }

    // Advances the scene without reading the frame back.
    static void advance(int frames, float dt)
    {
        for (int i = 0; i < frames; ++i)
            Director::instance().mainLoop(dt);
    }

    // Returns the full path for create(). A second list with the same name replaces the first, so
    // a system has to be created before its name is used again.
    std::string writeList(const std::string& name, const ValueMap& map)
    {
        const std::string path = folder() + name;
        EXPECT_TRUE(FileUtils::instance().writeValueMapToFile(map, path));
        return path;
    }

    Scene* scene = nullptr;
};

TEST_F(ParticleTest, ABurstDrawsParticlesAndRemovesItselfWhenDone)
{
    Ptr<ParticleSystem> system = ParticleSystem::create(writeList("burst.plist", burst()));
    ASSERT_TRUE(system) << ParticleSystem::lastError();
    EXPECT_EQ(system->getConfig().maxParticles, 50);
    // The rate follows from the population and the lifespan: 50 particles / 0.4 s = 125 a second.
    EXPECT_FLOAT_EQ(system->getConfig().emissionRate(), 125.0f);
    EXPECT_EQ(system->getBlendMode(), BlendMode::Additive);
    system->setPosition(300, 300);
    scene->addChild(system);

    Image shot = frame(0.1f);
    EXPECT_GT(system->getParticleCount(), 0u);
    EXPECT_LE(system->getParticleCount(), 50u);
    EXPECT_TRUE(near(at(shot, {300, 300}), Color4B(255, 255, 255, 255), 8));
    // The square reaches 20 units to each side of the emitter, so a point 30 units away must stay
    // black.
    EXPECT_TRUE(near(at(shot, {330, 300}), Color4B(0, 0, 0, 255)));
    keepShot("particles_burst.png", shot);

    advance(6, 0.1f); // 0.7 s: emission is over, the last particles still live
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getParent(), scene);
    // Emission ends at 0.5 s and a particle lives 0.4 s, so the last ones are gone by about 0.9 s.
    // These frames bring the clock to 1.1 s.
    advance(4, 0.1f);
    // The system has left the scene by itself, but the test's own Ptr keeps the object alive for
    // these last checks.
    EXPECT_EQ(system->getParent(), nullptr);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_TRUE(near(at(frame(0.1f), {300, 300}), Color4B(0, 0, 0, 255)));
}

TEST_F(ParticleTest, AnEndlessEmitterKeepsItsPopulation)
{
    ValueMap map = burst();
    // A duration of -1 makes the emitter run until stopSystem() is called.
    map["duration"] = -1.0;
    Ptr<ParticleSystem> system = ParticleSystem::create(writeList("endless.plist", map));
    ASSERT_TRUE(system);
    scene->addChild(system);
    advance(120, 1.0f / 60.0f);
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getParent(), scene);
    // After 2 s, five lifespans, births and deaths balance at 125 x 0.4 = 50. The lower bound
    // leaves room for particles that have died and are not yet replaced.
    EXPECT_GE(system->getParticleCount(), 45u);
    EXPECT_LE(system->getParticleCount(), 50u);
    system->stopSystem();
    // Half a second is longer than the 0.4 s of a life, so the particles left after the stop die
    // and the system removes itself.
    advance(30, 1.0f / 60.0f);
    EXPECT_EQ(system->getParent(), nullptr);
}

TEST_F(ParticleTest, GravityAndRadiusEmittersMoveTheirParticles)
{
    ValueMap falling = burst();
    falling["gravityy"] = -400.0;
    falling["speed"] = 100.0; // straight up first
    Ptr<ParticleSystem> gravity = ParticleSystem::create(writeList("fall.plist", falling));
    ASSERT_TRUE(gravity);
    // One step of 0.01 s at 125 a second is worth 1.25 particles, enough for the first to be born.
    // The 30 steps that follow take 0.3 s, so it is still within its 0.4 s of life when it is
    // inspected.
    gravity->update(0.01f);
    ASSERT_GT(gravity->getParticleCount(), 0u);
    for (int i = 0; i < 30; ++i)
        gravity->update(0.01f);
    // The first particle rose at 100 and fell back under 400: y = 100 t - 200 t^2 at t = 0.3 is 12.
    const ParticleSystem::Particle& first = gravity->getParticles().front();
    EXPECT_NEAR(first.position.x, 0.0f, 0.01f);
    EXPECT_LT(first.position.y, 20.0f);
    // Its upward speed has gone from 100 to 100 - 400 x 0.3 = -20, so it must be falling by now.
    EXPECT_LT(first.direction.y, 0.0f);

    ValueMap ring = burst();
    ring["emitterType"] = 1;
    ring["maxRadius"] = 100.0;
    ring["minRadius"] = 20.0;
    ring["rotatePerSecond"] = 180.0;
    // 180 degrees either way spreads the starting angles over the whole circle.
    ring["angleVariance"] = 180.0;
    Ptr<ParticleSystem> radius = ParticleSystem::create(writeList("ring.plist", ring));
    ASSERT_TRUE(radius);
    // These steps cover 0.2 s, half a life, so the oldest particles have come in from 100 to about
    // 60.
    for (int i = 0; i < 10; ++i)
        radius->update(0.02f);
    ASSERT_GT(radius->getParticleCount(), 5u);
    for (const auto& p : radius->getParticles())
    {
        // Spiralling in from 100 to 20 over the 0.4 s of a life.
        const float r = p.position.length();
        EXPECT_GT(r, 19.0f);
        EXPECT_LE(r, 100.5f);
        // The position is checked against the particle's own radius, so the two must stay in step
        // while it turns.
        EXPECT_NEAR(r, p.radius, 0.01f);
    }
}

TEST_F(ParticleTest, TheSameSeedGivesTheSameParticles)
{
    ValueMap map = burst();
    map["speed"] = 50.0;
    map["speedVariance"] = 40.0;
    map["angleVariance"] = 180.0;
    map["startParticleSizeVariance"] = 10.0;
    const std::string list = writeList("spray.plist", map);
    Ptr<ParticleSystem> a = ParticleSystem::create(list);
    Ptr<ParticleSystem> b = ParticleSystem::create(list);
    Ptr<ParticleSystem> c = ParticleSystem::create(list);
    ASSERT_TRUE(a && b && c);
    // The new seed is set before the first update, so c draws from another sequence from its first
    // particle on, while a and b keep the default seed.
    c->setSeed(99u);
    for (int i = 0; i < 20; ++i)
    {
        a->update(0.01f);
        b->update(0.01f);
        c->update(0.01f);
    }
    // The counts must match before the loop, which uses a's count to index b as well.
    ASSERT_EQ(a->getParticleCount(), b->getParticleCount());
    bool differs = false;
    for (size_t i = 0; i < a->getParticleCount(); ++i)
    {
        // Equality is exact: the same seed and the same steps must give the same values to the
        // last bit.
        EXPECT_EQ(a->getParticles()[i].position, b->getParticles()[i].position);
        EXPECT_EQ(a->getParticles()[i].size, b->getParticles()[i].size);
        differs = differs || a->getParticles()[i].position != c->getParticles()[i].position;
    }
    EXPECT_TRUE(differs);
}

TEST_F(ParticleTest, UnusableListsAreRefusedAndAMissingPictureDrawsDots)
{
    EXPECT_FALSE(ParticleSystem::create("no_such.plist"));
    EXPECT_NE(ParticleSystem::lastError().find("not found"), std::string::npos);
    EXPECT_FALSE(ParticleSystem::create(writeText("junk.plist", "<plist><dict><key>a")));

    struct Case
    {
        const char* key;
        Value value;
        const char* expected;
    };
    // Each case spoils one key of a working list. The last column is text the error must contain,
    // and an empty one marks a list that must still load.
    const Case cases[] = {
        {"maxParticles", 0, "maxParticles"},
        {"particleLifespan", 0.0, "particleLifespan"},
        {"emitterType", 3, "emitterType"},
        {"speed", "fast", ""}, // text that is no number reads as 0: still usable
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.key);
        ValueMap map = burst();
        map[c.key] = c.value;
        Ptr<ParticleSystem> system = ParticleSystem::create(writeList("case.plist", map));
        if (*c.expected == '\0')
        {
            EXPECT_TRUE(system);
            continue;
        }
        EXPECT_FALSE(system);
        EXPECT_NE(ParticleSystem::lastError().find(c.expected), std::string::npos) << ParticleSystem::lastError();
    }

    ValueMap map = burst();
    map["textureFileName"] = "missing.png";
    map["maxParticles"] = 1000000; // capped
    Ptr<ParticleSystem> dots = ParticleSystem::create(writeList("dots.plist", map));
    ASSERT_TRUE(dots);
    EXPECT_EQ(dots->getConfig().maxParticles, ParticleSystem::kMaxParticlesLimit);
    ASSERT_NE(dots->getTexture(), nullptr);
    dots->setPosition(600, 300);
    scene->addChild(dots);
    const Image shot = frame(0.05f);
    const Color4B centre = at(shot, {600, 300});
    EXPECT_GT(centre.r, 100); // the soft dot is bright in the middle
    // The point lies 19 units from the centre on both axes, just inside the corner of the 40-unit
    // square, where a solid picture would be white.
    EXPECT_TRUE(near(at(shot, {619, 319}), Color4B(0, 0, 0, 255), 40)); // and fades at the corner
}

} // namespace
