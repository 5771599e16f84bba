/*
 * Holds a sum puzzle as two 12 x 12 character arrays, the solution and the grid in play, and works
 * out row and column results straight from the characters. MakeStartBoard copies a template,
 * writes digits and signs into the play grid and copies that to the solution; Scramble then swaps
 * numbers in the play grid alone. Which cells are numbers or results is always read from the
 * solution, while the sums can be taken from either grid. A puzzle counts as solved when the
 * results agree, so another arrangement with the same sums is accepted too.
 */
#include "puzzle_calc/MxPuzzleCalcRule.h"

#include "core/MxRandomMgr.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// 2 numbers per row, 2 rows, row 0 (bottom) first
const char g_Board22[145] =
    "y#y#########"
    "=#=#########"
    "n+n=x#######"
    "+#+#########"
    "n+n=x#######"
    "############"
    "############"
    "############"
    "############"
    "############"
    "############"
    "############";

// 2 numbers per row, 3 rows, row 0 (bottom) first
const char g_Board23[145] =
    "y#y#########"
    "=#=#########"
    "n+n=x#######"
    "+#+#########"
    "n+n=x#######"
    "+#+#########"
    "n+n=x#######"
    "############"
    "############"
    "############"
    "############"
    "############";

// 2 numbers per row, 4 rows, row 0 (bottom) first
const char g_Board24[145] =
    "y#y#########"
    "=#=#########"
    "n+n=x#######"
    "+#+#########"
    "n+n=x#######"
    "+#+#########"
    "n+n=x#######"
    "+#+#########"
    "n+n=x#######"
    "############"
    "############"
    "############";

// 2 numbers per row, 5 rows, row 0 (bottom) first
const char g_Board25[145] =
    "y#y#########"
    "=#=#########"
    "n+n=x#######"
    "+#+#########"
    "n+n=x#######"
    "+#+#########"
    "n+n=x#######"
    "+#+#########"
    "n+n=x#######"
    "+#+#########"
    "n+n=x#######"
    "############";

// 3 numbers per row, 2 rows, row 0 (bottom) first
const char g_Board32[145] =
    "y#y#y#######"
    "=#=#=#######"
    "n+n+n=x#####"
    "+#+#+#######"
    "n+n+n=x#####"
    "############"
    "############"
    "############"
    "############"
    "############"
    "############"
    "############";

// 3 numbers per row, 3 rows, row 0 (bottom) first
const char g_Board33[145] =
    "y#y#y#######"
    "=#=#=#######"
    "n+n+n=x#####"
    "+#+#+#######"
    "n+n+n=x#####"
    "+#+#+#######"
    "n+n+n=x#####"
    "############"
    "############"
    "############"
    "############"
    "############";

// 3 numbers per row, 4 rows, row 0 (bottom) first
const char g_Board34[145] =
    "y#y#y#######"
    "=#=#=#######"
    "n+n+n=x#####"
    "+#+#+#######"
    "n+n+n=x#####"
    "+#+#+#######"
    "n+n+n=x#####"
    "+#+#+#######"
    "n+n+n=x#####"
    "############"
    "############"
    "############";

// 3 numbers per row, 5 rows, row 0 (bottom) first
const char g_Board35[145] =
    "y#y#y#######"
    "=#=#=#######"
    "n+n+n=x#####"
    "+#+#+#######"
    "n+n+n=x#####"
    "+#+#+#######"
    "n+n+n=x#####"
    "+#+#+#######"
    "n+n+n=x#####"
    "+#+#+#######"
    "n+n+n=x#####"
    "############";

// 4 numbers per row, 2 rows, row 0 (bottom) first
const char g_Board42[145] =
    "y#y#y#y#####"
    "=#=#=#=#####"
    "n+n+n+n=x###"
    "+#+#+#+#####"
    "n+n+n+n=x###"
    "############"
    "############"
    "############"
    "############"
    "############"
    "############"
    "############";

// 4 numbers per row, 3 rows, row 0 (bottom) first
const char g_Board43[145] =
    "y#y#y#y#####"
    "=#=#=#=#####"
    "n+n+n+n=x###"
    "+#+#+#+#####"
    "n+n+n+n=x###"
    "+#+#+#+#####"
    "n+n+n+n=x###"
    "############"
    "############"
    "############"
    "############"
    "############";

// 4 numbers per row, 4 rows, row 0 (bottom) first
const char g_Board44[145] =
    "y#y#y#y#####"
    "=#=#=#=#####"
    "n+n+n+n=x###"
    "+#+#+#+#####"
    "n+n+n+n=x###"
    "+#+#+#+#####"
    "n+n+n+n=x###"
    "+#+#+#+#####"
    "n+n+n+n=x###"
    "############"
    "############"
    "############";

// 4 numbers per row, 5 rows, row 0 (bottom) first
const char g_Board45[145] =
    "y#y#y#y#####"
    "=#=#=#=#####"
    "n+n+n+n=x###"
    "+#+#+#+#####"
    "n+n+n+n=x###"
    "+#+#+#+#####"
    "n+n+n+n=x###"
    "+#+#+#+#####"
    "n+n+n+n=x###"
    "+#+#+#+#####"
    "n+n+n+n=x###"
    "############";

// 5 numbers per row, 2 rows, row 0 (bottom) first
const char g_Board52[145] =
    "y#y#y#y#y###"
    "=#=#=#=#=###"
    "n+n+n+n+n=x#"
    "+#+#+#+#+###"
    "n+n+n+n+n=x#"
    "############"
    "############"
    "############"
    "############"
    "############"
    "############"
    "############";

// 5 numbers per row, 3 rows, row 0 (bottom) first
const char g_Board53[145] =
    "y#y#y#y#y###"
    "=#=#=#=#=###"
    "n+n+n+n+n=x#"
    "+#+#+#+#+###"
    "n+n+n+n+n=x#"
    "+#+#+#+#+###"
    "n+n+n+n+n=x#"
    "############"
    "############"
    "############"
    "############"
    "############";

// 5 numbers per row, 4 rows, row 0 (bottom) first
const char g_Board54[145] =
    "y#y#y#y#y###"
    "=#=#=#=#=###"
    "n+n+n+n+n=x#"
    "+#+#+#+#+###"
    "n+n+n+n+n=x#"
    "+#+#+#+#+###"
    "n+n+n+n+n=x#"
    "+#+#+#+#+###"
    "n+n+n+n+n=x#"
    "############"
    "############"
    "############";

// 5 numbers per row, 5 rows, row 0 (bottom) first
const char g_Board55[145] =
    "y#y#y#y#y###"
    "=#=#=#=#=###"
    "n+n+n+n+n=x#"
    "+#+#+#+#+###"
    "n+n+n+n+n=x#"
    "+#+#+#+#+###"
    "n+n+n+n+n=x#"
    "+#+#+#+#+###"
    "n+n+n+n+n=x#"
    "+#+#+#+#+###"
    "n+n+n+n+n=x#"
    "############";
namespace
{
// Adds one character of a calculation to the running sum; `result` is the character that
// stands for the line's own result and is skipped.
void AddSumCharacter(char c, char result, int& sign, int& sum)
{
    // The sign stays in force until the next operator, so it must be read before the digit it
    // applies to. "3-4=x" runs as +3, sign -1, -4, giving -1. Each digit is a number of its own.
    // An unfilled "n" or the other direction's result letter would be added as if it were a digit,
    // so only lines with a calculation in filled grids give a meaningful sum.
    if (c == '+')
        sign = 1;
    else if (c == '-')
        sign = -1;
    else if (c != '#' && c != '=' && c != result)
        sum += sign * (c - '0');
}
} // namespace

MxPuzzleCalcRule::MxPuzzleCalcRule()
{
    // The order must match the index formula below: four heights for each width. Width 5 and
    // height 3 give (5 - 2) * 4 + (3 - 2) = 13, which is g_Board53. The map keeps pointers to
    // these global arrays, not copies.
    const char* const boards[16] = {
        g_Board22, g_Board23, g_Board24, g_Board25, g_Board32, g_Board33, g_Board34, g_Board35,
        g_Board42, g_Board43, g_Board44, g_Board45, g_Board52, g_Board53, g_Board54, g_Board55,
    };
    for (int w = MIN_SIZE; w <= MAX_SIZE; ++w)
    {
        for (int h = MIN_SIZE; h <= MAX_SIZE; ++h)
            m_board[MakeKey(w, h)] = boards[(w - MIN_SIZE) * 4 + (h - MIN_SIZE)];
    }
    // Until Reset or MakeStartBoard runs, the solution is a bare template with "n" places and the
    // play grid is empty, so GetNumberCells() finds nothing yet.
    std::memcpy(m_orig, g_Board55, TILE_COUNT);
    std::memset(m_play, '#', TILE_COUNT);
}

std::string MxPuzzleCalcRule::MakeKey(int width, int height)
{
    // Two 32-bit numbers take at most 11 characters each, so with the "x" and the terminator 24 of
    // the 32 bytes are enough.
    char key[32];
    std::snprintf(key, sizeof(key), "%dx%d", width, height);
    return key;
}

bool MxPuzzleCalcRule::Reset(const std::string& key)
{
    auto found = m_board.find(key);
    if (found == m_board.end())
        return false;
    // Copies 144 of the template's 145 characters: the terminating null stays behind, so neither
    // grid may be used as a C string.
    std::memcpy(m_orig, found->second, TILE_COUNT);
    std::memcpy(m_play, found->second, TILE_COUNT);
    return true;
}

int MxPuzzleCalcRule::GetIndex(int column, int row)
{
    // Column 4 in row 2 gives 4 + 12 * 2 = 28. Both values are checked on their own because column
    // 12 in row 0 would otherwise give 12, the first cell of row 1.
    return IsLine(column) && IsLine(row) ? column + WIDTH * row : -1;
}

int MxPuzzleCalcRule::GetUnit(int i) const
{
    return IsTile(i) ? m_play[i] : '#';
}

int MxPuzzleCalcRule::GetUnit(int column, int row) const
{
    const int i = GetIndex(column, row);
    // Off the grid this overload gives -1, while the one taking a cell index gives "#", so a
    // caller can tell the edge from an empty cell only here.
    return i < 0 ? -1 : m_play[i];
}

bool MxPuzzleCalcRule::SetUnit(int i, char character)
{
    if (!IsTile(i))
        return false;
    m_play[i] = character;
    return true;
}

// Takes the row before the column, the reverse of GetUnit and GetIndex. Both are ints, so the
// compiler accepts them in the wrong order.
bool MxPuzzleCalcRule::SetUnit(int row, int column, char character)
{
    const int i = GetIndex(column, row);
    if (i < 0)
        return false;
    m_play[i] = character;
    return true;
}

int MxPuzzleCalcRule::GetSumX(const char* grid, int row)
{
    if (!IsLine(row))
        return 0;
    // Each line starts with a plus, as its first number has no operator in front of it.
    int sign = 1;
    int sum = 0;
    for (int column = 0; column < WIDTH; ++column)
        AddSumCharacter(grid[column + WIDTH * row], 'x', sign, sum);
    return sum;
}

int MxPuzzleCalcRule::GetSumY(const char* grid, int column)
{
    if (!IsLine(column))
        return 0;
    int sign = 1;
    int sum = 0;
    // Columns read from the top row down, ending at the "y" in row 0, and the direction matters
    // for minus signs. With 7 in row 4, "-" in row 3 and 2 in row 2 the value is 7 - 2 = 5;
    // reading upwards would give -5.
    for (int row = WIDTH - 1; row >= 0; --row)
        AddSumCharacter(grid[column + WIDTH * row], 'y', sign, sum);
    return sum;
}

int MxPuzzleCalcRule::GetOrigSumX(int row) const
{
    return GetSumX(m_orig, row);
}

int MxPuzzleCalcRule::GetPlaySumX(int row) const
{
    return GetSumX(m_play, row);
}

int MxPuzzleCalcRule::GetOrigSumY(int column) const
{
    return GetSumY(m_orig, column);
}

int MxPuzzleCalcRule::GetPlaySumY(int column) const
{
    return GetSumY(m_play, column);
}

void MxPuzzleCalcRule::CopyToOrig()
{
    // Makes the grid in play the new solution, so all results match right after it. CopyToPlay
    // goes the other way and discards the player's arrangement.
    std::memcpy(m_orig, m_play, TILE_COUNT);
}

void MxPuzzleCalcRule::CopyToPlay()
{
    std::memcpy(m_play, m_orig, TILE_COUNT);
}

std::string MxPuzzleCalcRule::GetTileInfo(const char* grid)
{
    std::string text;
    text.reserve(TILE_COUNT + WIDTH);
    for (int row = 0; row < WIDTH; ++row)
    {
        // The length is passed explicitly because the grids have no terminating null; the text
        // comes to 144 + 12 = 156 characters.
        text.append(grid + WIDTH * row, WIDTH);
        text.push_back('\n');
    }
    return text;
}

std::string MxPuzzleCalcRule::GetTileOrigInfo() const
{
    return GetTileInfo(m_orig);
}

std::string MxPuzzleCalcRule::GetTilePlayInfo() const
{
    return GetTileInfo(m_play);
}

int MxPuzzleCalcRule::GetOrigUnit(int i) const
{
    return IsTile(i) ? m_orig[i] : '#';
}

bool MxPuzzleCalcRule::SetOrigUnit(int i, char character)
{
    if (!IsTile(i))
        return false;
    // Changes the solution only. The lists of number and result cells are read from it, so they
    // change with it while the play grid stays as it was.
    m_orig[i] = character;
    return true;
}

bool MxPuzzleCalcRule::SwapUnit(int a, int b)
{
    if (!IsTile(a) || !IsTile(b))
        return false;
    // Only the indexes are checked, not what the cells hold; callers must pass number cells, or an
    // operator or result letter would move.
    std::swap(m_play[a], m_play[b]);
    return true;
}

bool MxPuzzleCalcRule::MakeStartBoard(int width, int height, int signMode, int zeroShare)
{
    // All options are checked before Reset, so a refused call leaves both grids alone. Past these
    // checks the key is one of the 16 the constructor stored, which is why Reset's result is not
    // looked at.
    if (width < MIN_SIZE || width > MAX_SIZE || height < MIN_SIZE || height > MAX_SIZE)
        return false;
    if (signMode < SIGN_RANDOM || signMode > SIGN_MINUS || zeroShare < 0 || zeroShare > ZERO_SHARE_MAX)
        return false;
    Reset(MakeKey(width, height));

    MxRandomMgr* random = MxRandomMgr::GetInstance();
    const int count = width * height;
    std::vector<int> numbers;
    // Drawing from 1 upwards keeps zeros out of this step, so their number depends on the zero
    // share alone.
    for (int n = 0; n < count; ++n)
        numbers.push_back(random->GetValue(1, 9));
    // The division rounds down: nine numbers at share 1 give 9 * 25 / 100 = 2 zeros, and 25 at
    // share 2 give 12. At most half the numbers are replaced, so the fill stays inside the vector.
    const int zeros = count * zeroShare * 25 / 100;
    std::fill(numbers.begin(), numbers.begin() + zeros, 0);
    // The zeros were written at the front, so without this shuffle they would all land in the
    // lowest rows.
    random->Shuffle(numbers);

    // The template for this size holds exactly width * height "n" places, so next reaches the end
    // of numbers but does not pass it. A template with more would read beyond the vector.
    size_t next = 0;
    for (int i = 0; i < TILE_COUNT; ++i)
    {
        if (m_play[i] == 'n')
        {
            m_play[i] = static_cast<char>('0' + numbers[next++]);
        }
        else if (m_play[i] == '+')
        {
            // Templates hold only "+", so the plus mode leaves them as they are. In random mode
            // each operator gets its own draw, for rows and columns alike.
            if (signMode == SIGN_MINUS || (signMode == SIGN_RANDOM && random->GetValue(0, 1) == 1))
                m_play[i] = '-';
        }
    }
    // So far only the play grid was filled. After this copy both are equal and the puzzle is in
    // its solved state until Scramble is called.
    CopyToOrig();
    return true;
}

std::vector<std::pair<int, int>> MxPuzzleCalcRule::Scramble()
{
    std::vector<int> cells = GetNumberCells();
    MxRandomMgr::GetInstance()->Shuffle(cells);
    std::vector<std::pair<int, int>> pairs;
    // Pairs neighbours in the shuffled list. Nine cells give pairs 0-1, 2-3, 4-5 and 6-7, and the
    // last cell stays. A pair may hold equal digits, and the sums may still come out right
    // afterwards, so callers must check for a solved board.
    for (size_t k = 0; 2 * k + 1 < cells.size(); ++k)
    {
        SwapUnit(cells[2 * k], cells[2 * k + 1]);
        pairs.emplace_back(cells[2 * k], cells[2 * k + 1]);
    }
    return pairs;
}

std::vector<int> MxPuzzleCalcRule::GetNumberCells() const
{
    std::vector<int> cells;
    for (int i = 0; i < TILE_COUNT; ++i)
    {
        // Looks for digits, not "n", so the list is empty before a puzzle is laid out.
        if (m_orig[i] >= '0' && m_orig[i] <= '9')
            cells.push_back(i);
    }
    return cells;
}

std::vector<int> MxPuzzleCalcRule::GetResultCells() const
{
    std::vector<int> cells;
    for (int i = 0; i < TILE_COUNT; ++i)
    {
        if (m_orig[i] == 'x' || m_orig[i] == 'y')
            cells.push_back(i);
    }
    return cells;
}

int MxPuzzleCalcRule::GetOrigResult(int cell) const
{
    if (!IsTile(cell))
        return 0;
    // A cell's row is its index divided by 12 and its column the remainder: cell 28, the "x" of
    // row 2 on a 2x2 board, asks for row 2, and the "y" in cell 2 for column 2.
    if (m_orig[cell] == 'x')
        return GetOrigSumX(cell / WIDTH);
    if (m_orig[cell] == 'y')
        return GetOrigSumY(cell % WIDTH);
    return 0;
}

int MxPuzzleCalcRule::GetPlayResult(int cell) const
{
    if (!IsTile(cell))
        return 0;
    // The solution tells what kind of result the cell is; only the sum comes from the play grid.
    if (m_orig[cell] == 'x')
        return GetPlaySumX(cell / WIDTH);
    if (m_orig[cell] == 'y')
        return GetPlaySumY(cell % WIDTH);
    return 0;
}

bool MxPuzzleCalcRule::IsMatchResult(int cell) const
{
    // For a cell that is no result both sides are 0, so the answer is true.
    return GetOrigResult(cell) == GetPlayResult(cell);
}

bool MxPuzzleCalcRule::IsSolved() const
{
    // With no result cells at all the loop has nothing to refuse and the answer is true.
    for (int cell : GetResultCells())
    {
        if (!IsMatchResult(cell))
            return false;
    }
    return true;
}
