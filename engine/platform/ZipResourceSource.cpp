#include "engine/platform/ZipResourceSource.h"

#include "engine/platform/FolderResourceSource.h"

#include <zip.h>

#include <limits>
#include <sys/stat.h>

namespace eng {

namespace {

// One entry larger than this is damage, not a resource.
constexpr zip_uint64_t kMaxEntrySize = 256ull * 1024 * 1024;

} // namespace

std::unique_ptr<ResourceSource> ResourceSource::open(const std::string& location, std::string* error)
{
    if (isRegularFile(location))
        return ZipResourceSource::open(location, error);
    struct stat info;
    if (::stat(location.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    {
        if (error)
            *error = location + ": no such folder or archive";
        return nullptr;
    }
    return std::make_unique<FolderResourceSource>(location);
}

std::unique_ptr<ZipResourceSource> ZipResourceSource::open(const std::string& archive, std::string* error)
{
    int code = 0;
    // No ZIP_CHECKCONS: common packers write archives it calls inconsistent; every entry is
    // still checked against its checksum when read.
    zip_t* handle = zip_open(archive.c_str(), ZIP_RDONLY, &code);
    if (!handle)
    {
        if (error)
        {
            zip_error_t reason;
            zip_error_init_with_code(&reason, code);
            *error = archive + ": " + zip_error_strerror(&reason);
            zip_error_fini(&reason);
        }
        return nullptr;
    }
    std::unique_ptr<ZipResourceSource> source(new ZipResourceSource(archive, handle));
    const zip_int64_t count = zip_get_num_entries(handle, 0);
    for (zip_int64_t i = 0; i < count; ++i)
    {
        const char* name = zip_get_name(handle, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (!name || !*name)
            continue;
        std::string entry = name;
        if (entry.back() == '/')
            continue; // a folder entry
        // Names that climb out of the archive's top are never served.
        if (entry[0] == '/' || entry.find("..") != std::string::npos)
            continue;
        source->m_entries.emplace(std::move(entry), static_cast<unsigned long long>(i));
    }
    return source;
}

ZipResourceSource::ZipResourceSource(std::string archive, zip_t* handle)
    : m_archive(std::move(archive)), m_handle(handle)
{
}

ZipResourceSource::~ZipResourceSource()
{
    if (m_handle)
        zip_discard(m_handle);
}

bool ZipResourceSource::exists(const std::string& relativePath) const
{
    return m_entries.count(relativePath) > 0;
}

bool ZipResourceSource::read(const std::string& relativePath, std::vector<unsigned char>& out) const
{
    out.clear();
    const auto found = m_entries.find(relativePath);
    if (found == m_entries.end())
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    zip_stat_t info;
    zip_stat_init(&info);
    if (zip_stat_index(m_handle, found->second, 0, &info) != 0 || !(info.valid & ZIP_STAT_SIZE) ||
        info.size > kMaxEntrySize)
        return false;
    zip_file_t* file = zip_fopen_index(m_handle, found->second, 0);
    if (!file)
        return false;
    out.resize(static_cast<size_t>(info.size));
    zip_int64_t total = 0;
    while (total < static_cast<zip_int64_t>(info.size))
    {
        const zip_int64_t got = zip_fread(file, out.data() + total, info.size - static_cast<zip_uint64_t>(total));
        if (got <= 0)
            break;
        total += got;
    }
    // libzip compares the checksum only once a read reaches the end: ask for one byte more.
    unsigned char beyond = 0;
    const bool atEnd = total == static_cast<zip_int64_t>(info.size) && zip_fread(file, &beyond, 1) == 0;
    const bool closed = zip_fclose(file) == 0;
    // A short read or a checksum mismatch means a damaged archive.
    const bool ok = atEnd && closed;
    if (!ok)
        out.clear();
    return ok;
}

} // namespace eng
