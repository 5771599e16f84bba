#pragma once

#include "engine/base/Ref.h"

namespace eng {

class Node;

// Something that changes a node over time. Actions are reference counted; running one
// hands it to the action manager, which keeps it until it is done or stopped.
class Action : public Ref
{
public:
    static constexpr int kInvalidTag = -1;

    virtual Ptr<Action> clone() const = 0;
    virtual Ptr<Action> reverse() const;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const;
    // dt: seconds since the last step.
    virtual void step(float dt) = 0;
    // t: progress 0..1.
    virtual void update(float t);

    Node* getTarget() const { return m_target; }
    Node* getOriginalTarget() const { return m_originalTarget; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Action() = default;

    Node* m_target = nullptr; // the node running this action; it outlives its actions
    Node* m_originalTarget = nullptr;
    int m_tag = kInvalidTag;
};

class FiniteTimeAction : public Action
{
public:
    float getDuration() const { return m_duration; }
    void setDuration(float d) { m_duration = d; }

protected:
    float m_duration = 0.0f;
};

// An action spread over a duration; subclasses implement update(t).
class ActionInterval : public FiniteTimeAction
{
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    float getElapsed() const { return m_elapsed; }

protected:
    explicit ActionInterval(float duration);

    float m_elapsed = 0.0f;
    bool m_firstTick = true;
};

// An action that happens at once.
class ActionInstant : public FiniteTimeAction
{
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return m_done; }
    void step(float dt) override;

protected:
    ActionInstant() = default;
    bool m_done = false;
};

} // namespace eng
