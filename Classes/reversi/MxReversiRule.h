#pragma once

#include <cstdint>
#include <string>

class MxReversiHistory;

// Reversi on the 8 x 8 board (tile = x + 8 y, row 0 at the bottom): stones, the side to move,
// its legal placements, the stones a placement turns and the score. Stones are kept as one
// 64-bit board per colour (bit = tile) so move generation works a whole line at a time.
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
    bool GetTileBit(int pos) const
    {
        Settle();
        return pos >= 0 && pos < TILE_COUNT && ((m_tileBit >> pos) & 1u) != 0;
    }
    void ClearTileBit()
    {
        m_pendingSide = 0;
        m_tileBit = 0;
    }
    uint64_t GetTileBits() const
    {
        Settle();
        return m_tileBit;
    }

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
    int GetMovableCount() const
    {
        Settle();
        return m_movableCount;
    }
    int GetBlackCount() const { return m_blackCount; }
    int GetWhiteCount() const { return m_whiteCount; }

    // The stones of one colour as a bit board (0 for any other code).
    uint64_t GetStones(uint8_t code) const;
    static uint8_t OpponentOf(uint8_t code);

    // Empty when the board can follow from the four starting stones and the history: one stone
    // per tile, 4 + placements stones (a skipped turn adds none), every placed tile still
    // holding a stone, no tile placed twice; otherwise what is wrong.
    std::string CheckInvariant(const MxReversiHistory& history) const;
    // Debug builds stop with the message when CheckInvariant finds a fault; release builds do nothing.
    void DebugCheck(const MxReversiHistory& history) const;

    // Board-level helpers shared with the computer player: every legal placement of the side
    // owning `own`, and the stones a placement on `pos` turns (0 when it brackets nothing).
    static uint64_t GetMovableMask(uint64_t own, uint64_t opponent);
    static uint64_t GetFlipMask(uint64_t own, uint64_t opponent, int pos);

private:
    static bool IsOnBoard(int x, int y) { return x >= 0 && x < BOARD_SIZE && y >= 0 && y < BOARD_SIZE; }
    static bool IsOnBoard(int pos) { return pos >= 0 && pos < TILE_COUNT; }
    uint64_t& StonesOf(uint8_t code) { return code == UNIT_WHITE ? m_white : m_black; }
    // The placements of a side found by CheckNextTurnUnit are filled in when first read, so a
    // search that only asks whose turn it is never builds the whole set.
    void Settle() const
    {
        if (m_pendingSide != 0)
            SettlePending();
    }
    void SettlePending() const;

    uint64_t m_white;
    uint64_t m_black;
    mutable uint64_t m_tileBit;
    mutable int32_t m_movableCount;
    mutable uint8_t m_pendingSide;
    uint8_t m_turn;
    int32_t m_blackCount;
    int32_t m_whiteCount;
    char m_scoreText[32];
};
