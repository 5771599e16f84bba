#pragma once

#include "core/MxGameRegistry.h"

// Snakes and ladders as the collection knows it: its menu entry, scene, rule text, saved games and resources.
class MxSnakeDiceInfo
{
public:
    static stGameInfo Get();
};
