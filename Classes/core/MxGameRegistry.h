#pragma once

#include "engine/testing/ResourceCheck.h"

#include <string>
#include <utility>
#include <vector>

// What the collection knows of one game: how the main menu names and starts it, where it keeps
// its rule text and saved games, and every resource it loads beyond the shared ones.
struct stGameInfo
{
    std::string folder;      // its folder under Classes/
    std::string sceneClass;  // the class name it is registered under in MxSceneRegistry
    std::string textId;      // string ID of its main-menu entry
    int menuOrder = 0;       // place in the game menu: down the first column, then the next
    std::string ruleFile;
    std::string slotPrefix;  // saved-game file prefix; empty when it keeps no saved games
    std::string setUpDialog; // class name of its set-up dialog; empty when it has none
    std::vector<std::string> sheets;
    std::vector<std::string> sounds;
    // Pictures, frames, layouts and models: everything else the resource check loads.
    std::vector<std::pair<eng::ResourceKind, std::string>> otherResources;
};

// Every game of the collection, one descriptor each. The main menu, the resource catalogue and
// the tests walk it, so a new game adds its folder and one MX_REGISTER_GAME line.
class MxGameRegistry
{
public:
    static MxGameRegistry* GetInstance();
    // The collection uses the one instance; a test may build its own.
    MxGameRegistry() = default;

    // Refuses a descriptor without scene class or text ID, or one whose scene class is taken.
    bool Register(stGameInfo info);
    // In menu order; games with the same order by scene class.
    const std::vector<stGameInfo>& GetGames() const { return m_games; }
    int GetCount() const { return static_cast<int>(m_games.size()); }
    // The game started by that scene class, or null.
    const stGameInfo* Find(const std::string& sceneClass) const;

private:
    std::vector<stGameInfo> m_games;
};

// Registers a game at start-up from its descriptor class: MX_REGISTER_GAME(MxBadukInfo)
#define MX_REGISTER_GAME(InfoClass)                                                           \
    namespace {                                                                               \
    const bool g_registered##InfoClass = MxGameRegistry::GetInstance()->Register(InfoClass::Get()); \
    }
