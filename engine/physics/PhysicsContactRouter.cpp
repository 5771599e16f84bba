/*
 * Filters Box2D's contacts and queues the ones to report. ShouldCollide decides whether a pair of
 * fixtures gets a contact at all, PreSolve switches off the push for pairs that are only reported,
 * and BeginContact and EndContact both go through record, which copies what the listeners need
 * into m_pending. The world empties that queue with takePending after the step.
 */
#include "engine/physics/PhysicsContactRouter.h"

#include "engine/physics/PhysicsUnits.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

namespace eng {

namespace {

PhysicsBody* bodyOf(b2Fixture* fixture)
{
    return reinterpret_cast<PhysicsBody*>(fixture->GetBody()->GetUserData().pointer);
}

} // namespace

std::vector<PendingContact> PhysicsContactRouter::takePending()
{
    // Swapping leaves m_pending empty, so contacts recorded while the caller walks the returned
    // list go into a fresh queue.
    std::vector<PendingContact> out;
    out.swap(m_pending);
    return out;
}

bool PhysicsContactRouter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB)
{
    const PhysicsBody* a = bodyOf(fixtureA);
    const PhysicsBody* b = bodyOf(fixtureB);
    if (!a || !b)
        return false;
    // A pair that is only reported still needs a Box2D contact; PreSolve keeps it from pushing.
    return PhysicsBody::collides(*a, *b) || PhysicsBody::reportsContact(*a, *b);
}

void PhysicsContactRouter::PreSolve(b2Contact* contact, const b2Manifold*)
{
    // Box2D re-enables every contact before each update, so this runs on every step.
    if (!PhysicsBody::collides(*bodyOf(contact->GetFixtureA()), *bodyOf(contact->GetFixtureB())))
        contact->SetEnabled(false);
}

void PhysicsContactRouter::BeginContact(b2Contact* contact)
{
    record(contact, PhysicsContact::Phase::Begin);
}

void PhysicsContactRouter::EndContact(b2Contact* contact)
{
    record(contact, PhysicsContact::Phase::End);
}

void PhysicsContactRouter::record(b2Contact* contact, PhysicsContact::Phase phase)
{
    if (!m_recording)
        return;
    PhysicsBody* a = bodyOf(contact->GetFixtureA());
    PhysicsBody* b = bodyOf(contact->GetFixtureB());
    if (!a || !b || !PhysicsBody::reportsContact(*a, *b))
        return;

    PendingContact pending;
    // These owning pointers hold the bodies while queued; the raw ones inside the contact stay
    // null until delivery.
    pending.bodyA = a;
    pending.bodyB = b;
    pending.serialA = a->m_attachSerial;
    pending.serialB = b->m_attachSerial;
    PhysicsContact& c = pending.contact;
    c.phase = phase;
    c.shapeIndexA = static_cast<int>(contact->GetFixtureA()->GetUserData().pointer);
    c.shapeIndexB = static_cast<int>(contact->GetFixtureB()->GetUserData().pointer);
    c.collision = PhysicsBody::collides(*a, *b);
    // Box2D's contact object may be gone by delivery, so its points are converted now, while the
    // callback runs.
    if (phase == PhysicsContact::Phase::Begin && contact->GetManifold()->pointCount > 0)
    {
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        c.pointCount = contact->GetManifold()->pointCount;
        for (int i = 0; i < c.pointCount; ++i)
            c.points[i] = physics_units::toUnits(manifold.points[i]);
        // The normal is a direction of length 1, so it is not scaled to design units.
        c.normal = Vec2(manifold.normal.x, manifold.normal.y);
    }
    m_pending.push_back(std::move(pending));
}

} // namespace eng
