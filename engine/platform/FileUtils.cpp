/*
 * Finds and reads resources, which may lie in a folder or an archive, writes files so that a crash
 * cannot leave a half-written one, and turns property lists into value maps and back. A name is
 * first resolved to a full path; a path under the resource root is then read through the current
 * resource source, and other paths straight from disk. Relative names for writing go to the
 * writable folder, which is created on first use. The property list functions sit on top: reading
 * fetches the whole text and parses it recursively, writing builds a document tree and passes its
 * text to the file writer.
 */
#include "engine/platform/FileUtils.h"

#include "engine/platform/FolderResourceSource.h"
#include "engine/platform/Log.h"
#include "engine/platform/XmlText.h"

#include <tinyxml2.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace eng {

namespace {

bool isAbsolute(const std::string& path)
{
    return !path.empty() && path[0] == '/';
}

// A resource name never climbs out of its search folder.
bool climbsOut(const std::string& name)
{
    size_t start = 0;
    // The bound is inclusive because a name ending in a slash leaves an empty last part that
    // starts at name.size(). Whole parts are compared, so "a/../b" climbs out while "a..b" does
    // not.
    while (start <= name.size())
    {
        const size_t slash = name.find('/', start);
        const size_t end = slash == std::string::npos ? name.size() : slash;
        if (name.compare(start, end - start, "..") == 0 && end - start == 2)
            return true;
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return false;
}

std::string stripTrailingSlashes(std::string folder)
{
    // A lone "/" is kept, since stripping it would turn the file system root into an empty name.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

// An empty folder becomes "/", so callers must deal with an empty setting before they call this.
std::string withTrailingSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

// A variable that is set but empty counts as unset, and the next one is tried. The result may be
// relative, so getWritablePath passes it through absoluteFolder.
std::string defaultWritablePath()
{
    if (const char* configured = std::getenv("MX_WRITABLE_PATH"); configured && *configured)
        return configured;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::string(data) + "/boardgames";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/boardgames";
    return "/tmp/boardgames";
}

// Relative folders are fixed against the current folder once, so that later joins of the
// folder and a file name never depend on where the program happens to be.
std::string absoluteFolder(const std::string& folder)
{
    if (folder.empty() || isAbsolute(folder))
        return folder;
    // With an error code, fs::absolute reports failure without throwing; the folder is then used
    // as it was given.
    std::error_code error;
    const fs::path absolute = fs::absolute(folder, error);
    return error ? folder : absolute.lexically_normal().string();
}

constexpr char kTemporaryMark[] = ".tmp-";
// sizeof counts the closing zero as well, so the 6 bytes of the array give a mark length of 5.
constexpr size_t kTemporaryMarkLength = sizeof kTemporaryMark - 1;
constexpr size_t kTemporaryRandomLength = 6; // mkstemp's XXXXXX

bool endsWithRandomPart(const std::string& name, size_t markLength)
{
    // The comparison also rejects equality, so at least one character must stand before the mark.
    // With a mark of 5 the shortest name that passes has 12 characters, such as "a.tmp-abc123".
    if (name.size() <= markLength + kTemporaryRandomLength)
        return false;
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold for bytes above 0x7f.
    for (size_t i = name.size() - kTemporaryRandomLength; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

// A new directory entry (the renamed file) survives a power cut only once its folder is
// flushed too.
bool syncFolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    // "/a/b" gives "/a", "/b" gives "/", and a bare name gives the current folder.
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL; // some file systems cannot sync folders
    ::close(fd);
    return ok;
}

// One write call may take fewer bytes than asked, so the loop goes on from where the last one
// stopped. A call interrupted by a signal is repeated. On failure errno is left as write set it,
// and callers build their messages from it.
bool writeAll(int fd, const std::string& content)
{
    const char* data = content.data();
    size_t left = content.size();
    while (left > 0)
    {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

// --- property lists

// Deeper values are dropped, so that whatever is read can be written and read again.
constexpr int kMaxDepth = 64;

// Declared ahead because dictionaries and values parse each other recursively.
Value parseValue(const tinyxml2::XMLElement& element, int depth);

// Pairs each key element with the element right after it. When a key is repeated, its last
// non-null value wins.
ValueMap parseDict(const tinyxml2::XMLElement& dict, int depth)
{
    ValueMap map;
    const tinyxml2::XMLElement* child = dict.FirstChildElement();
    while (child)
    {
        if (std::strcmp(child->Name(), "key") != 0)
        {
            child = child->NextSiblingElement();
            continue;
        }
        const char* key = child->GetText();
        const tinyxml2::XMLElement* valueElement = child->NextSiblingElement();
        // The loop resumes at the second key, not after it. In "key a, key b, integer 1" a is
        // dropped and b still gets 1.
        if (!valueElement || std::strcmp(valueElement->Name(), "key") == 0)
        {
            child = valueElement; // a key without a value is skipped
            continue;
        }
        Value value = parseValue(*valueElement, depth + 1);
        // Null means an unknown element or one nested too deeply; its key is left out of the map
        // altogether.
        if (!value.isNull())
            map[key ? key : ""] = std::move(value);
        child = valueElement->NextSiblingElement();
    }
    return map;
}

Value parseValue(const tinyxml2::XMLElement& element, int depth)
{
    // The top dictionary is parsed at depth 0 and its values at depth 1, so a value at depth 64 is
    // kept and one at 65 is dropped. A container at depth 64 therefore survives, but empty.
    if (depth > kMaxDepth)
        return Value();
    const char* name = element.Name();
    const char* text = element.GetText();
    if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0 || std::strcmp(name, "data") == 0)
        return Value(std::string(text ? text : ""));
    // A number whose text is not wholly a number stays text, so that a checking reader sees the
    // damage instead of a silent 0.
    if (std::strcmp(name, "integer") == 0)
    {
        if (!text)
            return Value(0LL);
        // strtoll sets errno on overflow but does not clear it on success, so a stale ERANGE would
        // make a good number look bad. "12abc" stops at the "a" and stays text, and so does a
        // number too large for long long.
        errno = 0;
        char* end = nullptr;
        const long long number = std::strtoll(text, &end, 10);
        return (end != text && *end == '\0' && errno != ERANGE) ? Value(number) : Value(std::string(text));
    }
    if (std::strcmp(name, "real") == 0)
    {
        if (!text)
            return Value(0.0);
        char* end = nullptr;
        const double number = std::strtod(text, &end);
        return (end != text && *end == '\0') ? Value(number) : Value(std::string(text));
    }
    if (std::strcmp(name, "true") == 0)
        return Value(true);
    if (std::strcmp(name, "false") == 0)
        return Value(false);
    if (std::strcmp(name, "array") == 0)
    {
        ValueVector vector;
        for (const tinyxml2::XMLElement* child = element.FirstChildElement(); child; child = child->NextSiblingElement())
        {
            Value value = parseValue(*child, depth + 1);
            // Dropped items leave no gap: the items after them move up one place.
            if (!value.isNull())
                vector.push_back(std::move(value));
        }
        return Value(std::move(vector));
    }
    // The depth is passed on unchanged because parseDict adds one for each of its values.
    if (std::strcmp(name, "dict") == 0)
        return Value(parseDict(element, depth));
    return Value();
}

void writeValue(tinyxml2::XMLDocument& document, tinyxml2::XMLElement& parent, const Value& value);

void writeText(tinyxml2::XMLDocument& document, tinyxml2::XMLElement& parent, const char* name, const std::string& text)
{
    tinyxml2::XMLElement* element = document.NewElement(name);
    // An empty string becomes an element without text, which parseValue reads back as an empty
    // string.
    if (!text.empty())
        element->SetText(text.c_str());
    parent.InsertEndChild(element);
}

void writeDict(tinyxml2::XMLDocument& document, tinyxml2::XMLElement& parent, const ValueMap& map)
{
    tinyxml2::XMLElement* dict = document.NewElement("dict");
    parent.InsertEndChild(dict);
    for (const auto& [key, value] : map)
    {
        // The key is dropped along with its null value, so that each key written is followed by a
        // value, as parseDict expects.
        if (value.isNull())
            continue;
        writeText(document, *dict, "key", key);
        writeValue(document, *dict, value);
    }
}

void writeValue(tinyxml2::XMLDocument& document, tinyxml2::XMLElement& parent, const Value& value)
{
    switch (value.getType())
    {
    // Nulls from a dictionary were already dropped by writeDict. One inside an array is written as
    // a string element, so the items after it keep their positions.
    case Value::Type::None:
    case Value::Type::String: writeText(document, parent, "string", value.asString()); break;
    case Value::Type::Bool: parent.InsertEndChild(document.NewElement(value.asBool() ? "true" : "false")); break;
    case Value::Type::Integer: writeText(document, parent, "integer", value.asString()); break;
    case Value::Type::Real: writeText(document, parent, "real", value.asString()); break;
    case Value::Type::Vector:
    {
        tinyxml2::XMLElement* array = document.NewElement("array");
        parent.InsertEndChild(array);
        for (const Value& item : value.asValueVector())
            writeValue(document, *array, item);
        break;
    }
    case Value::Type::Map: writeDict(document, parent, value.asValueMap()); break;
    }
}

} // namespace

FileUtils& FileUtils::instance()
{
    static FileUtils g_fileUtils;
    return g_fileUtils;
}

FileUtils::FileUtils()
{
    std::error_code error;
    m_resourceRoot = fs::current_path(error).string();
    m_source = std::make_unique<FolderResourceSource>(m_resourceRoot);
    // The empty search folder stands for the resource root itself.
    m_searchPaths.push_back(std::string());
}

bool FileUtils::setResourceRoot(const std::string& root, std::string* error)
{
    std::error_code failure;
    const fs::path absolute = fs::absolute(root.empty() ? fs::path(".") : fs::path(root), failure);
    // Trailing slashes go because relativeToRoot and fullPathForFilename put their own "/" after
    // the root.
    const std::string cleaned = stripTrailingSlashes(failure ? root : absolute.lexically_normal().string());
    // The new source is opened before any member changes, so a failure leaves the old root and
    // source working together.
    std::unique_ptr<ResourceSource> source = ResourceSource::open(cleaned, error);
    if (!source)
        return false;
    m_resourceRoot = cleaned;
    m_source = std::move(source);
    return true;
}

bool FileUtils::relativeToRoot(const std::string& path, std::string& relative) const
{
    // The slash test keeps sibling folders apart: with root "/data", "/data/res/a.png" gives
    // "res/a.png" but "/database/x" is refused. The length test comes first and keeps the index
    // within the path.
    if (path.size() <= m_resourceRoot.size() + 1 || path.compare(0, m_resourceRoot.size(), m_resourceRoot) != 0 ||
        path[m_resourceRoot.size()] != '/')
        return false;
    relative = path.substr(m_resourceRoot.size() + 1);
    return !climbsOut(relative);
}

void FileUtils::addSearchPath(const std::string& folder)
{
    // Slashes are stripped before comparing, so "res/" and "res" are one folder, and it keeps its
    // earlier place in the search order.
    const std::string cleaned = folder.empty() ? folder : stripTrailingSlashes(folder);
    for (const std::string& existing : m_searchPaths)
        if (existing == cleaned)
            return;
    m_searchPaths.push_back(cleaned);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& folders)
{
    // This also drops the initial entry for the root itself; it is searched again only if the list
    // holds an empty string.
    m_searchPaths.clear();
    for (const std::string& folder : folders)
        addSearchPath(folder);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const
{
    if (name.empty())
        return std::string();
    std::string relative;
    if (isAbsolute(name))
    {
        // Paths under the root are checked with the source, because an entry of an archive has no
        // file of its own on disk.
        if (relativeToRoot(name, relative))
            return m_source->exists(relative) ? name : std::string();
        return isRegularFile(name) ? name : std::string();
    }
    if (climbsOut(name))
        return std::string();
    for (const std::string& folder : m_searchPaths)
    {
        if (isAbsolute(folder))
        {
            // The joined name is absolute, so this call ends in the branch above and does not
            // recurse further.
            std::string candidate = fullPathForFilename(withTrailingSlash(folder) + name);
            if (!candidate.empty())
                return candidate;
            continue;
        }
        // With root "/data" and folder "res", "a.png" is looked up as "res/a.png" and returned as
        // "/data/res/a.png".
        relative = folder.empty() ? name : folder + "/" + name;
        if (m_source->exists(relative))
            return m_resourceRoot + "/" + relative;
    }
    return std::string();
}

std::string FileUtils::resolve(const std::string& nameOrPath) const
{
    return fullPathForFilename(nameOrPath);
}

bool FileUtils::isFileExist(const std::string& nameOrPath) const
{
    return !resolve(nameOrPath).empty();
}

std::string FileUtils::getStringFromFile(const std::string& nameOrPath) const
{
    const std::vector<unsigned char> data = getDataFromFile(nameOrPath);
    return std::string(data.begin(), data.end());
}

// An empty result can mean a missing, unreadable or truly empty file; isFileExist tells a missing
// one apart.
std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& nameOrPath) const
{
    std::vector<unsigned char> data;
    const std::string path = resolve(nameOrPath);
    if (path.empty())
        return data;
    std::string relative;
    if (relativeToRoot(path, relative))
        m_source->read(relative, data);
    else
        readWholeFile(path, data);
    return data;
}

void FileUtils::setWritablePath(const std::string& folder)
{
    // An empty folder brings back the default, which getWritablePath works out from the
    // environment on each call.
    m_writablePath = folder.empty() ? std::string() : withTrailingSlash(absoluteFolder(folder));
    m_writablePathCreated = false;
}

std::string FileUtils::getWritablePath() const
{
    const std::string path =
        m_writablePath.empty() ? withTrailingSlash(absoluteFolder(defaultWritablePath())) : m_writablePath;
    if (!m_writablePathCreated)
    {
        // Only once: a folder removed later (a finished test) is not brought back.
        std::error_code error;
        // The error is dropped here and the attempt counts as made even if it failed;
        // prepareWritablePath is the call that reports the problem.
        fs::create_directories(path, error);
        m_writablePathCreated = true;
    }
    return path;
}

bool FileUtils::prepareWritablePath(std::string& error) const
{
    const std::string folder = getWritablePath();
    std::error_code failure;
    // Repeated because getWritablePath may already have used up its single attempt.
    fs::create_directories(folder, failure);
    if (!fs::is_directory(folder, failure))
    {
        error = folder + " cannot be created" + (failure ? ": " + failure.message() : std::string());
        return false;
    }
    // Permission bits do not stop root, and a read-only or full file system only shows when a
    // file is really made: so a file is made.
    std::string probe = folder + ".probe" + kTemporaryMark + "XXXXXX";
    // mkstemp fills in the X's within the string itself. The probe's name has the temporary form,
    // so one left by a crash here is swept up by the next start.
    const int fd = ::mkstemp(probe.data());
    if (fd < 0)
    {
        error = folder + " cannot be written: " + std::strerror(errno);
        return false;
    }
    const bool written = writeAll(fd, "probe") && ::fsync(fd) == 0;
    // Saved at once, since close and unlink may overwrite errno.
    const int cause = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    if (!written)
    {
        error = folder + " cannot be written: " + std::strerror(cause);
        return false;
    }
    // Only the folder's top level is swept. A temporary file of a write still under way looks the
    // same as an abandoned one, so this must run before other writes begin.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, failure))
    {
        const std::string name = entry.path().filename().string();
        std::error_code ignored;
        if (isTemporaryFileName(name) && entry.is_regular_file(ignored) && fs::remove(entry.path(), ignored))
            Log::info("files", "removed the unfinished write %s%s", folder.c_str(), name.c_str());
    }
    return true;
}

bool FileUtils::isTemporaryFileName(const std::string& name)
{
    // Names are judged by form alone: the mark must stand right before the last six characters. In
    // "save.xml.a1B2c3", 15 characters long, the older mark is looked for at 15 - 6 - 5 = 4.
    const size_t length = name.size();
    if (endsWithRandomPart(name, kTemporaryMarkLength) &&
        name.compare(length - kTemporaryRandomLength - kTemporaryMarkLength, kTemporaryMarkLength, kTemporaryMark) == 0)
        return true;
    static const std::string legacy = ".xml.";
    return endsWithRandomPart(name, legacy.size()) &&
           name.compare(length - kTemporaryRandomLength - legacy.size(), legacy.size(), legacy) == 0;
}

bool FileUtils::writeStringToFile(const std::string& content, const std::string& path) const
{
    if (path.empty() || path.back() == '/')
    {
        Log::warning("files", "cannot write \"%s\": not a file name", path.c_str());
        return false;
    }
    const std::string target = isAbsolute(path) ? path : getWritablePath() + path;
    std::string temporary = target + kTemporaryMark + "XXXXXX";
    // The temporary file shares the target's folder because rename replaces a file atomically only
    // within one file system.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
    {
        Log::warning("files", "cannot write %s: %s", target.c_str(), std::strerror(errno));
        return false;
    }
    // Holds the first action that failed, or null while all is well. The chain below stops at that
    // action, so errno still belongs to it when it is saved.
    const char* step = nullptr;
    // mkstemp makes the file readable by its owner alone; this restores ordinary permissions
    // before the file takes the target's name.
    if (::fchmod(fd, 0644) != 0)
        step = "chmod";
    else if (!writeAll(fd, content))
        step = "write";
    else if (m_durableWrites && ::fsync(fd) != 0)
        step = "flush";
    int cause = step ? errno : 0;
    // The descriptor is closed on every path, but a close error counts only if nothing failed
    // earlier, so that the warning names the first cause.
    if (::close(fd) != 0 && !step)
    {
        step = "close";
        cause = errno;
    }
    if (!step && std::rename(temporary.c_str(), target.c_str()) != 0)
    {
        step = "rename";
        cause = errno;
    }
    if (step)
    {
        ::unlink(temporary.c_str());
        Log::warning("files", "cannot write %s (%s failed): %s", target.c_str(), step, std::strerror(cause));
        return false;
    }
    // The new file is already in place by now, so a failed folder flush gives a warning and the
    // write still counts as done.
    if (m_durableWrites && !syncFolderOf(target))
        Log::warning("files", "%s is written but its folder could not be flushed: %s", target.c_str(),
                     std::strerror(errno));
    ++m_writeCount;
    return true;
}

bool FileUtils::isContainedName(const std::string& name)
{
    if (name.empty() || name.front() == '/')
        return false;
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == '\\' || c == ':')
            return false;
    size_t start = 0;
    while (start <= name.size())
    {
        // With no further slash, find gives npos and min turns it into the end of the name; start
        // then passes the size and the loop ends.
        const size_t slash = std::min(name.find('/', start), name.size());
        if (name.compare(start, slash - start, "..") == 0)
            return false;
        start = slash + 1;
    }
    return true;
}

bool FileUtils::removeFile(const std::string& path) const
{
    if (path.empty())
        return false;
    const std::string target = isAbsolute(path) ? path : getWritablePath() + path;
    // False also covers a file that was not there in the first place.
    return std::remove(target.c_str()) == 0;
}

ValueMap FileUtils::getValueMapFromFile(const std::string& nameOrPath) const
{
    ValueMap map;
    readValueMapFromFile(nameOrPath, map);
    return map;
}

ValueMap FileUtils::getValueMapFromString(const std::string& xml) const
{
    ValueMap map;
    readValueMapFromString(xml, map);
    return map;
}

bool FileUtils::readValueMapFromFile(const std::string& nameOrPath, ValueMap& out) const
{
    // Cleared first, so a failed read leaves an empty map and not the caller's old contents.
    out.clear();
    const std::string text = getStringFromFile(nameOrPath);
    return !text.empty() && readValueMapFromString(text, out);
}

bool FileUtils::readValueMapFromString(const std::string& xml, ValueMap& out) const
{
    out.clear();
    // Whitespace is preserved so that spaces in string values survive reading; valueMapToString
    // uses the same settings.
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (xml.empty() || document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS)
        return false;
    const tinyxml2::XMLElement* root = document.RootElement();
    // The plist wrapper is optional: a bare dict as the root element is accepted too, while a
    // plist whose first element is an array is refused.
    if (root && std::strcmp(root->Name(), "plist") == 0)
        root = root->FirstChildElement();
    if (!root || std::strcmp(root->Name(), "dict") != 0)
        return false;
    out = parseDict(*root, 0);
    return true;
}

bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& path) const
{
    return writeStringToFile(valueMapToString(map), path);
}

std::string FileUtils::valueMapToString(const ValueMap& map) const
{
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    document.InsertEndChild(document.NewDeclaration());
    tinyxml2::XMLElement* plist = document.NewElement("plist");
    plist->SetAttribute("version", "1.0");
    document.InsertEndChild(plist);
    writeDict(document, *plist, map);
    return printXmlDocument(document);
}

} // namespace eng
