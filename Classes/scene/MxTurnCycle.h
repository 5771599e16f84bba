#pragma once

#include "core/MxTurnOrder.h"

#include <functional>

namespace eng {
class Node;
struct Vec2;
}

// The turn order of a party scene: the plain order its game keeps (seats, their states and
// the growing counter), plus the turn flag's slide that announces a turn.
class MxTurnCycle : public MxTurnOrder
{
public:
    // seats: how many seats the game has; maxSkip: how many more seats one advance may step
    // over (4, or 5 in snakes and ladders).
    MxTurnCycle(int seats, int maxSkip) : MxTurnOrder(seats, maxSkip) {}

    // The turn flag's slide: stopped, opaque at `from`, to `to` in `seconds`, a pause of
    // `delay`, then `done`.
    static void SlideFlag(eng::Node* flag, const eng::Vec2& from, const eng::Vec2& to, float seconds, float delay,
                          std::function<void()> done);
};
