#pragma once

#include "engine/base/Ref.h"

#include <chrono>
#include <string>

namespace eng {

class Label;
class LayerColor;
class Renderer;

// Frame rate, draw calls and vertices of the frame, in the lower-left corner of the visible
// area. The renderer installs it as the director's statistics drawer; the director calls it
// while statistics are switched on.
class StatsOverlay
{
public:
    StatsOverlay();
    ~StatsOverlay();

    void draw(Renderer& renderer);
    // What the overlay shows now (empty before the first draw).
    const std::string& getText() const { return m_text; }

private:
    Ptr<LayerColor> m_background;
    Ptr<Label> m_label;
    std::string m_text;
    std::chrono::steady_clock::time_point m_windowStart;
    std::chrono::steady_clock::time_point m_lastText;
    unsigned m_framesInWindow = 0;
    float m_fps = 0.0f;
};

} // namespace eng
