#pragma once

#include "engine/testing/ResourceCheck.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

// Every resource name the system loads, by kind, for the program's --check-resources: the
// shared ones listed here and each registered game's from its descriptor. A game's new
// resource goes into its descriptor; one the menus or several games load goes here.
class MxResourceCatalog
{
public:
    using Entry = std::pair<eng::ResourceKind, std::string>;
    static std::vector<Entry> GetAll();
    // The content checks of the data files the game's own readers know: the string table and
    // the roulette's motion.
    static std::map<std::string, eng::DataCheck> GetDataChecks();
    // Every resource checked, as --check-resources does.
    static std::vector<eng::ResourceProblem> Check();
};
