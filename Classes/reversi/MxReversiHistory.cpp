/*
 * Stores the placements of a game in order, so that the last one can be taken back or the whole
 * list replayed. An entry can be packed into one integer and unpacked again for saving.
 */
#include "reversi/MxReversiHistory.h"

int MxReversiHistory::stElement::ToInteger() const
{
    // Black (2) on tile 19 packs to 2 + 19 * 256 = 4866; FromInteger splits 4866 back into 2 and
    // 19.
    const uint32_t value = static_cast<uint32_t>(code) | (static_cast<uint32_t>(tile) << 8) |
                           (static_cast<uint32_t>(reserved[0]) << 16) | (static_cast<uint32_t>(reserved[1]) << 24);
    return static_cast<int>(value);
}

MxReversiHistory::stElement MxReversiHistory::stElement::FromInteger(int value)
{
    const uint32_t bits = static_cast<uint32_t>(value);
    stElement element;
    element.code = static_cast<uint8_t>(bits & 0xFFu);
    element.tile = static_cast<uint8_t>((bits >> 8) & 0xFFu);
    element.reserved[0] = static_cast<uint8_t>((bits >> 16) & 0xFFu);
    element.reserved[1] = static_cast<uint8_t>((bits >> 24) & 0xFFu);
    return element;
}

void MxReversiHistory::PushBackTurn(const stElement& element)
{
    // Appends the element unchecked; only the overload taking a code and a tile tests their
    // ranges.
    m_elements.push_back(element);
}

bool MxReversiHistory::PushBackTurn(uint8_t code, int tile)
{
    if ((code != 1 && code != 2) || tile < 0 || tile > 63)
        return false;
    stElement element;
    element.code = code;
    element.tile = static_cast<uint8_t>(tile);
    m_elements.push_back(element);
    return true;
}

bool MxReversiHistory::PopBackTurn(stElement& element)
{
    if (m_elements.empty())
        return false;
    element = m_elements.back();
    m_elements.pop_back();
    return true;
}

const MxReversiHistory::stElement* MxReversiHistory::GetTurnElement(int n) const
{
    if (n < 0 || n >= GetCount())
        return nullptr;
    // The pointer aims into the vector, so a later push, pop or Reset can leave it dangling.
    return &m_elements[static_cast<std::size_t>(n)];
}

const MxReversiHistory::stElement* MxReversiHistory::GetLastTurnElement() const
{
    return m_elements.empty() ? nullptr : &m_elements.back();
}

void MxReversiHistory::Reset()
{
    m_elements.clear();
}
