/*
 * Loads catalogued resources through the engine's own loaders and collects a reason for each
 * failure. The check functions return an empty string for success and a short reason otherwise,
 * which checkResources turns into a ResourceProblem. They share the sprite frame cache: checkSheet
 * fills it and checkFrame only looks names up in it, so the order of the passes matters. The font
 * library and the audio device are started when first needed and stay open for later checks.
 */
#include "engine/testing/ResourceCheck.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render3d/Animation3D.h"
#include "engine/render3d/Model.h"
#include "engine/text/Label.h"
#include "engine/ui/LayoutLoader.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

namespace eng {

namespace {

// The path is looked up first so that an absent file and an undecodable one get different reasons.
std::string checkPicture(const std::string& name)
{
    if (FileUtils::instance().fullPathForFilename(name).empty())
        return "missing";
    auto texture = Texture2D::createWithFile(name);
    if (!texture || texture->getContentSize().width <= 0)
        return "cannot be decoded";
    return {};
}

// Compares the frame list with its texture before anything enters the frame cache. A sheet that
// fails an earlier stage is not loaded here, so its Frame entries are reported as well unless
// something else has supplied those names.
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
    // Keeps the slash, so the texture is sought beside the list: "ui/a.plist" gives "ui/". Without
    // a slash, npos + 1 wraps to 0 and the folder is empty.
    const std::string folder = path.substr(0, path.find_last_of('/') + 1);
    auto texture = Texture2D::createWithFile(folder + file->second.asString());
    if (!texture)
        return "texture " + file->second.asString() + " cannot be decoded";
    const Size size = texture->getContentSize();
    for (const auto& [frameName, value] : frames->second.asValueMap())
    {
        const ValueMap& f = value.asValueMap();
        // A missing key reads as -1, which the test below rejects for all four fields.
        auto get = [&](const char* key) {
            auto it = f.find(key);
            return it == f.end() ? -1 : it->second.asInt();
        };
        const int x = get("x"), y = get("y"), w = get("width"), h = get("height");
        // A frame may touch the edge but not cross it: in a texture 256 wide, x 192 with width 64
        // passes, while x 193 gives 257 and fails.
        if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > size.width || y + h > size.height)
            return "frame " + frameName + " lies outside its texture";
    }
    // This load is also what puts the frames in the cache for checkFrame, so it has to stay even
    // though the list has been examined by now.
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
    // The library may already be running in the host program, so it is started only when it is
    // not.
    if (!TTF_WasInit() && TTF_Init() != 0)
        return std::string("font system unavailable: ") + TTF_GetError();
    const std::vector<unsigned char> bytes = FileUtils::instance().getDataFromFile(path);
    // SDL_ttf goes on reading from this memory while the font is open, so `bytes` must outlive the
    // font. The argument 1 makes SDL_ttf free the stream, also when opening fails. An empty file
    // skips the call and counts as a font that cannot be opened.
    TTF_Font* font =
        bytes.empty() ? nullptr : TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, 20);
    if (!font)
        return "cannot be opened";
    TTF_CloseFont(font);
    return {};
}

std::string checkBitmapFont(const std::string& name)
{
    if (FileUtils::instance().fullPathForFilename(name).empty())
        return "missing";
    // The digits are the sample text: a font that can be read but lacks one of them fails too.
    auto label = Label::createWithBMFont(name, "0123456789");
    if (!label || !label->allGlyphsFound())
        return "cannot be read or lacks digits";
    return {};
}

// The flag is set only by a successful opening, so later sounds reuse the device, and after a
// failure the next sound tries again.
bool ensureMixer()
{
    static bool opened = false;
    if (opened)
        return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    // Opens at 44100 Hz with two channels and a buffer of 1024 sample frames; zero means success.
    opened = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    return opened;
}

std::string checkSound(const std::string& name)
{
    const std::string path = FileUtils::instance().fullPathForFilename(name);
    if (path.empty())
        return "missing";
    // The mixer must be open before music can be loaded. On a machine without an audio device,
    // each sound that exists is reported with this reason.
    if (!ensureMixer())
        return std::string("no audio device to decode with: ") + SDL_GetError();
    const std::vector<unsigned char> bytes = FileUtils::instance().getDataFromFile(path);
    // As with fonts, the music may stream from `bytes` until it is freed, so Mix_FreeMusic has to
    // run before the vector goes out of scope. The 1 hands the stream over to the mixer.
    Mix_Music* music =
        bytes.empty() ? nullptr : Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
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

// The only test is whether the dictionary comes back empty, so a well-formed list without entries
// fails too.
std::string checkPropertyList(const std::string& name)
{
    if (FileUtils::instance().fullPathForFilename(name).empty())
        return "missing";
    return FileUtils::instance().getValueMapFromFile(name).empty() ? "not a property list" : std::string();
}

std::string checkModel(const std::string& name)
{
    if (FileUtils::instance().fullPathForFilename(name).empty())
        return "missing";
    Ptr<Model> model = Model::create(name);
    if (!model)
        return "cannot be read, or has no mesh";
    const AABB& box = model->getLocalAABB();
    // The box needs a real size on all three axes, so a flat plane with y from 0 to 0 is refused.
    // Negating the whole condition also catches NaN, since a comparison with NaN is false.
    if (!(box.max.x > box.min.x && box.max.y > box.min.y && box.max.z > box.min.z))
        return "has no extent";
    // An unskinned model passes without clips; only a skinned one must bring its own.
    if (model->isSkinned() && model->getClipNames().empty())
        return "skinned but without clips";
    return {};
}

std::string checkModelClip(const std::string& name)
{
    if (FileUtils::instance().fullPathForFilename(name).empty())
        return "missing";
    Ptr<Animation3D> clip = Animation3D::create(name);
    if (!clip)
        return "no clip";
    if (clip->getChannels().empty() || clip->getDuration() <= 0.0f)
        return "clip \"" + clip->getName() + "\" has no key frames";
    return {};
}

std::string checkAnimationList(const std::string& name)
{
    FileUtils& files = FileUtils::instance();
    const std::string path = files.fullPathForFilename(name);
    if (path.empty())
        return "missing";
    const ValueMap map = files.getValueMapFromFile(path);
    const auto animations = map.find("animations");
    // The type is tested before the entry is read as a dictionary, so a list or text under this
    // key ends as "no animations".
    if (animations == map.end() || animations->second.getType() != Value::Type::Map ||
        animations->second.asValueMap().empty())
        return "no animations";
    std::string error;
    // Loading fills the animation cache, and the loop below then looks up each name of the list
    // there.
    if (!AnimationCache::instance().addAnimationsWithFile(name, &error))
        return error;
    for (const auto& [animationName, entry] : animations->second.asValueMap())
    {
        const Animation* animation = AnimationCache::instance().getAnimation(animationName);
        if (!animation || animation->getDuration() <= 0.0f)
            return "\"" + animationName + "\" has no duration";
    }
    return {};
}

std::string checkLayout(const std::string& name)
{
    if (FileUtils::instance().fullPathForFilename(name).empty())
        return "missing";
    if (!LayoutLoader::load(name))
        return LayoutLoader::lastError();
    // A layout that builds with warnings still fails, with the first warning as its reason. Errors
    // and warnings belong to the latest load, so they are read before another one starts.
    if (!LayoutLoader::lastWarnings().empty())
        return LayoutLoader::lastWarnings().front();
    return {};
}

std::string checkParticleList(const std::string& name)
{
    FileUtils& files = FileUtils::instance();
    const std::string path = files.fullPathForFilename(name);
    if (path.empty())
        return "missing";
    if (!ParticleSystem::create(name))
        return ParticleSystem::lastError();
    // Without its picture the emitter falls back to plain dots, which is a broken resource here.
    const ValueMap map = files.getValueMapFromFile(path);
    const auto texture = map.find("textureFileName");
    // A list that names no picture, or an empty one, passes without a texture.
    if (texture != map.end() && !texture->second.asString().empty())
    {
        const std::string file = texture->second.asString();
        // The folder of the list comes first, then the general file search: "fx/fire.plist" naming
        // "dot.png" tries "fx/dot.png" before "dot.png". The decode below repeats this choice.
        const std::string beside = path.substr(0, path.find_last_of('/') + 1) + file;
        if (!files.isFileExist(beside) && files.fullPathForFilename(file).empty())
            return "texture " + file + " missing";
        if (!Texture2D::createWithFile(files.isFileExist(beside) ? beside : file))
            return "texture " + file + " cannot be decoded";
    }
    return {};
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
    case ResourceKind::Model: return "model";
    case ResourceKind::ModelClip: return "model clip";
    case ResourceKind::AnimationList: return "animation list";
    case ResourceKind::ParticleList: return "particle list";
    case ResourceKind::Layout: return "layout";
    }
    // Reached only by a value outside the enumerators. With no default case, a compiler can warn
    // when a new kind has no name.
    return "resource";
}

// Problems come out in the order of the passes, not of the catalog, and a resource listed twice is
// checked twice. A new kind needs a case in the switch or a pass of its own, or its entries go
// unchecked.
std::vector<ResourceProblem> checkResources(const std::vector<std::pair<ResourceKind, std::string>>& resources,
                                            const std::map<std::string, DataCheck>& dataChecks)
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
        // These kinds have loops of their own; `continue` goes on to the next resource.
        case ResourceKind::SpriteSheet:
        case ResourceKind::AnimationList:
        case ResourceKind::Layout: continue;
        case ResourceKind::Picture: reason = checkPicture(name); break;
        case ResourceKind::Frame: reason = checkFrame(name); break;
        case ResourceKind::TrueTypeFont: reason = checkTrueType(name); break;
        case ResourceKind::BitmapFont: reason = checkBitmapFont(name); break;
        case ResourceKind::Sound: reason = checkSound(name); break;
        case ResourceKind::DataFile:
        {
            reason = checkDataFile(name);
            const auto check = dataChecks.find(name);
            // The caller's check runs only on a file that exists and is not empty, and receives
            // the catalog name, not the full path.
            if (reason.empty() && check != dataChecks.end())
                reason = check->second(name);
            break;
        }
        case ResourceKind::PropertyList: reason = checkPropertyList(name); break;
        case ResourceKind::Model: reason = checkModel(name); break;
        case ResourceKind::ModelClip: reason = checkModelClip(name); break;
        case ResourceKind::ParticleList: reason = checkParticleList(name); break;
        }
        if (!reason.empty())
            problems.push_back({kind, name, reason});
    }
    // Animation lists last: they may load sheets of their own, which must not hide a missing
    // Frame entry of the catalog.
    for (const auto& [kind, name] : resources)
        if (kind == ResourceKind::AnimationList)
            if (std::string reason = checkAnimationList(name); !reason.empty())
                problems.push_back({kind, name, reason});
    for (const auto& [kind, name] : resources)
        if (kind == ResourceKind::Layout)
            if (std::string reason = checkLayout(name); !reason.empty())
                problems.push_back({kind, name, reason});
    return problems;
}

} // namespace eng
