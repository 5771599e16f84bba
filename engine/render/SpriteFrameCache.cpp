/*
 * Keeps a table of named sprite frames filled from property-list sheets. Loading resolves the list
 * path, finds the picture through the texture cache, then cuts one frame per complete entry,
 * scaling rectangles to the picture's real size. A second table remembers which frames each list
 * added, so removing a list takes out its own frames and spares names that another sheet has since
 * taken over. List paths are resolved before they serve as keys, so loading, removal and queries
 * agree on one spelling.
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/TextureCache.h"

namespace eng {

namespace {

// Keeps the trailing slash, so a file name can be appended directly: "ui/menu.plist" gives "ui/".
// A path without a slash gives an empty string.
std::string folderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The pointer refers into the map and holds only while that map lives and keeps the entry.
const Value* find(const ValueMap& map, const char* key)
{
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

// The list's own folder is tried first, so a picture beside the list wins over one of the same
// name found elsewhere.
Ptr<Texture2D> textureBeside(const std::string& folder, const std::string& name)
{
    if (name.empty())
        return nullptr;
    if (Ptr<Texture2D> t = TextureCache::instance().addImage(folder + name))
        return t;
    return TextureCache::instance().addImage(name);
}

} // namespace

SpriteFrameCache& SpriteFrameCache::instance()
{
    static SpriteFrameCache s_cache;
    return s_cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist)
{
    return load(plist, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile)
{
    return load(plist, &textureFile);
}

bool SpriteFrameCache::load(const std::string& plist, const std::string* textureFile)
{
    const std::string path = FileUtils::instance().fullPathForFilename(plist);
    if (path.empty())
    {
        Log::warning("sprite sheet", "%s not found", plist.c_str());
        return false;
    }
    const ValueMap root = FileUtils::instance().getValueMapFromFile(path);
    const Value* frames = find(root, "frames");
    if (!frames || frames->getType() != Value::Type::Map)
    {
        Log::warning("sprite sheet", "%s is damaged: no frame list", path.c_str());
        return false;
    }

    const std::string folder = folderOf(path);
    const Value* metadataValue = find(root, "metadata");
    const ValueMap emptyMap;
    const ValueMap& metadata = metadataValue ? metadataValue->asValueMap() : emptyMap;

    Ptr<Texture2D> texture;
    if (textureFile)
    {
        // A picture named by the caller is looked up as given before the list's folder, the
        // reverse of the order for a name from the metadata.
        texture = TextureCache::instance().addImage(*textureFile);
        if (!texture)
            texture = TextureCache::instance().addImage(folder + *textureFile);
    }
    else
    {
        const Value* name = find(metadata, "textureFileName");
        texture = textureBeside(folder, name ? name->asString() : std::string());
        if (!texture)
        {
            // A sheet without metadata: the picture of the same name beside it.
            const std::string base = path.substr(0, path.find_last_of('.'));
            texture = TextureCache::instance().addImage(base + ".png");
        }
    }
    if (!texture)
    {
        Log::warning("sprite sheet", "%s: its picture cannot be read", path.c_str());
        return false;
    }

    // A replacement picture of another resolution keeps working: frames scale with it.
    float sx = 1.0f, sy = 1.0f;
    // With a declared width of 1024 and a picture 512 pixels wide, sx is 0.5, so a frame at x 200
    // and 100 wide becomes x 100 and 50 wide. A missing or non-positive size leaves the scale at
    // 1.
    const Value* declaredW = find(metadata, "width");
    const Value* declaredH = find(metadata, "height");
    if (declaredW && declaredH && declaredW->asInt() > 0 && declaredH->asInt() > 0)
    {
        sx = static_cast<float>(texture->getPixelsWide()) / static_cast<float>(declaredW->asInt());
        sy = static_cast<float>(texture->getPixelsHigh()) / static_cast<float>(declaredH->asInt());
    }

    // Old frames go only after the list and picture have been read, so a failed reload leaves the
    // earlier frames in place.
    removeSpriteFramesFromFile(path);
    auto& names = m_namesByFile[path];
    for (const auto& entry : frames->asValueMap())
    {
        const ValueMap& f = entry.second.asValueMap();
        const Value* x = find(f, "x");
        const Value* y = find(f, "y");
        const Value* w = find(f, "width");
        const Value* h = find(f, "height");
        // An entry lacking any of the four numbers is skipped, and the rest of the sheet still
        // loads.
        if (!x || !y || !w || !h)
            continue;
        const Rect rect(x->asFloat() * sx, y->asFloat() * sy, w->asFloat() * sx, h->asFloat() * sy);
        Ptr<SpriteFrame> frame = SpriteFrame::create(texture, rect);
        if (!frame)
            continue;
        // A name already present is taken over by this sheet. The pointer noted beside the name
        // lets removal tell whose frame it is.
        m_frames[entry.first] = frame;
        names.emplace_back(entry.first, frame.get());
    }
    return true;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist)
{
    const std::string path = FileUtils::instance().fullPathForFilename(plist);
    auto it = m_namesByFile.find(path.empty() ? plist : path);
    if (it == m_namesByFile.end())
        return;
    for (const auto& [name, frame] : it->second)
    {
        auto found = m_frames.find(name);
        // If sheets A and B both define "coin" and B was loaded last, removing A finds B's frame
        // under that name, the pointers differ, and "coin" stays.
        if (found != m_frames.end() && found->second.get() == frame)
            m_frames.erase(found);
    }
    m_namesByFile.erase(it);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const
{
    const std::string path = FileUtils::instance().fullPathForFilename(plist);
    // An unresolved path falls back to the name as given, as in removal. A loaded list counts even
    // if none of its entries produced a frame.
    return m_namesByFile.count(path.empty() ? plist : path) > 0;
}

// Frames added here belong to no list, so removing a list leaves them; they go by name or with
// everything else.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (frame && !name.empty())
        m_frames[name] = frame;
}

// The cache keeps its own reference; a caller that needs the frame beyond its removal must hold a
// Ptr.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    auto it = m_frames.find(name);
    return it == m_frames.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    m_frames.erase(name);
}

void SpriteFrameCache::removeAllSpriteFrames()
{
    m_frames.clear();
    m_namesByFile.clear();
}

} // namespace eng
