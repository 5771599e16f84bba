/*
 * Writes a text over a picture as five stacked labels: four copies in the rim colour shifted along
 * the diagonals, then one in the ink colour above them. The two helpers with fixed styles only
 * fill in a style and look up a string before handing over to Add. Add measures the text once and
 * gives all five labels the same scale, so rim and ink stay aligned.
 */
#include "scene/MxPictureText.h"

#include "core/MxStringMgr.h"

#include "engine/base/Node.h"
#include "engine/text/Label.h"

namespace {

const char kFont[] = "Arial";
// The rim: copies of the text in the rim colour, one step to each diagonal.
const float kRimStep = 1.5f;
const eng::Vec2 g_RimOffsets[] = {{-kRimStep, -kRimStep}, {kRimStep, -kRimStep}, {-kRimStep, kRimStep},
                                  {kRimStep, kRimStep}};

} // namespace

eng::Label* MxPictureText::AddBannerWords(eng::Node* banner, const char* textId)
{
    stStyle style;
    style.size = 40.0f;
    style.ink = eng::Color3B(255, 240, 232);
    style.rim = eng::Color3B(106, 10, 4);
    style.margin = 22.0f;
    return Add(banner, MxStringMgr::GetInstance()->GetString(textId), style, "BannerWords");
}

eng::Label* MxPictureText::AddComputerWord(eng::Node* mark)
{
    stStyle style;
    style.size = 12.0f;
    style.ink = eng::Color3B(255, 255, 255);
    style.rim = eng::Color3B(90, 24, 0);
    style.margin = 4.0f;
    return Add(mark, MxStringMgr::GetInstance()->GetString("ID_CPU_MARK"), style, "ComputerWord");
}

eng::Label* MxPictureText::Add(eng::Node* picture, const std::string& text, const stStyle& style,
                               const std::string& name)
{
    if (!picture)
        return nullptr;
    const eng::Size box = picture->getContentSize();
    const eng::Vec2 centre = eng::Vec2(box.width * 0.5f, box.height * 0.5f) + style.offset;
    auto label = eng::Label::createWithTTF(text, kFont, style.size);
    // Margin and rim step come off both sides: a picture 200 wide with margin 22 leaves 200 - 2 *
    // 23.5 = 153, so a text 306 wide gets scale 0.5. Where no room is left, the width has no say
    // in the scale.
    const float room = box.width - 2.0f * (style.margin + kRimStep);
    const float roomHigh = (style.room > 0.0f ? style.room : box.height) - 2.0f * kRimStep;
    const eng::Size extent = label->getContentSize();
    float scale = room > 0.0f && extent.width > room ? room / extent.width : 1.0f;
    // Tested with the width's scale already applied, so the tighter of the two limits decides and
    // the text keeps its proportions.
    if (roomHigh > 0.0f && extent.height * scale > roomHigh)
        scale = roomHigh / extent.height;
    for (const eng::Vec2& offset : g_RimOffsets)
    {
        auto rim = eng::Label::createWithTTF(text, kFont, style.size);
        rim->setColor(style.rim);
        rim->setScale(scale);
        rim->setPosition(centre + offset);
        picture->addChild(rim, 1);
    }
    label->setName(name);
    label->setColor(style.ink);
    label->setScale(scale);
    label->setPosition(centre);
    // One order above the rim copies, which would otherwise cover the ink.
    picture->addChild(label, 2);
    return label.get();
}
