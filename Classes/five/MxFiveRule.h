#pragma once

#include <cstdint>
#include <string>
#include <vector>

class MxFiveHistory;

// Five in a row on a 15 x 15 board with the per-colour double-three and six-in-a-row options.
// Points are p = x + 15 y; values 0 empty, 1 white, 2 black; off the board reads 255.
class MxFiveRule
{
public:
    static constexpr int BOARD_SIZE = 15;
    static constexpr int POINT_COUNT = 225;
    static constexpr uint8_t UNIT_EMPTY = 0;
    static constexpr uint8_t UNIT_WHITE = 1;
    static constexpr uint8_t UNIT_BLACK = 2;
    static constexpr uint8_t UNIT_OFF_BOARD = 255;

    MxFiveRule();

    // Board, winner and options back to their defaults.
    void Reset();
    // Board and winner cleared; the options stay as they are (a restart keeps the toggles).
    void ClearBoard();

    bool SetUnit(int point, uint8_t value);
    bool SetUnit(int x, int y, uint8_t value);
    uint8_t GetUnit(int point) const;
    uint8_t GetUnit(int x, int y) const;
    bool IsExistUnit(int point) const;
    bool IsExistUnit(int x, int y) const;
    uint8_t GetMove(int point) const;
    uint8_t GetMove(int x, int y) const;

    int CheckLine(uint8_t colour, int x, int y, int dx, int dy);
    int CheckLineEx(uint8_t colour, int x, int y, int dx, int dy);
    bool IsExixt3x3(int point, uint8_t colour);
    bool CheckWin(int point);

    uint8_t GetWinner() const { return m_winner; }
    void ClearWinner() { m_winner = 0; }
    const std::vector<int>& GetWinLine() const { return m_winLine; }

    // Empty when the stones on the board are exactly the history's entries, each entry's point
    // holding its colour; otherwise what is wrong.
    std::string CheckInvariant(const MxFiveHistory& history) const;
    // Debug builds stop with the message when CheckInvariant finds a fault; release builds do nothing.
    void DebugCheck(const MxFiveHistory& history) const;

    int GetWhite3x3() const { return m_white3x3; }
    int GetWhite6Arrange() const { return m_white6Arrange; }
    int GetBlack3x3() const { return m_black3x3; }
    int GetBlack6Arrange() const { return m_black6Arrange; }
    // Option values are 0 or 1; anything else counts as 1.
    void SetWhite3x3(int value) { m_white3x3 = value ? 1 : 0; }
    void SetWhite6Arrange(int value) { m_white6Arrange = value ? 1 : 0; }
    void SetBlack3x3(int value) { m_black3x3 = value ? 1 : 0; }
    void SetBlack6Arrange(int value) { m_black6Arrange = value ? 1 : 0; }

private:
    static bool IsOnBoard(int point) { return point >= 0 && point < POINT_COUNT; }
    static bool IsOnBoard(int x, int y) { return x >= 0 && x < BOARD_SIZE && y >= 0 && y < BOARD_SIZE; }
    bool CheckRunLength(uint8_t colour, int x, int y, int total);

    uint8_t m_board[POINT_COUNT];
    uint8_t m_move[POINT_COUNT];
    uint8_t m_winner;
    int m_white3x3;
    int m_white6Arrange;
    int m_black3x3;
    int m_black6Arrange;
    std::vector<int> m_winLine;
    int m_gapCount;
};
