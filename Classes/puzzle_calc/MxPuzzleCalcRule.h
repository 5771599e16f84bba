#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

// Templates of the sum grids, key "%dx%d" of numbers per row and rows (2..5 each).
extern const char g_Board22[145], g_Board23[145], g_Board24[145], g_Board25[145];
extern const char g_Board32[145], g_Board33[145], g_Board34[145], g_Board35[145];
extern const char g_Board42[145], g_Board43[145], g_Board44[145], g_Board45[145];
extern const char g_Board52[145], g_Board53[145], g_Board54[145], g_Board55[145];

// Grid of the calculation puzzle: the solution and the grid in play, 12 x 12 characters
// ("#" empty, "n" number place, digits, "+", "-", "=", "x" row result, "y" column result).
// Cell i = column + 12 * row, row 0 at the bottom.
class MxPuzzleCalcRule
{
public:
    enum : int
    {
        WIDTH = 12,
        TILE_COUNT = 144,
        MIN_SIZE = 2,
        MAX_SIZE = 5,
    };

    // Sign modes and zero shares of a new puzzle.
    enum : int
    {
        SIGN_RANDOM = 0,
        SIGN_PLUS = 1,
        SIGN_MINUS = 2,
        ZERO_SHARE_MAX = 2, // 0 %, 25 %, 50 %
    };

    MxPuzzleCalcRule();

    // Both grids from the template; an unknown key changes nothing and gives false.
    bool Reset(const std::string& key);

    // -1 when column or row is not 0..11.
    static int GetIndex(int column, int row);
    // The play grid's character; "#" for i outside 0..143.
    int GetUnit(int i) const;
    // The play grid's character; -1 off the grid.
    int GetUnit(int column, int row) const;
    bool SetUnit(int i, char character);
    bool SetUnit(int row, int column, char character);

    // Value of a row's or column's calculation; 0 outside 0..11.
    int GetOrigSumX(int row) const;
    int GetPlaySumX(int row) const;
    int GetOrigSumY(int column) const;
    int GetPlaySumY(int column) const;

    void CopyToOrig();
    void CopyToPlay();

    // Twelve lines of twelve characters, row 0 first, each ended by a line feed.
    std::string GetTileOrigInfo() const;
    std::string GetTilePlayInfo() const;

    // The solution grid's character; "#" for i outside 0..143.
    int GetOrigUnit(int i) const;
    bool SetOrigUnit(int i, char character);
    bool SwapUnit(int a, int b);

    // "%dx%d" of the two sizes.
    static std::string MakeKey(int width, int height);
    // Lays out a new solution in both grids: random digits (the zero share of them 0, in
    // random places) and the operators of the sign mode. False, changing nothing, for
    // options outside their ranges.
    bool MakeStartBoard(int width, int height, int signMode, int zeroShare);
    // Swaps the numbers of the play grid in random pairs, each cell at most once (one is
    // left in place when the count is odd); returns the pairs of cells swapped.
    std::vector<std::pair<int, int>> Scramble();

    // Cells of the solution holding a number, in index order.
    std::vector<int> GetNumberCells() const;
    // Cells of the solution holding "x" or "y", in index order.
    std::vector<int> GetResultCells() const;
    // The solution's and the play grid's value at a result cell; 0 for any other cell.
    int GetOrigResult(int cell) const;
    int GetPlayResult(int cell) const;
    bool IsMatchResult(int cell) const;
    // Every result of the play grid equals the solution's.
    bool IsSolved() const;

private:
    static bool IsTile(int i) { return i >= 0 && i < TILE_COUNT; }
    static bool IsLine(int n) { return n >= 0 && n < WIDTH; }
    static int GetSumX(const char* grid, int row);
    static int GetSumY(const char* grid, int column);
    static std::string GetTileInfo(const char* grid);

    char m_orig[TILE_COUNT];
    char m_play[TILE_COUNT];
    std::map<std::string, const char*> m_board;
};
