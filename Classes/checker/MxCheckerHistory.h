#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The checkers move list: one 32-bit word per jump, plain move, continuation or skip, and the
// captured codes of each colour in order of capture.
class MxCheckerHistory
{
public:
    static constexpr uint32_t CONTINUE_MARKER = 0; // the same side goes on jumping
    static constexpr uint32_t SKIP_MARKER = 0x0FE00000u; // the side to move had no piece able to act
    static constexpr uint32_t CROWNED_BIT = 1u << 28;

    struct stElement
    {
        uint32_t value = 0;

        stElement() = default;
        explicit stElement(uint32_t bits) : value(bits) {}

        int GetOrigin() const { return static_cast<int>(value & 0x3Fu); }
        int GetDestination() const { return static_cast<int>((value >> 6) & 0x3Fu); }
        uint8_t GetCapturedCode() const { return static_cast<uint8_t>((value >> 12) & 0xFFu); }
        int GetCapturedTile() const { return static_cast<int>((value >> 20) & 0xFFu); }
        bool IsCrowned() const { return (value & CROWNED_BIT) != 0; }
        void SetCrowned() { value |= CROWNED_BIT; }
        bool IsContinue() const { return value == CONTINUE_MARKER; }
        bool IsSkip() const { return value == SKIP_MARKER; }
        bool IsMarker() const { return IsContinue() || IsSkip(); }

        // A jump (captured code and tile) or a plain move (both 0); tiles are kept to 6 bits.
        static stElement MakeMove(int origin, int destination, uint8_t capturedCode, int capturedTile);
        int ToInteger() const { return static_cast<int>(value); }
        static stElement FromInteger(int bits) { return stElement(static_cast<uint32_t>(bits)); }
    };

    void PushBackTurn(const stElement& element);
    bool PopBackTurn(stElement& element);
    bool PopBackTurn();
    const stElement* GetTurnElement(int n) const;
    const stElement* GetLastTurnElement() const;
    stElement* GetLastTurnElement();
    void Reset();

    int GetCount() const { return static_cast<int>(m_elements.size()); }
    // Black (0x40) moves on an even entry count, white (0x80) on an odd one.
    uint8_t GetTurnNation() const { return (m_elements.size() % 2 == 0) ? 0x40 : 0x80; }

    const std::vector<uint8_t>& GetCapturedWhite() const { return m_capturedWhite; }
    const std::vector<uint8_t>& GetCapturedBlack() const { return m_capturedBlack; }

private:
    std::vector<stElement> m_elements;
    std::vector<uint8_t> m_capturedWhite;
    std::vector<uint8_t> m_capturedBlack;
};
