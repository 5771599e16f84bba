#pragma once

#include "engine/base/Types.h"

namespace eng {
class Node;
class ProgressTimer;
class Sprite;
}

// What shows the side to move besides its emblem: the two dragons over the board, tinted in
// the colour of the side to move, and the turn scroll at the left, whose roller unrolls the
// paper as the turn changes hands.
class MxKorTurnScroll
{
public:
    static constexpr float kEmblemHome = 412.0f; // left of the centre
    static constexpr float kRollerHome = 487.0f;
    static constexpr float kRollerStart = 348.0f;
    static constexpr float kFixedRoller = 342.0f;
    static constexpr float kScrollY = 5.0f;

    // The dragons (han's below the centre, cho's turned above it) and the scroll, on `layer`.
    void Init(eng::Node* layer, const eng::Vec2& centre);
    // Both dragons stopped and white again.
    void ResetDragons();
    // The side's dragon glows in its colour without end: red for han, green for cho.
    void GlowDragon(bool han);
    // The roller walks from the fixed roller to its place in 0.5 s while the paper unrolls.
    void Unroll();
    // The roller rests on its first frame at its place; the paper stays full.
    void Rest();

private:
    eng::Vec2 m_centre;
    // Children of the layer.
    eng::Sprite* m_dragon[2] = {nullptr, nullptr}; // han, cho
    eng::Sprite* m_roller = nullptr;
    eng::ProgressTimer* m_paper = nullptr;
};
