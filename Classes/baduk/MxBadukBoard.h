#pragma once

#include <cstdint>

// The Go board kept incrementally: stones linked into chains that carry their pseudo-liberties,
// so a move finds its captures from its four neighbours alone and returns them. The capture,
// self-capture and ko answers are those of MxBadukRule, which keeps one of these as its cache;
// the computer opponent plays its playouts on copies.
// Outside points are p = x + 19 y (0..360) like MxBadukRule; inside, a framed 21 x 21 layout.
class MxBadukBoard
{
public:
    static constexpr int BOARD_SIZE = 19;
    static constexpr int POINT_COUNT = 361;
    static constexpr int STRIDE = BOARD_SIZE + 2;
    static constexpr int CELL_COUNT = STRIDE * STRIDE;
    static constexpr uint8_t EMPTY = 0;
    static constexpr uint8_t WHITE = 1;
    static constexpr uint8_t BLACK = 2;
    static constexpr uint8_t FRAME = 3;

    MxBadukBoard();

    void Clear();
    // 361 values as MxBadukRule keeps them; anything but white or black reads as empty.
    void Load(const uint8_t* board, int koPoint);
    void Store(uint8_t* board) const;

    uint8_t GetUnit(int point) const { return m_colour[ToCell(point)]; }
    int GetKoPoint() const { return m_ko < 0 ? -1 : ToPoint(m_ko); }
    void SetKoPoint(int point) { m_ko = point >= 0 && point < POINT_COUNT ? ToCell(point) : -1; }
    int GetStoneCount(uint8_t colour) const { return m_stones[colour & 3]; }

    // Puts `colour` on the empty `point` and resolves it: opponent chains left without a
    // liberty are taken; when none is, the mover's own chain goes if it has none. The removed
    // points (ascending) go to `removed` (room for 361) and their number is returned. A single
    // taken stone becomes the ko point, anything else clears it. No legality check.
    int Place(int point, uint8_t colour, int* removed);
    // Empty and not the ko point; self-capture is allowed.
    bool IsLegal(int point) const;
    // Legal, and the stone would neither capture nor keep a liberty (it would only remove itself
    // and its chain).
    bool IsSelfCapture(int point, uint8_t colour) const;
    // Every neighbour is `colour` or the edge, and the diagonals leave no way in for the other side.
    bool IsEye(int point, uint8_t colour) const;
    // Some chain of the other colour next to the empty `point` has its last liberty there.
    bool IsCapture(int point, uint8_t colour) const;
    // The chain of the stone at `point` has exactly one liberty; its place goes to `liberty`.
    bool IsInAtari(int point, int* liberty) const;
    // Liberties the chain of the stone at `point` would have after `colour` played at the empty
    // `point`, counted up to `limit` (captures not counted).
    int CountLibertiesAfter(int point, uint8_t colour, int limit) const;

    // Empty points, in no fixed order.
    int GetEmptyCount() const { return m_emptyCount; }
    int GetEmptyPoint(int index) const { return ToPoint(m_empty[index]); }

    // Stones plus empty points that touch only that colour.
    void CountArea(int& white, int& black) const;

    static int ToCell(int point) { return (point / BOARD_SIZE + 1) * STRIDE + point % BOARD_SIZE + 1; }
    static int ToPoint(int cell) { return (cell / STRIDE - 1) * BOARD_SIZE + cell % STRIDE - 1; }

private:
    void AddStone(int cell, uint8_t colour);
    void RemoveChain(int head, int*& out);
    void MergeChains(int into, int from);
    void AddLiberty(int head, int cell);
    void RemoveLiberty(int head, int cell);
    void PushEmpty(int cell);
    void PopEmpty(int cell);
    bool IsChainInAtari(int head) const;
    int ChainLiberty(int head) const;

    uint8_t m_colour[CELL_COUNT];
    int16_t m_head[CELL_COUNT];
    int16_t m_next[CELL_COUNT];
    int16_t m_emptyIndex[CELL_COUNT];
    int16_t m_empty[POINT_COUNT];
    // Per chain head: stones, pseudo-liberties and their sum and sum of squares, which tell a
    // single liberty (n * squares == sum * sum) and where it is (sum / n).
    int16_t m_size[CELL_COUNT];
    int16_t m_libs[CELL_COUNT];
    int32_t m_libSum[CELL_COUNT];
    int64_t m_libSquares[CELL_COUNT];
    int m_emptyCount;
    int m_stones[4];
    int m_ko;
};
