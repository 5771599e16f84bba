#pragma once

#include "engine/base/Types.h"

#include <functional>

namespace eng {
class Model;
class Node;
class Sprite;
}

// The surprises after a spin, as drawn: a thunderbolt that jerks the wheel, or a bomb that
// falls on the table and blows the wheel round. Each calls `done` when the wheel is still.
class MxRouletteJolt
{
public:
    using Effect = std::function<void(const char*)>;

    // The bomb, its blast and the bolts: the first two on `board`, the bolts on `host`, whose
    // scheduler also times the steps.
    void Init(eng::Node* host, eng::Node* board, const eng::Vec2& centre, Effect playEffect);

    void Thunder(eng::Node* wheel, std::function<void()> done);
    void Bomb(eng::Node* wheel, std::function<void()> done);
    // The bomb is on its way down.
    bool IsBombShown() const { return m_bombShown; }

private:
    void Explode(eng::Node* wheel, std::function<void()> done);

    eng::Node* m_host = nullptr;
    eng::Vec2 m_centre;
    Effect m_playEffect;
    bool m_bombShown = false;
    // Nodes of the tree.
    eng::Sprite* m_explode = nullptr;
    eng::Node* m_bombHolder = nullptr;
    eng::Model* m_bomb = nullptr;
    eng::Sprite* m_thunder[3] = {};
};
