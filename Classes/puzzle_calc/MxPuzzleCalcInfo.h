#pragma once

#include "core/MxGameRegistry.h"

// The calculation puzzle as the collection knows it: its menu entry, scene, rule text, saved games and resources.
class MxPuzzleCalcInfo
{
public:
    static stGameInfo Get();
};
