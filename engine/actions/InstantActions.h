#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Types.h"

#include <functional>

namespace eng {

// Calls a function when reached, e.g. at the end of a sequence.
class CallFunc : public ActionInstant
{
public:
    static Ptr<CallFunc> create(std::function<void()> fn);
    Ptr<Action> clone() const override;
    void update(float t) override;

private:
    explicit CallFunc(std::function<void()> fn) : m_fn(std::move(fn)) {}
    std::function<void()> m_fn;
};

class Show : public ActionInstant
{
public:
    static Ptr<Show> create();
    Ptr<Action> clone() const override;
    void update(float t) override;
};

class Hide : public ActionInstant
{
public:
    static Ptr<Hide> create();
    Ptr<Action> clone() const override;
    void update(float t) override;
};

class Place : public ActionInstant
{
public:
    static Ptr<Place> create(const Vec2& position);
    Ptr<Action> clone() const override;
    void update(float t) override;

private:
    explicit Place(const Vec2& p) : m_position(p) {}
    Vec2 m_position;
};

// Takes the node out of the tree (with clean-up) when reached.
class RemoveSelf : public ActionInstant
{
public:
    static Ptr<RemoveSelf> create();
    Ptr<Action> clone() const override;
    void update(float t) override;
};

} // namespace eng
