/*
 * Keeps the stones as a stack in playing order and packs each one into a single integer for saved
 * games. The turn colour is derived from the number of entries, so a push or a pop also passes the
 * turn, and the list has to change together with the board it describes.
 */
#include "five/MxFiveHistory.h"

int MxFiveHistory::stElement::ToInteger() const
{
    // Each byte is widened to unsigned before its shift, so a top byte of 128 or more cannot
    // overflow a signed int. Black on point 112 gives 2 + 112 * 256 = 28674.
    const uint32_t value = static_cast<uint32_t>(colour) | (static_cast<uint32_t>(point) << 8) |
                           (static_cast<uint32_t>(reserved[0]) << 16) | (static_cast<uint32_t>(reserved[1]) << 24);
    return static_cast<int>(value);
}

MxFiveHistory::stElement MxFiveHistory::stElement::FromInteger(int value)
{
    const uint32_t bits = static_cast<uint32_t>(value);
    stElement element;
    element.colour = static_cast<uint8_t>(bits & 0xFFu);
    element.point = static_cast<uint8_t>((bits >> 8) & 0xFFu);
    element.reserved[0] = static_cast<uint8_t>((bits >> 16) & 0xFFu);
    element.reserved[1] = static_cast<uint8_t>((bits >> 24) & 0xFFu);
    return element;
}

void MxFiveHistory::PushBackTurn(const stElement& element)
{
    m_elements.push_back(element);
}

bool MxFiveHistory::PushBackTurn(uint8_t colour, int point)
{
    // The range is tested on the int, before the cast; afterwards 256 would have wrapped to a
    // valid-looking 0.
    if ((colour != 1 && colour != 2) || point < 0 || point > 224)
        return false;
    stElement element;
    element.colour = colour;
    element.point = static_cast<uint8_t>(point);
    m_elements.push_back(element);
    return true;
}

bool MxFiveHistory::PopBackTurn(stElement& element)
{
    if (m_elements.empty())
        return false;
    element = m_elements.back();
    m_elements.pop_back();
    return true;
}

bool MxFiveHistory::PopBackTurn()
{
    if (m_elements.empty())
        return false;
    m_elements.pop_back();
    return true;
}

const MxFiveHistory::stElement* MxFiveHistory::GetTurnElement(int n) const
{
    if (n < 0 || n >= GetCount())
        return nullptr;
    // The pointer leads into the vector, so a later push, pop or reset can leave it dangling.
    return &m_elements[static_cast<std::size_t>(n)];
}

const MxFiveHistory::stElement* MxFiveHistory::GetLastTurnElement() const
{
    return m_elements.empty() ? nullptr : &m_elements.back();
}

void MxFiveHistory::Reset()
{
    m_elements.clear();
}
