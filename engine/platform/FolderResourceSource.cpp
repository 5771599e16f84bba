/*
 * Serves resources by joining a folder and a relative path with '/' and passing the result to two
 * free helpers that test for and read regular files.
 */
#include "engine/platform/FolderResourceSource.h"

#include <cstdio>
#include <memory>
#include <sys/stat.h>

namespace eng {

bool isRegularFile(const std::string& path)
{
    struct stat info;
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool readWholeFile(const std::string& path, std::vector<unsigned char>& out)
{
    out.clear();
    // fopen can succeed on a directory, so only a regular file gets that far.
    if (!isRegularFile(path))
        return false;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file)
        return false;
    unsigned char buffer[16384];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof(buffer), file.get())) > 0)
        out.insert(out.end(), buffer, buffer + got);
    // fread returns 0 both at the end and on an error; ferror tells them apart. An empty file
    // therefore succeeds with empty `out`.
    if (std::ferror(file.get()) != 0)
    {
        out.clear();
        return false;
    }
    return true;
}

FolderResourceSource::FolderResourceSource(std::string folder) : m_folder(std::move(folder)) {}

bool FolderResourceSource::exists(const std::string& relativePath) const
{
    return isRegularFile(m_folder + "/" + relativePath);
}

bool FolderResourceSource::read(const std::string& relativePath, std::vector<unsigned char>& out) const
{
    return readWholeFile(m_folder + "/" + relativePath, out);
}

} // namespace eng
