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

    eng::Sprite* figure = nullptr;
    eng::Sprite* cpu = nullptr;
    eng::Sprite* wing = nullptr;
    eng::Sprite* spear = nullptr;
    eng::Sprite* shield = nullptr;
    eng::Sprite* injury = nullptr;
    eng::Vec2 startPos;
};
