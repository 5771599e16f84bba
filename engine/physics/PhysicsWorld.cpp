/*
 * Runs a Box2D world in fixed steps and keeps it in agreement with the nodes. step cuts frame time
 * into singleStep calls, each of which moves bodies to follow changed nodes, steps Box2D, writes
 * the results back and then delivers the recorded contacts. The m_synced fields of a body hold the
 * last pose both sides agreed on, and a difference from them shows which side has moved. m_bodies
 * and m_bodyOfNode have to change together, in addBody and detach.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/base/Director.h"
#include "engine/base/Node.h"
#include "engine/base/Scene.h"
#include "engine/base/Scheduler.h"
#include "engine/physics/PhysicsContactRouter.h"
#include "engine/physics/PhysicsNodePose.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsUnits.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace eng {

using namespace physics_units;

namespace {

// Before the scenes' own per-frame updates (priority 0), so they see this frame's positions.
constexpr int kPhysicsUpdatePriority = -10;

} // namespace

Ptr<PhysicsWorld> PhysicsWorld::create(Scene* owner)
{
    return Ptr<PhysicsWorld>(new PhysicsWorld(owner));
}

PhysicsWorld::PhysicsWorld(Scene* owner)
    : m_scene(owner),
      m_router(std::make_unique<PhysicsContactRouter>()),
      m_world(std::make_unique<b2World>(toMetres(Vec2(0.0f, kPhysicsDefaultGravityY))))
{
    // One router serves as both filter and listener. Box2D keeps plain pointers to it, so it must
    // outlive m_world.
    m_world->SetContactFilter(m_router.get());
    m_world->SetContactListener(m_router.get());
}

PhysicsWorld::~PhysicsWorld()
{
    // The order matters: the scheduled callback captures this and has to go first, the bodies need
    // a live b2World to be destroyed in, and that world must go before the router it points to.
    stopStepping();
    removeAllBodies();
    m_world.reset();
}

PhysicsWorld* PhysicsWorld::forNode(const Node* node)
{
    // A null node, a node outside any scene and a scene without physics all end up as null here.
    auto* scene = dynamic_cast<PhysicsScene*>(node ? node->getScene() : nullptr);
    return scene ? scene->getPhysicsWorld() : nullptr;
}

// ---------------------------------------------------------------- settings

void PhysicsWorld::setGravity(const Vec2& gravity)
{
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y))
        return;
    m_world->SetGravity(toMetres(gravity));
    // Sleeping bodies would not notice the change.
    for (const auto& body : m_bodies)
        body->getB2Body()->SetAwake(true);
}

Vec2 PhysicsWorld::getGravity() const
{
    return toUnits(m_world->GetGravity());
}

void PhysicsWorld::setFixedTimeStep(float seconds)
{
    // Zero, negative and non-finite values leave the old step; others are limited, so 1 becomes
    // 1/15 and 0.001 becomes 1/480.
    if (std::isfinite(seconds) && seconds > 0.0f)
        m_timeStep = std::clamp(seconds, 1.0f / 480.0f, 1.0f / 15.0f);
}

void PhysicsWorld::setMaxSubSteps(int steps)
{
    // With a limit of 0, step would drop the waiting time without simulating anything.
    m_maxSubSteps = std::max(1, steps);
}

void PhysicsWorld::setSolverIterations(int velocityIterations, int positionIterations)
{
    m_velocityIterations = std::max(1, velocityIterations);
    m_positionIterations = std::max(1, positionIterations);
}

// ---------------------------------------------------------------- bodies

bool PhysicsWorld::addBody(Node* node, PhysicsBody* body)
{
    // A body has one world and one node at a time, and a node at most one body here. A refused
    // call changes nothing.
    if (!node || !body || body->m_world || m_bodyOfNode.count(node))
        return false;
    // Box2D cannot create bodies during its own step. Listeners run after it has returned, so they
    // may add bodies.
    assert(!m_world->IsLocked());
    body->m_world = this;
    body->m_node = node;
    // A new serial for each attachment lets isLive tell a body that was removed and added again
    // from the one that made a queued contact.
    body->m_attachSerial = m_nextSerial++;
    body->m_seenInScene = isInScene(node);
    const physics_pose::ScenePose pose = physics_pose::poseInScene(*node);
    body->createIn(*m_world, pose.position, pose.rotation, physics_pose::scaleInScene(*node));
    // Storing the node's pose now keeps the next prepareBodies from treating the new body as
    // moved.
    body->m_syncedPosition = node->getPosition();
    body->m_syncedRotation = node->getRotation();
    body->m_syncedParent = node->getParent();
    rememberBox2DPose(body);
    m_bodies.emplace_back(body);
    m_bodyOfNode[node] = body;
    return true;
}

void PhysicsWorld::removeBody(PhysicsBody* body)
{
    if (body && body->m_world == this)
        detach(body);
}

void PhysicsWorld::removeBody(Node* node)
{
    removeBody(getBody(node));
}

void PhysicsWorld::removeAllBodies()
{
    // Looks at the list afresh each round, because releasing a node in detach can take further
    // bodies out.
    while (!m_bodies.empty())
        detach(m_bodies.back().get());
}

PhysicsBody* PhysicsWorld::getBody(const Node* node) const
{
    const auto it = m_bodyOfNode.find(node);
    return it == m_bodyOfNode.end() ? nullptr : it->second;
}

void PhysicsWorld::detach(PhysicsBody* body)
{
    // A node released by an earlier detach may have taken this body out already.
    if (body->m_world != this)
        return;
    assert(!m_world->IsLocked());
    const Ptr<PhysicsBody> keep(body); // declared first: outlives the node released below
    body->destroyIn(*m_world);
    m_bodies.erase(std::find_if(m_bodies.begin(), m_bodies.end(),
                                [body](const Ptr<PhysicsBody>& p) { return p.get() == body; }));
    // Done while the body still holds its node, whose address is the key.
    m_bodyOfNode.erase(body->m_node.get());
    body->m_world = nullptr;
    body->m_seenInScene = false;
    // Held in a local so that the node is let go only at the end, when list, map and body already
    // agree; its release may lead back into this world.
    const Ptr<Node> node = std::move(body->m_node);
}

bool PhysicsWorld::isInScene(const Node* node) const
{
    const Scene* scene = node->getScene();
    // A world that has lost its owner accepts a node in any scene.
    return m_scene ? scene == m_scene : scene != nullptr;
}

bool PhysicsWorld::isLive(const PhysicsBody* body, unsigned serial) const
{
    // A body whose node has not yet been in the scene still counts, just as prepareBodies keeps
    // it.
    return body->m_world == this && body->m_attachSerial == serial &&
           (!body->m_seenInScene || isInScene(body->m_node.get()));
}

// ---------------------------------------------------------------- contacts

int PhysicsWorld::addContactListener(ContactCallback onBegin, ContactCallback onEnd)
{
    const int id = m_nextListenerId++;
    // Shared ownership keeps a listener alive when it removes itself in its own callback, and lets
    // the copies in deliverContacts see its removed flag.
    m_listeners.push_back(std::make_shared<Listener>(Listener{id, std::move(onBegin), std::move(onEnd)}));
    return id;
}

// Flags the listener before erasing it: a delivery under way walks a copy of the list, where only
// the flag makes it skip this one. An unknown id does nothing.
void PhysicsWorld::removeContactListener(int id)
{
    for (auto it = m_listeners.begin(); it != m_listeners.end(); ++it)
    {
        if ((*it)->id == id)
        {
            (*it)->removed = true;
            m_listeners.erase(it);
            return;
        }
    }
}

void PhysicsWorld::removeAllContactListeners()
{
    for (auto& listener : m_listeners)
        listener->removed = true;
    m_listeners.clear();
}

void PhysicsWorld::deliverContacts()
{
    for (PendingContact& pending : m_router->takePending())
    {
        // The list from takePending lasts until the loop ends and its entries own the bodies, so
        // the raw pointers set here stay valid even when a listener removes a body.
        PhysicsContact contact = pending.contact;
        contact.bodyA = pending.bodyA.get();
        contact.bodyB = pending.bodyB.get();
        // Taken again for every contact, so a listener added by a callback first hears of the next
        // one in the queue.
        const auto listeners = m_listeners; // callbacks may add or remove listeners
        for (const auto& listener : listeners)
        {
            // Re-checked for each listener: an earlier one may have removed a body.
            if (!isLive(contact.bodyA, pending.serialA) || !isLive(contact.bodyB, pending.serialB))
                break;
            if (listener->removed)
                continue;
            const ContactCallback& callback =
                contact.phase == PhysicsContact::Phase::Begin ? listener->onBegin : listener->onEnd;
            if (callback)
                callback(contact);
        }
    }
}

// ---------------------------------------------------------------- time

void PhysicsWorld::step(float dt)
{
    // A listener stepping the world again from inside a step is ignored.
    if (m_inStep || !std::isfinite(dt) || dt <= 0.0f)
        return;
    const Ptr<PhysicsWorld> keep(this); // a listener may drop the scene that owns us
    m_inStep = true;
    m_accumulator += dt;
    // Rounding can leave the sum just short of a whole step, and this margin lets it count. At
    // 1/60 s, a first frame of 0.04 s runs two steps and carries about 0.0067 s over.
    const double tolerance = m_timeStep * 1e-4;
    int steps = 0;
    while (m_accumulator + tolerance >= m_timeStep)
    {
        // Reached only while another full step is due. With a limit of 4, a frame of 0.1 s at 1/60
        // runs four steps and loses the other two.
        if (steps == m_maxSubSteps)
        {
            m_accumulator = 0.0; // too far behind: drop the rest rather than stall
            break;
        }
        singleStep();
        m_accumulator -= m_timeStep;
        ++steps;
    }
    // A step taken thanks to the tolerance leaves a remainder slightly below zero, which is
    // cleared here.
    m_accumulator = std::max(0.0, m_accumulator);
    m_inStep = false;
}

void PhysicsWorld::singleStep()
{
    // Comes before the step so that a node moved since the last one carries its body along,
    // instead of being overwritten by writeBackNodes.
    prepareBodies();
    m_router->setRecording(true);
    m_world->Step(m_timeStep, m_velocityIterations, m_positionIterations);
    m_router->setRecording(false);
    ++m_stepCount;
    // Runs before delivery, so listeners read node positions that already include this step.
    writeBackNodes();
    // Box2D has unlocked the world: listeners may remove nodes and bodies.
    deliverContacts();
}

void PhysicsWorld::prepareBodies()
{
    // Detaching waits until the loop is over, because it erases from the list being walked.
    std::vector<PhysicsBody*> gone;
    for (const auto& ptr : m_bodies)
    {
        PhysicsBody* body = ptr.get();
        const Node& node = *body->m_node;
        // A body is dropped once its node has been in the scene and left it. One whose node has
        // never entered stays, so a body can be added before its node joins the scene.
        if (isInScene(&node))
            body->m_seenInScene = true;
        else if (body->m_seenInScene)
        {
            gone.push_back(body);
            continue;
        }
        const Vec2 scale = physics_pose::scaleInScene(node);
        if (scale != body->m_shapeScale)
            body->rebuildShapes(scale);
        // writeBackNodes updates the same stored values after its own changes, so a move made by
        // the simulation is not taken for one made by hand.
        if (node.getPosition() != body->m_syncedPosition || node.getRotation() != body->m_syncedRotation ||
            node.getParent() != body->m_syncedParent)
        {
            // Moved by hand, by an action or to another parent since the last step: the body
            // follows.
            const physics_pose::ScenePose pose = physics_pose::poseInScene(node);
            b2Body* b2 = body->getB2Body();
            b2->SetTransform(toMetres(pose.position), toAngle(pose.rotation));
            b2->SetAwake(true);
            body->m_syncedPosition = node.getPosition();
            body->m_syncedRotation = node.getRotation();
            body->m_syncedParent = node.getParent();
            rememberBox2DPose(body);
        }
        // Box2D clears applied forces at the end of a step by default, so they are applied again
        // before each one.
        body->applyPersistentForces();
    }
    for (PhysicsBody* body : gone)
        detach(body);
}

void PhysicsWorld::writeBackNodes()
{
    for (const auto& ptr : m_bodies)
    {
        PhysicsBody* body = ptr.get();
        if (body->m_type == PhysicsBodyType::Static)
            continue;
        // Sleeping bodies too: the step that put a body to sleep has moved it. A body that has
        // not moved keeps its node's values as they were set (no round-off creeping in).
        const b2Body* b2 = body->getB2Body();
        const b2Vec2 p = b2->GetPosition();
        const float angle = b2->GetAngle();
        // Exact comparison works because the stored values came unconverted from the same getters.
        const bool moved = p.x != body->m_syncedX || p.y != body->m_syncedY;
        const bool turned = angle != body->m_syncedAngle;
        if (!moved && !turned)
            continue;
        Node& node = *body->m_node;
        Vec2 position;
        float rotation = 0.0f;
        // Both parts are computed but only the changed one is written, so a body that slides
        // without turning leaves its node's rotation untouched.
        physics_pose::localPose(node, {toUnits(p), toDegrees(angle)}, position, rotation);
        if (moved)
        {
            node.setPosition(position);
            body->m_syncedPosition = position;
        }
        if (turned)
        {
            node.setRotation(rotation);
            body->m_syncedRotation = rotation;
        }
        rememberBox2DPose(body);
    }
}

// Stores Box2D's own metres and radians, since a round trip through design units could differ in
// the last digits and look like movement.
void PhysicsWorld::rememberBox2DPose(PhysicsBody* body)
{
    const b2Body* b2 = body->getB2Body();
    body->m_syncedX = b2->GetPosition().x;
    body->m_syncedY = b2->GetPosition().y;
    body->m_syncedAngle = b2->GetAngle();
}

// ---------------------------------------------------------------- scheduling

void PhysicsWorld::startStepping()
{
    // Registering again replaces the earlier entry, so this is safe after a scheduler reset.
    m_autoStepping = true;
    Director::instance().getScheduler().scheduleUpdate(
        this, kPhysicsUpdatePriority,
        [this](float dt) {
            // The world is registered under its own pointer, so pausing the scene does not pause
            // this entry and is checked here. A world without an owner keeps stepping.
            if (m_scene && Director::instance().getScheduler().isTargetPaused(m_scene))
                return;
            step(dt);
        },
        false);
}

void PhysicsWorld::stopStepping()
{
    m_autoStepping = false;
    // A world may outlive the Director at shutdown, and then there is no scheduler left to leave.
    if (Director::isAlive())
        Director::instance().getScheduler().unscheduleUpdate(this);
}

} // namespace eng
