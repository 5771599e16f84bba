#pragma once

#include "core/MxSaveData.h"
#include "engine/base/Value.h"

#include <string>

// The saved-game slot files: twenty per game, named "<prefix>_NN.xml" in the writable
// folder, each one XML property list written whole.
class MxSlotFile
{
public:
    static constexpr int kSlotCount = 20;

    // The file name for a slot; false (and nothing formed) for a slot outside 0..19.
    static bool MakeFileName(const char* prefix, long slot, std::string& fileName);
    // The game's one autosave file beside its slots: "save_bull_slot" gives "save_bull_autosave.xml";
    // false (nothing formed) for an empty prefix.
    static bool MakeAutosaveName(const char* prefix, std::string& fileName);
    // Reads the slot number of a dialog command such as "execute_save:3" for the verb
    // "execute_save"; false for another verb, a malformed number or a slot outside 0..19.
    static bool ParseSlotCommand(const std::string& command, const char* verb, int& slot);
    // Whether `command` is a save or load command of the slot dialog at all.
    static bool IsSaveLoadCommand(const std::string& command);
    // A save or load command ("execute_save:3", "execute_load:3"): whether it saves, its slot
    // and that slot's file name for `prefix`; false, with nothing formed, for anything else.
    static bool ParseSaveLoadCommand(const std::string& command, const char* prefix, bool& save, int& slot,
                                     std::string& fileName);

    // The full path in the writable folder.
    static std::string GetPath(const std::string& fileName);
    static bool IsExist(const std::string& fileName);
    // True when the file is gone afterwards (removed, or never there).
    static bool Remove(const std::string& fileName);
    // Written to a temporary file and renamed into place.
    static bool Write(const std::string& fileName, const eng::ValueMap& values);
    // False when the file is missing or holds no dictionary; `values` is then left empty.
    static bool Read(const std::string& fileName, eng::ValueMap& values);

    // The same through the plain saved-game data of the game-state classes. Read fills `data`
    // only with a whole readable dictionary; otherwise `error` says why (missing, damaged).
    static bool Write(const std::string& fileName, const MxSaveData& data);
    static bool Read(const std::string& fileName, MxSaveData& data, std::string& error);

    static MxSaveValue ToSaveValue(const eng::Value& value);
    static eng::Value ToEngineValue(const MxSaveValue& value);
    static MxSaveData ToSaveData(const eng::ValueMap& values);
    static eng::ValueMap ToValueMap(const MxSaveData& data);
};
