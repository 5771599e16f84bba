/*
 * Runs a number puzzle in which digit tiles trade places on a solved grid. The state is held
 * twice: the rule has the solution and the grid in play, while m_place maps a tile, named by its
 * solution cell, to the cell it stands on. Swapping, giving up and loading must keep the two in
 * step, which IsConsistent defines. Saves hold both grids plus a screen point per tile, and
 * loading turns those points back into cells before the result replaces the running game.
 */
#include "puzzle_calc/MxPuzzleCalcGame.h"

#include "core/MxSaveData.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

const char kOrigKey[] = "tile_orig";
const char kPlayKey[] = "tile_play";
const char kUnitKey[] = "unit";
const char kMayGiveUpKey[] = "enable_horus";
// Sizes the buffer in Write and is the limit Load hands to the reader, so both change together.
const size_t kUnitTextMax = 96;
// A saved point further than this from every place is no place at all.
const double kPlaceTolerance = 1.0;

bool IsDigit(int c)
{
    return c >= '0' && c <= '9';
}

bool IsCellCharacter(int c)
{
    return IsDigit(c) || c == 'x' || c == 'y' || c == '#' || c == '+' || c == '-' || c == '=';
}

// A whole field as a finite real, nothing else in it.
bool ParseReal(const std::string& field, double& out)
{
    // The empty test must precede front(). Leading space is refused here because strtod would skip
    // it silently.
    if (field.empty() || field.size() > 40 || std::isspace(static_cast<unsigned char>(field.front())))
        return false;
    // strtod does not clear errno on success, so an old range error would otherwise reject a good
    // number.
    errno = 0;
    char* end = nullptr;
    out = std::strtod(field.c_str(), &end);
    // The end pointer catches trailing text such as "12a"; isfinite catches "inf" and "nan", which
    // strtod accepts.
    return errno == 0 && end == field.c_str() + field.size() && std::isfinite(out);
}

std::vector<std::string> SplitFields(const std::string& text)
{
    // Empty pieces are kept: "5,,7" gives three fields and an empty text gives one, so the
    // caller's field count stays meaningful.
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;)
    {
        const size_t comma = text.find(',', start);
        fields.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            return fields;
        start = comma + 1;
    }
}

// The number cell whose point is (x, y), -1 for none.
int PlaceAtPoint(double x, double y)
{
    // Inverts GetPlacePoint by rounding to the nearest column and row, then measuring how far the
    // point lies from that cell. The range test is done on doubles, since casting a huge value to
    // int is undefined.
    const double column = std::round((x - MxPuzzleCalcGame::kOriginX) / MxPuzzleCalcGame::kCellSize);
    const double row = std::round((y - MxPuzzleCalcGame::kOriginY) / MxPuzzleCalcGame::kCellSize);
    if (column < 0 || column >= MxPuzzleCalcRule::WIDTH || row < 0 || row >= MxPuzzleCalcRule::WIDTH)
        return -1;
    const int cell = MxPuzzleCalcRule::GetIndex(static_cast<int>(column), static_cast<int>(row));
    double px = 0.0, py = 0.0;
    MxPuzzleCalcGame::GetPlacePoint(cell, px, py);
    return std::fabs(px - x) <= kPlaceTolerance && std::fabs(py - y) <= kPlaceTolerance ? cell : -1;
}

std::vector<long long> GridCodes(const MxPuzzleCalcRule& rule, bool orig)
{
    // Characters are saved as their codes, so '7' becomes 55; Load casts them back.
    std::vector<long long> codes(MxPuzzleCalcRule::TILE_COUNT);
    for (int i = 0; i < MxPuzzleCalcRule::TILE_COUNT; ++i)
        codes[static_cast<size_t>(i)] = orig ? rule.GetOrigUnit(i) : rule.GetUnit(i);
    return codes;
}

} // namespace

void MxPuzzleCalcGame::GetPlacePoint(int cell, double& x, double& y)
{
    x = kOriginX + kCellSize * (cell % MxPuzzleCalcRule::WIDTH);
    y = kOriginY + kCellSize * (cell / MxPuzzleCalcRule::WIDTH);
}

bool MxPuzzleCalcGame::NewPuzzle(int width, int height, int signMode, int zeroShare)
{
    // Work on a copy, so a board that cannot be made leaves the current game as it was.
    MxPuzzleCalcRule rule = m_rule;
    if (!rule.MakeStartBoard(width, height, signMode, zeroShare))
        return false;
    m_rule = rule;
    m_place.assign(MxPuzzleCalcRule::TILE_COUNT, -1);
    for (int tile : m_rule.GetNumberCells())
        m_place[static_cast<size_t>(tile)] = tile;
    // Pairs name places, not tiles, so the tiles are looked up afresh for each pair. With (3,5)
    // then (5,8), tile 3 moves to 5 and then to 8, while tile 8 ends on 5.
    for (const std::pair<int, int>& pair : m_rule.Scramble())
    {
        const int a = GetTileAt(pair.first);
        const int b = GetTileAt(pair.second);
        if (a >= 0 && b >= 0)
            std::swap(m_place[static_cast<size_t>(a)], m_place[static_cast<size_t>(b)]);
    }
    m_selectedPlace = -1;
    m_mayGiveUp = true;
    return true;
}

int MxPuzzleCalcGame::GetTileAt(int place) const
{
    // Cells without a number hold -1 in m_place, so searching for -1 would wrongly find one of
    // them.
    if (place < 0)
        return -1;
    const auto found = std::find(m_place.begin(), m_place.end(), place);
    return found == m_place.end() ? -1 : static_cast<int>(found - m_place.begin());
}

int MxPuzzleCalcGame::GetPlace(int tile) const
{
    return tile >= 0 && tile < static_cast<int>(m_place.size()) ? m_place[static_cast<size_t>(tile)] : -1;
}

bool MxPuzzleCalcGame::Select(int place)
{
    // Choosing a place without a tile also clears the earlier selection.
    m_selectedPlace = GetTileAt(place) >= 0 ? place : -1;
    return m_selectedPlace >= 0;
}

bool MxPuzzleCalcGame::SwapPlaces(int a, int b)
{
    const int tileA = GetTileAt(a);
    const int tileB = GetTileAt(b);
    if (tileA < 0 || tileB < 0 || a == b)
        return false;
    // Digits come from the solution at each tile's home cell, so the first write cannot spoil the
    // second. If tile 2 (digit 7) is on 4 and tile 6 (digit 1) on 9, swapping 4 and 9 puts 7 on 9
    // and 1 on 4.
    m_rule.SetUnit(b, static_cast<char>(m_rule.GetOrigUnit(tileA)));
    m_rule.SetUnit(a, static_cast<char>(m_rule.GetOrigUnit(tileB)));
    m_place[static_cast<size_t>(tileA)] = b;
    m_place[static_cast<size_t>(tileB)] = a;
    m_selectedPlace = -1;
    return true;
}

void MxPuzzleCalcGame::GiveUp()
{
    for (int tile : m_rule.GetNumberCells())
        m_place[static_cast<size_t>(tile)] = tile;
    m_rule.CopyToPlay();
    m_selectedPlace = -1;
    // Write saves this flag, so reloading does not bring the option back.
    m_mayGiveUp = false;
}

void MxPuzzleCalcGame::Write(MxSaveData& data) const
{
    data.SetIntList(kOrigKey, GridCodes(m_rule, true));
    data.SetIntList(kPlayKey, GridCodes(m_rule, false));
    std::vector<std::string> units;
    for (int tile : m_rule.GetNumberCells())
    {
        double x = 0.0, y = 0.0;
        GetPlacePoint(GetPlace(tile), x, y);
        char text[kUnitTextMax];
        // %f keeps six decimals; the rounding is far below the tolerance PlaceAtPoint allows.
        std::snprintf(text, sizeof text, "%d,%f,%f", tile, x, y);
        units.emplace_back(text);
    }
    data.SetTextList(kUnitKey, units);
    data.SetBool(kMayGiveUpKey, m_mayGiveUp);
}

bool MxPuzzleCalcGame::Load(const MxSaveData& data, std::string& error)
{
    const size_t count = MxPuzzleCalcRule::TILE_COUNT;
    MxSaveReader reader(data);
    const std::vector<long long> orig = reader.IntList(kOrigKey, count, count, 0, 255);
    const std::vector<long long> play = reader.IntList(kPlayKey, count, count, 0, 255);
    const bool mayGiveUp = reader.Bool(kMayGiveUpKey, true);
    const std::vector<std::string> units = reader.TextList(kUnitKey, 0, count, kUnitTextMax);

    // Everything is built in a separate game and assigned at the end, so a failed load changes
    // nothing but the error text.
    MxPuzzleCalcGame staged;
    std::string origDigits, playDigits;
    for (size_t i = 0; i < orig.size() && i < play.size() && reader.Ok(); ++i)
    {
        const int o = static_cast<int>(orig[i]);
        const int p = static_cast<int>(play[i]);
        if (!IsCellCharacter(o) || !IsCellCharacter(p))
            reader.Fail("grid cell " + std::to_string(i) + ": unknown character");
        else if (IsDigit(o) != IsDigit(p) || (!IsDigit(o) && o != p))
            reader.Fail("grid cell " + std::to_string(i) + ": the grid in play differs from the solution");
        staged.m_rule.SetOrigUnit(static_cast<int>(i), static_cast<char>(o));
        staged.m_rule.SetUnit(static_cast<int>(i), static_cast<char>(p));
        if (IsDigit(o))
        {
            origDigits += static_cast<char>(o);
            playDigits += static_cast<char>(p);
        }
    }
    // Sorted digits compare as multisets: 2123 against 1223 passes, 1233 against 1223 fails. A
    // grid with no digits is refused too.
    std::sort(origDigits.begin(), origDigits.end());
    std::sort(playDigits.begin(), playDigits.end());
    if (reader.Ok() && (origDigits.empty() || origDigits != playDigits))
        reader.Fail("grid in play: not the solution's numbers rearranged");

    // Tiles the file does not name stand on their own cells.
    staged.m_place.assign(count, -1);
    for (int tile : staged.m_rule.GetNumberCells())
        staged.m_place[static_cast<size_t>(tile)] = tile;
    std::vector<bool> named(count, false);
    for (const std::string& text : units)
    {
        if (!reader.Ok())
            break;
        const std::vector<std::string> fields = SplitFields(text);
        double cell = 0.0, x = 0.0, y = 0.0;
        // The cell is read as a real, so "5.0" names cell 5 and "5.5" fails. Checking the range
        // first makes the cast to int valid.
        if (fields.size() != 3 || !ParseReal(fields[0], cell) || !ParseReal(fields[1], x) || !ParseReal(fields[2], y) ||
            cell != std::floor(cell) || cell < 0 || cell >= static_cast<double>(count))
        {
            reader.Fail("unit \"" + text + "\": expected cell,x,y");
            break;
        }
        const int tile = static_cast<int>(cell);
        const int place = PlaceAtPoint(x, y);
        if (!IsDigit(staged.m_rule.GetOrigUnit(tile)))
            reader.Fail("unit \"" + text + "\": cell " + std::to_string(tile) + " holds no number");
        else if (named[static_cast<size_t>(tile)])
            reader.Fail("unit \"" + text + "\": tile named twice");
        else if (place < 0 || !IsDigit(staged.m_rule.GetOrigUnit(place)))
            reader.Fail("unit \"" + text + "\": not on a number place");
        else
        {
            named[static_cast<size_t>(tile)] = true;
            staged.m_place[static_cast<size_t>(tile)] = place;
        }
    }
    // Needed after the loop because unnamed tiles stay at home: if the file moves just tile 3 to
    // place 5, tile 5 is still there and the load fails.
    if (reader.Ok() && !staged.IsConsistent())
        reader.Fail("unit: two tiles on one place, or tiles that the grid in play does not show");
    if (!reader.Ok())
    {
        error = reader.GetError();
        return false;
    }
    staged.m_mayGiveUp = mayGiveUp;
    *this = staged;
    return true;
}

bool MxPuzzleCalcGame::IsConsistent() const
{
    // No places have been assigned yet, so there is nothing to contradict.
    if (m_place.empty())
        return true;
    std::vector<bool> taken(MxPuzzleCalcRule::TILE_COUNT, false);
    for (int tile : m_rule.GetNumberCells())
    {
        // Each tile needs a number cell of its own, and the grid in play must show that tile's
        // digit there. Tiles with equal digits may therefore stand on each other's cells.
        const int place = GetPlace(tile);
        if (place < 0 || place >= MxPuzzleCalcRule::TILE_COUNT || taken[static_cast<size_t>(place)] ||
            !IsDigit(m_rule.GetOrigUnit(place)) || m_rule.GetUnit(place) != m_rule.GetOrigUnit(tile))
            return false;
        taken[static_cast<size_t>(place)] = true;
    }
    return true;
}
