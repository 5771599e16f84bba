/*
 * Checks rigid-body physics as scenes use it: bodies attached to nodes, contact reporting,
 * damping, forces, fixed time steps and the refusal of bad shapes. The fixture runs a PhysicsScene
 * without gravity, and most tests place discs, set velocities and advance the Director in frames
 * of 1/60 second, which makes the scene step its world. Begin and end contacts collect in two
 * vectors that the tests count afterwards. Tests about stepping itself call stopStepping and then
 * drive the world by hand. Expected numbers come from closed formulas where there is one, and from
 * loose bounds where the contact solver has a say.
 */
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace eng;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The three masks that decide how a pair of bodies interacts. Two bodies bounce only if each one's
// collision mask contains the other's category, while a contact is reported as soon as one side's
// contactTest mask matches the other's category.
struct Bits
{
    uint32_t category;
    uint32_t contactTest;
    uint32_t collision;
};

// Category 0x2 is contained in both 0x7 masks, so two stones collide and are reported.
constexpr Bits kStoneBits{0x2, 0x7, 0x7};
// With an empty contactTest mask, two such bodies bounce unreported; a stone hitting one is still
// reported through the stone's own mask.
constexpr Bits kDefaultBits{kPhysicsAllBits, 0x0, kPhysicsAllBits};

class PhysicsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Director::instance().reset();
        begins.clear();
        ends.clear();
        scene = PhysicsScene::create();
        world = scene->getPhysicsWorld();
        // Without gravity, discs move only through the velocities, impulses and forces a test
        // gives them.
        world->setGravity({0.0f, 0.0f});
        Director::instance().runWithScene(scene);
        // Registered before any listener a test adds, so these vectors record a contact even when
        // a later listener removes its bodies.
        world->addContactListener(
            [this](const PhysicsContact& c) { begins.push_back(c); },
            [this](const PhysicsContact& c) { ends.push_back(c); });
    }
    void TearDown() override { Director::instance().reset(); }

    void advance(float seconds)
    {
        // Rounding matters: the quotient may fall just below a whole number, and truncating it
        // would lose a frame.
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i)
            Director::instance().mainLoop(kFrame);
    }

    // A disc like the stones of the flicking game: radius 18, mass 1000, damped.
    Ptr<Node> addDisc(const Vec2& at, const Bits& bits = kStoneBits, float damping = 1.0f, float radius = 18.0f)
    {
        Ptr<Node> node = Node::create();
        node->setPosition(at);
        Ptr<PhysicsBody> body = PhysicsBody::createCircle(radius, PhysicsMaterial(0.1f, 0.5f, 0.5f));
        // An explicit mass replaces the one derived from density and area, so discs of different
        // radii weigh the same unless a test changes it.
        body->setMass(1000.0f);
        body->setLinearDamping(damping);
        body->setAngularDamping(damping);
        body->setCategoryBitmask(bits.category);
        body->setContactTestBitmask(bits.contactTest);
        body->setCollisionBitmask(bits.collision);
        // ASSERT_TRUE would not compile here, because it returns without a value and this function
        // returns a node.
        EXPECT_TRUE(world->addBody(node, body));
        scene->addChild(node);
        return node;
    }

    PhysicsBody* bodyOf(const Ptr<Node>& node) { return world->getBody(node); }

    Ptr<PhysicsScene> scene;
    // Plain pointer to the world obtained from the scene; SetUp refreshes it together with the
    // scene.
    PhysicsWorld* world = nullptr;
    std::vector<PhysicsContact> begins;
    std::vector<PhysicsContact> ends;
};

TEST_F(PhysicsFixture, StonesCollideOnceAndComeToRestUnderDamping)
{
    Ptr<Node> a = addDisc({300, 300});
    Ptr<Node> b = addDisc({400, 300});
    bodyOf(a)->setVelocity({500, 0});

    advance(0.5f);
    // The two discs meet when their centres are 36 apart. The contact is reported once when it
    // begins, however many steps it lasts.
    ASSERT_EQ(begins.size(), 1u);
    EXPECT_TRUE(begins[0].involves(bodyOf(a)));
    EXPECT_TRUE(begins[0].involves(bodyOf(b)));
    EXPECT_TRUE(begins[0].collision);
    // An assertion rather than an expectation, since the following checks read points[0].
    ASSERT_GE(begins[0].pointCount, 1);
    EXPECT_GT(begins[0].points[0].x, 300.0f);
    EXPECT_LT(begins[0].points[0].x, 420.0f);
    EXPECT_NEAR(begins[0].points[0].y, 300.0f, 0.5f);
    // The struck stone took over most of the speed, in the direction of the shot.
    EXPECT_GT(bodyOf(b)->getVelocity().x, 100.0f);
    EXPECT_LT(bodyOf(a)->getVelocity().x, bodyOf(b)->getVelocity().x);

    // Damping of 1 shrinks speed by (1 + 1/60)^720 in this time, about 150000 times, so even 500
    // units per second drops far below 1.
    advance(12.0f);
    const float speeds = bodyOf(a)->getVelocity().length() + bodyOf(b)->getVelocity().length();
    EXPECT_LT(speeds, 1.0f);
    EXPECT_TRUE(bodyOf(a)->isResting());
    EXPECT_TRUE(bodyOf(b)->isResting());
    EXPECT_GT(b->getPositionX(), 450.0f);
    // Exact equality: once at rest, the node and its body hold the same position.
    EXPECT_EQ(b->getPosition(), bodyOf(b)->getPosition());
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(PhysicsFixture, LinearDampingScalesVelocityByOneOverOnePlusHcEachStep)
{
    Ptr<Node> node = addDisc({100, 100}, kStoneBits, 1.0f);
    PhysicsBody* body = bodyOf(node);
    body->setVelocity({100, 0});
    world->stopStepping();
    world->step(kFrame);
    // One step takes 100 to about 98.36. Sixty steps leave about 37.09, so the loop starts at 1 to
    // count the step already made.
    EXPECT_NEAR(body->getVelocity().x, 100.0f / (1.0f + kFrame), 1e-3f);
    for (int i = 1; i < 60; ++i)
        world->step(kFrame);
    EXPECT_NEAR(body->getVelocity().x, 100.0f / std::pow(1.0f + kFrame, 60.0f), 1e-3f);
}

struct BitsCase
{
    const char* name;
    Bits mover;
    Bits target;
    bool sensorTarget;
    bool bounce;
    bool reported;
};

// Shoots one undamped disc at another for each row of masks. Bouncing is judged by whether the
// target moved, and reporting by the recorded contacts, so the two outcomes are checked
// independently.
TEST_F(PhysicsFixture, BitsDecideBouncingAndReportingSeparately)
{
    const BitsCase cases[] = {
        {"stone and stone", kStoneBits, kStoneBits, false, true, true},
        {"stone and default-bit obstacle", kStoneBits, kDefaultBits, false, true, true},
        {"default-bit obstacle and stone", kDefaultBits, kStoneBits, false, true, true},
        {"two default-bit obstacles", kDefaultBits, kDefaultBits, false, true, false},
        {"pass through, reported", {0x1, 0x2, 0x1}, {0x2, 0x0, 0x2}, false, false, true},
        {"pass through silently", {0x1, 0x0, 0x1}, {0x2, 0x0, 0x2}, false, false, false},
        {"collision needs both masks", {0x1, 0x0, 0x3}, {0x2, 0x0, 0x2}, false, false, false},
        {"sensor reported, never bounces", kStoneBits, kStoneBits, true, false, true},
    };
    for (const BitsCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each row needs its own world and empty contact lists, so the fixture's set-up and
        // tear-down are repeated by hand inside the loop.
        SetUp();
        Ptr<Node> mover = addDisc({100, 300}, c.mover, 0.0f);
        Ptr<Node> target = addDisc({200, 300}, c.target, 0.0f);
        bodyOf(target)->setSensor(c.sensorTarget);
        bodyOf(mover)->setVelocity({300, 0});
        // An unhindered mover travels from x 100 to 400, passing the target at 200 and separating
        // from it again, which is why an end contact is expected as well.
        advance(1.0f);

        const bool bounced = bodyOf(target)->getVelocity().x > 1.0f;
        EXPECT_EQ(bounced, c.bounce);
        EXPECT_EQ(begins.size(), c.reported ? 1u : 0u);
        // The second condition keeps begins[0] from being read when the expected contact is
        // absent; the size check above has already recorded that failure.
        if (c.reported && !begins.empty())
        {
            EXPECT_EQ(begins[0].collision, c.bounce);
        }
        if (!c.bounce)
        {
            // Went straight through and out the other side.
            EXPECT_GT(mover->getPositionX(), 300.0f);
            EXPECT_EQ(target->getPosition(), Vec2(200, 300));
            EXPECT_EQ(ends.size(), c.reported ? 1u : 0u);
        }
        TearDown();
    }
}

TEST_F(PhysicsFixture, ChangingBitsLaterTakesEffectForPairsAlreadyTouching)
{
    Ptr<Node> a = addDisc({100, 300}, {0x1, 0x0, 0x1}, 0.0f);
    Ptr<Node> b = addDisc({120, 300}, {0x2, 0x0, 0x2}, 0.0f); // overlapping, ignoring each other
    advance(0.1f);
    EXPECT_EQ(b->getPosition(), Vec2(120, 300));
    // Both masks have to accept the other's category before the pair may collide: 0x3 covers 0x1
    // and 0x2.
    bodyOf(b)->setCollisionBitmask(0x3);
    bodyOf(a)->setCollisionBitmask(0x3);
    // The centres start 20 apart while the radii add up to 36, so the solver has to separate the
    // discs. The bound of 35 leaves room for a small remaining overlap.
    advance(0.5f);
    EXPECT_GT(b->getPosition().distance(a->getPosition()), 35.0f); // pushed apart
}

// Removes bodies from inside a contact callback in three ways, and checks that neither the
// remaining listeners nor the second queued contact is called with a body that has gone.
TEST_F(PhysicsFixture, ContactListenerMayRemoveBodiesOfLaterContacts)
{
    enum class Removal
    {
        NodeFromParent,
        BodyFromWorld,
        EveryBody,
    };
    for (Removal removal : {Removal::NodeFromParent, Removal::BodyFromWorld, Removal::EveryBody})
    {
        SCOPED_TRACE(static_cast<int>(removal));
        SetUp();
        // The shooter reaches both targets in the same step: two contacts queued at once.
        PhysicsBody* shooter = bodyOf(addDisc({100, 300}));
        // The targets lie 25 above and below the shooter's path, so both are reached at x of about
        // 174, where sqrt(36^2 - 25^2) is the remaining 26. They are 50 apart and do not touch
        // each other.
        addDisc({200, 325});
        addDisc({200, 275});
        shooter->setVelocity({600, 0});
        int seenBySecondListener = 0;
        world->addContactListener([&](const PhysicsContact& c) {
            PhysicsBody* other = c.getOther(shooter);
            ASSERT_NE(other, nullptr);
            switch (removal)
            {
            case Removal::NodeFromParent:
                // The test keeps no handle: the node dies once its body is taken away.
                shooter->getNode()->removeFromParent();
                break;
            case Removal::BodyFromWorld:
                shooter->removeFromWorld();
                break;
            case Removal::EveryBody:
                world->removeAllBodies();
                break;
            }
        });
        // Added after the removing listener, so its count stays zero only if delivery of the
        // current contact stops once a body is removed.
        world->addContactListener([&](const PhysicsContact&) { ++seenBySecondListener; });
        // Holds a reference so that the body can still be inspected after the world and its node
        // have let go of it.
        Ptr<PhysicsBody> keepShooter(shooter);

        advance(1.0f);
        EXPECT_EQ(begins.size(), 1u);
        EXPECT_EQ(seenBySecondListener, 0);
        EXPECT_FALSE(keepShooter->isAttached());
        EXPECT_EQ(keepShooter->getNode(), nullptr);
        // Taking away only the shooter leaves the two targets.
        EXPECT_EQ(world->getBodies().size(), removal == Removal::EveryBody ? 0u : 2u);
        TearDown();
    }
}

TEST_F(PhysicsFixture, NodeFollowsBodyAndBodyFollowsNodeMovedByHand)
{
    Ptr<Node> node = addDisc({100, 100}, kStoneBits, 0.0f);
    PhysicsBody* body = bodyOf(node);
    body->setVelocity({60, 30});
    body->setAngularVelocity(90); // clockwise, like Node::setRotation
    advance(1.0f);
    // One second at (60, 30) units and 90 degrees per second moves the node from (100, 100) to
    // (160, 130) and turns it by 90.
    EXPECT_NEAR(node->getPositionX(), 160.0f, 0.01f);
    EXPECT_NEAR(node->getPositionY(), 130.0f, 0.01f);
    EXPECT_NEAR(node->getRotation(), 90.0f, 0.01f);
    EXPECT_NEAR(body->getRotation(), 90.0f, 0.01f);

    // Parked by hand, as a scene does with a stone that left the table.
    node->setPosition(900, 500);
    node->setRotation(0);
    body->setVelocity({0, 0});
    body->setAngularVelocity(0);
    // Values set on the node reach the body during the next frame, so one frame has to run before
    // the body is read.
    advance(kFrame);
    EXPECT_EQ(body->getPosition(), Vec2(900, 500));
    EXPECT_NEAR(body->getRotation(), 0.0f, 1e-4f);

    // A body at rest leaves the values set on its node exact (saved games truncate them).
    node->setPosition(333.3f, 222.2f);
    node->setRotation(45);
    advance(0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(333.3f, 222.2f));
    EXPECT_EQ(node->getRotation(), 45.0f);

    Ptr<Node> wall = Node::create();
    wall->setPosition(300, 300);
    Ptr<PhysicsBody> wallBody = PhysicsBody::createBox({20, 200});
    wallBody->setType(PhysicsBodyType::Static);
    ASSERT_TRUE(world->addBody(wall, wallBody));
    scene->addChild(wall);
    // Moved after the body was attached; a static body has to take over its node's new place too.
    wall->setPosition(320, 310);
    wall->setRotation(45);
    advance(kFrame);
    EXPECT_EQ(wallBody->getPosition(), Vec2(320, 310));
    EXPECT_NEAR(wallBody->getRotation(), 45.0f, 1e-4f);
}

TEST_F(PhysicsFixture, BodyOfANodeInsideAMovedParentLivesInSceneCoordinates)
{
    Ptr<Node> layer = Node::create();
    layer->setPosition(100, 50);
    scene->addChild(layer);
    Ptr<Node> node = Node::create();
    node->setPosition(10, 20);
    Ptr<PhysicsBody> body = PhysicsBody::createCircle(10);
    // Attached before it is put in its parent, as scenes build their pieces.
    ASSERT_TRUE(world->addBody(node, body));
    layer->addChild(node);
    body->setVelocity({60, 0});
    advance(1.0f);
    // The node starts at (100 + 10, 50 + 20) = (110, 70) in the scene and travels 60 along x. The
    // body reports 170, while the node's own position stays relative to the layer: 170 - 100 = 70.
    EXPECT_NEAR(body->getPosition().x, 170.0f, 0.01f);
    EXPECT_NEAR(node->getPositionX(), 70.0f, 0.01f);
    EXPECT_NEAR(node->getPositionY(), 20.0f, 0.01f);
    EXPECT_EQ(PhysicsWorld::forNode(node), world);
}

TEST_F(PhysicsFixture, ShapesFollowTheNodeScale)
{
    // Radius 10 each, 30 apart: they touch only once both are drawn twice as large.
    Ptr<Node> a = addDisc({100, 300}, kStoneBits, 1.0f, 10.0f);
    Ptr<Node> b = addDisc({130, 300}, kStoneBits, 1.0f, 10.0f);
    advance(0.1f);
    EXPECT_TRUE(begins.empty());
    // The radii now add up to 40, more than the distance of 30, so the discs overlap and are
    // pushed apart.
    a->setScale(2.0f);
    b->setScale(2.0f);
    advance(0.5f);
    EXPECT_EQ(begins.size(), 1u);
    EXPECT_GT(b->getPosition().distance(a->getPosition()), 39.0f);
    EXPECT_FLOAT_EQ(bodyOf(a)->getMass(), 1000.0f); // an explicit mass stays as it was set
}

TEST_F(PhysicsFixture, MassDecidesTheOutcomeOfAnElasticCollision)
{
    Ptr<Node> heavy = addDisc({100, 300}, kStoneBits, 0.0f);
    Ptr<Node> light = addDisc({200, 300}, kStoneBits, 0.0f);
    bodyOf(light)->setMass(500.0f);
    // The masses set earlier have to survive the new material. At density 1 both discs would weigh
    // the same, and the heavy one would stop instead of moving on.
    for (Ptr<Node> n : {heavy, light})
        bodyOf(n)->setMaterial(PhysicsMaterial(1.0f, 1.0f, 0.0f));
    bodyOf(heavy)->setVelocity({300, 0});
    advance(1.0f);
    // 1-D elastic: v1' = (m1 - m2) / (m1 + m2) v, v2' = 2 m1 / (m1 + m2) v.
    EXPECT_NEAR(bodyOf(heavy)->getVelocity().x, 100.0f, 3.0f);
    EXPECT_NEAR(bodyOf(light)->getVelocity().x, 400.0f, 3.0f);

    Ptr<PhysicsBody> byDensity = PhysicsBody::createCircle(18, PhysicsMaterial(0.1f, 0.5f, 0.5f));
    // Without an explicit mass, the density times the disc's area counts: about 101.8.
    EXPECT_NEAR(byDensity->getMass(), 0.1f * 3.14159265f * 18 * 18, 0.5f);
    byDensity->setMass(1000);
    EXPECT_FLOAT_EQ(byDensity->getMass(), 1000.0f);
}

TEST_F(PhysicsFixture, ImpulsesActAtOnceAndForcesUntilReset)
{
    Ptr<Node> node = addDisc({500, 300}, kStoneBits, 0.0f);
    PhysicsBody* body = bodyOf(node);
    body->setMass(2.0f);
    body->applyImpulse({10, 0});
    // 10 / 2 = 5, visible before any step has run.
    EXPECT_NEAR(body->getVelocity().x, 5.0f, 1e-4f);

    body->applyForce({0, 4}); // 2 units/s^2 on a mass of 2
    advance(1.0f);
    EXPECT_NEAR(body->getVelocity().y, 2.0f, 1e-3f);
    body->resetForces();
    EXPECT_EQ(body->getForce(), Vec2());
    advance(1.0f);
    // Resetting the force ends the acceleration but keeps the velocity already gained.
    EXPECT_NEAR(body->getVelocity().y, 2.0f, 1e-3f);
    EXPECT_NEAR(body->getVelocity().x, 5.0f, 1e-3f);
}

TEST_F(PhysicsFixture, GravityPullsOnlyBodiesThatUseIt)
{
    world->setGravity({0, -100});
    Ptr<Node> falling = addDisc({100, 300}, kStoneBits, 0.0f);
    Ptr<Node> floating = addDisc({300, 300}, kStoneBits, 0.0f);
    bodyOf(floating)->setGravityEnabled(false);
    advance(1.0f);
    // The disc weighs 1000, yet one second adds just the gravity value: it is an acceleration, not
    // a force.
    EXPECT_NEAR(bodyOf(falling)->getVelocity().y, -100.0f, 0.01f);
    EXPECT_EQ(floating->getPosition(), Vec2(300, 300));
}

TEST_F(PhysicsFixture, EdgeBoxKeepsAFastBallInside)
{
    Ptr<Node> table = Node::create();
    table->setPosition(512, 300);
    ASSERT_TRUE(world->addBody(table, PhysicsBody::createEdgeBox({400, 400}, PhysicsMaterial(1, 1, 0))));
    scene->addChild(table);
    Ptr<Node> ball = addDisc({512, 300}, kStoneBits, 0.0f, 10.0f);
    bodyOf(ball)->setMaterial(PhysicsMaterial(1, 1, 0));
    // The ball covers 25 units along x per step, more than its diameter of 20, so without
    // protection against tunnelling it could jump across an edge. The position is checked in each
    // frame because a final check could miss an escape.
    bodyOf(ball)->setVelocity({1500, 400});
    for (int i = 0; i < 300; ++i)
    {
        Director::instance().mainLoop(kFrame);
        ASSERT_LT(std::fabs(ball->getPositionX() - 512), 200.0f) << "frame " << i;
        ASSERT_LT(std::fabs(ball->getPositionY() - 300), 200.0f) << "frame " << i;
    }
    EXPECT_GT(bodyOf(ball)->getVelocity().length(), 1000.0f); // elastic walls kept the speed
}

TEST_F(PhysicsFixture, FixedStepsAreCutFromFrameTime)
{
    world->stopStepping();
    Ptr<Node> node = addDisc({0, 0}, kStoneBits, 0.0f);
    bodyOf(node)->setVelocity({60, 0});
    // Half a step is only saved up; the second half completes it. At 60 units per second, one full
    // step moves the node by 1.
    world->step(kFrame / 2);
    EXPECT_EQ(world->getStepCount(), 0u);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    world->step(kFrame / 2);
    EXPECT_EQ(world->getStepCount(), 1u);
    EXPECT_NEAR(node->getPositionX(), 1.0f, 1e-4f);
    world->step(3 * kFrame);
    EXPECT_EQ(world->getStepCount(), 4u);
    // A frame that stalled for seconds runs a bounded number of steps and drops the rest.
    world->step(5.0f);
    EXPECT_EQ(world->getStepCount(), 4u + world->getMaxSubSteps());
    // Exactly one more step shows that no time from the stall was carried over.
    world->step(kFrame);
    EXPECT_EQ(world->getStepCount(), 5u + world->getMaxSubSteps());
}

TEST_F(PhysicsFixture, SceneStepsItsWorldOnlyWhileRunningAndNotPaused)
{
    advance(0.5f);
    EXPECT_EQ(world->getStepCount(), 30u);
    // Frames still run while the scene is paused, but they add no steps.
    scene->pause();
    advance(0.5f);
    EXPECT_EQ(world->getStepCount(), 30u);
    scene->resume();
    advance(0.5f);
    EXPECT_EQ(world->getStepCount(), 60u);

    // Replaced by another scene: the world stops, and dies with its scene and bodies.
    addDisc({100, 100});
    // Keeps the world alive after its scene is gone, so that its final state can be read.
    // Releasing the fixture's own scene reference below is needed for the scene to die.
    Ptr<PhysicsWorld> kept(world);
    Director::instance().runWithScene(Scene::create());
    scene.reset();
    advance(0.5f);
    EXPECT_EQ(kept->getStepCount(), 60u);
    EXPECT_EQ(kept->getScene(), nullptr);
    EXPECT_TRUE(kept->getBodies().empty());
}

TEST(PhysicsShapes, DegenerateGeometryIsRefused)
{
    // Nine points 40 degrees apart on a circle, each of them a corner of the hull. This polygon is
    // refused for its corner count, whereas the six points accepted below reduce to four corners.
    const std::vector<Vec2> ninePointCircle = [] {
        std::vector<Vec2> points;
        for (int i = 0; i < 9; ++i)
            points.emplace_back(20 * std::cos(i * 0.6981317f), 20 * std::sin(i * 0.6981317f));
        return points;
    }();
    EXPECT_EQ(PhysicsBody::createPolygon({{0, 0}, {10, 0}, {20, 0}}), nullptr);
    EXPECT_EQ(PhysicsBody::createPolygon({{0, 0}, {10, 0}}), nullptr);
    EXPECT_EQ(PhysicsBody::createPolygon(ninePointCircle), nullptr);
    EXPECT_EQ(PhysicsBody::createCircle(0), nullptr);
    EXPECT_EQ(PhysicsBody::createEdgeSegment({5, 5}, {5, 5}), nullptr);
    // Two points cannot form a closed loop; the same two are accepted as an open chain below.
    EXPECT_EQ(PhysicsBody::createEdgeChain({{0, 0}, {10, 0}}, true), nullptr);
    EXPECT_EQ(PhysicsBody::createBox({0, 10}), nullptr);

    // Points inside the hull and repeated corners are fine; the triangle obstacle is valid.
    EXPECT_NE(PhysicsBody::createPolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}, {10, 10}}), nullptr);
    EXPECT_NE(PhysicsBody::createPolygon({{0, 19}, {19, -19}, {-19, -19}}), nullptr);
    EXPECT_NE(PhysicsBody::createEdgeChain({{0, 0}, {10, 0}}, false), nullptr);
    Ptr<PhysicsBody> body = PhysicsBody::create();
    EXPECT_FALSE(body->addShape(PhysicsShape::circle(-1)));
    EXPECT_TRUE(body->getShapes().empty());
}

TEST_F(PhysicsFixture, NodeScaledToNothingLosesItsShapesWithoutACrash)
{
    Ptr<Node> node = addDisc({100, 100});
    Ptr<Node> other = addDisc({105, 100});
    // The discs overlap by 31 units. At scale 0 this one has no shapes to collide with; restoring
    // the scale has to bring them back, or the pair would stay 5 apart.
    node->setScale(0.0f);
    advance(0.2f);
    node->setScale(1.0f);
    advance(0.5f);
    EXPECT_GT(node->getPosition().distance(other->getPosition()), 30.0f);
}

} // namespace
