/*
 * Keeps five lists of item names in memory and moves them to and from a dictionary file in the
 * writable folder. Read fills the lists, creating the file with default lists when there is none,
 * and Normalise then brings each list within the size limits. GetTab hands out a pointer to the
 * live list, so an edit made through it reaches the disk only with a later Save.
 */
#include "roulette/MxRouletteSetFile.h"

#include "core/MxStringMgr.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace {

std::string TabKey(int tab)
{
    return "tab" + std::to_string(tab + 1);
}

std::string WritablePath(const char* name)
{
    return eng::FileUtils::instance().getWritablePath() + name;
}

} // namespace

MxRouletteSetFile* MxRouletteSetFile::GetInstance()
{
    // The lists start empty, so Read has to run before GetTab gives anything useful.
    static MxRouletteSetFile g_MxRouletteSetFile;
    return &g_MxRouletteSetFile;
}

MxRouletteSetFile::ItemList MxRouletteSetFile::DefaultList()
{
    // The player's language names the placeholders; without the table they stay "item1".. .
    std::string pattern = MxStringMgr::GetInstance()->GetString("ID_ROULETTE_ITEM");
    // A text without %d has no place for the number, so the built-in pattern is used instead.
    if (pattern.find("%d") == std::string::npos)
        pattern = "item%d";
    ItemList items;
    for (int n = 1; n <= 5; ++n)
        items.push_back(MxStringMgr::FillNumber(pattern, n));
    return items;
}

bool MxRouletteSetFile::IsFileExist(const char* name) const
{
    return name && *name && eng::FileUtils::instance().isFileExist(WritablePath(name));
}

bool MxRouletteSetFile::Read(const char* name)
{
    if (!name || !*name)
        return false;
    if (!IsFileExist(name))
    {
        for (ItemList& tab : m_tabs)
            tab = DefaultList();
        return Save(name);
    }
    eng::ValueMap map;
    const bool parsed = eng::FileUtils::instance().readValueMapFromFile(WritablePath(name), map);
    for (int tab = 0; tab < TAB_COUNT; ++tab)
    {
        const auto found = map.find(TabKey(tab));
        // A tab that is missing or not an array keeps its list in memory. On the first Read that
        // list is empty, and Normalise turns it into the default one.
        if (found == map.end() || found->second.getType() != eng::Value::Type::Vector)
            continue;
        ItemList items;
        for (const eng::Value& item : found->second.asValueVector())
            items.push_back(item.asString());
        m_tabs[tab] = std::move(items);
    }
    Normalise();
    return parsed;
}

void MxRouletteSetFile::Normalise()
{
    for (ItemList& tab : m_tabs)
    {
        // A list of 1 name becomes the five defaults, while one of 40 loses its last 4.
        if (tab.size() < ITEM_MIN)
            tab = DefaultList();
        else if (tab.size() > ITEM_MAX)
            tab.resize(ITEM_MAX);
    }
}

bool MxRouletteSetFile::Save(const char* name) const
{
    if (!name || !*name)
        return false;
    eng::ValueMap map;
    for (int tab = 0; tab < TAB_COUNT; ++tab)
    {
        eng::ValueVector items(m_tabs[tab].begin(), m_tabs[tab].end());
        map[TabKey(tab)] = eng::Value(std::move(items));
    }
    if (eng::FileUtils::instance().writeValueMapToFile(map, WritablePath(name)))
        return true;
    eng::Log::warning("roulette", "the item lists could not be saved to %s", WritablePath(name).c_str());
    return false;
}

MxRouletteSetFile::ItemList* MxRouletteSetFile::GetTab(int i)
{
    if (i < 0 || i >= TAB_COUNT)
        return nullptr;
    return &m_tabs[i];
}
