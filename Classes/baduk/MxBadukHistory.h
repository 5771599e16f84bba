#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The Go move list: one entry per turn with the board after it, so undo restores a board
// instead of replaying the game.
class MxBadukHistory
{
public:
    static constexpr int POINT_COUNT = 361;

    struct stElement
    {
        unsigned int move = 0; // low 8 bits the colour that moved, the bits above the point
        uint8_t board[POINT_COUNT] = {};
        int koPoint = -1;

        uint8_t GetColour() const { return static_cast<uint8_t>(move & 0xFFu); }
        int GetPoint() const { return static_cast<int>(move >> 8); }
        void SetMove(uint8_t colour, int point);
    };

    bool PushBackTurn(const stElement& element);
    // Reads the saved text form; false (nothing appended) when it is not a well-formed entry.
    bool PushBackTurn(const std::string& text);
    bool PopBackTurn(stElement& element);
    bool PopBackTurn();
    const stElement* GetTurnElement(int n) const;
    stElement* GetTurnElement(int n);
    std::string GetTurnElementString(int n) const;
    const stElement* GetLastTurnElement() const;
    stElement* GetLastTurnElement();
    void Reset();

    int GetCount() const { return static_cast<int>(m_elements.size()); }
    // Black moves on an even entry count, white on an odd one.
    uint8_t GetTurnColour() const { return (m_elements.size() % 2 == 0) ? 2 : 1; }

    static std::string ToString(const stElement& element);
    static bool FromString(const std::string& text, stElement& element);

private:
    std::vector<stElement> m_elements;
};
