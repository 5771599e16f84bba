/*
 * Keeps the moves of a game as a stack whose size alone tells whose turn it is, and packs a move
 * into one integer for saving.
 */
#include "diamond/MxDiamondHistory.h"

#include "diamond/MxDiamondRule.h"

int MxDiamondHistory::stElement::ToInteger() const
{
    // Moving piece 34 from cell 2 to cell 4 gives 2 + 1024 + 2228224 = 2229250; reserved is left
    // out.
    return static_cast<int>(uint32_t(from) | uint32_t(to) << 8 | uint32_t(unit) << 16);
}

MxDiamondHistory::stElement MxDiamondHistory::stElement::FromInteger(int value)
{
    const uint32_t bits = static_cast<uint32_t>(value);
    stElement element;
    element.from = bits & 0xFF;
    element.to = (bits >> 8) & 0xFF;
    element.unit = (bits >> 16) & 0xFF;
    return element;
}

void MxDiamondHistory::PushBackTurn(const stElement& element)
{
    m_Turn.push_back(element);
}

bool MxDiamondHistory::PopBackTurn(stElement& element)
{
    if (m_Turn.empty())
        return false;
    element = m_Turn.back();
    m_Turn.pop_back();
    return true;
}

const MxDiamondHistory::stElement* MxDiamondHistory::GetTurnElement(int n) const
{
    if (n < 0 || static_cast<size_t>(n) >= m_Turn.size())
        return nullptr;
    return &m_Turn[n];
}

const MxDiamondHistory::stElement* MxDiamondHistory::GetLastTurnElement() const
{
    if (m_Turn.empty())
        return nullptr;
    return &m_Turn.back();
}

void MxDiamondHistory::Reset()
{
    m_Turn.clear();
}

uint8_t MxDiamondHistory::GetTurnNation() const
{
    // Popping a move flips the parity, so an undo hands the turn back without further state.
    return m_Turn.size() % 2 == 0 ? MX_DIAMOND_BLACK : MX_DIAMOND_WHITE;
}
