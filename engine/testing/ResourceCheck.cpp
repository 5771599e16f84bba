#include "engine/testing/ResourceCheck.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/text/Label.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

namespace eng {

namespace {

std::string checkPicture(const std::string& name)
{
    if (FileUtils::instance().fullPathForFilename(name).empty())
        return "missing";
    auto texture = Texture2D::createWithFile(name);
    if (!texture || texture->getContentSize().width <= 0)
        return "cannot be decoded";
    return {};
}

std::string checkSheet(const std::string& name)
{
    FileUtils& files = FileUtils::instance();
    const std::string path = files.fullPathForFilename(name);
    if (path.empty())
        return "missing";
    const ValueMap sheet = files.getValueMapFromFile(path);
    auto frames = sheet.find("frames");
    auto meta = sheet.find("metadata");
    if (frames == sheet.end() || frames->second.asValueMap().empty())
        return "no frames";
    if (meta == sheet.end())
        return "no metadata";
    const ValueMap& metadata = meta->second.asValueMap();
    auto file = metadata.find("textureFileName");
    if (file == metadata.end())
        return "no texture named";
    const std::string folder = path.substr(0, path.find_last_of('/') + 1);
    auto texture = Texture2D::createWithFile(folder + file->second.asString());
    if (!texture)
        return "texture " + file->second.asString() + " cannot be decoded";
    const Size size = texture->getContentSize();
    for (const auto& [frameName, value] : frames->second.asValueMap())
    {
        const ValueMap& f = value.asValueMap();
        auto get = [&](const char* key) {
            auto it = f.find(key);
            return it == f.end() ? -1 : it->second.asInt();
        };
        const int x = get("x"), y = get("y"), w = get("width"), h = get("height");
        if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > size.width || y + h > size.height)
            return "frame " + frameName + " lies outside its texture";
    }
    if (!SpriteFrameCache::instance().addSpriteFramesWithFile(name))
        return "frames cannot be loaded";
    return {};
}

std::string checkFrame(const std::string& name)
{
    return SpriteFrameCache::instance().getSpriteFrameByName(name) ? std::string() : "no such frame";
}

std::string checkTrueType(const std::string& name)
{
    const std::string path = FileUtils::instance().fullPathForFilename(name);
    if (path.empty())
        return "missing";
    if (!TTF_WasInit() && TTF_Init() != 0)
        return std::string("font system unavailable: ") + TTF_GetError();
    TTF_Font* font = TTF_OpenFont(path.c_str(), 20);
    if (!font)
        return "cannot be opened";
    TTF_CloseFont(font);
    return {};
}

std::string checkBitmapFont(const std::string& name)
{
    if (FileUtils::instance().fullPathForFilename(name).empty())
        return "missing";
    auto label = Label::createWithBMFont(name, "0123456789");
    if (!label || !label->allGlyphsFound())
        return "cannot be read or lacks digits";
    return {};
}

bool ensureMixer()
{
    static bool opened = false;
    if (opened)
        return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    opened = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    return opened;
}

std::string checkSound(const std::string& name)
{
    const std::string path = FileUtils::instance().fullPathForFilename(name);
    if (path.empty())
        return "missing";
    if (!ensureMixer())
        return std::string("no audio device to decode with: ") + SDL_GetError();
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music)
        return std::string("cannot be decoded: ") + Mix_GetError();
    Mix_FreeMusic(music);
    return {};
}

std::string checkDataFile(const std::string& name)
{
    if (FileUtils::instance().fullPathForFilename(name).empty())
        return "missing";
    return FileUtils::instance().getStringFromFile(name).empty() ? "empty" : std::string();
}

std::string checkPropertyList(const std::string& name)
{
    if (FileUtils::instance().fullPathForFilename(name).empty())
        return "missing";
    return FileUtils::instance().getValueMapFromFile(name).empty() ? "not a property list" : std::string();
}

} // namespace

const char* resourceKindName(ResourceKind kind)
{
    switch (kind)
    {
    case ResourceKind::Picture: return "picture";
    case ResourceKind::SpriteSheet: return "sprite sheet";
    case ResourceKind::Frame: return "frame";
    case ResourceKind::TrueTypeFont: return "font";
    case ResourceKind::BitmapFont: return "bitmap font";
    case ResourceKind::Sound: return "sound";
    case ResourceKind::DataFile: return "data file";
    case ResourceKind::PropertyList: return "property list";
    }
    return "resource";
}

std::vector<ResourceProblem> checkResources(const std::vector<std::pair<ResourceKind, std::string>>& resources)
{
    std::vector<ResourceProblem> problems;
    // Sheets first: frame names refer to them.
    for (const auto& [kind, name] : resources)
        if (kind == ResourceKind::SpriteSheet)
            if (std::string reason = checkSheet(name); !reason.empty())
                problems.push_back({kind, name, reason});
    for (const auto& [kind, name] : resources)
    {
        std::string reason;
        switch (kind)
        {
        case ResourceKind::SpriteSheet: continue;
        case ResourceKind::Picture: reason = checkPicture(name); break;
        case ResourceKind::Frame: reason = checkFrame(name); break;
        case ResourceKind::TrueTypeFont: reason = checkTrueType(name); break;
        case ResourceKind::BitmapFont: reason = checkBitmapFont(name); break;
        case ResourceKind::Sound: reason = checkSound(name); break;
        case ResourceKind::DataFile: reason = checkDataFile(name); break;
        case ResourceKind::PropertyList: reason = checkPropertyList(name); break;
        }
        if (!reason.empty())
            problems.push_back({kind, name, reason});
    }
    return problems;
}

} // namespace eng
