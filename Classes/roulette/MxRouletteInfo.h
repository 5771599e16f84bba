#pragma once

#include "core/MxGameRegistry.h"

// The roulette as the collection knows it: its menu entry, scene, rule text, saved games and resources.
class MxRouletteInfo
{
public:
    static stGameInfo Get();
};
