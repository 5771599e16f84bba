#pragma once

#include "core/MxGameRegistry.h"

// Reversi as the collection knows it: its menu entry, scene, rule text, saved games and resources.
class MxReversiInfo
{
public:
    static stGameInfo Get();
};
