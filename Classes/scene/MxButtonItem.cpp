/*
 * Builds a text menu item, measures its caption and stretches a plate picture behind it to fit.
 * Without a usable picture the plain text item is returned.
 */
#include "scene/MxButtonItem.h"

#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

#include <algorithm>

eng::Ptr<eng::MenuItemLabel> MxButtonItem::Create(const std::string& caption, const std::string& font, float size,
                                                  eng::MenuItem::Callback callback)
{
    eng::Ptr<eng::MenuItemLabel> item = eng::MenuItemLabel::createWithText(caption, font, size, std::move(callback));
    eng::Label* label = item->getLabel();
    eng::Ptr<eng::Sprite> plate = eng::Sprite::create(PlatePicture());
    if (!label || !plate)
        return item; // still a working text item without its plate
    const eng::Size text = label->getContentSize();
    const eng::Size picture = plate->getContentSize();
    if (picture.width <= 0.0f || picture.height <= 0.0f)
        return item;
    // The font size sets a minimum box: at size 20 a 40 x 24 caption gives 76 x 36, while a very
    // short one still gets 60 wide.
    const eng::Size box(std::max(text.width + 2.0f * kSideMargin, size * 3.0f), std::max(text.height + 12.0f, size * 1.7f));
    plate->setScale(box.width / picture.width, box.height / picture.height);
    plate->setPosition(box.width * 0.5f, box.height * 0.5f);
    // The negative order draws the plate behind the caption.
    item->addChild(plate, -1);
    item->setContentSize(box);
    label->setPosition((box.width - text.width) * 0.5f, (box.height - text.height) * 0.5f);
    return item;
}
