#pragma once

#include <string>

namespace eng {
class Label;
}

// The one-line system message of the game scenes: its five ways of appearing. Where it stands
// is each scene's own.
class MxSystemMessage
{
public:
    enum : int
    {
        SHOW_FADE = 1, // shown at once, fades out over x seconds after 1 s
        FADE_IN = 2,   // fades in over x seconds and stays
        BLINK = 3,     // fades in and out over x seconds, without end
        PULSE = 4,     // shown, grows by 1.2 and back over x seconds, without end
        HIDE = 5,
    };

    // Stops what the label was doing and shows `text` in `mode`.
    static void Show(eng::Label* label, const std::string& text, float x, int mode);
};
