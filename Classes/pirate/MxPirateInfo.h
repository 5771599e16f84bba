#pragma once

#include "core/MxGameRegistry.h"

// The pirate barrel as the collection knows it: its menu entry, scene, rule text, saved games and resources.
class MxPirateInfo
{
public:
    static stGameInfo Get();
};
