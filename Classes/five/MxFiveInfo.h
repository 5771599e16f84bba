#pragma once

#include "core/MxGameRegistry.h"

// Five in a row as the collection knows it: its menu entry, scene, rule text, saved games and resources.
class MxFiveInfo
{
public:
    static stGameInfo Get();
};
