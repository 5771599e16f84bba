#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/physics/PhysicsTypes.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class b2World;

namespace eng {

class Node;
class PhysicsContactRouter;
class Scene;

// A Box2D world owned by one scene (PhysicsScene makes one and steps it while it runs).
//
// Time: step(dt) runs whole fixed steps (1/60 s by default) and carries the rest over, so the
// result does not depend on the frame rate; at most getMaxSubSteps() steps run per call and
// any time beyond that is dropped, so one long frame cannot stall the next ones.
//
// Each step: bodies whose node has left the scene are destroyed; a node moved, turned or
// scaled by hand moves, turns or rescales its body (any body type); persistent forces are
// applied; Box2D steps; every moving body writes its position and rotation to its node;
// then the contacts of the step are handed to the listeners. A listener may remove nodes
// or bodies: a contact whose body is gone by its turn is not delivered.
class PhysicsWorld : public Ref
{
public:
    using ContactCallback = std::function<void(const PhysicsContact&)>;

    // `owner` is the scene whose tree the bodies' nodes live in (may be null: then any
    // scene counts).
    static Ptr<PhysicsWorld> create(Scene* owner = nullptr);
    ~PhysicsWorld() override;

    // The world of the PhysicsScene `node` is in, or null.
    static PhysicsWorld* forNode(const Node* node);
    Scene* getScene() const { return m_scene; }

    // --- settings
    void setGravity(const Vec2& gravity); // design units per second squared
    Vec2 getGravity() const;
    void setFixedTimeStep(float seconds);
    float getFixedTimeStep() const { return m_timeStep; }
    void setMaxSubSteps(int steps);
    int getMaxSubSteps() const { return m_maxSubSteps; }
    void setSolverIterations(int velocityIterations, int positionIterations);

    // --- bodies
    // Attaches `body` to `node`: the body starts where the node is. False when either is
    // null, the node already has a body or the body is attached elsewhere. The body is
    // destroyed when the node, having been in the scene, leaves it.
    bool addBody(Node* node, PhysicsBody* body);
    void removeBody(PhysicsBody* body);
    void removeBody(Node* node);
    void removeAllBodies();
    PhysicsBody* getBody(const Node* node) const;
    const std::vector<Ptr<PhysicsBody>>& getBodies() const { return m_bodies; }

    // --- contacts (only pairs whose bits ask for a report, see PhysicsBody)
    int addContactListener(ContactCallback onBegin, ContactCallback onEnd = {});
    void removeContactListener(int id);
    void removeAllContactListeners();

    // --- time
    void step(float dt);
    uint64_t getStepCount() const { return m_stepCount; }
    // Steps on every frame through the director's scheduler; paused with the owner scene.
    void startStepping();
    void stopStepping();
    bool isStepping() const { return m_autoStepping; }

private:
    friend class PhysicsScene;
    explicit PhysicsWorld(Scene* owner);

    struct Listener
    {
        int id;
        ContactCallback onBegin;
        ContactCallback onEnd;
        bool removed = false;
    };

    void singleStep();
    void prepareBodies();
    void writeBackNodes();
    static void rememberBox2DPose(PhysicsBody* body);
    void deliverContacts();
    void detach(PhysicsBody* body);
    bool isInScene(const Node* node) const;
    bool isLive(const PhysicsBody* body, unsigned serial) const;

    Scene* m_scene;
    std::unique_ptr<PhysicsContactRouter> m_router;
    std::unique_ptr<b2World> m_world;
    std::vector<Ptr<PhysicsBody>> m_bodies; // in order of attachment, for reproducible steps
    std::unordered_map<const Node*, PhysicsBody*> m_bodyOfNode;
    std::vector<std::shared_ptr<Listener>> m_listeners;
    int m_nextListenerId = 1;
    unsigned m_nextSerial = 1;

    float m_timeStep = kPhysicsDefaultTimeStep;
    int m_maxSubSteps = 8;
    int m_velocityIterations = 8;
    int m_positionIterations = 3;
    double m_accumulator = 0.0;
    uint64_t m_stepCount = 0;
    bool m_inStep = false;
    bool m_autoStepping = false;
};

} // namespace eng
