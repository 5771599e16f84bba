#pragma once

#include "core/MxSaveData.h"

#include <string>
#include <vector>

// What the roulette keeps of the round on the table: the list in play, the mode, where the
// wheel came to rest and whether its result shows, and the stars' places with those opened.
struct stRouletteRound
{
    int mode = 1;                // 1 the wheel, 2 the stars
    int tab = 0;
    double rotation = 0.0;       // degrees, 0 up to 360
    bool resultShown = false;
    std::vector<int> starPlace;  // empty, or each place 0..35 once
    std::vector<int> openStars;  // star indices, each once
};

// The round's saved keys, written and read whole.
class MxRouletteSaveData
{
public:
    static constexpr int kTabCount = 5;
    static constexpr int kStarCount = 36;

    static void Write(const stRouletteRound& round, MxSaveData& data);
    // Fills `round` only when every key is sound; otherwise false with the reason.
    static bool Read(const MxSaveData& data, stRouletteRound& round, std::string& error);
};
