#pragma once

#include "engine/base/Node.h"

#include <functional>
#include <string>

namespace eng {

class Label;
class Sprite;
class Touch;
class TouchListener;

// A picture button: normal, pressed and disabled looks (picture files or sprite-sheet frames) and
// an optional title. The touch that presses it is reported through one callback:
//   Began     the finger went down on the button
//   Moved     the finger moved (the pressed look follows whether it is still over the button)
//   Ended     the finger was lifted over the button: this is the "click"
//   Cancelled the finger was lifted elsewhere, or the touch was taken away
// A button made in code is named after its normal picture; the layout loader names it as the
// layout says. Without a pressed picture the normal one is shown while pressed (grown a little
// when the pressed action is enabled); without a disabled picture the normal one is shown.
class Button : public Node
{
public:
    enum class TouchEvent { Began, Moved, Ended, Cancelled };
    enum class TextureSource { File, SpriteFrame };
    using Callback = std::function<void(Button* sender, TouchEvent event)>;

    static Ptr<Button> create();
    // Empty names leave that look unset. A picture that cannot be found leaves its look unset
    // too; the other source is tried as well (a frame for a file name and back).
    static Ptr<Button> create(const std::string& normal, const std::string& pressed = std::string(),
                              const std::string& disabled = std::string(),
                              TextureSource source = TextureSource::File);

    const char* typeName() const override { return "Button"; }

    // False when the picture cannot be found (the look is then unset).
    bool loadTextureNormal(const std::string& name, TextureSource source = TextureSource::File);
    bool loadTexturePressed(const std::string& name, TextureSource source = TextureSource::File);
    bool loadTextureDisabled(const std::string& name, TextureSource source = TextureSource::File);
    const std::string& getNormalPictureName() const { return m_normalName; }
    Sprite* getNormalSprite() const { return m_normal; }
    Sprite* getPressedSprite() const { return m_pressed; }
    Sprite* getDisabledSprite() const { return m_disabled; }

    // --- title (a TrueType label centred on the button, made on first use)
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontName(const std::string& font);
    void setTitleFontSize(float size);
    void setTitleColor(const Color3B& color);
    Label* getTitleLabel();
    std::string getDisplayedText() const override { return getTitleText(); }

    // --- state
    void setEnabled(bool enabled);
    bool isEnabled() const override { return m_enabled; }
    // A button that does not listen to touches itself (a list view delivers them).
    void setTouchEnabled(bool enabled) { m_touchEnabled = enabled; }
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return m_swallow; }
    void setPressedActionEnabled(bool enabled);
    bool isPressedActionEnabled() const { return m_pressedAction; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return m_highlighted; }

    void setCallback(Callback callback) { m_callback = std::move(callback); }
    // Reports an event as a touch would (list views pass touches on to their items this way).
    void notify(TouchEvent event);

    // An explicit size stretches the pictures to it; otherwise the normal picture gives the size.
    void setContentSize(const Size& size) override;

    void onEnter() override;
    void onExit() override;

protected:
    Button();

private:
    bool loadLook(Sprite*& slot, const std::string& name, TextureSource source, int z);
    void updateLooks();
    void layoutChildren();
    bool acceptsPoint(const Vec2& worldPoint) const;

    Sprite* m_normal = nullptr; // children
    Sprite* m_pressed = nullptr;
    Sprite* m_disabled = nullptr;
    Label* m_title = nullptr;
    std::string m_normalName;
    std::string m_titleFont = "Arial";
    float m_titleSize = 20.0f;
    Color3B m_titleColor = Color3B::white();

    Ptr<TouchListener> m_listener;
    Callback m_callback;
    bool m_enabled = true;
    bool m_touchEnabled = true;
    bool m_swallow = true;
    bool m_pressedAction = false;
    bool m_highlighted = false;
    bool m_explicitSize = false;
};

} // namespace eng
