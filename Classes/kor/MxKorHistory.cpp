/*
 * Keeps the turns of a game as a stack, plus two side lists of captured piece codes that stay in
 * step with it. Pushing a turn files its captured piece by the nation in the code's high four
 * bits, and popping takes the same piece out again. The side to move follows from the entry count,
 * so passes have to be stored as entries too.
 */
#include "kor/MxKorHistory.h"

#include "kor/MxKorRule.h"

namespace
{
bool IsChoCode(uint8_t code)
{
    return (code & 0xF0) == MX_KOR_CHO;
}

bool IsHanCode(uint8_t code)
{
    return (code & 0xF0) == MX_KOR_HAN;
}
} // namespace

int MxKorHistory::stElement::ToInteger() const
{
    // From 54, to 45, unit 43 and no capture give 54 + 45 * 256 + 43 * 65536 = 2829622.
    const uint32_t value = uint32_t(from) | uint32_t(to) << 8 | uint32_t(unit) << 16 | uint32_t(captured) << 24;
    return static_cast<int>(value);
}

MxKorHistory::stElement MxKorHistory::stElement::FromInteger(int value)
{
    const uint32_t bits = static_cast<uint32_t>(value);
    stElement element;
    element.from = bits & 0xFF;
    element.to = (bits >> 8) & 0xFF;
    element.unit = (bits >> 16) & 0xFF;
    element.captured = (bits >> 24) & 0xFF;
    return element;
}

void MxKorHistory::PushBackTurn(const stElement& element)
{
    // An off-board code is stored as 0, no piece, so that IsPass can recognise the entry.
    stElement entry = element;
    if (entry.unit == MX_KOR_OFF_BOARD)
        entry.unit = 0;
    if (entry.captured == MX_KOR_OFF_BOARD)
        entry.captured = 0;
    m_Turn.push_back(entry);
    if (IsChoCode(entry.captured))
        m_DiedCho.push_back(entry.captured);
    else if (IsHanCode(entry.captured))
        m_DiedHan.push_back(entry.captured);
}

bool MxKorHistory::PopBackTurn(stElement& element)
{
    if (m_Turn.empty())
        return false;
    element = m_Turn.back();
    m_Turn.pop_back();
    std::vector<uint8_t>* list = IsChoCode(element.captured) ? &m_DiedCho
                               : IsHanCode(element.captured) ? &m_DiedHan
                                                             : nullptr;
    if (list)
    {
        // Searches from the back, so among equal codes the latest capture goes and the others keep
        // their order.
        for (auto it = list->end(); it != list->begin();)
        {
            --it;
            if (*it == element.captured)
            {
                list->erase(it);
                break;
            }
        }
    }
    return true;
}

const MxKorHistory::stElement* MxKorHistory::GetTurnElement(int n) const
{
    if (n < 0 || static_cast<size_t>(n) >= m_Turn.size())
        return nullptr;
    return &m_Turn[n];
}

const MxKorHistory::stElement* MxKorHistory::GetLastTurnElement() const
{
    if (m_Turn.empty())
        return nullptr;
    return &m_Turn.back();
}

void MxKorHistory::Reset()
{
    m_Turn.clear();
    m_DiedCho.clear();
    m_DiedHan.clear();
}

uint8_t MxKorHistory::GetTurnNation() const
{
    return m_Turn.size() % 2 == 0 ? MX_KOR_CHO : MX_KOR_HAN;
}

bool MxKorHistory::IsEnablePass() const
{
    return m_Turn.empty() || !m_Turn.back().IsPass();
}
