#pragma once

// Box2D's filter and contact callbacks for one world. Internal to engine/physics.
// Box2D calls these while the world is locked, so contacts are only recorded here and
// handed to the listeners by the world after the step.

#include "engine/base/Ref.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContact.h"

#include <box2d/b2_world_callbacks.h>

#include <vector>

namespace eng {

struct PendingContact
{
    PhysicsContact contact;
    Ptr<PhysicsBody> bodyA; // kept alive until delivered
    Ptr<PhysicsBody> bodyB;
    unsigned serialA = 0;   // attachment each body had when the contact happened
    unsigned serialB = 0;
};

class PhysicsContactRouter final : public b2ContactFilter, public b2ContactListener
{
public:
    // Only contacts made while recording are kept: those Box2D reports when a body is
    // destroyed outside a step are of bodies that are gone.
    void setRecording(bool recording) { m_recording = recording; }
    std::vector<PendingContact> takePending();

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

private:
    void record(b2Contact* contact, PhysicsContact::Phase phase);

    std::vector<PendingContact> m_pending;
    bool m_recording = false;
};

} // namespace eng
