#pragma once

#include "engine/base/Node.h"

#include <functional>
#include <string>

namespace eng {

class Sprite;
class TouchListener;

// A horizontal slider: a track, a progress bar filled up to the value and a thumb the finger
// drags. Reports every change of value while dragged.
class Slider : public Node
{
public:
    using Callback = std::function<void(Slider*)>;

    static Ptr<Slider> create(const std::string& trackFile, const std::string& progressFile, const std::string& thumbFile);

    const char* typeName() const override { return "Slider"; }
    void setMinimumValue(float v);
    void setMaximumValue(float v);
    float getMinimumValue() const { return m_min; }
    float getMaximumValue() const { return m_max; }
    // Clamped to the range; calls the callback when the value changes.
    void setValue(float value);
    float getValue() const { return m_value; }
    void setCallback(Callback callback) { m_callback = std::move(callback); }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const override { return m_enabled; }
    // The value a touch at this world point would choose.
    float valueForWorldPoint(const Vec2& worldPoint) const;
    Sprite* getThumb() const { return m_thumb; }

    void onEnter() override;
    void onExit() override;

private:
    Slider() = default;
    void layout();

    Sprite* m_track = nullptr;
    Sprite* m_progress = nullptr;
    Sprite* m_thumb = nullptr;
    Ptr<TouchListener> m_listener;
    Callback m_callback;
    float m_min = 0.0f;
    float m_max = 1.0f;
    float m_value = 0.0f;
    bool m_enabled = true;
};

} // namespace eng
