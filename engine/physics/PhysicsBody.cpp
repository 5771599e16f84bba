/*
 * Keeps the settings, shapes and motion of a rigid body and mirrors them into a Box2D body while
 * one exists. Setters store their value first and then pass it on if m_body is set; createIn()
 * builds the Box2D body from the stored values, and destroyIn() reads the velocities back before
 * it goes. Fixtures are made from m_shapes by rebuildShapes(), and changes that make Box2D
 * recompute the mass end in applyMass(), which puts a mass set by hand back. Persistent forces are
 * summed here and must be handed to Box2D for each step through applyPersistentForces().
 */
#include "engine/physics/PhysicsBody.h"

#include "engine/physics/PhysicsShapeBuilder.h"
#include "engine/physics/PhysicsUnits.h"
#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace eng {

using namespace physics_units;

namespace {

// Converts a density per square unit into one per square metre, so that a mass is the same number
// in both systems. If a metre were 10 units, density 1 would become 100, and a 10 by 10 unit box,
// 1 square metre, would weigh 100 either way.
constexpr float kUnitsPerMetre2 = kPhysicsUnitsPerMetre * kPhysicsUnitsPerMetre;

b2BodyType toB2(PhysicsBodyType type)
{
    switch (type)
    {
    case PhysicsBodyType::Static:
        return b2_staticBody;
    case PhysicsBodyType::Kinematic:
        return b2_kinematicBody;
    case PhysicsBodyType::Dynamic:
        break;
    }
    return b2_dynamicBody;
}

// Shared by rebuildShapes() and setMaterial(), so both clamp and convert alike. Negative values
// become 0, and so does NaN, because std::max returns its first argument when the comparison
// fails.
void applyMaterial(b2FixtureDef& def, const PhysicsMaterial& material)
{
    def.density = std::max(0.0f, material.density) * kUnitsPerMetre2;
    def.friction = std::max(0.0f, material.friction);
    def.restitution = std::max(0.0f, material.restitution);
}

// When addShape() refuses the geometry, the half-made body is released here and the caller gets
// null.
Ptr<PhysicsBody> bodyWithShape(PhysicsBodyType type, const PhysicsShape& shape)
{
    Ptr<PhysicsBody> body = PhysicsBody::create(type);
    if (!body->addShape(shape))
        return nullptr;
    return body;
}

} // namespace

PhysicsBody::PhysicsBody(PhysicsBodyType type) : m_type(type) {}

PhysicsBody::~PhysicsBody()
{
    // The world holds every attached body, so a dying body is never in one.
    assert(!m_world && !m_body);
}

Ptr<PhysicsBody> PhysicsBody::create(PhysicsBodyType type)
{
    return Ptr<PhysicsBody>(new PhysicsBody(type));
}

Ptr<PhysicsBody> PhysicsBody::createCircle(float radius, const PhysicsMaterial& material, const Vec2& offset)
{
    return bodyWithShape(PhysicsBodyType::Dynamic, PhysicsShape::circle(radius, material, offset));
}

Ptr<PhysicsBody> PhysicsBody::createBox(const Size& size, const PhysicsMaterial& material, const Vec2& offset)
{
    return bodyWithShape(PhysicsBodyType::Dynamic, PhysicsShape::box(size, material, offset));
}

Ptr<PhysicsBody> PhysicsBody::createPolygon(const std::vector<Vec2>& points, const PhysicsMaterial& material,
                                            const Vec2& offset)
{
    return bodyWithShape(PhysicsBodyType::Dynamic, PhysicsShape::polygon(points, material, offset));
}

Ptr<PhysicsBody> PhysicsBody::createEdgeSegment(const Vec2& a, const Vec2& b, const PhysicsMaterial& material)
{
    return bodyWithShape(PhysicsBodyType::Static, PhysicsShape::segment(a, b, material));
}

Ptr<PhysicsBody> PhysicsBody::createEdgeBox(const Size& size, const PhysicsMaterial& material, const Vec2& offset)
{
    return bodyWithShape(PhysicsBodyType::Static, PhysicsShape::edgeBox(size, material, offset));
}

Ptr<PhysicsBody> PhysicsBody::createEdgeChain(const std::vector<Vec2>& points, bool closed,
                                              const PhysicsMaterial& material)
{
    return bodyWithShape(PhysicsBodyType::Static, PhysicsShape::chain(points, closed, material));
}

// ---------------------------------------------------------------- shapes

bool PhysicsBody::addShape(const PhysicsShape& shape)
{
    if (!shape.isValid())
        return false;
    // The shape is kept even while detached; createIn() turns it into fixtures later. An attached
    // body has all its fixtures rebuilt at the current scale, not just the new one added.
    m_shapes.push_back(shape);
    if (m_body)
        rebuildShapes(m_shapeScale);
    return true;
}

void PhysicsBody::removeAllShapes()
{
    m_shapes.clear();
    if (m_body)
        rebuildShapes(m_shapeScale);
}

void PhysicsBody::setMaterial(const PhysicsMaterial& material)
{
    for (PhysicsShape& shape : m_shapes)
        shape.setMaterial(material);
    if (!m_body)
        return;
    // In place: rebuilding the fixtures would end and restart the contacts they have.
    b2FixtureDef def;
    applyMaterial(def, material);
    for (b2Fixture* f = m_body->GetFixtureList(); f; f = f->GetNext())
    {
        f->SetDensity(def.density);
        f->SetFriction(def.friction);
        f->SetRestitution(def.restitution);
    }
    // SetDensity() leaves the body's mass as it was until the mass data is computed again.
    applyMass();
}

// Replaces all fixtures by ones built at `scale`. The scale is stored even without a Box2D body,
// since getMass() and the offsets of forces and impulses use it too. Box2D does not allow fixtures
// to be created or destroyed while its world is stepping.
void PhysicsBody::rebuildShapes(const Vec2& scale)
{
    m_shapeScale = scale;
    if (!m_body)
        return;
    for (b2Fixture* f = m_body->GetFixtureList(); f;)
    {
        // Fetched first, because DestroyFixture() frees the fixture that holds the link.
        b2Fixture* next = f->GetNext();
        m_body->DestroyFixture(f);
        f = next;
    }
    for (size_t i = 0; i < m_shapes.size(); ++i)
    {
        // None when degenerate at this scale (a node scaled to nothing).
        for (const auto& shape : physics_shapes::build(m_shapes[i], scale))
        {
            b2FixtureDef def;
            def.shape = shape.get();
            applyMaterial(def, m_shapes[i].getMaterial());
            def.isSensor = m_sensor;
            // The index into m_shapes. One shape can yield several fixtures, which then share the
            // same index.
            def.userData.pointer = i;
            m_body->CreateFixture(&def);
        }
    }
    // Box2D recomputes the mass from densities as fixtures come and go, so a mass given by
    // setMass() has to be restored last.
    applyMass();
}

// ---------------------------------------------------------------- attachment

void PhysicsBody::removeFromWorld()
{
    if (m_world)
        m_world->removeBody(this);
}

// Requires that no Box2D body exists yet. The pose comes from the caller, while the velocities are
// those stored while detached, so a body can be set moving before it is attached.
void PhysicsBody::createIn(b2World& world, const Vec2& position, float rotation, const Vec2& scale)
{
    assert(!m_body);
    if (m_type == PhysicsBodyType::Static)
        m_velocityX = m_velocityY = m_angularVelocity = 0.0f;
    b2BodyDef def;
    def.type = toB2(m_type);
    def.position = toMetres(position);
    def.angle = toAngle(rotation);
    def.linearVelocity.Set(m_velocityX, m_velocityY);
    def.angularVelocity = m_angularVelocity;
    def.linearDamping = m_linearDamping;
    def.angularDamping = m_angularDamping;
    def.gravityScale = m_gravityEnabled ? 1.0f : 0.0f;
    def.fixedRotation = !m_rotationEnabled;
    def.bullet = m_bullet;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    m_body = world.CreateBody(&def);
    // Fixtures need the Box2D body, so they come after CreateBody(); this also sets the final
    // mass.
    rebuildShapes(scale);
}

void PhysicsBody::destroyIn(b2World& world)
{
    if (!m_body)
        return;
    // Saved before the body is destroyed, so that getVelocity() stays meaningful and a later
    // createIn() continues at the same speed. The shapes and m_shapeScale remain as well.
    const b2Vec2 v = m_body->GetLinearVelocity();
    m_velocityX = v.x;
    m_velocityY = v.y;
    m_angularVelocity = m_body->GetAngularVelocity();
    world.DestroyBody(m_body);
    m_body = nullptr;
}

// ---------------------------------------------------------------- kind and mass

void PhysicsBody::setType(PhysicsBodyType type)
{
    m_type = type;
    if (type == PhysicsBodyType::Static)
        m_velocityX = m_velocityY = m_angularVelocity = 0.0f;
    if (!m_body)
        return;
    m_body->SetType(toB2(type));
    // SetType() resets the mass data from the densities, which would lose a mass set by hand.
    applyMass();
}

void PhysicsBody::setMass(float mass)
{
    // Zero, negative, infinite and NaN masses are all stored as 0, which means that the densities
    // decide.
    m_mass = std::isfinite(mass) && mass > 0.0f ? mass : 0.0f;
    applyMass();
}

float PhysicsBody::getMass() const
{
    // Box2D gives static and kinematic bodies no mass, so for these, as for a detached body, the
    // mass is worked out below.
    if (m_body && m_type == PhysicsBodyType::Dynamic)
        return m_body->GetMass();
    if (m_mass > 0.0f)
        return m_mass;
    float mass = 0.0f;
    for (const PhysicsShape& shape : m_shapes)
        mass += shape.getArea() * std::max(0.0f, shape.getMaterial().density);
    // Area grows with both scale factors: at scale (2, 3) the mass is six times as large. The
    // absolute value keeps it positive for a mirrored node.
    return mass * std::fabs(m_shapeScale.x * m_shapeScale.y);
}

void PhysicsBody::applyMass()
{
    if (!m_body || m_type != PhysicsBodyType::Dynamic)
        return;
    if (m_mass <= 0.0f)
    {
        m_body->ResetMassData();
        return;
    }
    // Spread the given mass over the shapes by area, so the centre and inertia stay right.
    float area = 0.0f;
    float inertia = 0.0f;
    b2Vec2 centre(0.0f, 0.0f);
    for (const b2Fixture* f = m_body->GetFixtureList(); f; f = f->GetNext())
    {
        b2MassData unit;
        // At density 1 the mass equals the area. The inertia is taken about the body's origin,
        // which is also what SetMassData() expects.
        f->GetShape()->ComputeMass(&unit, 1.0f);
        area += unit.mass;
        inertia += unit.I;
        centre += unit.mass * unit.center;
    }
    b2MassData data;
    data.mass = m_mass;
    data.center.SetZero();
    data.I = 0.0f;
    if (area > 0.0f)
    {
        // Areas 1 and 3 centred at x = 0 and x = 4 give a centre at 12 / 4 = 3. With a mass of 8,
        // the inertia is scaled by 8 / 4 = 2. Without any area the centre stays at the origin and
        // the inertia at 0.
        data.center = (1.0f / area) * centre;
        data.I = inertia * (m_mass / area);
    }
    m_body->SetMassData(&data);
}

void PhysicsBody::setLinearDamping(float damping)
{
    m_linearDamping = std::max(0.0f, damping);
    if (m_body)
        m_body->SetLinearDamping(m_linearDamping);
}

void PhysicsBody::setAngularDamping(float damping)
{
    m_angularDamping = std::max(0.0f, damping);
    if (m_body)
        m_body->SetAngularDamping(m_angularDamping);
}

void PhysicsBody::setGravityEnabled(bool enabled)
{
    m_gravityEnabled = enabled;
    if (m_body)
        m_body->SetGravityScale(enabled ? 1.0f : 0.0f);
}

void PhysicsBody::setRotationEnabled(bool enabled)
{
    m_rotationEnabled = enabled;
    if (!m_body)
        return;
    m_body->SetFixedRotation(!enabled);
    // SetFixedRotation() also resets the mass data, so the chosen mass is applied again.
    applyMass();
}

void PhysicsBody::setBullet(bool bullet)
{
    m_bullet = bullet;
    if (m_body)
        m_body->SetBullet(bullet);
}

void PhysicsBody::setSensor(bool sensor)
{
    m_sensor = sensor;
    if (!m_body)
        return;
    for (b2Fixture* f = m_body->GetFixtureList(); f; f = f->GetNext())
        f->SetSensor(sensor);
    // collides() depends on the sensor flag, so existing pairs have to be judged anew.
    applyFilter();
}

// ---------------------------------------------------------------- bits

void PhysicsBody::setCategoryBitmask(uint32_t bits)
{
    m_categoryBits = bits;
    applyFilter();
}

void PhysicsBody::setContactTestBitmask(uint32_t bits)
{
    m_contactTestBits = bits;
    applyFilter();
}

void PhysicsBody::setCollisionBitmask(uint32_t bits)
{
    m_collisionBits = bits;
    applyFilter();
}

void PhysicsBody::applyFilter()
{
    // Pairs are filtered when they first meet; existing ones must be looked at again.
    if (!m_body)
        return;
    // Refilter() only makes Box2D ask about the pairs again; the masks stay in this object and are
    // not copied to the fixtures here.
    for (b2Fixture* f = m_body->GetFixtureList(); f; f = f->GetNext())
        f->Refilter();
}

// Both directions must agree. With a in category 1 and colliding with 2, and b in category 2 and
// colliding with 4, b suits a's mask, but 1 & 4 is 0, so they pass through each other.
bool PhysicsBody::collides(const PhysicsBody& a, const PhysicsBody& b)
{
    return !a.m_sensor && !b.m_sensor && (a.m_categoryBits & b.m_collisionBits) != 0 &&
           (b.m_categoryBits & a.m_collisionBits) != 0;
}

// One direction is enough, and sensors are not excluded: if a tests for 2 and b is in category 2,
// the contact is reported even when b's own mask is 0.
bool PhysicsBody::reportsContact(const PhysicsBody& a, const PhysicsBody& b)
{
    return (a.m_categoryBits & b.m_contactTestBits) != 0 || (b.m_categoryBits & a.m_contactTestBits) != 0;
}

// ---------------------------------------------------------------- motion

void PhysicsBody::setVelocity(const Vec2& velocity)
{
    // Refused values leave the previous velocity in place.
    if (m_type == PhysicsBodyType::Static || !std::isfinite(velocity.x) || !std::isfinite(velocity.y))
        return;
    const b2Vec2 v = toMetres(velocity);
    m_velocityX = v.x;
    m_velocityY = v.y;
    if (m_body)
        m_body->SetLinearVelocity(v);
}

Vec2 PhysicsBody::getVelocity() const
{
    // The stored copy goes stale as the simulation runs, so an attached body is asked directly.
    if (m_body)
        return toUnits(m_body->GetLinearVelocity());
    return toUnits(b2Vec2(m_velocityX, m_velocityY));
}

void PhysicsBody::setAngularVelocity(float degreesPerSecond)
{
    if (m_type == PhysicsBodyType::Static || !std::isfinite(degreesPerSecond))
        return;
    m_angularVelocity = toAngle(degreesPerSecond);
    if (m_body)
        m_body->SetAngularVelocity(m_angularVelocity);
}

float PhysicsBody::getAngularVelocity() const
{
    return toDegrees(m_body ? m_body->GetAngularVelocity() : m_angularVelocity);
}

void PhysicsBody::applyImpulse(const Vec2& impulse, const Vec2& offset)
{
    if (m_type != PhysicsBodyType::Dynamic)
        return;
    const b2Vec2 j = toMetres(impulse);
    // While detached, the impulse only changes the stored velocity, by impulse over mass: 6 on a
    // mass of 3 adds 2. The offset has no effect then, and a body without mass is left alone.
    if (!m_body)
    {
        const float mass = getMass();
        if (mass > 0.0f)
        {
            m_velocityX += j.x / mass;
            m_velocityY += j.y / mass;
        }
        return;
    }
    // The offset is given in unscaled units, so it is scaled like the shapes: (10, 0) at scale 2
    // means 20 units from the origin. GetWorldPoint() then adds the body's rotation and position.
    const b2Vec2 local = toMetres(Vec2(offset.x * m_shapeScale.x, offset.y * m_shapeScale.y));
    m_body->ApplyLinearImpulse(j, m_body->GetWorldPoint(local), true);
}

void PhysicsBody::applyAngularImpulse(float impulse)
{
    if (m_type != PhysicsBodyType::Dynamic)
        return;
    // The sign flips because Box2D counts counterclockwise as positive, and the square appears
    // because angular quantities contain length twice. A detached body ignores the impulse.
    const float j = -impulse / (kPhysicsUnitsPerMetre * kPhysicsUnitsPerMetre);
    if (m_body)
        m_body->ApplyAngularImpulse(j, true);
}

void PhysicsBody::applyForce(const Vec2& force, const Vec2& offset)
{
    // Calls add up. Without an offset the force acts on the centre of mass and gives no torque.
    const b2Vec2 f = toMetres(force);
    m_forceX += f.x;
    m_forceY += f.y;
    if (offset == Vec2())
        return;
    b2Vec2 arm = toMetres(Vec2(offset.x * m_shapeScale.x, offset.y * m_shapeScale.y));
    // Attached, the arm runs from the centre of mass and includes the current rotation; detached,
    // it is the scaled offset itself. It is turned into a torque once, here, and that torque stays
    // the same as the body turns. An arm of (2, 0) and a force of (0, 3) give 6.
    if (m_body)
        arm = m_body->GetWorldPoint(arm) - m_body->GetWorldCenter();
    m_torque += b2Cross(arm, f);
}

void PhysicsBody::applyTorque(float torque)
{
    m_torque += -torque / (kPhysicsUnitsPerMetre * kPhysicsUnitsPerMetre);
}

void PhysicsBody::resetForces()
{
    m_forceX = m_forceY = m_torque = 0.0f;
}

Vec2 PhysicsBody::getForce() const
{
    return toUnits(b2Vec2(m_forceX, m_forceY));
}

void PhysicsBody::applyPersistentForces()
{
    if (!m_body || m_type != PhysicsBodyType::Dynamic)
        return;
    // Box2D normally clears its forces after a step, hence the repetition. Applying a force with
    // `true` wakes the body, so the zero tests let a body without forces fall asleep.
    if (m_forceX != 0.0f || m_forceY != 0.0f)
        m_body->ApplyForceToCenter(b2Vec2(m_forceX, m_forceY), true);
    if (m_torque != 0.0f)
        m_body->ApplyTorque(m_torque, true);
}

Vec2 PhysicsBody::getPosition() const
{
    if (m_body)
        return toUnits(m_body->GetPosition());
    // Without a Box2D body the node's own position stands in, or the zero vector if there is no
    // node.
    return m_node ? m_node->getPosition() : Vec2();
}

float PhysicsBody::getRotation() const
{
    if (m_body)
        return toDegrees(m_body->GetAngle());
    return m_node ? m_node->getRotation() : 0.0f;
}

bool PhysicsBody::isResting() const
{
    return m_body && !m_body->IsAwake();
}

} // namespace eng
