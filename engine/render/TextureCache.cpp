/*
 * Keeps one shared texture per resolved path, so asking again for a loaded picture returns the
 * same object. Lookup and removal by name try the path from keyFor first and the raw name second,
 * which is how textures registered under a free key are reached.
 */
#include "engine/render/TextureCache.h"

#include "engine/platform/FileUtils.h"

namespace eng {

TextureCache& TextureCache::instance()
{
    static TextureCache s_cache;
    return s_cache;
}

std::string TextureCache::keyFor(const std::string& nameOrPath) const
{
    const std::string path = FileUtils::instance().fullPathForFilename(nameOrPath);
    return path.empty() ? nameOrPath : path;
}

Ptr<Texture2D> TextureCache::addImage(const std::string& nameOrPath)
{
    if (nameOrPath.empty())
        return nullptr;
    const std::string key = keyFor(nameOrPath);
    auto it = m_textures.find(key);
    if (it != m_textures.end())
        return it->second;
    // A failed load is not stored, so the next call tries the file again.
    Ptr<Texture2D> texture = Texture2D::createWithFile(key);
    if (texture)
        m_textures.emplace(key, texture);
    return texture;
}

Ptr<Texture2D> TextureCache::getTextureForKey(const std::string& nameOrPath) const
{
    auto it = m_textures.find(keyFor(nameOrPath));
    if (it == m_textures.end())
        it = m_textures.find(nameOrPath);
    return it == m_textures.end() ? nullptr : it->second;
}

void TextureCache::addTexture(const std::string& key, Texture2D* texture)
{
    if (!key.empty() && texture)
        m_textures[key] = texture;
}

void TextureCache::removeTexture(Texture2D* texture)
{
    // One texture can sit under several keys, so the scan runs through the whole map.
    for (auto it = m_textures.begin(); it != m_textures.end();)
        it = it->second.get() == texture ? m_textures.erase(it) : std::next(it);
}

void TextureCache::removeTextureForKey(const std::string& nameOrPath)
{
    if (m_textures.erase(keyFor(nameOrPath)) == 0)
        m_textures.erase(nameOrPath);
}

void TextureCache::removeUnusedTextures()
{
    // A count of 1 is the map's own reference. erase returns the next entry, which keeps the loop
    // valid.
    for (auto it = m_textures.begin(); it != m_textures.end();)
        it = it->second->referenceCount() == 1 ? m_textures.erase(it) : std::next(it);
}

void TextureCache::removeAllTextures()
{
    m_textures.clear();
}

} // namespace eng
