#pragma once

#include <cstdint>

// Reversi on the 8 x 8 board (tile = x + 8 y, row 0 at the bottom): stones, the side to move,
// its legal placements, the stones a placement turns and the score.
class MxReversiRule
{
public:
    static constexpr uint8_t UNIT_EMPTY = 0;
    static constexpr uint8_t UNIT_WHITE = 1;
    static constexpr uint8_t UNIT_BLACK = 2;
    static constexpr uint8_t UNIT_OFF_BOARD = 255;
    static constexpr int BOARD_SIZE = 8;
    static constexpr int TILE_COUNT = 64;

    MxReversiRule();

    void Reset();

    bool SetUnit(int pos, uint8_t code);
    bool SetUnit(int x, int y, uint8_t code);
    uint8_t GetUnit(int pos) const;
    uint8_t GetUnit(int x, int y) const;
    uint8_t GetMove(int pos) const;

    void SetTileBit(int x, int y, bool on);
    bool GetTileBit(int pos) const;
    void ClearTileBit();

    bool CheckMovableTileDirection(uint8_t code, int x, int y, int dx, int dy);
    void CheckMovableTile(uint8_t code);
    void SelectTile(uint8_t code, int pos);
    void CollectVaildTile(uint8_t code, int x, int y, int dx, int dy);
    const char* GetScoreText();
    uint8_t GetWinUnit() const;

    // A whole placement: the stone on `pos` and every bracketed stone turned. False, with no
    // change, off the board, on an occupied tile or for a code other than white or black.
    bool PlaceUnit(uint8_t code, int pos);

    // Whose turn follows a placement by `code`: the opponent if it can place, else `code`
    // again, else 0 (the game is over). The side found becomes the side to move and the
    // tile-bit set holds its placements; with 0 the set is cleared.
    uint8_t CheckNextTurnUnit(uint8_t code);

    uint8_t GetTurnUnit() const { return m_turn; }
    void SetTurnUnit(uint8_t code);
    int GetMovableCount() const { return m_movableCount; }
    int GetBlackCount() const { return m_blackCount; }
    int GetWhiteCount() const { return m_whiteCount; }

private:
    static bool IsOnBoard(int x, int y) { return x >= 0 && x < BOARD_SIZE && y >= 0 && y < BOARD_SIZE; }
    static bool IsOnBoard(int pos) { return pos >= 0 && pos < TILE_COUNT; }
    void SetTileBitAt(int pos);

    uint8_t m_unit[TILE_COUNT];
    uint8_t m_move[TILE_COUNT];
    uint8_t m_turn;
    uint32_t m_tileBit[2];
    int32_t m_movableCount;
    char m_scoreText[32];
    int32_t m_blackCount;
    int32_t m_whiteCount;
};
