#pragma once

#include "core/MxGameRegistry.h"

// Yut as the collection knows it: its menu entry, scene, rule text, saved games and resources.
class MxBullInfo
{
public:
    static stGameInfo Get();
};
