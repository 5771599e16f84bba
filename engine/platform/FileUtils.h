#pragma once

#include "engine/base/Value.h"
#include "engine/platform/ResourceSource.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// Resource lookup through search folders under a resource root, and the writable folder.
class FileUtils
{
public:
    static FileUtils& instance();

    // The folder that holds "res/", or a zip archive holding "res/" (as the Android package
    // does); search folders are relative to it unless absolute. Full paths of resources inside
    // an archive read "<archive>/<entry>". False (the old root kept) when an archive cannot be
    // opened; `error` then says why.
    bool setResourceRoot(const std::string& root, std::string* error = nullptr);
    const std::string& getResourceRoot() const { return m_resourceRoot; }
    bool isResourceArchive() const { return m_source && m_source->isArchive(); }
    void addSearchPath(const std::string& folder); // appended: searched after earlier ones
    void setSearchPaths(const std::vector<std::string>& folders);
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }

    // Absolute path of a resource: the name itself if absolute, else the first search folder
    // that holds it; empty when not found.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& nameOrPath) const;
    // The whole file, or empty when missing or unreadable.
    std::string getStringFromFile(const std::string& nameOrPath) const;
    std::vector<unsigned char> getDataFromFile(const std::string& nameOrPath) const;

    // The writable folder is absolute (a relative one is taken from the current folder when
    // it is set) and always ends with '/'. Created on first use after it is set.
    // Until the program sets it: $MX_WRITABLE_PATH, else the XDG data folder.
    void setWritablePath(const std::string& folder);
    std::string getWritablePath() const;
    // Start-up check of the writable folder: created, a file can be made in it, and the
    // temporary files that interrupted writes left behind are removed. False, with `error`
    // saying why, when it cannot be created or written.
    bool prepareWritablePath(std::string& error) const;

    // Writes to a temporary file "<path>.tmp-XXXXXX" in the same folder, flushes it to the
    // disk and renames it into place, so a crash leaves the old file or the new one, never a
    // truncated one. True only once the new file is in place; on failure the old file is
    // untouched, no temporary file is left and a warning names the path and the cause. A
    // relative path is taken inside the writable folder.
    bool writeStringToFile(const std::string& content, const std::string& path) const;
    // Whether a file name is one of the temporary files writeStringToFile makes (or the
    // "<name>.xml.XXXXXX" ones older versions made).
    static bool isTemporaryFileName(const std::string& name);
    // Whether a file name read from a resource (a layout, a model, a particle list) stays
    // inside the resource folder: relative, with no ".." part, backslash, colon or control
    // character. Names that fail are refused, never looked up.
    static bool isContainedName(const std::string& name);
    // Each write is flushed to the disk before it replaces the old file; tools that write
    // throw-away files by the thousand (the fuzzers) turn that off.
    void setDurableWrites(bool durable) { m_durableWrites = durable; }
    // Files writeStringToFile has put in place since the start: how a batch of changes is
    // seen to cost one write.
    unsigned long getWriteCount() const { return m_writeCount; }
    bool removeFile(const std::string& path) const;

    // XML property lists (plist 1.0: a top-level dictionary). Missing, truncated or garbage
    // input reads as an empty map.
    ValueMap getValueMapFromFile(const std::string& nameOrPath) const;
    ValueMap getValueMapFromString(const std::string& xml) const;
    // The same, telling whether the input really was a property list dictionary.
    bool readValueMapFromFile(const std::string& nameOrPath, ValueMap& out) const;
    bool readValueMapFromString(const std::string& xml, ValueMap& out) const;
    bool writeValueMapToFile(const ValueMap& map, const std::string& path) const;
    std::string valueMapToString(const ValueMap& map) const;

private:
    FileUtils();
    std::string resolve(const std::string& nameOrPath) const;

    // The entry of a full path inside the resource root; false for a path outside it.
    bool relativeToRoot(const std::string& path, std::string& relative) const;

    std::string m_resourceRoot;
    std::unique_ptr<ResourceSource> m_source;
    std::vector<std::string> m_searchPaths;
    std::string m_writablePath;
    mutable bool m_writablePathCreated = false;
    bool m_durableWrites = true;
    mutable std::atomic<unsigned long> m_writeCount{0};
};

} // namespace eng
