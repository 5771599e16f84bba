/*
 * Gives menu items their looks and runs their callbacks. The owner calls selected() and
 * unselected() as a touch comes and goes, then activate() to run the callback. Text items grow and
 * change colour, picture items show one of up to three child nodes, and toggles show one of
 * several inner items and step to the next when activated. Overrides call the MenuItem version as
 * well, which the shared state depends on.
 */
#include "engine/ui/MenuItem.h"

#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

#include <algorithm>

namespace eng {

MenuItem::MenuItem()
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

void MenuItem::activate()
{
    // A disabled item, or one without a callback, ignores activation.
    if (!m_enabled || !m_callback)
        return;
    Ptr<Node> keep(this); // the callback may take the menu away
    // Copied so that the callback can replace m_callback without destroying the function being
    // run.
    auto callback = m_callback;
    callback(this);
}

// ---------------------------------------------------------------- text

Ptr<MenuItemLabel> MenuItemLabel::create(Label* label, Callback callback)
{
    Ptr<MenuItemLabel> item(new MenuItemLabel());
    item->m_callback = std::move(callback);
    if (label)
    {
        item->m_label = label;
        // With its lower left corner on the item's origin, the label covers exactly the content
        // size that fitToLabel() copies from it.
        label->setAnchorPoint(Vec2(0.0f, 0.0f));
        label->setPosition(0, 0);
        item->addChild(label);
        // The name is taken once from the first text; setString() does not change it.
        item->setName(label->getString());
        item->fitToLabel();
    }
    return item;
}

Ptr<MenuItemLabel> MenuItemLabel::createWithText(const std::string& text, const std::string& font, float size,
                                                 Callback callback)
{
    auto label = Label::createWithTTF(text, font, size);
    return create(label.get(), std::move(callback));
}

void MenuItemLabel::fitToLabel()
{
    if (m_label)
        setContentSize(m_label->getContentSize());
}

std::string MenuItemLabel::getDisplayedText() const
{
    return m_label ? m_label->getString() : std::string();
}

void MenuItemLabel::setString(const std::string& text)
{
    if (!m_label)
        return;
    m_label->setString(text);
    // The new text may have another size, and the item has to follow it.
    fitToLabel();
}

void MenuItemLabel::setColor(const Color3B& color)
{
    // Remembered even while disabled, and shown once the item is enabled again.
    m_enabledColor = color;
    Node::setColor(m_enabled ? color : m_disabledColor);
}

void MenuItemLabel::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    // Goes to Node directly, because this class's setColor() would store the disabled colour as
    // the enabled one.
    Node::setColor(enabled ? m_enabledColor : m_disabledColor);
}

void MenuItemLabel::selected()
{
    if (!m_enabled)
        return;
    MenuItem::selected();
    // Saved at each press so that an item with its own scale gets it back: 0.5 grows to 0.6 and
    // returns to 0.5.
    m_originalScale = getScale();
    setScale(m_originalScale * 1.2f);
}

void MenuItemLabel::unselected()
{
    // Without a press before it, m_originalScale would not hold the current scale. m_enabled is
    // not tested, so disabling the item during a press does not in itself stop the scale from
    // being restored.
    if (!m_selected)
        return;
    MenuItem::unselected();
    setScale(m_originalScale);
}

// ---------------------------------------------------------------- pictures

Ptr<MenuItemSprite> MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback)
{
    Ptr<MenuItemSprite> item(new MenuItemSprite());
    item->initWithImages(normal, selected, disabled, std::move(callback));
    return item;
}

void MenuItemSprite::initWithImages(Node* normal, Node* selected, Node* disabled, Callback callback)
{
    m_callback = std::move(callback);
    for (Node* image : {normal, selected, disabled})
    {
        if (!image)
            continue;
        image->setAnchorPoint(Vec2(0.0f, 0.0f));
        image->setPosition(0, 0);
        addChild(image);
    }
    m_normal = normal;
    m_selectedImage = selected;
    m_disabled = disabled;
    // The normal picture alone sets the item's size; the others share its lower left corner
    // whatever their size.
    if (normal)
        setContentSize(normal->getContentSize());
    updateImages();
}

// Picks the picture for the current state and hides the others. The disabled picture comes before
// the selected one, and the normal one stands in where a picture is missing. With no disabled
// picture, each call sets the normal one's colour, so a tint given to it from outside does not
// last.
void MenuItemSprite::updateImages()
{
    Node* shown = m_normal;
    if (!m_enabled && m_disabled)
        shown = m_disabled;
    else if (m_selected && m_selectedImage)
        shown = m_selectedImage;
    for (Node* image : {m_normal, m_selectedImage, m_disabled})
        if (image)
            image->setVisible(image == shown);
    // Without a disabled picture the normal one is greyed.
    if (m_normal && !m_disabled)
        m_normal->setColor(m_enabled ? Color3B::white() : Color3B(126, 126, 126));
}

void MenuItemSprite::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    updateImages();
}

void MenuItemSprite::selected()
{
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    updateImages();
}

namespace {
Ptr<Sprite> pictureOrNull(const std::string& name, bool fromFrames)
{
    // An empty name means there is no such picture; initWithImages() skips the null.
    if (name.empty())
        return nullptr;
    return fromFrames ? Sprite::createWithSpriteFrameName(name) : Sprite::create(name);
}
}

Ptr<MenuItemImage> MenuItemImage::make(const std::string& normal, const std::string& selected,
                                       const std::string& disabled, Callback callback, bool fromFrames)
{
    Ptr<MenuItemImage> item(new MenuItemImage());
    // These references hold the pictures until initWithImages() has made them children.
    auto n = pictureOrNull(normal, fromFrames);
    auto s = pictureOrNull(selected, fromFrames);
    auto d = pictureOrNull(disabled, fromFrames);
    item->initWithImages(n.get(), s.get(), d.get(), std::move(callback));
    // The item can be found by the name of its normal picture.
    item->setName(normal);
    return item;
}

Ptr<MenuItemImage> MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                         const std::string& disabledFile, Callback callback)
{
    return make(normalFile, selectedFile, disabledFile, std::move(callback), false);
}

Ptr<MenuItemImage> MenuItemImage::createWithFrames(const std::string& normalFrame, const std::string& selectedFrame,
                                                   const std::string& disabledFrame, Callback callback)
{
    return make(normalFrame, selectedFrame, disabledFrame, std::move(callback), true);
}

// ---------------------------------------------------------------- toggle

Ptr<MenuItemToggle> MenuItemToggle::create(std::vector<Ptr<MenuItem>> items, Callback callback)
{
    Ptr<MenuItemToggle> toggle(new MenuItemToggle());
    toggle->m_callback = std::move(callback);
    toggle->m_items = std::move(items);
    // Empty entries are removed here because the other methods use the items without checking
    // them.
    toggle->m_items.erase(std::remove_if(toggle->m_items.begin(), toggle->m_items.end(),
                                         [](const Ptr<MenuItem>& i) { return !i; }),
                          toggle->m_items.end());
    toggle->setSelectedIndex(0);
    return toggle;
}

std::string MenuItemToggle::getDisplayedText() const
{
    MenuItem* item = getSelectedItem();
    return item ? item->getDisplayedText() : std::string();
}

MenuItem* MenuItemToggle::getSelectedItem() const
{
    // Null for a toggle without items.
    return m_index < m_items.size() ? m_items[m_index].get() : nullptr;
}

void MenuItemToggle::setSelectedIndex(size_t index)
{
    if (m_items.empty())
        return;
    // Too large an index selects the last item: 5 with three items gives 2.
    m_index = std::min(index, m_items.size() - 1);
    // Only the shown item is a child. The ones taken out stay alive through m_items.
    removeAllChildren(false);
    MenuItem* item = m_items[m_index].get();
    item->setAnchorPoint(Vec2(0.0f, 0.0f));
    item->setPosition(0, 0);
    addChild(item);
    setContentSize(item->getContentSize());
}

void MenuItemToggle::activate()
{
    if (!m_enabled || m_items.empty())
        return;
    // Steps before the callback runs, so the callback sees the new choice. It wraps at the end:
    // with three items, index 2 goes to (2 + 1) % 3 = 0. The toggle's own callback is run, not
    // that of the inner item.
    setSelectedIndex((m_index + 1) % m_items.size());
    MenuItem::activate();
}

void MenuItemToggle::selected()
{
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem())
        item->selected();
}

// Has to come before activate(), as Menu does it: once the index has moved on, this would release
// the next item and leave the pressed one in its selected look.
void MenuItemToggle::unselected()
{
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem())
        item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    // Hidden items are updated too, so the next one shown already has the right state.
    for (auto& item : m_items)
        item->setEnabled(enabled);
}

} // namespace eng
