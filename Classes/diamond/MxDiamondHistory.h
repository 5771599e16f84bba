#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class MxDiamondHistory
{
public:
    struct stElement
    {
        uint8_t from = 0;
        uint8_t to = 0;
        uint8_t unit = 0;
        uint8_t reserved = 0;

        // Saved-game form: origin in the low byte, then destination, then piece code.
        int ToInteger() const;
        static stElement FromInteger(int value);
    };

    void PushBackTurn(const stElement& element);
    bool PopBackTurn(stElement& element);
    // nullptr when there is no such entry; valid until the list changes.
    const stElement* GetTurnElement(int n) const;
    const stElement* GetLastTurnElement() const;
    void Reset();

    int GetCount() const { return static_cast<int>(m_Turn.size()); }
    // Black moves on an even entry count, white on an odd one.
    uint8_t GetTurnNation() const;

private:
    std::vector<stElement> m_Turn;
};
