#pragma once

#include "puzzle_calc/MxPuzzleCalcRule.h"

#include "engine/base/Types.h"
#include "engine/base/Value.h"

#include <string>
#include <vector>

// A calculation puzzle as its slot file holds it: both grids, where each number tile stands
// (by its solution cell) and whether the player may still give up.
class MxPuzzleCalcSaveData
{
public:
    struct stUnit
    {
        int cell = -1; // the tile's solution cell
        eng::Vec2 at;  // its place on the board
    };

    std::string time;
    char orig[MxPuzzleCalcRule::TILE_COUNT] = {};
    char play[MxPuzzleCalcRule::TILE_COUNT] = {};
    std::vector<stUnit> units;
    bool viewEnabled = true;

    // Keys "time", "tile_orig", "tile_play", "unit" ("%d,%f,%f"), "enable_horus".
    eng::ValueMap Write() const;
    // False, for a file that would leave a broken puzzle: grids that are not 144 known
    // characters, or a grid in play that is not the solution's numbers rearranged. Units that
    // cannot be read are left out.
    bool Read(const eng::ValueMap& values);
};
