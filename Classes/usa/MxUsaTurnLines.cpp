/*
 * Shows the newest chess moves as a fixed block of rows, each a small piece picture and a line of
 * text. Init builds the nodes once, invisible, and must come before Renew, which skips rows that
 * have no nodes. Renew rewrites the whole block from the history, so it has to be called again
 * after the history changes.
 */
#include "usa/MxUsaTurnLines.h"

#include "usa/MxUsaPiecePicture.h"

#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "core/MxSharedResources.h"

#include <cstdio>
#include <string>

void MxUsaTurnLines::Init(eng::Node* layer, const eng::Vec2& first, int z)
{
    for (int i = 0; i < kLines; ++i)
    {
        // Close enough that all lines stay above the buttons below them.
        const float y = first.y - 17.0f * static_cast<float>(i);
        eng::Ptr<eng::Sprite> icon = eng::Sprite::createWithSpriteFrameName(MxRes::kFrameInform06);
        if (!icon)
            icon = eng::Sprite::create();
        icon->setName("HistoryIcon_" + std::to_string(i));
        icon->setPosition(first.x - 16.0f, y);
        icon->setScale(0.35f);
        icon->setOpacity(0);
        layer->addChild(icon, z);
        m_icon[i] = icon.get();

        eng::Ptr<eng::Label> text = eng::Label::createWithTTF("", MxRes::kFontArial, 14.0f);
        text->setName("HistoryLine_" + std::to_string(i));
        text->setAnchorPoint(eng::Vec2(0.0f, 0.5f));
        text->setPosition(first.x, y);
        text->setOpacity(0);
        layer->addChild(text, z);
        m_text[i] = text.get();
    }
}

void MxUsaTurnLines::Renew(const MxUsaHistory& history)
{
    const int count = history.GetCount();
    for (int i = 0; i < kLines; ++i)
    {
        // Row 0 takes the last entry: with 3 moves, rows 0 to 2 read entries 2, 1 and 0. Row 3
        // then asks for -1, and a null element blanks it.
        const int n = count - 1 - i;
        const MxUsaHistory::stElement* element = history.GetTurnElement(n);
        if (!m_icon[i] || !m_text[i])
            continue;
        if (!element)
        {
            m_icon[i]->setOpacity(0);
            m_text[i]->setOpacity(0);
            m_text[i]->setString("");
            continue;
        }
        const char* picture = MxUsaPiecePicture::GetName(element->GetUnit());
        // Rows are reused, so without this fallback a row could keep the picture of an earlier
        // move's piece.
        if (!picture || !m_icon[i]->setSpriteFrame(picture))
            m_icon[i]->setSpriteFrame(MxRes::kFrameInform06);
        m_icon[i]->setRotation(0.0f);
        m_icon[i]->setOpacity(255);
        // Entry 4 from tile 12 to tile 28 gives "[005] : [5,2]>>[5,4]": 12 % 8 + 1 = 5 and 12 / 8
        // + 1 = 2.
        char line[64];
        std::snprintf(line, sizeof line, "[%03ld] : [%d,%d]>>[%d,%d]", static_cast<long>(n + 1),
                      element->GetFrom() % 8 + 1, element->GetFrom() / 8 + 1, element->GetTo() % 8 + 1,
                      element->GetTo() / 8 + 1);
        m_text[i]->setString(line);
        m_text[i]->setOpacity(255);
    }
}
