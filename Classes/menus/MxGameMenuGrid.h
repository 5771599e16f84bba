#pragma once

// Where the main menu puts each of its game entries: down the first column, then the next.
// The board beside the game button holds two columns of eight rows at full size; more games
// than that get more rows, closer together and smaller, so the list never leaves the board.
class MxGameMenuGrid
{
public:
    enum : int
    {
        ROWS_AT_FULL_SIZE = 8,
        MAX_COLUMNS = 2,
    };
    static constexpr float ROW_GAP = 50.0f;
    static constexpr float COLUMN_GAP = 235.0f;

    explicit MxGameMenuGrid(int count);

    int GetColumns() const { return m_columns; }
    int GetRows() const { return m_rows; }
    // Offsets of entry `index` from the first entry's place, in design units (y up).
    float GetX(int index) const;
    float GetY(int index) const;
    // 1 at full size; below 1 when the rows are closer than ROW_GAP.
    float GetScale() const { return m_rowGap / ROW_GAP; }

private:
    int m_columns = 1;
    int m_rows = 0;
    float m_rowGap = ROW_GAP;
};
