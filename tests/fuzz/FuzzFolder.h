#pragma once

#include "engine/platform/FileUtils.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// A private writable folder for one fuzzing run; inputs become files in it.
inline const std::string& FuzzFolder()
{
    static const std::string folder = [] {
        // Plain storage: the folder is removed at exit, after the strings are gone.
        static char pattern[] = "/tmp/mx-fuzz-XXXXXX";
        if (!mkdtemp(pattern))
            std::abort();
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(pattern, error);
        });
        eng::FileUtils::instance().setWritablePath(pattern);
        eng::FileUtils::instance().setDurableWrites(false);
        eng::FileUtils::instance().getWritablePath();
        return std::string(pattern) + "/";
    }();
    return folder;
}

inline std::string WriteFuzzFile(const std::string& name, const uint8_t* data, size_t size)
{
    const std::string path = FuzzFolder() + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    return path;
}

// The fuzz folder becomes the resource root too, searched alone: what an input names is found
// there or nowhere.
inline void UseFuzzFolderAsResources()
{
    eng::FileUtils& files = eng::FileUtils::instance();
    if (!files.setResourceRoot(FuzzFolder()))
        std::abort();
    files.setSearchPaths({""});
}

// A broken property is a crash for the fuzzer.
inline void FuzzCheck(bool condition)
{
    if (!condition)
        __builtin_trap();
}
