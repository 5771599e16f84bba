#pragma once

#include "engine/base/Types.h"

#include <cstdint>

namespace eng {
class Node;
class Sprite;
}

// The pictures of one seat's figure: the figure, and the computer, wing, spear, shield and
// injury marks riding on it. The marks show the figure's flags, which the game keeps.
class MxSnakeDiceChar
{
public:
    void Create(eng::Node* parent, int seat, int z);

    void SetOpacity(uint8_t opacity);
    // Mirrors the figure and its spear; figures face along their row.
    void SetFlip(bool flip);
    // Hides every mark and puts the figure, unscaled and opaque, at its start place.
    void Reset();
    // The marks of the figure's flags.
    void ShowFlags(bool shield, bool injured, bool spear, bool wing);
    void ShowShield();
    // What a blast (or, with `lose` false, a spear) did: the shield fades, the injury shows and
    // the wing and spear go, or the figure jumps back to its start place.
    void ShowBlast(int blast, bool lose = true);

    eng::Sprite* figure = nullptr;
    eng::Sprite* cpu = nullptr;
    eng::Sprite* wing = nullptr;
    eng::Sprite* spear = nullptr;
    eng::Sprite* shield = nullptr;
    eng::Sprite* injury = nullptr;
    eng::Vec2 startPos;
};
