#pragma once

#include "core/MxGameRegistry.h"

// Stone flicking as the collection knows it: its menu entry, scene, rule text, saved games and resources.
class MxHitStoneInfo
{
public:
    static stGameInfo Get();
};
