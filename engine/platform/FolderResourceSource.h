#pragma once

#include "engine/platform/ResourceSource.h"

namespace eng {

// Resources as plain files below a folder.
class FolderResourceSource : public ResourceSource
{
public:
    explicit FolderResourceSource(std::string folder);

    bool exists(const std::string& relativePath) const override;
    bool read(const std::string& relativePath, std::vector<unsigned char>& out) const override;
    const std::string& location() const override { return m_folder; }
    bool isArchive() const override { return false; }

private:
    std::string m_folder;
};

// Reads a whole regular file from the disk; false when missing or unreadable.
bool readWholeFile(const std::string& path, std::vector<unsigned char>& out);
bool isRegularFile(const std::string& path);

} // namespace eng
