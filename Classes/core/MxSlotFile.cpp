/*
 * Turns a game's prefix and a slot number into a file name in the engine's writable folder, and
 * carries saved games between such files and the engine-free MxSaveData. A dialog command passes
 * through ParseSaveLoadCommand, whose file name then goes to Write or Read. Both MxSaveData
 * overloads work by way of an eng::ValueMap, converted value by value with recursion into lists
 * and dictionaries. The class keeps no state, and failures come back as false.
 */
#include "core/MxSlotFile.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

bool MxSlotFile::MakeFileName(const char* prefix, long slot, std::string& fileName)
{
    // The name is only ever the game's own prefix and a slot number, never outside input.
    if (!prefix || !*prefix || slot < 0 || slot >= kSlotCount)
        return false;
    char buffer[128];
    // snprintf returns the length it wanted to write, so 128 or more means the name was cut. A cut
    // name could lose its slot number and make several slots share one file, hence the refusal
    // below. "save_bull_slot" with slot 3 gives "save_bull_slot_03.xml".
    const int length = std::snprintf(buffer, sizeof buffer, "%s_%02ld.xml", prefix, slot);
    if (length <= 0 || static_cast<size_t>(length) >= sizeof buffer)
        return false;
    fileName = buffer;
    return true;
}

bool MxSlotFile::MakeAutosaveName(const char* prefix, std::string& fileName)
{
    if (!prefix || !*prefix)
        return false;
    std::string base = prefix;
    const std::string slotWord = "_slot";
    // The strict size test keeps the subtraction from wrapping round and leaves a prefix that is
    // only "_slot" whole, so the base never becomes empty. "save_bull_slot" has 14 characters, and
    // dropping the last 5 leaves "save_bull".
    if (base.size() > slotWord.size() && base.compare(base.size() - slotWord.size(), slotWord.size(), slotWord) == 0)
        base.erase(base.size() - slotWord.size());
    fileName = base + "_autosave.xml";
    return true;
}

bool MxSlotFile::ParseSlotCommand(const std::string& command, const char* verb, int& slot)
{
    const size_t verbLength = std::strlen(verb);
    // The size is tested first, so the colon's index exists and at least one character follows it.
    // For "execute_save:3" the verb is 12 long, the size 14, and the colon stands at index 12.
    if (command.size() <= verbLength + 1 || command.compare(0, verbLength, verb) != 0 || command[verbLength] != ':')
        return false;
    const char* digits = command.c_str() + verbLength + 1;
    // strtol would skip leading blanks and accept a sign, so " 3" and "+3" are turned away here.
    if (!std::isdigit(static_cast<unsigned char>(*digits)))
        return false;
    char* end = nullptr;
    const long value = std::strtol(digits, &end, 10);
    // Text after the digits, as in "3x", leaves end short of the terminator. A number too large
    // for long comes back as LONG_MAX and fails the range test.
    if (*end != '\0' || value < 0 || value >= kSlotCount)
        return false;
    slot = static_cast<int>(value);
    return true;
}

bool MxSlotFile::IsSaveLoadCommand(const std::string& command)
{
    // Compares only the first 12 characters, the length of both verbs, so "execute_save:99" counts
    // here although ParseSaveLoadCommand refuses it.
    return command.compare(0, 12, "execute_save") == 0 || command.compare(0, 12, "execute_load") == 0;
}

bool MxSlotFile::ParseSaveLoadCommand(const std::string& command, const char* prefix, bool& save, int& slot,
                                      std::string& fileName)
{
    // Anything that does not start with the save verb is tried as a load; ParseSlotCommand then
    // rejects it if the load verb is not there either.
    const bool saving = command.compare(0, 12, "execute_save") == 0;
    int parsed = -1;
    std::string name;
    if (!ParseSlotCommand(command, saving ? "execute_save" : "execute_load", parsed) ||
        !MakeFileName(prefix, parsed, name))
        return false;
    // The outputs are assigned only after both steps succeeded, so a refused command leaves the
    // caller's variables as they were.
    save = saving;
    slot = parsed;
    fileName = name;
    return true;
}

std::string MxSlotFile::GetPath(const std::string& fileName)
{
    // Joined without a separator, so this relies on the writable path ending in one.
    return eng::FileUtils::instance().getWritablePath() + fileName;
}

bool MxSlotFile::IsExist(const std::string& fileName)
{
    return eng::FileUtils::instance().isFileExist(GetPath(fileName));
}

bool MxSlotFile::Remove(const std::string& fileName)
{
    if (!IsExist(fileName))
        return true;
    // If the removal reports failure, the file is looked up again, because what counts is whether
    // it is still there.
    return eng::FileUtils::instance().removeFile(GetPath(fileName)) || !IsExist(fileName);
}

bool MxSlotFile::Write(const std::string& fileName, const eng::ValueMap& values)
{
    return eng::FileUtils::instance().writeValueMapToFile(values, GetPath(fileName));
}

bool MxSlotFile::Read(const std::string& fileName, eng::ValueMap& values)
{
    values.clear();
    if (!IsExist(fileName))
        return false;
    values = eng::FileUtils::instance().getValueMapFromFile(GetPath(fileName));
    // An empty dictionary counts as a failure, so a game saved with no keys cannot be read back.
    return !values.empty();
}

MxSaveValue MxSlotFile::ToSaveValue(const eng::Value& value)
{
    switch (value.getType())
    {
    case eng::Value::Type::None: return MxSaveValue();
    case eng::Value::Type::Bool: return MxSaveValue(value.asBool());
    case eng::Value::Type::Integer: return MxSaveValue(value.asInt64());
    case eng::Value::Type::Real: return MxSaveValue(value.asDouble());
    case eng::Value::Type::String: return MxSaveValue(value.asString());
    case eng::Value::Type::Vector:
    {
        MxSaveValue::List list;
        list.reserve(value.asValueVector().size());
        // Each entry is converted by this same function, so nested lists and dictionaries keep
        // their shape to whatever depth they have.
        for (const eng::Value& entry : value.asValueVector())
            list.push_back(ToSaveValue(entry));
        return MxSaveValue(std::move(list));
    }
    case eng::Value::Type::Map:
    {
        MxSaveValue::Map map;
        for (const auto& entry : value.asValueMap())
            map.emplace(entry.first, ToSaveValue(entry.second));
        return MxSaveValue(std::move(map));
    }
    }
    // A type outside the cases above becomes an empty value.
    return MxSaveValue();
}

eng::Value MxSlotFile::ToEngineValue(const MxSaveValue& value)
{
    switch (value.GetType())
    {
    case MxSaveValue::Type::None: return eng::Value();
    // Each getter is called only under its own type's case, as MxSaveValue requires.
    case MxSaveValue::Type::Bool: return eng::Value(value.GetBool());
    case MxSaveValue::Type::Integer: return eng::Value(value.GetInteger());
    case MxSaveValue::Type::Real: return eng::Value(value.GetReal());
    case MxSaveValue::Type::Text: return eng::Value(value.GetText());
    case MxSaveValue::Type::List:
    {
        eng::ValueVector list;
        list.reserve(value.GetList().size());
        for (const MxSaveValue& entry : value.GetList())
            list.push_back(ToEngineValue(entry));
        return eng::Value(std::move(list));
    }
    case MxSaveValue::Type::Map:
    {
        eng::ValueMap map;
        for (const auto& entry : value.GetMap())
            map.emplace(entry.first, ToEngineValue(entry.second));
        return eng::Value(std::move(map));
    }
    }
    return eng::Value();
}

MxSaveData MxSlotFile::ToSaveData(const eng::ValueMap& values)
{
    MxSaveData data;
    for (const auto& entry : values)
        data.Set(entry.first, ToSaveValue(entry.second));
    return data;
}

eng::ValueMap MxSlotFile::ToValueMap(const MxSaveData& data)
{
    eng::ValueMap values;
    for (const auto& entry : data.GetValues())
        values.emplace(entry.first, ToEngineValue(entry.second));
    return values;
}

bool MxSlotFile::Write(const std::string& fileName, const MxSaveData& data)
{
    // ToValueMap returns an eng::ValueMap, which selects the other Write overload, so this does
    // not call itself.
    return Write(fileName, ToValueMap(data));
}

bool MxSlotFile::Read(const std::string& fileName, MxSaveData& data, std::string& error)
{
    // Cleared before the first check, so a failed read cannot leave an earlier game's keys behind.
    data.Clear();
    if (!IsExist(fileName))
    {
        error = "missing";
        return false;
    }
    eng::ValueMap values;
    // An unreadable file and an empty dictionary share one error and are logged, while a missing
    // file is only reported to the caller. On success error is left untouched, so go by the return
    // value.
    if (!eng::FileUtils::instance().readValueMapFromFile(GetPath(fileName), values) || values.empty())
    {
        error = "not a readable saved game";
        eng::Log::warning("saved game", "%s is damaged: %s", GetPath(fileName).c_str(), error.c_str());
        return false;
    }
    data = ToSaveData(values);
    return true;
}
