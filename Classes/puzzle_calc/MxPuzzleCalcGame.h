#pragma once

#include "puzzle_calc/MxPuzzleCalcRule.h"

#include <string>
#include <vector>

class MxSaveData;

// A calculation puzzle in play: the grids, the place each number tile stands on (a tile is
// named by its solution cell), the tile chosen for a swap and whether the player may still
// give up.
class MxPuzzleCalcGame
{
public:
    static constexpr double kCellSize = 50.0;
    // Where cell 0 is drawn in the 1024 x 600 design space; saved tile places are points there.
    static constexpr double kOriginX = 262.0;
    static constexpr double kOriginY = 50.0;

    static void GetPlacePoint(int cell, double& x, double& y);

    // A new puzzle laid out and scrambled; false, changing nothing, for options out of range.
    bool NewPuzzle(int width, int height, int signMode, int zeroShare);

    // The tile standing on `place`, -1 for none.
    int GetTileAt(int place) const;
    // The place tile `tile` stands on, -1 for a cell that is no tile.
    int GetPlace(int tile) const;
    // Tiles in index order of their solution cells.
    std::vector<int> GetTiles() const { return m_rule.GetNumberCells(); }

    // The tile on `place` becomes the chosen one; false (and no choice) for a place without a tile.
    bool Select(int place);
    void ClearSelection() { m_selectedPlace = -1; }
    int GetSelectedPlace() const { return m_selectedPlace; }
    // The tiles on two places change places in the grid in play; false unless both hold a tile.
    bool SwapPlaces(int a, int b);
    // Every tile back on its own cell; the player may not give up again in this puzzle.
    void GiveUp();

    bool MayGiveUp() const { return m_mayGiveUp; }
    bool IsStarted() const { return !m_place.empty(); }
    bool IsSolved() const { return IsStarted() && m_rule.IsSolved(); }
    const MxPuzzleCalcRule& GetRule() const { return m_rule; }

    // Keys "tile_orig", "tile_play" (144 character codes each), "unit" ("cell,x,y" per tile:
    // its solution cell and the point of its place) and "enable_horus" (may give up).
    void Write(MxSaveData& data) const;
    // The whole file checked first: grids of known characters whose numbers are the solution's
    // rearranged, each tile on a number place at most once and the grid in play showing it.
    // A damaged file changes nothing and gives false with `error` naming the fault.
    bool Load(const MxSaveData& data, std::string& error);

    // Tiles and the grid in play agree, no two tiles on one place.
    bool IsConsistent() const;

private:
    MxPuzzleCalcRule m_rule;
    // Solution cell -> place, for every tile; empty before the first puzzle.
    std::vector<int> m_place;
    int m_selectedPlace = -1;
    bool m_mayGiveUp = true;
};
