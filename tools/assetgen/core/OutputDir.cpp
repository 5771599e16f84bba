/*
 * Turns resource names into full paths and writes or copies files, reporting failure through
 * return values rather than exceptions.
 */
#include "core/OutputDir.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace assetgen {

std::string OutputDir::Prepare(const std::string& relativePath) const
{
    const std::filesystem::path full = std::filesystem::path(m_root) / relativePath;
    std::error_code ec;
    // The error is dropped here; a missing folder shows up when the file itself cannot be opened.
    std::filesystem::create_directories(full.parent_path(), ec);
    return full.string();
}

bool WriteBytes(const std::string& path, const void* data, size_t size)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    // Closing comes first so that it happens even after a short write, and its result counts
    // because buffered data may fail only then.
    return std::fclose(f) == 0 && ok;
}

bool WriteText(const std::string& path, const std::string& text) { return WriteBytes(path, text.data(), text.size()); }

bool CopyFile(const std::string& from, const std::string& to)
{
    std::error_code ec;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
    return !ec;
}

} // namespace assetgen
