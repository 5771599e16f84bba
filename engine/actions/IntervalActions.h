/*
 * Changes a node's position, scale, rotation, opacity or colour over time, and combines such
 * changes in sequence, in parallel or repeated. The constructors are not public, so callers obtain
 * objects from the static create functions. The target comes in through startWithTarget and
 * progress through update, so a start has to precede the first update. Start values and progress
 * live in the action object itself; two nodes therefore need two objects, which clone supplies.
 * Several subclasses set their own end value and let the base's update do the work.
 */
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Types.h"

#include <vector>

namespace eng {

class MoveBy : public ActionInterval
{
public:
    static Ptr<MoveBy> create(float duration, const Vec2& delta);
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy(float duration, const Vec2& delta) : ActionInterval(duration), m_delta(delta) {}
    // The offset is the one setting besides the duration. m_start and m_previous are not
    // constructor arguments, so a newly built MoveBy carries no position from an earlier run.
    Vec2 m_delta;
    Vec2 m_start;
    Vec2 m_previous;
};

class MoveTo : public MoveBy
{
public:
    static Ptr<MoveTo> create(float duration, const Vec2& position);
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;

private:
    // The base gets an empty offset because the distance to m_end depends on the target: for an
    // end of (300, 0), a node at (100, 0) needs (200, 0) and one at (250, 0) needs (50, 0).
    MoveTo(float duration, const Vec2& position) : MoveBy(duration, {}), m_end(position) {}
    Vec2 m_end;
};

// A hop along a parabola: `jumps` arcs of `height` while moving by `delta`.
class JumpBy : public ActionInterval
{
public:
    static Ptr<JumpBy> create(float duration, const Vec2& delta, float height, int jumps);
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // A jump count of zero or less becomes 1, so m_jumps is at least 1: -2 gives 1, while 3 stays
    // 3.
    JumpBy(float duration, const Vec2& delta, float height, int jumps)
        : ActionInterval(duration), m_delta(delta), m_height(height), m_jumps(jumps > 0 ? jumps : 1) {}
    Vec2 m_delta;
    float m_height;
    int m_jumps;
    Vec2 m_start;
    Vec2 m_previous;
};

class JumpTo : public JumpBy
{
public:
    static Ptr<JumpTo> create(float duration, const Vec2& position, float height, int jumps);
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;

private:
    // The base corrects the jump count. As in MoveTo, the offset stays empty until a target's
    // position is known.
    JumpTo(float duration, const Vec2& position, float height, int jumps)
        : JumpBy(duration, {}, height, jumps), m_end(position) {}
    Vec2 m_end;
};

class ScaleTo : public ActionInterval
{
public:
    static Ptr<ScaleTo> create(float duration, float scale);
    static Ptr<ScaleTo> create(float duration, float sx, float sy);
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), m_endX(sx), m_endY(sy) {}
    float m_endX, m_endY;
    float m_startX = 1.0f, m_startY = 1.0f;
};

// Has no update of its own: ScaleTo::update drives it from the inherited ends, so the factors must
// become end scales at the start. A factor of 2 on a node at scale 1.5 means an end of 3.
class ScaleBy : public ScaleTo
{
public:
    static Ptr<ScaleBy> create(float duration, float scale);
    static Ptr<ScaleBy> create(float duration, float sx, float sy);
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    void startWithTarget(Node* target) override;

private:
    // The factors go both to the base and to m_byX and m_byY. The second copy stays intact if the
    // inherited ends are overwritten for one target.
    ScaleBy(float duration, float sx, float sy) : ScaleTo(duration, sx, sy), m_byX(sx), m_byY(sy) {}
    float m_byX, m_byY;
};

// Rotation in degrees, clockwise positive; the 3D forms turn about x, y and z.
class RotateBy : public ActionInterval
{
public:
    static Ptr<RotateBy> create(float duration, float degrees);
    static Ptr<RotateBy> create(float duration, const Vec3& degrees3D);
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateBy(float duration, const Vec3& by) : ActionInterval(duration), m_by(by) {}
    Vec3 m_by;
    Vec3 m_start;
};

class RotateTo : public ActionInterval
{
public:
    static Ptr<RotateTo> create(float duration, float degrees);
    static Ptr<RotateTo> create(float duration, const Vec3& degrees3D);
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateTo(float duration, const Vec3& to, bool is3D) : ActionInterval(duration), m_to(to), m_is3D(is3D) {}
    Vec3 m_to;
    // Kept as a flag because the vector cannot tell the two forms apart: (0, 0, 90) may be a 2D
    // turn, or a 3D one that also wants x and y at 0.
    bool m_is3D;
    Vec3 m_start;
    Vec3 m_delta;
};

class FadeTo : public ActionInterval
{
public:
    static Ptr<FadeTo> create(float duration, uint8_t opacity);
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), m_to(opacity) {}
    uint8_t m_to;
    uint8_t m_from = 255;
};

// Fixes just the end value, at 255. The start and the updates are FadeTo's, so a change there
// reaches FadeIn and FadeOut as well.
class FadeIn : public FadeTo
{
public:
    static Ptr<FadeIn> create(float duration);
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

class FadeOut : public FadeTo
{
public:
    static Ptr<FadeOut> create(float duration);
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

class TintTo : public ActionInterval
{
public:
    static Ptr<TintTo> create(float duration, uint8_t r, uint8_t g, uint8_t b);
    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TintTo(float duration, Color3B to) : ActionInterval(duration), m_to(to) {}
    Color3B m_to;
    Color3B m_from;
};

// The empty update leaves the target alone, so the duration is the whole effect.
class DelayTime : public ActionInterval
{
public:
    static Ptr<DelayTime> create(float duration);
    Ptr<Action> clone() const override;
    void update(float) override {}

private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

// Runs its actions one after the other.
class Sequence : public ActionInterval
{
public:
    static Ptr<Sequence> create(std::vector<Ptr<FiniteTimeAction>> actions);
    // Accepts whatever converts explicitly to Ptr<FiniteTimeAction> and keeps the argument order.
    // A call with a vector picks the non-template overload, so this does not recurse; a call
    // without arguments passes on an empty list.
    template <typename... A>
    static Ptr<Sequence> create(A... actions)
    {
        return create(std::vector<Ptr<FiniteTimeAction>>{Ptr<FiniteTimeAction>(actions)...});
    }
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    // The duration arrives ready-made because the base is constructed before m_actions and could
    // not sum it from the member.
    explicit Sequence(std::vector<Ptr<FiniteTimeAction>> actions, float duration)
        : ActionInterval(duration), m_actions(std::move(actions)) {}
    std::vector<Ptr<FiniteTimeAction>> m_actions;
    // -1 is no index into m_actions, so a fresh Sequence points at no action.
    int m_current = -1;
    float m_currentStart = 0.0f;
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public ActionInterval
{
public:
    static Ptr<Spawn> create(std::vector<Ptr<FiniteTimeAction>> actions);
    template <typename... A>
    static Ptr<Spawn> create(A... actions)
    {
        return create(std::vector<Ptr<FiniteTimeAction>>{Ptr<FiniteTimeAction>(actions)...});
    }
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Spawn(std::vector<Ptr<FiniteTimeAction>> actions, float duration)
        : ActionInterval(duration), m_actions(std::move(actions)) {}
    std::vector<Ptr<FiniteTimeAction>> m_actions;
    // Starts empty while m_actions is already filled, so it has to be sized before a flag is read
    // by index.
    std::vector<bool> m_finished;
};

class Repeat : public ActionInterval
{
public:
    static Ptr<Repeat> create(FiniteTimeAction* action, unsigned times);
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    // The action is dereferenced here, so it must not be null. Four repeats of a 0.5 second action
    // last 2 seconds; zero repeats last 0.
    Repeat(FiniteTimeAction* action, unsigned times)
        : ActionInterval(action->getDuration() * static_cast<float>(times)), m_inner(action), m_times(times) {}
    Ptr<FiniteTimeAction> m_inner;
    unsigned m_times;
    unsigned m_done = 0;
};

class RepeatForever : public ActionInterval
{
public:
    static Ptr<RepeatForever> create(ActionInterval* action);
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    // Keeps the action from finishing by itself, so it runs until something stops or removes it.
    bool isDone() const override { return false; }

private:
    // The base needs some duration, and an endless action has none; 1 says nothing about the inner
    // action's length.
    explicit RepeatForever(ActionInterval* action) : ActionInterval(1.0f), m_inner(action) {}
    Ptr<ActionInterval> m_inner;
};

} // namespace eng
