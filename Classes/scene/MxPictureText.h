#pragma once

#include "engine/base/Types.h"

#include <string>

namespace eng {
class Label;
class Node;
}

// Words over a picture that is drawn without them, so they come from the string table in the
// player's language: centred on the picture, in an ink with a dark rim, and made smaller (the
// whole text alike) only when it would not fit the picture.
class MxPictureText
{
public:
    struct stStyle
    {
        float size = 20.0f;
        eng::Color3B ink = eng::Color3B(255, 255, 255);
        eng::Color3B rim = eng::Color3B(40, 20, 4);
        float margin = 6.0f; // kept free at each side of the picture
        eng::Vec2 offset;    // of the text's centre from the picture's centre
        float room = 0.0f;   // above 0: the height the text may take instead of the picture's
    };

    // The label showing `text` (named `name`), or null without a picture.
    static eng::Label* Add(eng::Node* picture, const std::string& text, const stStyle& style,
                           const std::string& name = std::string());
    // The words of the end-of-game banner: "game over", or another text ID ("solved").
    static eng::Label* AddBannerWords(eng::Node* banner, const char* textId = "ID_STR_GAME_OVER");
    // The short word on the mark of a seat the computer plays.
    static eng::Label* AddComputerWord(eng::Node* mark);
};
