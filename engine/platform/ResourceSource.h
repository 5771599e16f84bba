#pragma once

#include <memory>
#include <string>
#include <vector>

namespace eng {

// Where the read-only resources come from: a folder on the desktop, or one zip archive as the
// Android package holds them. Paths are relative to the source's top, with '/' separators.
class ResourceSource
{
public:
    virtual ~ResourceSource() = default;

    virtual bool exists(const std::string& relativePath) const = 0;
    // The whole entry; false (and `out` empty) when missing or unreadable.
    virtual bool read(const std::string& relativePath, std::vector<unsigned char>& out) const = 0;
    // The folder or archive, for messages.
    virtual const std::string& location() const = 0;
    virtual bool isArchive() const = 0;

    // A folder, or the archive at `location` when it is a file; null (and `error` set) when an
    // archive cannot be opened.
    static std::unique_ptr<ResourceSource> open(const std::string& location, std::string* error = nullptr);
};

} // namespace eng
