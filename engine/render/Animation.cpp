/*
 * Builds frame animations and keeps them by name. A property list goes from addAnimationsWithFile,
 * which finds and reads it, to addAnimationsWithDictionary, which loads the sprite sheets,
 * resolves each frame name and stores the finished animations in the cache. Loading goes on past a
 * missing sheet or frame: the problems are gathered into one text, and the result is false if
 * there were any, even though the usable animations were added.
 */
#include "engine/render/Animation.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Keeps the trailing slash so that a name can be appended directly: "anim/hero.plist" gives
// "anim/", and "hero.plist" gives an empty string.
std::string folderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A name beside the list first, then through the search folders.
std::string besideOrSearched(const std::string& folder, const std::string& name)
{
    const std::string beside = folder + name;
    return !folder.empty() && FileUtils::instance().isFileExist(beside) ? beside : name;
}

// Frames of loaded sheets win over picture files of the same name. Null when neither is found.
Ptr<SpriteFrame> findFrame(const std::string& name, const std::string& folder)
{
    if (SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(name))
        return frame;
    if (Ptr<Texture2D> texture = TextureCache::instance().addImage(besideOrSearched(folder, name)))
        return SpriteFrame::create(texture);
    return nullptr;
}

// Joins messages with "; " and puts no separator before the first.
void note(std::string& errors, const std::string& message)
{
    errors += (errors.empty() ? "" : "; ") + message;
}

} // namespace

// ---------------------------------------------------------------- Animation

Ptr<Animation> Animation::create()
{
    return Ptr<Animation>(new Animation());
}

// Each frame gets one delay unit. Null frames are dropped, and the setters turn a negative delay
// into 0 and zero loops into 1.
Ptr<Animation> Animation::create(const std::vector<Ptr<SpriteFrame>>& frames, float delayPerUnit, unsigned loops)
{
    Ptr<Animation> animation = create();
    for (const auto& frame : frames)
        animation->addSpriteFrame(frame);
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame, float delayUnits)
{
    // A negative or NaN delay fails the comparison and becomes 0, so the total can never be
    // reduced by a frame.
    if (frame)
        m_frames.push_back(Frame{frame, delayUnits > 0.0f ? delayUnits : 0.0f});
}

bool Animation::addSpriteFrameWithFile(const std::string& file, float delayUnits)
{
    Ptr<Texture2D> texture = TextureCache::instance().addImage(file);
    if (!texture)
        return false;
    addSpriteFrame(SpriteFrame::create(texture), delayUnits);
    return true;
}

bool Animation::addSpriteFrameWithName(const std::string& name, float delayUnits)
{
    // No folder is given, so a picture file is looked for by its name alone.
    Ptr<SpriteFrame> frame = findFrame(name, std::string());
    if (!frame)
        return false;
    addSpriteFrame(frame, delayUnits);
    return true;
}

// Units of 1, 2 and 1 add up to 4, which at 0.1 seconds per unit makes a loop of 0.4 seconds.
// Animate divides by this total and handles 0 itself.
float Animation::getTotalDelayUnits() const
{
    float total = 0.0f;
    for (const auto& frame : m_frames)
        total += frame.delayUnits;
    return total;
}

Ptr<Animation> Animation::clone() const
{
    Ptr<Animation> copy = create();
    // Copies the list but shares the sprite frames, so adding a frame to one animation leaves the
    // other as it was.
    copy->m_frames = m_frames;
    copy->m_delayPerUnit = m_delayPerUnit;
    copy->m_loops = m_loops;
    copy->m_restoreOriginalFrame = m_restoreOriginalFrame;
    return copy;
}

// ---------------------------------------------------------------- AnimationCache

AnimationCache& AnimationCache::instance()
{
    static AnimationCache s_cache;
    return s_cache;
}

// A name already in use gets the new animation. A null animation or an empty name is ignored.
void AnimationCache::addAnimation(Animation* animation, const std::string& name)
{
    if (animation && !name.empty())
        m_animations[name] = animation;
}

// The cache keeps the ownership; a caller that needs the animation after its removal must hold a
// Ptr of its own.
Animation* AnimationCache::getAnimation(const std::string& name) const
{
    const auto it = m_animations.find(name);
    return it == m_animations.end() ? nullptr : it->second.get();
}

void AnimationCache::removeAnimation(const std::string& name)
{
    m_animations.erase(name);
}

bool AnimationCache::addAnimationsWithFile(const std::string& plist, std::string* error)
{
    FileUtils& files = FileUtils::instance();
    // The resolved path also gives the folder in which the list's sheets and pictures are looked
    // for first.
    const std::string path = files.fullPathForFilename(plist);
    ValueMap map;
    // An empty path means the list was not found; otherwise it was found but could not be read as
    // a dictionary. The message below tells the two apart.
    if (path.empty() || !files.readValueMapFromFile(path, map))
    {
        if (error)
            *error = path.empty() ? "animation list \"" + plist + "\" not found"
                                  : plist + ": not a property list dictionary";
        return false;
    }
    if (!map.count("animations") && map.count("frames"))
    {
        // A sprite sheet handed over with the animation lists.
        const bool ok = SpriteFrameCache::instance().addSpriteFramesWithFile(path);
        if (!ok && error)
            *error = plist + ": the sprite sheet cannot be read";
        return ok;
    }
    std::string problems;
    const bool ok = addAnimationsWithDictionary(map, folderOf(path), &problems);
    // The error text is written only on failure here and gets the list's name in front, while
    // addAnimationsWithDictionary also clears it on success.
    if (!ok && error)
        *error = plist + ": " + problems;
    return ok;
}

bool AnimationCache::addAnimationsWithDictionary(const ValueMap& map, const std::string& folder, std::string* error)
{
    std::string problems;
    // Sheets must come before the animations, because findFrame looks their frames up in the
    // sprite frame cache.
    const auto sheets = map.find("spritesheets");
    if (sheets != map.end())
        for (const Value& sheet : sheets->second.asValueVector())
        {
            const std::string name = sheet.asString();
            SpriteFrameCache& cache = SpriteFrameCache::instance();
            const std::string file = besideOrSearched(folder, name);
            // A sheet that is already loaded is not read again.
            if (!cache.isSpriteFramesWithFileLoaded(file) && !cache.addSpriteFramesWithFile(file))
                note(problems, "sprite sheet \"" + name + "\" cannot be read");
        }

    const auto animations = map.find("animations");
    if (animations == map.end() || animations->second.getType() != Value::Type::Map)
        note(problems, "no \"animations\" dictionary");
    else
        for (const auto& [name, entry] : animations->second.asValueMap())
        {
            const ValueMap& spec = entry.asValueMap();
            Ptr<Animation> animation = Animation::create();
            const auto frames = spec.find("frames");
            if (frames != spec.end())
                for (const Value& item : frames->second.asValueVector())
                {
                    // A name, or { spriteframe: name, delayUnits: n }.
                    const bool isEntry = item.getType() == Value::Type::Map;
                    // A dictionary without "spriteframe" gives an empty name, which is reported
                    // below as a frame not found.
                    const std::string frameName =
                        isEntry ? (item.asValueMap().count("spriteframe") ? item.asValueMap().at("spriteframe").asString()
                                                                          : std::string())
                                : item.asString();
                    float units = 1.0f;
                    if (isEntry && item.asValueMap().count("delayUnits"))
                        units = item.asValueMap().at("delayUnits").asFloat();
                    Ptr<SpriteFrame> frame = frameName.empty() ? nullptr : findFrame(frameName, folder);
                    // Infinite or NaN units count as 1, while negative ones become 0 in
                    // addSpriteFrame.
                    if (frame)
                        animation->addSpriteFrame(frame, std::isfinite(units) ? units : 1.0f);
                    else
                        note(problems, "\"" + name + "\": frame \"" + frameName + "\" not found");
                }
            // Null for an absent key, so the animation keeps its default: no delay, one loop, no
            // restoring.
            const auto value = [&spec](const char* key) -> const Value* {
                const auto it = spec.find(key);
                return it == spec.end() ? nullptr : &it->second;
            };
            if (const Value* delay = value("delayPerUnit"))
                animation->setDelayPerUnit(std::isfinite(delay->asFloat()) ? delay->asFloat() : 0.0f);
            // The lower bound is applied before the cast; -1 turned straight into unsigned would
            // be a huge loop count.
            if (const Value* loops = value("loops"))
                animation->setLoops(static_cast<unsigned>(std::max(1, loops->asInt())));
            if (const Value* restore = value("restoreOriginalFrame"))
                animation->setRestoreOriginalFrame(restore->asBool());
            if (animation->getFrames().empty())
            {
                note(problems, "\"" + name + "\" has no frame");
                // An animation stored earlier under this name stays in place.
                continue;
            }
            addAnimation(animation, name);
        }
    if (error)
        *error = problems;
    return problems.empty();
}

} // namespace eng
