#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

#include <glm/mat4x4.hpp>

#include <functional>
#include <string>
#include <vector>

namespace eng {

class Action;
class Renderer;
class Scene;

// What a node passes to its children while the tree is visited each frame.
struct VisitContext
{
    Renderer* renderer = nullptr; // null when the tree is walked without drawing
    uint32_t drawOrder = 0;       // running counter: later means drawn on top
};

// A node of the scene tree: transform, colour and opacity, z order, tag and name, visibility,
// lifetime hooks, and the per-node front ends of the scheduler, the actions and the listeners.
class Node : public Ref
{
public:
    static Ptr<Node> create();
    ~Node() override;

    // --- tree
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* getParent() const { return m_parent; }
    const std::vector<Ptr<Node>>& getChildren() const { return m_children; }
    size_t getChildrenCount() const { return m_children.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Depth-first search of the whole subtree, this node excluded.
    Node* findDescendantByName(const std::string& name) const;
    Node* findDescendantByTag(int tag) const;
    Scene* getScene() const;
    void sortChildren();

    // --- identity
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    // Short class name for dumps and tests ("Node", "Sprite", "Label" ...).
    virtual const char* typeName() const { return "Node"; }
    // The text a person reads on this node (labels, text items); empty for others.
    virtual std::string getDisplayedText() const { return {}; }
    // False for a control that is drawn disabled and ignores presses.
    virtual bool isEnabled() const { return true; }

    // --- z order
    int getLocalZOrder() const { return m_localZOrder; }
    void setLocalZOrder(int z);
    // Draw order of the last visit; later is drawn on top. 0 until first visited.
    uint32_t getDrawOrder() const { return m_drawOrder; }

    // --- transform (design units, y up; 2D rotation in degrees, clockwise positive; the 3D
    // rotation's x and y turn by the right-hand rule, its z is the 2D rotation)
    const Vec2& getPosition() const { return m_position; }
    void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(x, m_position.y); }
    void setPositionY(float y) { setPosition(m_position.x, y); }
    float getPositionZ() const { return m_positionZ; }
    void setPositionZ(float z);
    Vec3 getPosition3D() const { return {m_position.x, m_position.y, m_positionZ}; }
    void setPosition3D(const Vec3& p);

    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    virtual void setAnchorPoint(const Vec2& anchor);
    Vec2 getAnchorPointInPoints() const;
    // Layers and scenes place their lower-left corner at their position.
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchor; }
    void setIgnoreAnchorPointForPosition(bool ignore);

    const Size& getContentSize() const { return m_contentSize; }
    virtual void setContentSize(const Size& size);

    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    float getScaleZ() const { return m_scaleZ; }
    void setScale(float scale);
    void setScale(float sx, float sy);
    void setScaleX(float sx);
    void setScaleY(float sy);
    void setScaleZ(float sz);

    float getRotation() const { return m_rotation3D.z; }
    void setRotation(float degrees);
    const Vec3& getRotation3D() const { return m_rotation3D; }
    void setRotation3D(const Vec3& degrees);

    // Bounding box in the parent's space.
    Rect getBoundingBox() const;
    glm::mat4 getNodeToParentTransform() const;
    glm::mat4 getNodeToWorldTransform() const;
    glm::mat4 getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Whether a world point falls inside this node's content rectangle.
    bool hitTest(const Vec2& worldPoint) const;

    // --- appearance
    bool isVisible() const { return m_visible; }
    virtual void setVisible(bool visible) { m_visible = visible; }
    // True when this node and every ancestor are visible.
    bool isVisibleInTree() const;

    uint8_t getOpacity() const { return m_opacity; }
    uint8_t getDisplayedOpacity() const { return m_displayedOpacity; }
    virtual void setOpacity(uint8_t opacity);
    const Color3B& getColor() const { return m_color; }
    const Color3B& getDisplayedColor() const { return m_displayedColor; }
    virtual void setColor(const Color3B& color);
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return m_cascadeColor; }
    void setCascadeColorEnabled(bool enabled);

    // --- life cycle
    bool isRunning() const { return m_running; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and timers and drops listeners, for this node and its subtree.
    virtual void cleanup();

    // --- drawing
    virtual void visit(VisitContext& context, const glm::mat4& parentTransform, uint8_t parentOpacity,
                       const Color3B& parentColor);
    virtual void draw(Renderer& renderer, const glm::mat4& transform);
    // True for nodes drawn with the depth test (3D models).
    virtual bool is3D() const { return false; }

    // --- actions
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- scheduler (timers run only while the node is running and not paused)
    using Callback = std::function<void(float)>;
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    void schedule(const Callback& callback, const std::string& key);
    void schedule(const Callback& callback, float interval, const std::string& key);
    void schedule(const Callback& callback, float interval, unsigned repeat, float delay, const std::string& key);
    void scheduleOnce(const Callback& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // Pauses or resumes this node's timers and actions (listeners: EventDispatcher).
    void pause();
    void resume();

    // --- user data
    void setUserData(intptr_t data) { m_userData = data; }
    intptr_t getUserData() const { return m_userData; }

protected:
    Node();
    virtual void onContentChanged() {}
    void updateCascadedOpacity(uint8_t parentOpacity);
    void updateCascadedColor(const Color3B& parentColor);
    void markTransformDirty() { m_transformDirty = true; }
    const glm::mat4& getWorldTransformOfLastVisit() const { return m_worldTransform; }

private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(size_t index, bool cleanup);

    Node* m_parent = nullptr;
    std::vector<Ptr<Node>> m_children;
    bool m_childrenSorted = true;
    uint64_t m_orderOfArrival = 0;

    int m_tag = -1;
    std::string m_name;
    int m_localZOrder = 0;
    uint32_t m_drawOrder = 0;

    Vec2 m_position;
    float m_positionZ = 0.0f;
    Vec2 m_anchorPoint;
    bool m_ignoreAnchor = false;
    Size m_contentSize;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_scaleZ = 1.0f;
    Vec3 m_rotation3D;
    mutable glm::mat4 m_localTransform{1.0f};
    mutable bool m_transformDirty = true;
    glm::mat4 m_worldTransform{1.0f};

    bool m_visible = true;
    uint8_t m_opacity = 255;
    uint8_t m_displayedOpacity = 255;
    Color3B m_color;
    Color3B m_displayedColor;
    bool m_cascadeOpacity = true;
    bool m_cascadeColor = true;

    bool m_running = false;
    intptr_t m_userData = 0;
};

} // namespace eng
