#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The Reversi placement list: {placed code, tile, 0, 0} per placement; skipped turns leave
// no entry.
class MxReversiHistory
{
public:
    struct stElement
    {
        uint8_t code = 0; // 1 white, 2 black
        uint8_t tile = 0; // 0..63
        uint8_t reserved[2] = {0, 0};

        // The saved form: the code in the low byte, the tile in the next.
        int ToInteger() const;
        static stElement FromInteger(int value);
    };

    void PushBackTurn(const stElement& element);
    // false (nothing appended) for a code other than 1 or 2 or a tile off the board.
    bool PushBackTurn(uint8_t code, int tile);
    bool PopBackTurn(stElement& element);
    const stElement* GetTurnElement(int n) const;
    const stElement* GetLastTurnElement() const;
    void Reset();

    int GetCount() const { return static_cast<int>(m_elements.size()); }

private:
    std::vector<stElement> m_elements;
};
