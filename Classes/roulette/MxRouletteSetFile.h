#pragma once

#include <string>
#include <vector>

// The roulette's five item lists (tabs 0..4), kept in "roulette.xml" in the writable folder
// as a dictionary "tab1" ... "tab5" of string arrays.
class MxRouletteSetFile
{
public:
    enum : int
    {
        TAB_COUNT = 5,
        ITEM_MIN = 2,
        ITEM_MAX = 36,
        // Characters a typed item name may hold; longer names read from a file are kept whole.
        NAME_MAX = 64,
    };
    using ItemList = std::vector<std::string>;

    static MxRouletteSetFile* GetInstance();

    bool IsFileExist(const char* name) const;
    // With the file: every tab present in it replaces its list. Without: every list becomes
    // the default list and a new file is written. Afterwards a list with fewer than 2 items
    // is the default list and one with more than 36 keeps its first 36. True when the file
    // was read, or was missing and the new one was written.
    bool Read(const char* name);
    // True only when the file was really written.
    bool Save(const char* name) const;
    // List i (0..4); none outside that range.
    ItemList* GetTab(int i);

    static ItemList DefaultList();

private:
    MxRouletteSetFile() = default;
    void Normalise();

    ItemList m_tabs[TAB_COUNT];
};
