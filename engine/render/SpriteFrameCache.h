#pragma once

#include "engine/render/SpriteFrame.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

// Sprite-sheet frames by name. A sheet is an XML property list:
//   frames   -> { frame name -> { x, y, width, height } }   (pixels, origin top-left)
//   metadata -> { textureFileName, width, height }          (picture relative to the list's folder)
class SpriteFrameCache
{
public:
    static SpriteFrameCache& instance();

    // False when the list or its picture cannot be read. Loading the same list again reloads it.
    bool addSpriteFramesWithFile(const std::string& plist);
    // With the picture named by the caller (found through the search folders, or beside the list).
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    void removeSpriteFramesFromFile(const std::string& plist);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when no sheet holds the name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeAllSpriteFrames();
    size_t getSpriteFrameCount() const { return m_frames.size(); }

private:
    SpriteFrameCache() = default;
    bool load(const std::string& plist, const std::string* textureFile);

    std::unordered_map<std::string, Ptr<SpriteFrame>> m_frames;
    // resolved list path -> the frames it added (a later sheet may have taken over a name)
    std::unordered_map<std::string, std::vector<std::pair<std::string, const SpriteFrame*>>> m_namesByFile;
};

} // namespace eng
