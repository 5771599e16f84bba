#pragma once

#include "engine/base/Node.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {

class Label;

// A pressable entry of a Menu. The menu selects it while a finger is on it and activates it
// when the finger is lifted over it.
class MenuItem : public Node
{
public:
    using Callback = std::function<void(MenuItem*)>;

    const char* typeName() const override { return "MenuItem"; }
    void setCallback(Callback callback) { m_callback = std::move(callback); }
    virtual void activate();
    virtual void selected() { m_selected = true; }
    virtual void unselected() { m_selected = false; }
    bool isSelected() const { return m_selected; }
    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const override { return m_enabled; }

protected:
    MenuItem();
    Callback m_callback;
    bool m_enabled = true;
    bool m_selected = false;
};

// A text entry; grows a little while pressed and turns grey when disabled.
class MenuItemLabel : public MenuItem
{
public:
    static Ptr<MenuItemLabel> create(Label* label, Callback callback = nullptr);
    // A TrueType text item; the item is named after its text so scripts can find it.
    static Ptr<MenuItemLabel> createWithText(const std::string& text, const std::string& font, float size,
                                             Callback callback = nullptr);

    const char* typeName() const override { return "MenuItemLabel"; }
    std::string getDisplayedText() const override;
    Label* getLabel() const { return m_label; }
    void setString(const std::string& text);
    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;
    void setDisabledColor(const Color3B& color) { m_disabledColor = color; }
    // The colour shown while enabled (the node colour is the disabled grey otherwise).
    void setColor(const Color3B& color) override;

protected:
    MenuItemLabel() = default;
    void fitToLabel();

private:
    Label* m_label = nullptr; // child
    Color3B m_enabledColor = Color3B::white();
    Color3B m_disabledColor{126, 126, 126};
    float m_originalScale = 1.0f;
};

// A picture entry with a normal, a pressed and a disabled look (any node each).
class MenuItemSprite : public MenuItem
{
public:
    static Ptr<MenuItemSprite> create(Node* normal, Node* selected = nullptr, Node* disabled = nullptr,
                                      Callback callback = nullptr);
    const char* typeName() const override { return "MenuItemSprite"; }
    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;
    Node* getNormalImage() const { return m_normal; }

protected:
    MenuItemSprite() = default;
    void initWithImages(Node* normal, Node* selected, Node* disabled, Callback callback);
    void updateImages();

private:
    Node* m_normal = nullptr;
    Node* m_selectedImage = nullptr;
    Node* m_disabled = nullptr;
};

// Picture files for the three looks; named after the normal picture.
class MenuItemImage : public MenuItemSprite
{
public:
    static Ptr<MenuItemImage> create(const std::string& normalFile, const std::string& selectedFile = std::string(),
                                     const std::string& disabledFile = std::string(), Callback callback = nullptr);
    // The same from sprite-sheet frame names.
    static Ptr<MenuItemImage> createWithFrames(const std::string& normalFrame, const std::string& selectedFrame = std::string(),
                                               const std::string& disabledFrame = std::string(),
                                               Callback callback = nullptr);
    const char* typeName() const override { return "MenuItemImage"; }

private:
    MenuItemImage() = default;
    static Ptr<MenuItemImage> make(const std::string& normal, const std::string& selected, const std::string& disabled,
                                   Callback callback, bool fromFrames);
};

// Cycles through its entries on each press ("Off" / "On"); the callback sees the new index.
class MenuItemToggle : public MenuItem
{
public:
    static Ptr<MenuItemToggle> create(std::vector<Ptr<MenuItem>> items, Callback callback = nullptr);
    const char* typeName() const override { return "MenuItemToggle"; }
    std::string getDisplayedText() const override;
    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    void setSelectedIndex(size_t index);
    size_t getSelectedIndex() const { return m_index; }
    MenuItem* getSelectedItem() const;
    size_t getItemCount() const { return m_items.size(); }

private:
    MenuItemToggle() = default;
    std::vector<Ptr<MenuItem>> m_items;
    size_t m_index = 0;
};

} // namespace eng
