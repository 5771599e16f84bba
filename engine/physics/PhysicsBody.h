#pragma once

#include "engine/base/Node.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsTypes.h"

#include <vector>

class b2Body;
class b2World;

namespace eng {

class PhysicsWorld;

// A rigid body bound to one node through PhysicsWorld::addBody. Until it is attached it only
// keeps its settings; attached, it lives in the world and its node follows it. All values are
// in design units (positions, velocities in units per second, forces in mass x units / s^2),
// angles in degrees clockwise like Node::setRotation.
//
// Bits: two bodies collide (bounce off each other) when each one's category has a bit in the
// other's collision mask. Their contact is reported to the world's contact listeners when
// either one's contact-test mask has a bit of the other's category; a reported pair that
// does not collide passes through and is still reported. Sensors never collide.
// Defaults: category all bits, contact-test none, collision all bits.
class PhysicsBody : public Ref
{
public:
    static Ptr<PhysicsBody> create(PhysicsBodyType type = PhysicsBodyType::Dynamic);
    // Dynamic bodies of one shape; null when the geometry is degenerate.
    static Ptr<PhysicsBody> createCircle(float radius, const PhysicsMaterial& material = {}, const Vec2& offset = {});
    static Ptr<PhysicsBody> createBox(const Size& size, const PhysicsMaterial& material = {}, const Vec2& offset = {});
    static Ptr<PhysicsBody> createPolygon(const std::vector<Vec2>& points, const PhysicsMaterial& material = {},
                                          const Vec2& offset = {});
    // Static walls.
    static Ptr<PhysicsBody> createEdgeSegment(const Vec2& a, const Vec2& b, const PhysicsMaterial& material = {});
    static Ptr<PhysicsBody> createEdgeBox(const Size& size, const PhysicsMaterial& material = {},
                                          const Vec2& offset = {});
    static Ptr<PhysicsBody> createEdgeChain(const std::vector<Vec2>& points, bool closed,
                                            const PhysicsMaterial& material = {});
    ~PhysicsBody() override;

    // --- shapes (the body follows its node's scale: shapes are scaled with it)
    // False, and nothing added, when the geometry is degenerate.
    bool addShape(const PhysicsShape& shape);
    void removeAllShapes();
    const std::vector<PhysicsShape>& getShapes() const { return m_shapes; }
    // Sets the material of every shape.
    void setMaterial(const PhysicsMaterial& material);

    // --- attachment
    Node* getNode() const { return m_node.get(); }
    PhysicsWorld* getWorld() const { return m_world; }
    bool isAttached() const { return m_world != nullptr; }
    // Takes the body out of its world; the node stays where it is.
    void removeFromWorld();

    // --- kind and mass
    void setType(PhysicsBodyType type);
    PhysicsBodyType getType() const { return m_type; }
    void setDynamic(bool dynamic) { setType(dynamic ? PhysicsBodyType::Dynamic : PhysicsBodyType::Static); }
    bool isDynamic() const { return m_type == PhysicsBodyType::Dynamic; }
    // A positive mass replaces the one the shapes' densities give; 0 returns to densities.
    void setMass(float mass);
    float getMass() const;
    void setLinearDamping(float damping);
    float getLinearDamping() const { return m_linearDamping; }
    void setAngularDamping(float damping);
    float getAngularDamping() const { return m_angularDamping; }
    void setGravityEnabled(bool enabled);
    bool isGravityEnabled() const { return m_gravityEnabled; }
    void setRotationEnabled(bool enabled);
    bool isRotationEnabled() const { return m_rotationEnabled; }
    // Continuous collision against other moving bodies, for very fast small bodies.
    void setBullet(bool bullet);
    bool isBullet() const { return m_bullet; }
    void setSensor(bool sensor);
    bool isSensor() const { return m_sensor; }

    // --- bits
    void setCategoryBitmask(uint32_t bits);
    uint32_t getCategoryBitmask() const { return m_categoryBits; }
    void setContactTestBitmask(uint32_t bits);
    uint32_t getContactTestBitmask() const { return m_contactTestBits; }
    void setCollisionBitmask(uint32_t bits);
    uint32_t getCollisionBitmask() const { return m_collisionBits; }
    static bool collides(const PhysicsBody& a, const PhysicsBody& b);
    static bool reportsContact(const PhysicsBody& a, const PhysicsBody& b);

    // --- motion
    void setVelocity(const Vec2& velocity);
    Vec2 getVelocity() const;
    // Degrees per second, clockwise positive.
    void setAngularVelocity(float degreesPerSecond);
    float getAngularVelocity() const;
    // Changes the velocity at once; `offset` is the point hit, relative to the body's origin
    // in the body's frame.
    void applyImpulse(const Vec2& impulse, const Vec2& offset = {});
    void applyAngularImpulse(float impulse);
    // Forces and torques act on every step until resetForces().
    void applyForce(const Vec2& force, const Vec2& offset = {});
    void applyTorque(float torque);
    void resetForces();
    Vec2 getForce() const;
    // Where the body is in the scene (the node's anchor point), updated by each step.
    Vec2 getPosition() const;
    float getRotation() const;
    // True once the simulation has put the body to sleep (it has come to rest).
    bool isResting() const;

private:
    friend class PhysicsWorld;
    friend class PhysicsContactRouter;

    explicit PhysicsBody(PhysicsBodyType type);

    // Called by the world.
    void createIn(b2World& world, const Vec2& position, float rotation, const Vec2& scale);
    void destroyIn(b2World& world);
    void rebuildShapes(const Vec2& scale);
    void applyMass();
    void applyFilter();
    void applyPersistentForces();
    b2Body* getB2Body() const { return m_body; }

    std::vector<PhysicsShape> m_shapes;
    PhysicsBodyType m_type;
    float m_mass = 0.0f;
    float m_linearDamping = 0.0f;
    float m_angularDamping = 0.0f;
    bool m_gravityEnabled = true;
    bool m_rotationEnabled = true;
    bool m_bullet = false;
    bool m_sensor = false;
    uint32_t m_categoryBits = kPhysicsAllBits;
    uint32_t m_contactTestBits = 0;
    uint32_t m_collisionBits = kPhysicsAllBits;

    // Motion kept while detached (metres and radians, Box2D's frame).
    float m_velocityX = 0.0f, m_velocityY = 0.0f;
    float m_angularVelocity = 0.0f;
    float m_forceX = 0.0f, m_forceY = 0.0f;
    float m_torque = 0.0f;

    // Attachment state, owned by the world.
    PhysicsWorld* m_world = nullptr;
    Ptr<Node> m_node;
    b2Body* m_body = nullptr;
    unsigned m_attachSerial = 0;
    bool m_seenInScene = false;
    Vec2 m_shapeScale{1.0f, 1.0f};
    Vec2 m_syncedPosition;   // node-local position last written to or read from the node
    float m_syncedRotation = 0.0f;
    const Node* m_syncedParent = nullptr; // compared only, never followed
    float m_syncedX = 0.0f, m_syncedY = 0.0f; // Box2D pose at the last sync: a body that has
    float m_syncedAngle = 0.0f;               // not moved leaves its node's exact values alone
};

} // namespace eng
