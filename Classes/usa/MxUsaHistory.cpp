/*
 * Keeps the played chess moves, each packed into one 32-bit word, together with the captured
 * pieces sorted by colour. Pushing a move files its captures and popping it takes the same ones
 * out again, so moves and captures stay in step. The side to move is derived from the number of
 * entries instead of being stored.
 */
#include "usa/MxUsaHistory.h"

#include "usa/MxUsaRule.h"

namespace
{
bool IsPawnCode(uint8_t code)
{
    return (code >= 24 && code <= 31) || (code >= 40 && code <= 47);
}

// A pawn of the other colour in the extra field of a pawn's move was taken in passing.
bool IsPassCapture(const MxUsaHistory::stElement& element)
{
    // Pawn 28 with extra 43 has colour bits 0x10 and 0x20, so it counts; a promotion code such as
    // 17 is no pawn and does not.
    const uint8_t unit = element.GetUnit();
    const uint8_t extra = element.GetExtra();
    return IsPawnCode(unit) && IsPawnCode(extra) && (unit & 0xF0) != (extra & 0xF0);
}
} // namespace

MxUsaHistory::stElement MxUsaHistory::stElement::Make(int from, int to, int unit, int died, int extra)
{
    stElement element;
    // The casts to unsigned come before the shifts, so an extra code of 128 or more cannot
    // overflow a signed int.
    element.value = (uint32_t(from) & 0x3F) | (uint32_t(to) & 0x3F) << 6 | (uint32_t(unit) & 0x3F) << 12 |
                    (uint32_t(died) & 0x3F) << 18 | (uint32_t(extra) & 0xFF) << 24;
    return element;
}

void MxUsaHistory::stElement::SetExtra(int extra)
{
    value = (value & 0x00FFFFFFu) | (uint32_t(extra) & 0xFF) << 24;
}

MxUsaHistory::stElement MxUsaHistory::stElement::FromInteger(int word)
{
    stElement element;
    element.value = static_cast<uint32_t>(word);
    return element;
}

std::vector<uint8_t>* MxUsaHistory::DiedListOf(uint8_t code)
{
    // Code 0, an empty destination, falls through to nullptr, so a quiet move adds no capture.
    if (code >= 16 && code <= 31)
        return &m_DiedWhite;
    if (code >= 32 && code <= 47)
        return &m_DiedBlack;
    return nullptr;
}

void MxUsaHistory::RemoveDied(uint8_t code)
{
    std::vector<uint8_t>* list = DiedListOf(code);
    if (!list)
        return;
    // Searches from the back and erases one entry, so the latest capture of that code goes.
    for (auto it = list->end(); it != list->begin();)
    {
        --it;
        if (*it == code)
        {
            list->erase(it);
            return;
        }
    }
}

void MxUsaHistory::PushBackTurn(const stElement& element)
{
    m_Turn.push_back(element);
    if (std::vector<uint8_t>* list = DiedListOf(element.GetDied()))
        list->push_back(element.GetDied());
    if (IsPassCapture(element))
        PushBackDiesUnit(element.GetExtra());
}

void MxUsaHistory::PushBackDiesUnit(int code)
{
    // Checked before narrowing: 272 would otherwise wrap to 16, a white king.
    if (code < 0 || code > 255)
        return;
    if (std::vector<uint8_t>* list = DiedListOf(static_cast<uint8_t>(code)))
        list->push_back(static_cast<uint8_t>(code));
}

bool MxUsaHistory::PopBackTurn(stElement& element)
{
    if (m_Turn.empty())
        return false;
    element = m_Turn.back();
    m_Turn.pop_back();
    if (IsPassCapture(element))
        RemoveDied(element.GetExtra());
    if (element.GetDied() != 0)
        RemoveDied(element.GetDied());
    return true;
}

const MxUsaHistory::stElement* MxUsaHistory::GetTurnElement(int n) const
{
    if (n < 0 || static_cast<size_t>(n) >= m_Turn.size())
        return nullptr;
    return &m_Turn[n];
}

const MxUsaHistory::stElement* MxUsaHistory::GetLastTurnElement() const
{
    if (m_Turn.empty())
        return nullptr;
    return &m_Turn.back();
}

// Leaves the captured lists alone; a pawn recorded here needs PushBackDiesUnit as well, and
// PopBackTurn then removes it.
bool MxUsaHistory::SetLastTurnExtra(int extra)
{
    if (m_Turn.empty())
        return false;
    m_Turn.back().SetExtra(extra);
    return true;
}

void MxUsaHistory::Reset()
{
    m_Turn.clear();
    m_DiedWhite.clear();
    m_DiedBlack.clear();
}

uint8_t MxUsaHistory::GetTurnNation() const
{
    return m_Turn.size() % 2 == 0 ? MX_USA_WHITE : MX_USA_BLACK;
}
