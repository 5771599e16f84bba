/*
 * Turns a saved puzzle into a value map and back, checking the grids on the way in. Read takes
 * both grids first, compares them with each other, and only then fills in the time, the flag and
 * the tile places, which may be missing. It writes into the object as it goes, so after a false
 * result the contents must not be used.
 */
#include "puzzle_calc/MxPuzzleCalcSaveData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

bool IsDigit(int c)
{
    return c >= '0' && c <= '9';
}

bool IsCellCharacter(int c)
{
    // The "n" of an unfilled template is left out, so a grid without its numbers is refused.
    return IsDigit(c) || c == 'x' || c == 'y' || c == '#' || c == '+' || c == '-' || c == '=';
}

eng::Value GridValue(const char (&grid)[MxPuzzleCalcRule::TILE_COUNT])
{
    eng::ValueVector codes(MxPuzzleCalcRule::TILE_COUNT);
    for (int i = 0; i < MxPuzzleCalcRule::TILE_COUNT; ++i)
        codes[static_cast<size_t>(i)] = static_cast<int>(grid[i]);
    return eng::Value(std::move(codes));
}

bool ReadGrid(const eng::ValueMap& values, const char* key, char (&grid)[MxPuzzleCalcRule::TILE_COUNT])
{
    auto found = values.find(key);
    if (found == values.end() || found->second.getType() != eng::Value::Type::Vector)
        return false;
    const eng::ValueVector& codes = found->second.asValueVector();
    if (codes.size() != static_cast<size_t>(MxPuzzleCalcRule::TILE_COUNT))
        return false;
    for (size_t i = 0; i < codes.size(); ++i)
    {
        // Checked as an int before the cast, since a large code could turn into an accepted
        // character once narrowed to char.
        const int code = codes[i].asInt();
        if (!IsCellCharacter(code))
            return false;
        grid[i] = static_cast<char>(code);
    }
    return true;
}

} // namespace

eng::ValueMap MxPuzzleCalcSaveData::Write() const
{
    eng::ValueMap values;
    values["time"] = eng::Value(time);
    values["tile_orig"] = GridValue(orig);
    values["tile_play"] = GridValue(play);
    eng::ValueVector list;
    for (const stUnit& unit : units)
    {
        char text[96];
        std::snprintf(text, sizeof text, "%d,%f,%f", unit.cell, unit.at.x, unit.at.y);
        list.push_back(eng::Value(std::string(text)));
    }
    values["unit"] = eng::Value(std::move(list));
    values["enable_horus"] = eng::Value(viewEnabled);
    return values;
}

bool MxPuzzleCalcSaveData::Read(const eng::ValueMap& values)
{
    if (!ReadGrid(values, "tile_orig", orig) || !ReadGrid(values, "tile_play", play))
        return false;
    std::string origDigits, playDigits;
    for (int i = 0; i < MxPuzzleCalcRule::TILE_COUNT; ++i)
    {
        // Digits must stand in the same cells in both grids, and all other characters must be
        // identical.
        if (IsDigit(orig[i]) != IsDigit(play[i]) || (!IsDigit(orig[i]) && orig[i] != play[i]))
            return false;
        if (IsDigit(orig[i]))
        {
            origDigits += orig[i];
            playDigits += play[i];
        }
    }
    // Sorting leaves only which digits occur and how often: "312" and "123" both become "123" and
    // match, while "112" does not. A grid without digits is refused as well.
    std::sort(origDigits.begin(), origDigits.end());
    std::sort(playDigits.begin(), playDigits.end());
    if (origDigits.empty() || origDigits != playDigits)
        return false;

    auto found = values.find("time");
    time = found == values.end() ? std::string() : found->second.asString();
    found = values.find("enable_horus");
    viewEnabled = found == values.end() || found->second.asBool();
    // Emptied before the list is looked for, so reusing the object cannot mix in old tiles.
    units.clear();
    found = values.find("unit");
    if (found == values.end() || found->second.getType() != eng::Value::Type::Vector)
        return true;
    for (const eng::Value& entry : found->second.asValueVector())
    {
        stUnit unit;
        float x = 0.0f, y = 0.0f;
        // The scan accepts "nan" and "inf" as floats, hence the finite checks. The cell must also
        // hold a digit in the solution, as only numbers have tiles.
        if (std::sscanf(entry.asString().c_str(), "%d,%f,%f", &unit.cell, &x, &y) != 3 || !std::isfinite(x) ||
            !std::isfinite(y) || unit.cell < 0 || unit.cell >= MxPuzzleCalcRule::TILE_COUNT || !IsDigit(orig[unit.cell]))
            continue;
        unit.at = eng::Vec2(x, y);
        units.push_back(unit);
    }
    return true;
}
