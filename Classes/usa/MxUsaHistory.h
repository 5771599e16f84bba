#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class MxUsaHistory
{
public:
    // One move as a 32-bit word: origin (bits 0-5), destination (6-11), moving code (12-17),
    // code that stood on the destination (18-23), extra code (24-31): the castled rook, the pawn
    // taken in passing or the promotion choice.
    struct stElement
    {
        uint32_t value = 0;

        static stElement Make(int from, int to, int unit, int died, int extra = 0);
        uint8_t GetFrom() const { return value & 0x3F; }
        uint8_t GetTo() const { return (value >> 6) & 0x3F; }
        uint8_t GetUnit() const { return (value >> 12) & 0x3F; }
        uint8_t GetDied() const { return (value >> 18) & 0x3F; }
        uint8_t GetExtra() const { return (value >> 24) & 0xFF; }
        void SetExtra(int extra);
        // Saved-game form: the word itself.
        int ToInteger() const { return static_cast<int>(value); }
        static stElement FromInteger(int word);
    };

    // Appends the entry (extra code kept, so a loaded game still undoes castling, capture in passing and
    // promotion) and adds its captures to the lists: the destination code, and the pawn taken in passing.
    void PushBackTurn(const stElement& element);
    // Adds a pawn taken in passing to its list when it is found only after the move was pushed.
    void PushBackDiesUnit(int code);
    // Removes the last entry and every capture it recorded from the lists (the pawn taken in passing too).
    bool PopBackTurn(stElement& element);
    // nullptr when there is no such entry; valid until the list changes.
    const stElement* GetTurnElement(int n) const;
    const stElement* GetLastTurnElement() const;
    // Writes bits 24-31 of the last entry (castled rook, pawn taken in passing, promotion); false when empty.
    bool SetLastTurnExtra(int extra);
    void Reset();

    int GetCount() const { return static_cast<int>(m_Turn.size()); }
    // White moves on an even entry count, black on an odd one.
    uint8_t GetTurnNation() const;
    // Captured pieces in order of capture.
    const std::vector<uint8_t>& GetCapturedWhite() const { return m_DiedWhite; }
    const std::vector<uint8_t>& GetCapturedBlack() const { return m_DiedBlack; }

private:
    std::vector<uint8_t>* DiedListOf(uint8_t code);
    void RemoveDied(uint8_t code);

    std::vector<stElement> m_Turn;
    std::vector<uint8_t> m_DiedWhite;
    std::vector<uint8_t> m_DiedBlack;
};
