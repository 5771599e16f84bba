#pragma once

#include "core/MxGameRegistry.h"

// Checkers as the collection knows it: its menu entry, scene, rule text, saved games and resources.
class MxCheckerInfo
{
public:
    static stGameInfo Get();
};
