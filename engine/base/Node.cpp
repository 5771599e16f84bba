/*
 * Implements the scene tree: ownership, transforms, inherited opacity and colour, life-cycle
 * hooks, drawing, and access to timers and actions. Parents own children through Ptr, while
 * children point back with a raw m_parent that detachChild and the destructor clear. Transform
 * setters just mark the local matrix dirty; it is rebuilt on demand, and visit carries the world
 * matrix, opacity and colour downwards. Timers and actions live in the director's services with
 * the node as their key. They start paused unless the node is running, and onEnter and onExit
 * resume and pause them.
 */
#include "engine/base/Node.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/base/Scheduler.h"
#include "engine/events/EventDispatcher.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>

namespace eng {

namespace {
// One counter for all parents, not reset, so a later insertion gets the higher number and sorts
// behind earlier siblings of equal z.
uint64_t g_nextArrival = 1;
}

Ptr<Node> Node::create()
{
    return Ptr<Node>(new Node());
}

Node::Node() = default;

Node::~Node()
{
    // Children may outlive this node through other references, so their raw back pointers must not
    // be left dangling.
    for (auto& child : m_children)
        child->m_parent = nullptr;
    // At process exit the director may already be destroyed, and its services with it.
    if (Director::isAlive())
    {
        // A later node at the same address must not inherit timers, actions or listeners.
        Director& director = Director::instance();
        director.getScheduler().removeTarget(this);
        director.getActionManager().removeTarget(this);
        director.getEventDispatcher().removeListenersForNode(this, false);
    }
}

// ---------------------------------------------------------------- tree

void Node::addChild(Node* child)
{
    if (child)
        addChild(child, child->m_localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag)
{
    if (!child)
        return;
    child->m_tag = tag;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (!child)
        return;
    child->m_name = name;
    addChild(child, localZOrder);
}

// The other overloads end here. A child that has a parent is refused, not moved, so it must be
// removed there first. Under a running parent the enter hooks run at once; otherwise they wait for
// the parent's own onEnter.
void Node::addChild(Node* child, int localZOrder)
{
    if (!child || child == this || child->m_parent)
        return;
    insertChild(child, localZOrder);
    if (m_running)
    {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// Links the child without checks or hooks. The fresh arrival number puts a re-added child behind
// siblings of equal z, and the sort itself waits until the next visit.
void Node::insertChild(Node* child, int localZOrder)
{
    child->m_localZOrder = localZOrder;
    child->m_orderOfArrival = g_nextArrival++;
    child->m_parent = this;
    child->markTransformDirty();
    m_children.emplace_back(child);
    m_childrenSorted = false;
}

// The exit hooks and cleanup run while the child is still attached, so they can reach its parent
// and scene. Without cleanup its timers, actions and listeners stay registered, paused if it was
// running, and continue when it enters again.
void Node::detachChild(size_t index, bool cleanup)
{
    Ptr<Node> child = m_children[index]; // keep alive through the exit hooks
    if (m_running)
    {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup)
        child->cleanup();
    child->m_parent = nullptr;
    m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(index));
}

void Node::removeChild(Node* child, bool cleanup)
{
    for (size_t i = 0; i < m_children.size(); ++i)
    {
        if (m_children[i].get() == child)
        {
            detachChild(i, cleanup);
            return;
        }
    }
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup)
{
    if (Node* child = getChildByName(name))
        removeChild(child, cleanup);
}

// Works from the back, so each erase shifts no other children.
void Node::removeAllChildren(bool cleanup)
{
    while (!m_children.empty())
        detachChild(m_children.size() - 1, cleanup);
}

// The parent may hold the last reference, in which case this node is destroyed before the call
// returns. Callers that go on using it need a Ptr of their own.
void Node::removeFromParent(bool cleanup)
{
    if (m_parent)
        m_parent->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const
{
    for (const auto& child : m_children)
        if (child->m_tag == tag)
            return child.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    // Nodes without a name hold an empty string, so searching for one would return an arbitrary
    // unnamed child.
    if (name.empty())
        return nullptr;
    for (const auto& child : m_children)
        if (child->m_name == name)
            return child.get();
    return nullptr;
}

// Searches depth first: a child's whole subtree comes before its next sibling. A deep match under
// the first child therefore wins over a direct second child of the same name.
Node* Node::findDescendantByName(const std::string& name) const
{
    if (name.empty())
        return nullptr;
    for (const auto& child : m_children)
    {
        if (child->m_name == name)
            return child.get();
        if (Node* found = child->findDescendantByName(name))
            return found;
    }
    return nullptr;
}

Node* Node::findDescendantByTag(int tag) const
{
    for (const auto& child : m_children)
    {
        if (child->m_tag == tag)
            return child.get();
        if (Node* found = child->findDescendantByTag(tag))
            return found;
    }
    return nullptr;
}

// Climbs to the root and returns null when that is not a Scene, as for a tree that has not been
// added to one.
Scene* Node::getScene() const
{
    const Node* node = this;
    while (node->m_parent)
        node = node->m_parent;
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

// Orders by z, then by arrival: (z 0, arrival 5), (z -1, arrival 7), (z 0, arrival 2) become
// arrivals 7, 2, 5. visit needs this order to find where the negative z values end.
void Node::sortChildren()
{
    if (m_childrenSorted)
        return;
    std::stable_sort(m_children.begin(), m_children.end(), [](const Ptr<Node>& a, const Ptr<Node>& b) {
        if (a->m_localZOrder != b->m_localZOrder)
            return a->m_localZOrder < b->m_localZOrder;
        return a->m_orderOfArrival < b->m_orderOfArrival;
    });
    m_childrenSorted = true;
}

// Just marks the parent's list as unsorted, so many changes in one frame cost one sort. The
// arrival number is kept and still settles ties.
void Node::setLocalZOrder(int z)
{
    if (m_localZOrder == z)
        return;
    m_localZOrder = z;
    if (m_parent)
        m_parent->m_childrenSorted = false;
}

// ---------------------------------------------------------------- transform

void Node::setPosition(const Vec2& position)
{
    m_position = position;
    markTransformDirty();
}

void Node::setPositionZ(float z)
{
    m_positionZ = z;
    markTransformDirty();
}

void Node::setPosition3D(const Vec3& p)
{
    m_position = {p.x, p.y};
    m_positionZ = p.z;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor)
{
    m_anchorPoint = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const
{
    return {m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore)
{
    m_ignoreAnchor = ignore;
    markTransformDirty();
}

// The size matters to the transform because the anchor is a fraction of it. Returning early on an
// equal size also stops onContentChanged from recursing if it sets the same size again.
void Node::setContentSize(const Size& size)
{
    if (m_contentSize == size)
        return;
    m_contentSize = size;
    markTransformDirty();
    onContentChanged();
}

void Node::setScale(float scale)
{
    m_scaleX = m_scaleY = m_scaleZ = scale;
    markTransformDirty();
}

// Leaves the z scale alone, unlike the one-argument form, which sets all three axes.
void Node::setScale(float sx, float sy)
{
    m_scaleX = sx;
    m_scaleY = sy;
    markTransformDirty();
}

void Node::setScaleX(float sx)
{
    m_scaleX = sx;
    markTransformDirty();
}

void Node::setScaleY(float sy)
{
    m_scaleY = sy;
    markTransformDirty();
}

void Node::setScaleZ(float sz)
{
    m_scaleZ = sz;
    markTransformDirty();
}

void Node::setRotation(float degrees)
{
    m_rotation3D.z = degrees;
    markTransformDirty();
}

void Node::setRotation3D(const Vec3& degrees)
{
    m_rotation3D = degrees;
    markTransformDirty();
}

// Returns the cached matrix until a setter marks it dirty. Each step multiplies on the right, so a
// point goes through them from the bottom up: anchor shift, scale, turns about x, y and z, then
// the position. Changing the order would change where rotated or scaled nodes land.
glm::mat4 Node::getNodeToParentTransform() const
{
    if (!m_transformDirty)
        return m_localTransform;

    const Vec2 anchor = getAnchorPointInPoints();
    glm::mat4 m(1.0f);
    m = glm::translate(m, glm::vec3(m_position.x, m_position.y, m_positionZ));
    // Cancels the anchor shift below when there is no turn or scale, so the position places the
    // bottom-left corner; turns and scaling still pivot on the anchor.
    if (m_ignoreAnchor)
        m = glm::translate(m, glm::vec3(anchor.x, anchor.y, 0.0f));
    // The 2D rotation (z) is clockwise-positive on the y-up plane, so it turns about -z; the
    // turns about x and y follow the right-hand rule, as a model standing up by (-90, 0, 0) needs.
    if (m_rotation3D.z != 0.0f)
        m = glm::rotate(m, glm::radians(-m_rotation3D.z), glm::vec3(0, 0, 1));
    if (m_rotation3D.y != 0.0f)
        m = glm::rotate(m, glm::radians(m_rotation3D.y), glm::vec3(0, 1, 0));
    if (m_rotation3D.x != 0.0f)
        m = glm::rotate(m, glm::radians(m_rotation3D.x), glm::vec3(1, 0, 0));
    m = glm::scale(m, glm::vec3(m_scaleX, m_scaleY, m_scaleZ));
    // Puts the anchor at the origin, so it becomes the pivot. A 100 x 50 node with anchor (0.5,
    // 0.5) at (200, 100) has its corner at (150, 75) when unscaled and unrotated.
    m = glm::translate(m, glm::vec3(-anchor.x, -anchor.y, 0.0f));

    m_localTransform = m;
    m_transformDirty = false;
    return m_localTransform;
}

// Multiplies each ancestor's matrix on the left. It does not use m_worldTransform, which dates
// from the last visit and may lag behind later changes.
glm::mat4 Node::getNodeToWorldTransform() const
{
    glm::mat4 m = getNodeToParentTransform();
    for (const Node* p = m_parent; p; p = p->m_parent)
        m = p->getNodeToParentTransform() * m;
    return m;
}

// Needs a non-zero scale on every axis of this node and its ancestors, since otherwise the matrix
// has no inverse.
glm::mat4 Node::getWorldToNodeTransform() const
{
    return glm::inverse(getNodeToWorldTransform());
}

// Takes the point on the world's z = 0 plane and drops the resulting z, so it matches what is seen
// for nodes lying flat in that plane.
Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    const glm::vec4 p = getWorldToNodeTransform() * glm::vec4(worldPoint.x, worldPoint.y, 0.0f, 1.0f);
    return {p.x, p.y};
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    const glm::vec4 p = getNodeToWorldTransform() * glm::vec4(nodePoint.x, nodePoint.y, 0.0f, 1.0f);
    return {p.x, p.y};
}

// Measured in the parent's space. All four corners are needed because a turn can make any of them
// the outermost: a 100 x 50 node turned by 90 degrees gives a box of 50 x 100.
Rect Node::getBoundingBox() const
{
    const glm::mat4 m = getNodeToParentTransform();
    const float w = m_contentSize.width;
    const float h = m_contentSize.height;
    const glm::vec4 corners[4] = {m * glm::vec4(0, 0, 0, 1), m * glm::vec4(w, 0, 0, 1),
                                  m * glm::vec4(0, h, 0, 1), m * glm::vec4(w, h, 0, 1)};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const auto& c : corners)
    {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// Tests in the node's own space, so a rotated node is hit on its real shape and not on its
// bounding box. Visibility is not considered here.
bool Node::hitTest(const Vec2& worldPoint) const
{
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(0, 0, m_contentSize.width, m_contentSize.height).containsPoint(local);
}

// ---------------------------------------------------------------- appearance

bool Node::isVisibleInTree() const
{
    for (const Node* n = this; n; n = n->m_parent)
        if (!n->m_visible)
            return false;
    return true;
}

void Node::setOpacity(uint8_t opacity)
{
    m_opacity = opacity;
    // Updates the subtree at once, so the displayed values are right before the next visit. A
    // parent that does not cascade, or no parent, counts as 255, which changes nothing.
    updateCascadedOpacity(m_parent && m_parent->m_cascadeOpacity ? m_parent->m_displayedOpacity : 255);
}

void Node::setColor(const Color3B& color)
{
    m_color = color;
    updateCascadedColor(m_parent && m_parent->m_cascadeColor ? m_parent->m_displayedColor : Color3B::white());
}

void Node::setCascadeOpacityEnabled(bool enabled)
{
    m_cascadeOpacity = enabled;
    updateCascadedOpacity(m_parent && m_parent->m_cascadeOpacity ? m_parent->m_displayedOpacity : 255);
}

void Node::setCascadeColorEnabled(bool enabled)
{
    m_cascadeColor = enabled;
    updateCascadedColor(m_parent && m_parent->m_cascadeColor ? m_parent->m_displayedColor : Color3B::white());
}

// Multiplies as fractions of 255 and rounds down: 128 under 128 gives 16384 / 255, so 64. The
// product is computed as int and does not overflow a byte. With cascading off the children get
// 255, so this node's opacity stops here.
void Node::updateCascadedOpacity(uint8_t parentOpacity)
{
    m_displayedOpacity = static_cast<uint8_t>(m_opacity * parentOpacity / 255);
    const uint8_t passed = m_cascadeOpacity ? m_displayedOpacity : 255;
    for (auto& child : m_children)
        child->updateCascadedOpacity(passed);
}

void Node::updateCascadedColor(const Color3B& parentColor)
{
    m_displayedColor = Color3B(static_cast<uint8_t>(m_color.r * parentColor.r / 255),
                               static_cast<uint8_t>(m_color.g * parentColor.g / 255),
                               static_cast<uint8_t>(m_color.b * parentColor.b / 255));
    const Color3B passed = m_cascadeColor ? m_displayedColor : Color3B::white();
    for (auto& child : m_children)
        child->updateCascadedColor(passed);
}

// ---------------------------------------------------------------- life cycle

void Node::onEnter()
{
    m_running = true;
    // Children enter before this node's own timers and actions resume. Indexing is used because a
    // hook may add children and move the vector's storage.
    for (size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->onEnter();
    resume();
}

void Node::onEnterTransitionDidFinish()
{
    for (size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart()
{
    for (size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->onExitTransitionDidStart();
}

// Mirrors onEnter: this node's timers and actions pause before the children leave. Nothing is
// removed, so the node can enter again and carry on; cleanup is what removes.
void Node::onExit()
{
    pause();
    m_running = false;
    for (size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->onExit();
}

// Drops the timers, actions and listeners of the whole subtree, so a node that enters again
// afterwards has nothing left to resume.
void Node::cleanup()
{
    stopAllActions();
    unscheduleAllCallbacks();
    Director::instance().getEventDispatcher().removeListenersForNode(this, false);
    for (size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->cleanup();
}

// ---------------------------------------------------------------- drawing

void Node::visit(VisitContext& context, const glm::mat4& parentTransform, uint8_t parentOpacity,
                 const Color3B& parentColor)
{
    // Skips the whole subtree. Its world transforms and draw orders keep the values of the last
    // visit in which it was visible.
    if (!m_visible)
        return;

    m_worldTransform = parentTransform * getNodeToParentTransform();
    m_displayedOpacity = static_cast<uint8_t>(m_opacity * parentOpacity / 255);
    m_displayedColor = Color3B(static_cast<uint8_t>(m_color.r * parentColor.r / 255),
                               static_cast<uint8_t>(m_color.g * parentColor.g / 255),
                               static_cast<uint8_t>(m_color.b * parentColor.b / 255));
    const uint8_t passedOpacity = m_cascadeOpacity ? m_displayedOpacity : 255;
    const Color3B passedColor = m_cascadeColor ? m_displayedColor : Color3B::white();

    sortChildren();
    // Hold the children: a draw may not change the tree, but keep it safe if it does.
    const std::vector<Ptr<Node>> children = m_children;
    // Children with negative z are visited before this node draws and so appear behind it; the
    // index then carries on with the rest. With z values -1, 0 and 3 the order is -1, this node,
    // 0, 3.
    size_t i = 0;
    for (; i < children.size() && children[i]->m_localZOrder < 0; ++i)
        children[i]->visit(context, m_worldTransform, passedOpacity, passedColor);

    // Counted even without a renderer. Later nodes get higher numbers, so a higher number means
    // further in front.
    m_drawOrder = ++context.drawOrder;
    if (context.renderer)
        draw(*context.renderer, m_worldTransform);

    for (; i < children.size(); ++i)
        children[i]->visit(context, m_worldTransform, passedOpacity, passedColor);
}

void Node::draw(Renderer&, const glm::mat4&) {}

// ---------------------------------------------------------------- actions

Action* Node::runAction(Action* action)
{
    if (!action)
        return nullptr;
    // On a node that is not running the action is added paused, and onEnter resumes it. The caller
    // gets its own argument back, so it can keep the pointer for stopAction.
    Director::instance().getActionManager().addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions()
{
    Director::instance().getActionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    Director::instance().getActionManager().removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    Director::instance().getActionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const
{
    return Director::instance().getActionManager().getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const
{
    return Director::instance().getActionManager().getNumberOfRunningActionsInTarget(this);
}

// ---------------------------------------------------------------- scheduler

void Node::scheduleUpdate()
{
    // The lambda holds a raw this, so the scheduler must forget it before the node dies; the
    // destructor's removeTarget sees to that.
    Director::instance().getScheduler().scheduleUpdate(this, 0, [this](float dt) { update(dt); }, !m_running);
}

void Node::unscheduleUpdate()
{
    Director::instance().getScheduler().unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(const Callback& callback, const std::string& key)
{
    schedule(callback, 0.0f, Scheduler::kRepeatForever, 0.0f, key);
}

void Node::schedule(const Callback& callback, float interval, const std::string& key)
{
    schedule(callback, interval, Scheduler::kRepeatForever, 0.0f, key);
}

// The other schedule forms and scheduleOnce end here. The node and the key together name the
// callback, and unschedule and isScheduled need the same key.
void Node::schedule(const Callback& callback, float interval, unsigned repeat, float delay, const std::string& key)
{
    Director::instance().getScheduler().schedule(this, key, callback, interval, repeat, delay, !m_running);
}

void Node::scheduleOnce(const Callback& callback, float delay, const std::string& key)
{
    // A repeat count of 0 asks for a single call, and the waiting time goes into the delay, not
    // the interval.
    schedule(callback, 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key)
{
    Director::instance().getScheduler().unschedule(this, key);
}

// Two calls are made because the scheduler handles the keyed callbacks and the update callback
// separately.
void Node::unscheduleAllCallbacks()
{
    Director::instance().getScheduler().unscheduleAll(this);
    Director::instance().getScheduler().unscheduleUpdate(this);
}

bool Node::isScheduled(const std::string& key) const
{
    return Director::instance().getScheduler().isScheduled(this, key);
}

// Affects this node alone. onExit and onEnter reach the children by calling their hooks, and each
// child then pauses or resumes itself.
void Node::pause()
{
    Director::instance().getScheduler().pauseTarget(this);
    Director::instance().getActionManager().pauseTarget(this);
}

void Node::resume()
{
    Director::instance().getScheduler().resumeTarget(this);
    Director::instance().getActionManager().resumeTarget(this);
}

} // namespace eng
