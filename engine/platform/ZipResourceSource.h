#pragma once

#include "engine/platform/ResourceSource.h"

#include <mutex>
#include <unordered_map>

typedef struct zip zip_t;

namespace eng {

// Resources inside one zip archive, opened once; entries are looked up by their stored names.
class ZipResourceSource : public ResourceSource
{
public:
    // Null (and `error` set) when the file is not a readable zip archive.
    static std::unique_ptr<ZipResourceSource> open(const std::string& archive, std::string* error);
    ~ZipResourceSource() override;
    ZipResourceSource(const ZipResourceSource&) = delete;
    ZipResourceSource& operator=(const ZipResourceSource&) = delete;

    bool exists(const std::string& relativePath) const override;
    bool read(const std::string& relativePath, std::vector<unsigned char>& out) const override;
    const std::string& location() const override { return m_archive; }
    bool isArchive() const override { return true; }

    size_t entryCount() const { return m_entries.size(); }

private:
    ZipResourceSource(std::string archive, zip_t* handle);

    std::string m_archive;
    zip_t* m_handle = nullptr;
    std::unordered_map<std::string, unsigned long long> m_entries; // name -> index
    mutable std::mutex m_mutex; // libzip handles are not safe across threads
};

} // namespace eng
