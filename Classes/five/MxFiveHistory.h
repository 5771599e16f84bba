#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The five-in-a-row move list: one 4-byte entry per stone.
class MxFiveHistory
{
public:
    struct stElement
    {
        uint8_t colour = 0; // 1 white, 2 black
        uint8_t point = 0;  // 0..224
        uint8_t reserved[2] = {0, 0};

        // The saved form: the four bytes read as a little-endian integer.
        int ToInteger() const;
        static stElement FromInteger(int value);
    };

    void PushBackTurn(const stElement& element);
    // false (nothing appended) for a colour other than 1 or 2 or a point off the board.
    bool PushBackTurn(uint8_t colour, int point);
    bool PopBackTurn(stElement& element);
    bool PopBackTurn();
    const stElement* GetTurnElement(int n) const;
    const stElement* GetLastTurnElement() const;
    void Reset();

    int GetCount() const { return static_cast<int>(m_elements.size()); }
    // Black moves on an even entry count, white on an odd one.
    uint8_t GetTurnColour() const { return (m_elements.size() % 2 == 0) ? 2 : 1; }

private:
    std::vector<stElement> m_elements;
};
