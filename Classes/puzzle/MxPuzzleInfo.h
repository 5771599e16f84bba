#pragma once

#include "core/MxGameRegistry.h"

// The shape puzzle as the collection knows it: its menu entry, scene, rule text, saved games and resources.
class MxPuzzleInfo
{
public:
    static stGameInfo Get();
};
