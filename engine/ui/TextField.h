#pragma once

#include "engine/base/Node.h"
#include "engine/text/TextAlignment.h"

#include <functional>
#include <string>

namespace eng {

class KeyListener;
class Label;
class TouchListener;

// A one-line text entry. A tap on it attaches it (it takes the keyboard and SDL text input
// starts); a tap anywhere else, or Enter, detaches it. Typed text arrives through TextInput:
// committed text is inserted, and the input method's composing text (Korean, Chinese, Japanese)
// is shown after it until it is committed. Backspace removes one whole character (not a byte).
// The length limit counts characters; text beyond it is dropped. While empty the field shows its
// placeholder in grey.
//
// The callback hears Attached, Changed (the text changed by typing or backspace; setString does
// not report) and Detached.
class TextField : public Node
{
public:
    enum class Event { Attached, Changed, Detached };
    using Callback = std::function<void(TextField* sender, Event event)>;

    // A zero size makes the field as large as what it shows.
    static Ptr<TextField> create(const std::string& placeholder, const std::string& font, float fontSize,
                                 const Size& size = Size());
    ~TextField() override;

    const char* typeName() const override { return "TextField"; }
    std::string getDisplayedText() const override { return m_text; }

    // Cut to the length limit; ends a composition. Does not call the callback.
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    const std::string& getComposition() const { return m_composition; }
    // What the label shows now: text and composition, or the placeholder.
    std::string getShownText() const;
    size_t getCharacterCount() const;

    void setPlaceholder(const std::string& text);
    const std::string& getPlaceholder() const { return m_placeholder; }
    void setPlaceholderColor(const Color3B& color);
    void setTextColor(const Color3B& color);
    const Color3B& getTextColor() const { return m_textColor; }
    // 0: no limit.
    void setMaxLength(size_t characters);
    size_t getMaxLength() const { return m_maxLength; }
    void setFontName(const std::string& font);
    void setFontSize(float size);
    float getFontSize() const { return m_fontSize; }
    void setTextHorizontalAlignment(TextHAlignment alignment);
    Label* getLabel() const { return m_label; }

    void attach();
    void detach();
    bool isAttached() const { return m_attached; }
    void setEnabled(bool enabled);
    bool isEnabled() const override { return m_enabled; }
    void setCallback(Callback callback) { m_callback = std::move(callback); }

    // --- input (TextInput calls these for the attached field)
    void insertText(const std::string& text);
    void setComposition(const std::string& text);
    void deleteBackward();

    void setContentSize(const Size& size) override;
    Rect getWorldRect() const;
    void onEnter() override;
    void onExit() override;
    void draw(Renderer& renderer, const glm::mat4& transform) override;

protected:
    TextField();

private:
    void makeLabel();
    void refresh();
    void report(Event event);
    std::string sanitized(const std::string& text, size_t room) const;
    size_t room() const;

    Label* m_label = nullptr; // child
    Ptr<Label> m_measure;     // outside the tree: measures the committed part under a composition
    float m_committedWidth = 0.0f;
    std::string m_text;
    std::string m_composition;
    std::string m_placeholder;
    std::string m_font = "Arial";
    float m_fontSize = 20.0f;
    Color3B m_textColor = Color3B::white();
    Color3B m_placeholderColor = Color3B::gray();
    TextHAlignment m_alignment = TextHAlignment::Left;
    size_t m_maxLength = 0;
    bool m_explicitSize = false;
    bool m_enabled = true;
    bool m_attached = false;
    bool m_cursorShown = false;

    Ptr<TouchListener> m_tapListener;
    Ptr<TouchListener> m_outsideListener;
    Ptr<KeyListener> m_keyListener;
    Callback m_callback;
};

} // namespace eng
