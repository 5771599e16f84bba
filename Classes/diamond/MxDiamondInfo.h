#pragma once

#include "core/MxGameRegistry.h"

// The diamond game as the collection knows it: its menu entry, scene, rule text, saved games and resources.
class MxDiamondInfo
{
public:
    static stGameInfo Get();
};
