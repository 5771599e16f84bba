#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class MxKorHistory
{
public:
    // One turn; all four bytes 0 is a pass.
    struct stElement
    {
        uint8_t from = 0;
        uint8_t to = 0;
        uint8_t unit = 0;
        uint8_t captured = 0;

        bool IsPass() const { return from == 0 && to == 0 && unit == 0 && captured == 0; }
        // Saved-game form: origin in the low byte, then destination, moving code, captured code.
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
    // Cho moves on an even entry count, han on an odd one.
    uint8_t GetTurnNation() const;
    // A pass may not follow a pass.
    bool IsEnablePass() const;
    // Captured pieces in order of capture.
    const std::vector<uint8_t>& GetCapturedCho() const { return m_DiedCho; }
    const std::vector<uint8_t>& GetCapturedHan() const { return m_DiedHan; }

private:
    std::vector<stElement> m_Turn;
    std::vector<uint8_t> m_DiedCho;
    std::vector<uint8_t> m_DiedHan;
};
