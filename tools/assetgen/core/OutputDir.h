#pragma once
// The resource folder assetgen writes into, and small file helpers.
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

class OutputDir {
public:
    explicit OutputDir(std::string root) : m_root(std::move(root)) {}

    const std::string& Root() const { return m_root; }
    // Full path of a resource; creates the folders that lead to it.
    std::string Prepare(const std::string& relativePath) const;

private:
    std::string m_root;
};

bool WriteBytes(const std::string& path, const void* data, size_t size);
bool WriteText(const std::string& path, const std::string& text);
bool CopyFile(const std::string& from, const std::string& to);

} // namespace assetgen
