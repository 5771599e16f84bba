/*
 * Keeps the list of checkers turns as packed words and, beside it, one list of captured codes per
 * colour. Pushing an entry files its captured code by colour, and popping takes the code off the
 * same list, so the three vectors stay in step as long as entries enter and leave at the end.
 */
#include "checker/MxCheckerHistory.h"

MxCheckerHistory::stElement MxCheckerHistory::stElement::MakeMove(int origin, int destination, uint8_t capturedCode,
                                                                  int capturedTile)
{
    // Example: tile 18 jumps code 91 on tile 27 and lands on 36, giving 18 + (36 << 6) + (91 <<
    // 12) + (27 << 20) = 28686610.
    uint32_t bits = static_cast<uint32_t>(origin) & 0x3Fu;
    bits |= (static_cast<uint32_t>(destination) & 0x3Fu) << 6;
    bits |= static_cast<uint32_t>(capturedCode) << 12;
    bits |= (static_cast<uint32_t>(capturedTile) & 0xFFu) << 20;
    return stElement(bits);
}

void MxCheckerHistory::PushBackTurn(const stElement& element)
{
    stElement stored = element;
    // "No captured tile" (255) is stored as 0.
    if (stored.GetCapturedTile() == 255)
        stored.value &= ~(0xFFu << 20);
    m_elements.push_back(stored);
    // Both markers carry 0 in the code bits, so they touch neither captured list.
    const uint8_t code = stored.GetCapturedCode();
    if (code & 0x80)
        m_capturedWhite.push_back(code);
    else if (code & 0x40)
        m_capturedBlack.push_back(code);
}

bool MxCheckerHistory::PopBackTurn(stElement& element)
{
    if (m_elements.empty())
        return false;
    element = m_elements.back();
    m_elements.pop_back();
    const uint8_t code = element.GetCapturedCode();
    if ((code & 0x80) && !m_capturedWhite.empty())
        m_capturedWhite.pop_back();
    else if (!(code & 0x80) && (code & 0x40) && !m_capturedBlack.empty())
        m_capturedBlack.pop_back();
    return true;
}

bool MxCheckerHistory::PopBackTurn()
{
    stElement element;
    return PopBackTurn(element);
}

const MxCheckerHistory::stElement* MxCheckerHistory::GetTurnElement(int n) const
{
    if (n < 0 || n >= GetCount())
        return nullptr;
    // The pointer goes stale when a later push reallocates the vector or a pop removes the entry.
    return &m_elements[static_cast<std::size_t>(n)];
}

const MxCheckerHistory::stElement* MxCheckerHistory::GetLastTurnElement() const
{
    return m_elements.empty() ? nullptr : &m_elements.back();
}

MxCheckerHistory::stElement* MxCheckerHistory::GetLastTurnElement()
{
    return m_elements.empty() ? nullptr : &m_elements.back();
}

void MxCheckerHistory::Reset()
{
    m_elements.clear();
    m_capturedWhite.clear();
    m_capturedBlack.clear();
}
