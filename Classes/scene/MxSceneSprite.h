#pragma once

#include "engine/base/Types.h"

#include <cstdint>

namespace eng {
class Node;
class Sprite;
}

// Adding the sprites the game scenes build their boards from. A missing frame or picture gives
// an empty sprite, so a scene still builds and `--check-resources` names what is missing.
class MxSceneSprite
{
public:
    // A sprite of a frame from the loaded sheets, placed at `at`.
    static eng::Sprite* AddFrame(eng::Node* parent, const char* frame, int z, const eng::Vec2& at, uint8_t opacity,
                                 float scale = 1.0f);
    // A sprite of a picture file.
    static eng::Sprite* AddPicture(eng::Node* parent, const char* file, int z);
};
