#pragma once

#include "baduk/MxBadukBoard.h"

#include <bitset>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class MxBadukHistory;

// Go on a 19 x 19 board: captures, self-capture, the single-point ko, dead-stone marking and
// territory. Points are p = x + 19 y; values 0 empty, 1 white, 2 black.
class MxBadukRule
{
public:
    static constexpr int BOARD_SIZE = 19;
    static constexpr int POINT_COUNT = 361;
    static constexpr uint8_t UNIT_EMPTY = 0;
    static constexpr uint8_t UNIT_WHITE = 1;
    static constexpr uint8_t UNIT_BLACK = 2;
    // Neighbour bits of the point table.
    static constexpr uint8_t DIR_LEFT = 1;
    static constexpr uint8_t DIR_RIGHT = 2;
    static constexpr uint8_t DIR_NEXT_ROW = 4;
    static constexpr uint8_t DIR_PREV_ROW = 8;

    MxBadukRule();

    void Reset();
    void ClearCondition();

    bool SetUnit(int point, uint8_t value);
    bool SetUnit(int x, int y, uint8_t value);
    uint8_t GetUnit(int point) const;
    uint8_t GetUnit(int x, int y) const;
    bool IsExistUnit(int point) const;
    bool IsExistUnit(int x, int y) const;
    uint8_t GetMove(int point) const;
    uint8_t GetMove(int x, int y) const;

    void SetTileBit(int point, bool flag);
    bool GetTileBit(int point) const;

    bool IsExistUnit4Diretion(int point) const;
    void GetUnit4Diretion(int point, int& white, int& black) const;

    bool CheckTile(int x, int y, uint8_t colour, int direction);
    void CheckDiedStone(int point);
    void CheckSelfDiedStone(int point);
    std::vector<int> GetDiedStone() const;
    bool DiedStoneForAccount(int point);
    void CheckHouse(bool clearTerritory, bool clearDead);

    int GetCountUnitWhite() const;
    int GetCountUnitBlack() const;
    bool CheckWin(uint8_t colour) const;

    // The whole board (361 values) for the move history, and back; values other than
    // white and black are read as empty.
    const uint8_t* GetBoard() const { return m_board; }
    void SetBoard(const uint8_t* board);

    int GetKoPoint() const { return m_koPoint; }
    void SetKoPoint(int point);
    // Empty, on the board and not the ko point.
    bool IsEnablePlace(int point) const;

    // After the stone at `point` is on the board: removes what it captures, or the mover's own
    // group when it captures nothing and has no liberty. Sets and returns the new ko point.
    int ResolveCapture(int point, std::vector<int>* removed = nullptr);
    // The same without allocation: places `colour` on the empty `point`, resolves it, writes the
    // removed points (ascending, room for 361) and returns their number; the ko point follows.
    int PlaceStone(int point, uint8_t colour, int* removed);

    // Handicap stones of rule setting 2..9; returns how many were placed.
    int SetHandicapStone(int rule);

    // Counting: take the marked dead stones off the board, or put them back and forget them.
    void RemoveDiedStoneForAccount();
    void RestoreDiedStoneForAccount();

    const std::map<int, uint8_t>& GetWhiteHouse() const { return m_whiteHouse; }
    const std::map<int, uint8_t>& GetBlackHouse() const { return m_blackHouse; }
    const std::map<int, uint8_t>& GetDiedWhiteStone() const { return m_diedWhite; }
    const std::map<int, uint8_t>& GetDiedBlackStone() const { return m_diedBlack; }

    // Score from the history's entry count and the rule setting.
    int GetLostStoneBlack(int turnCount, int rule) const;
    int GetLostStoneWhite(int turnCount) const;
    double GetScoreWhite(int turnCount, int rule) const;
    double GetScoreBlack(int turnCount, int rule) const;
    // 1 white, 2 black, 0 draw.
    int GetAccountWinner(int turnCount, int rule) const;
    std::string GetAccountText(int turnCount, int rule) const;

    // Empty when the history is a sound sequence (each entry adds only the mover's stone on its
    // point, the first one may add handicap stones, stones leave only by capture), the board is
    // the last entry's board and, per colour, stones on the board plus stones captured equal the
    // stones placed; otherwise what is wrong.
    std::string CheckInvariant(const MxBadukHistory& history) const;
    // Debug builds stop with the message when CheckInvariant finds a fault; release builds do nothing.
    void DebugCheck(const MxBadukHistory& history) const;

private:
    static bool IsOnBoard(int point) { return point >= 0 && point < POINT_COUNT; }
    static bool IsOnBoard(int x, int y) { return x >= 0 && x < BOARD_SIZE && y >= 0 && y < BOARD_SIZE; }
    void FillFromNeighbours(int point, uint8_t colour);
    bool HasLiberty(const std::map<int, uint8_t>& points) const;
    int CountUnit(uint8_t value) const;
    void SyncChains(int point, uint8_t colour);

    // Chains kept beside the board: in step while the board changes only by placed stones and
    // their captures, rebuilt from the board after any other change.
    MxBadukBoard m_chains;
    bool m_chainsInStep = true;
    int m_pendingPoint = -1;

    uint8_t m_board[POINT_COUNT];
    uint8_t m_move[POINT_COUNT];
    std::bitset<POINT_COUNT> m_marks;
    int m_groupSize[4];
    int m_koPoint;
    std::map<int, uint8_t> m_group[4];
    std::map<int, uint8_t> m_whiteHouse;
    std::map<int, uint8_t> m_blackHouse;
    std::map<int, uint8_t> m_diedWhite;
    std::map<int, uint8_t> m_diedBlack;
};

// Handicap points for rule settings 2..9, -1 after the last stone of a row.
extern const int g_BadukHandicapPoint[10][9];
