/*
 * Turns slot numbers and dialog commands into file names, and moves value maps between those files
 * and memory. ParseSaveLoadCommand chains ParseSlotCommand and MakeFileName; the resulting name
 * can go to IsExist, Read or Write, which add the writable folder through GetPath. No state is
 * kept between calls.
 */
#include "core/MxSlotFile.h"

#include "engine/platform/FileUtils.h"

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
    const int length = std::snprintf(buffer, sizeof buffer, "%s_%02ld.xml", prefix, slot);
    // snprintf returns the length it needed, so 128 or more means the name was cut and is refused.
    if (length <= 0 || static_cast<size_t>(length) >= sizeof buffer)
        return false;
    fileName = buffer;
    return true;
}

bool MxSlotFile::ParseSlotCommand(const std::string& command, const char* verb, int& slot)
{
    const size_t verbLength = std::strlen(verb);
    // For "execute_save:3" the verb is 12 long, the colon sits at index 12 and at least one
    // character must follow it.
    if (command.size() <= verbLength + 1 || command.compare(0, verbLength, verb) != 0 || command[verbLength] != ':')
        return false;
    const char* digits = command.c_str() + verbLength + 1;
    // strtol would also take leading blanks or a sign, so the first character must be a digit.
    if (!std::isdigit(static_cast<unsigned char>(*digits)))
        return false;
    char* end = nullptr;
    const long value = std::strtol(digits, &end, 10);
    if (*end != '\0' || value < 0 || value >= kSlotCount)
        return false;
    slot = static_cast<int>(value);
    return true;
}

bool MxSlotFile::IsSaveLoadCommand(const std::string& command)
{
    return command.compare(0, 12, "execute_save") == 0 || command.compare(0, 12, "execute_load") == 0;
}

bool MxSlotFile::ParseSaveLoadCommand(const std::string& command, const char* prefix, bool& save, int& slot,
                                      std::string& fileName)
{
    // Anything that is not a save is tried as a load, and ParseSlotCommand rejects the rest.
    const bool saving = command.compare(0, 12, "execute_save") == 0;
    int parsed = -1;
    std::string name;
    if (!ParseSlotCommand(command, saving ? "execute_save" : "execute_load", parsed) ||
        !MakeFileName(prefix, parsed, name))
        return false;
    // The outputs are set only after both steps succeed, so a failure leaves the caller's values
    // untouched.
    save = saving;
    slot = parsed;
    fileName = name;
    return true;
}

std::string MxSlotFile::GetPath(const std::string& fileName)
{
    return eng::FileUtils::instance().getWritablePath() + fileName;
}

bool MxSlotFile::IsExist(const std::string& fileName)
{
    return eng::FileUtils::instance().isFileExist(GetPath(fileName));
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
    return !values.empty();
}
