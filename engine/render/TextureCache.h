#pragma once

#include "engine/render/Texture2D.h"

#include <string>
#include <unordered_map>

namespace eng {

// Textures by file, loaded once. Keys are the resolved full paths, so "a.png" found through a
// search folder and its full path share one texture.
class TextureCache
{
public:
    static TextureCache& instance();

    // Loads on first use; null when the file is missing or unreadable.
    Ptr<Texture2D> addImage(const std::string& nameOrPath);
    Ptr<Texture2D> getTextureForKey(const std::string& nameOrPath) const;
    // Registers a texture made in memory under a key of the caller's choice.
    void addTexture(const std::string& key, Texture2D* texture);

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& nameOrPath);
    // Drops the textures that nothing else holds.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t getTextureCount() const { return m_textures.size(); }

private:
    TextureCache() = default;
    std::string keyFor(const std::string& nameOrPath) const;

    std::unordered_map<std::string, Ptr<Texture2D>> m_textures;
};

} // namespace eng
