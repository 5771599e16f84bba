/*
 * Edits one line of UTF-8 text and shows it through a child label. Setters store their state first
 * and then call refresh, which updates what the label shows and where it sits. attach makes the
 * field the target of TextInput, adds the outside-touch and key listeners and starts the cursor
 * timer; detach undoes this. Typed text and compositions arrive through insertText and
 * setComposition, and draw paints the underline and the cursor.
 */
#include "engine/ui/TextField.h"

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/text/Label.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextInput.h"

#include <algorithm>

namespace eng {

namespace {

constexpr float kCursorBlink = 0.5f;
constexpr float kCursorWidth = 2.0f;
constexpr float kCursorGap = 2.0f;
constexpr float kUnderline = 1.0f;
const char* const kCursorTimer = "text_field_cursor";

// Covers line breaks and tabs, so inserted text cannot break the single line: an a, a line feed
// and a b are stored as "ab".
bool isControl(char32_t c)
{
    return c < 0x20 || c == 0x7f;
}

} // namespace

TextField::TextField()
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

TextField::~TextField()
{
    // Quietly: no callbacks from a dying field.
    if (TextInput::instance().getAttachedField() == this)
        TextInput::instance().detach(this);
    // The listeners' lambdas hold a bare this, so they must leave the dispatcher before the memory
    // goes. The dispatcher is reached through the director, which may already be gone at shutdown.
    if (Director::isAlive())
    {
        EventDispatcher& dispatcher = Director::instance().getEventDispatcher();
        for (EventListener* listener : {static_cast<EventListener*>(m_outsideListener.get()),
                                        static_cast<EventListener*>(m_keyListener.get()),
                                        static_cast<EventListener*>(m_tapListener.get())})
            dispatcher.removeListener(listener);
    }
}

Ptr<TextField> TextField::create(const std::string& placeholder, const std::string& font, float fontSize,
                                 const Size& size)
{
    Ptr<TextField> field(new TextField());
    field->m_placeholder = placeholder;
    if (!font.empty())
        field->m_font = font;
    if (fontSize > 0.0f)
        field->m_fontSize = fontSize;
    // Either dimension above zero fixes the size; otherwise m_explicitSize stays false and refresh
    // sizes the field to its label.
    if (size.width > 0.0f || size.height > 0.0f)
        field->setContentSize(size);
    field->makeLabel();
    return field;
}

// Replaces the label and drops the measuring label too, since that one also has the old font.
// refresh then fills in the text, so a font change keeps what was typed.
void TextField::makeLabel()
{
    if (m_label)
        removeChild(m_label);
    m_measure.reset();
    Ptr<Label> label = Label::createWithTTF(std::string(), m_font, m_fontSize);
    m_label = label.get();
    addChild(label);
    refresh();
}

size_t TextField::getCharacterCount() const
{
    return utf8::decode(m_text).size();
}

// Counts the characters that still fit. npos stands for no limit, so callers can compare against
// it without a special case. A limit of 10 with 8 stored gives 2, and inserting "abcd" then stores
// "ab".
size_t TextField::room() const
{
    if (m_maxLength == 0)
        return std::string::npos;
    const size_t count = getCharacterCount();
    return count >= m_maxLength ? 0 : m_maxLength - count;
}

std::string TextField::sanitized(const std::string& text, size_t roomLeft) const
{
    // Decoding also replaces malformed bytes, so what is stored is always valid UTF-8.
    std::u32string kept;
    for (char32_t c : utf8::decode(text))
    {
        if (kept.size() >= roomLeft)
            break;
        if (!isControl(c))
            kept.push_back(c);
    }
    return utf8::encode(kept);
}

void TextField::setString(const std::string& text)
{
    m_composition.clear();
    m_text.clear();
    // Measured against the whole limit, not room(), because the old text is replaced.
    m_text = sanitized(text, m_maxLength == 0 ? std::string::npos : m_maxLength);
    refresh();
}

std::string TextField::getShownText() const
{
    if (m_text.empty() && m_composition.empty())
        return m_placeholder;
    return m_text + m_composition;
}

void TextField::setPlaceholder(const std::string& text)
{
    m_placeholder = text;
    refresh();
}

void TextField::setPlaceholderColor(const Color3B& color)
{
    m_placeholderColor = color;
    refresh();
}

void TextField::setTextColor(const Color3B& color)
{
    m_textColor = color;
    refresh();
}

void TextField::setMaxLength(size_t characters)
{
    m_maxLength = characters;
    // Lowering the limit cuts off the end of the text without reporting Changed.
    if (m_maxLength > 0 && getCharacterCount() > m_maxLength)
        m_text = sanitized(m_text, m_maxLength);
    refresh();
}

void TextField::setFontName(const std::string& font)
{
    m_font = font;
    makeLabel(); // labels keep their font for life
}

void TextField::setFontSize(float size)
{
    if (size <= 0.0f)
        return;
    m_fontSize = size;
    if (m_label)
        m_label->setFontSize(size);
    m_measure.reset();
    refresh();
}

void TextField::setTextHorizontalAlignment(TextHAlignment alignment)
{
    m_alignment = alignment;
    refresh();
}

void TextField::setContentSize(const Size& size)
{
    // Set for good. refresh resizes through Node::setContentSize instead, which leaves this flag
    // alone and does not come back here.
    m_explicitSize = true;
    Node::setContentSize(size);
    refresh();
}

void TextField::refresh()
{
    if (!m_label)
        return;
    const bool placeholder = m_text.empty() && m_composition.empty();
    m_label->setString(getShownText());
    const Color3B c = placeholder ? m_placeholderColor : m_textColor;
    m_label->setTextColor(Color4B(c, 255));
    m_committedWidth = 0.0f;
    // The label holds text and composition as one string, so a second label measures the committed
    // part to find where the underline starts. It is made on first use.
    if (!m_composition.empty() && !m_text.empty())
    {
        if (!m_measure)
            m_measure = Label::createWithTTF(std::string(), m_font, m_fontSize);
        m_measure->setString(m_text);
        m_committedWidth = m_measure->getRenderedSize().width;
    }
    if (!m_explicitSize)
    {
        const Size shown = m_label->getContentSize();
        Node::setContentSize(Size(shown.width, std::max(shown.height, m_fontSize)));
    }
    const Size size = getContentSize();
    switch (m_alignment)
    {
    case TextHAlignment::Left:
        m_label->setAnchorPoint(Vec2(0.0f, 0.5f));
        m_label->setPosition(0.0f, size.height * 0.5f);
        break;
    case TextHAlignment::Center:
        m_label->setAnchorPoint(Vec2(0.5f, 0.5f));
        m_label->setPosition(size.width * 0.5f, size.height * 0.5f);
        break;
    case TextHAlignment::Right:
        m_label->setAnchorPoint(Vec2(1.0f, 0.5f));
        m_label->setPosition(size.width, size.height * 0.5f);
        break;
    }
}

void TextField::report(Event event)
{
    if (!m_callback)
        return;
    // The callback may release the field or replace m_callback; the local copies outlive both.
    Ptr<Node> keep(this);
    Callback callback = m_callback;
    callback(this, event);
}

void TextField::insertText(const std::string& text)
{
    const std::string kept = sanitized(text, room());
    if (kept.empty())
        return;
    m_text += kept;
    refresh();
    report(Event::Changed);
}

// The text is not cut to the remaining room while composing; insertText does that on commit. An
// unchanged composition returns before the layout work.
void TextField::setComposition(const std::string& text)
{
    // A full field cannot take what is being composed: do not show it.
    const std::string shown = room() == 0 ? std::string() : sanitized(text, std::string::npos);
    if (shown == m_composition)
        return;
    m_composition = shown;
    refresh();
}

void TextField::deleteBackward()
{
    // While composing, the input method edits its own text.
    if (!m_composition.empty() || m_text.empty())
        return;
    // Decoded first because one character may take several bytes: "a한" is 4 bytes but 2
    // characters, and removing the last leaves "a".
    std::u32string chars = utf8::decode(m_text);
    chars.pop_back();
    m_text = utf8::encode(chars);
    refresh();
    report(Event::Changed);
}

void TextField::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (!enabled)
        detach();
}

Rect TextField::getWorldRect() const
{
    return Panel::worldRectOf(getNodeToWorldTransform(), getContentSize());
}

void TextField::attach()
{
    if (m_attached || !m_enabled)
        return;
    // Set before TextInput::attach, which detaches the previous field and so runs its callback; a
    // nested attach of this field then returns at once. The old field's Detached comes before this
    // field's Attached.
    m_attached = true;
    TextInput::instance().attach(this);

    EventDispatcher& dispatcher = Director::instance().getEventDispatcher();
    // Sees every touch before the scene does, without taking it: a press elsewhere detaches.
    m_outsideListener = TouchListener::create();
    m_outsideListener->onTouchBegan = [this](Touch& touch) {
        if (!hitTest(touch.getLocation()))
            detach();
        return false;
    };
    dispatcher.addListenerWithFixedPriority(m_outsideListener, -1);

    m_keyListener = KeyListener::create();
    m_keyListener->onKeyPressed = [this](KeyCode key) {
        if (key == KeyCode::Backspace)
            deleteBackward();
        else if (key == KeyCode::Enter)
            detach();
    };
    dispatcher.addListener(m_keyListener, this);

    m_cursorShown = true;
    schedule([this](float) { m_cursorShown = !m_cursorShown; }, kCursorBlink, kCursorTimer);
    report(Event::Attached);
}

void TextField::detach()
{
    if (!m_attached)
        return;
    // Cleared first, so a second detach from inside this one or from the callback does nothing.
    m_attached = false;
    TextInput::instance().detach(this);
    EventDispatcher& dispatcher = Director::instance().getEventDispatcher();
    if (m_outsideListener)
    {
        dispatcher.removeListener(m_outsideListener);
        m_outsideListener.reset();
    }
    if (m_keyListener)
    {
        dispatcher.removeListener(m_keyListener);
        m_keyListener.reset();
    }
    unschedule(kCursorTimer);
    m_cursorShown = false;
    // An unfinished composition is dropped with the keyboard.
    if (!m_composition.empty())
    {
        m_composition.clear();
        refresh();
    }
    report(Event::Detached);
}

void TextField::onEnter()
{
    Node::onEnter();
    if (m_tapListener && m_tapListener->isRegistered())
        return;
    m_tapListener = TouchListener::create();
    m_tapListener->setSwallowTouches(true);
    m_tapListener->onTouchBegan = [this](Touch& touch) {
        return m_enabled && hitTest(touch.getLocation()) && !Panel::isClippedAt(this, touch.getLocation());
    };
    // Attaches on release and only if the finger is still on the field, so a press that slides off
    // does nothing.
    m_tapListener->onTouchEnded = [this](Touch& touch) {
        if (m_enabled && hitTest(touch.getLocation()))
            attach();
    };
    Director::instance().getEventDispatcher().addListener(m_tapListener, this);
}

void TextField::onExit()
{
    // Done before Node::onExit, so leaving the scene ends text input and reports Detached.
    detach();
    if (m_tapListener)
    {
        Director::instance().getEventDispatcher().removeListener(m_tapListener);
        m_tapListener.reset();
    }
    Node::onExit();
}

void TextField::draw(Renderer& renderer, const glm::mat4& transform)
{
    if (!m_attached || !m_label)
        return;
    const Size size = getContentSize();
    // With a box from 10 to 110 and 60 of it committed, the underline starts at 70 and is 40 wide;
    // with nothing committed it spans the whole box.
    const Rect box = m_label->getBoundingBox();
    // Centred on the field, as the label is: a 20 font in a 50 high field gives h 20 and bottom
    // 15. A lower field caps h at its own height.
    const float h = std::min(m_fontSize, size.height > 0.0f ? size.height : m_fontSize);
    const float bottom = (size.height - h) * 0.5f;
    const Color3B tint = getDisplayedColor();
    const Color4B color(static_cast<uint8_t>(m_textColor.r * tint.r / 255),
                        static_cast<uint8_t>(m_textColor.g * tint.g / 255),
                        static_cast<uint8_t>(m_textColor.b * tint.b / 255), getDisplayedOpacity());
    // The text being composed is underlined, so it reads as not yet typed.
    if (!m_composition.empty())
        renderer.drawSolidRect(transform, Rect(box.minX() + m_committedWidth, bottom - kUnderline,
                                               box.maxX() - box.minX() - m_committedWidth, kUnderline),
                               color);
    if (!m_cursorShown)
        return;
    // While the field is empty the label holds the placeholder, so its box says nothing about the
    // cursor, which goes where the alignment will put the first character.
    float x = 0.0f;
    if (!m_text.empty() || !m_composition.empty())
        x = box.maxX() + kCursorGap;
    else if (m_alignment == TextHAlignment::Center)
        x = size.width * 0.5f;
    else if (m_alignment == TextHAlignment::Right)
        x = size.width - kCursorWidth;
    renderer.drawSolidRect(transform, Rect(x, bottom, kCursorWidth, h), color);
}

} // namespace eng
