/*
 * Keeps a column of recent moves as paired text and picture nodes on a borrowed parent layer. Add
 * builds a pair, first dropping the oldest if the column is full, and Place then lays out the
 * whole column again. The two vectors run in parallel and hold raw pointers, so nodes leave the
 * parent and the vectors together.
 */
#include "kor/MxKorTurnLines.h"

#include "kor/MxKorRule.h"

#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

#include <cstdio>

namespace {

const int kZLine = 25;

} // namespace

void MxKorTurnLines::SetParent(eng::Node* parent, const eng::Vec2& centre)
{
    // Clears while m_parent still names the old layer, or the old nodes would stay on it.
    Clear();
    m_parent = parent;
    m_centre = centre;
}

void MxKorTurnLines::Add(int number, const MxKorHistory::stElement& element, const std::string& picture)
{
    if (!m_parent)
        return;
    if (GetCount() >= kMaxLines)
    {
        m_parent->removeChild(m_text.front());
        m_parent->removeChild(m_picture.front());
        m_text.erase(m_text.begin());
        m_picture.erase(m_picture.begin());
    }
    char line[64];
    // Tiles count row by row: with a width of 9, tile 40 prints as column 5, row 5.
    std::snprintf(line, sizeof line, "[%03ld]:[%d,%d]-[%d,%d]", static_cast<long>(number),
                  element.from % MX_KOR_WIDTH + 1, element.from / MX_KOR_WIDTH + 1, element.to % MX_KOR_WIDTH + 1,
                  element.to / MX_KOR_WIDTH + 1);
    auto text = eng::Label::createWithTTF(line, "Arial", 20.0f);
    text->setName("HistoryText");
    text->setAnchorPoint(eng::Vec2(0.0f, 0.5f));
    text->setOpacity(0);
    m_parent->addChild(text, kZLine);
    eng::Ptr<eng::Sprite> icon = eng::Sprite::createWithSpriteFrameName(picture);
    if (!icon)
        icon = eng::Sprite::create();
    icon->setName("HistoryPicture");
    icon->setScale(0.35f);
    icon->setOpacity(0);
    m_parent->addChild(icon, kZLine);
    m_text.push_back(text.get());
    m_picture.push_back(icon.get());
    Place();
}

void MxKorTurnLines::Place()
{
    for (size_t i = 0; i < m_text.size(); ++i)
    {
        // Index 0 is the oldest line and sits highest; a ninth one lands 280 below the centre.
        const float y = m_centre.y - 120.0f - 20.0f * static_cast<float>(i);
        m_text[i]->setPosition(m_centre.x - 482.0f, y);
        m_picture[i]->setPosition(m_centre.x - 492.0f, y);
    }
}

void MxKorTurnLines::Clear()
{
    if (m_parent)
    {
        for (eng::Node* node : m_text)
            m_parent->removeChild(node);
        for (eng::Node* node : m_picture)
            m_parent->removeChild(node);
    }
    m_text.clear();
    m_picture.clear();
}
