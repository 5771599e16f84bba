/*
 * Creates sprites, places them in a layer and finds them again through one name map shared by the
 * whole process. Adding fills the map, cloning reads a texture from it, and deleting takes the
 * sprite out of both layer and map. A name stays taken until it is deleted or the map is cleared,
 * so adding the same picture again before that gives null.
 */
#include "core/MxFactorySprite.h"

#include "engine/render/Sprite.h"

namespace {

void SetUp(eng::Sprite* sprite, eng::Node* layer, int z, const eng::Vec2& position, float rotation, float scale,
           uint8_t opacity)
{
    sprite->setScale(scale);
    sprite->setRotation(rotation);
    sprite->setPosition(position);
    sprite->setOpacity(opacity);
    layer->addChild(sprite, z);
}

} // namespace

MxFactorySprite* MxFactorySprite::GetInstance()
{
    static MxFactorySprite g_MxFactorySprite;
    return &g_MxFactorySprite;
}

eng::Sprite* MxFactorySprite::AddSprite(eng::Node* layer, const char* name, int z, const eng::Vec2& position,
                                        float rotation, float scale, uint8_t opacity)
{
    if (!layer || !name || !*name || m_sprites.count(name))
        return nullptr;
    eng::Ptr<eng::Sprite> sprite = eng::Sprite::create(name);
    if (!sprite)
        return nullptr;
    SetUp(sprite, layer, z, position, rotation, scale, opacity);
    // Registration comes after a successful load, so a picture that failed to load leaves its name
    // free for another attempt.
    m_sprites.emplace(name, sprite);
    return sprite;
}

eng::Sprite* MxFactorySprite::CloneSprite(eng::Node* layer, const char* name, const char* cloneName, int z,
                                          const eng::Vec2& position, float rotation, float scale, uint8_t opacity)
{
    if (!layer || !cloneName)
        return nullptr;
    eng::Sprite* original = GetSprite(name);
    if (!original || !original->getTexture())
        return nullptr;
    // The rectangle goes along with the texture, so the clone shows the same part of a shared
    // sheet; placement, scale and opacity come from the arguments, not from the original.
    eng::Ptr<eng::Sprite> sprite = eng::Sprite::createWithTexture(original->getTexture(), original->getTextureRect());
    if (!sprite)
        return nullptr;
    // This name lives on the sprite alone: GetSprite cannot find it, and several clones may carry
    // the same one.
    sprite->setName(cloneName);
    SetUp(sprite, layer, z, position, rotation, scale, opacity);
    return sprite;
}

eng::Sprite* MxFactorySprite::GetSprite(const char* name) const
{
    if (!name)
        return nullptr;
    const auto found = m_sprites.find(name);
    return found == m_sprites.end() ? nullptr : found->second.get();
}

bool MxFactorySprite::DelSprite(eng::Node* layer, const char* name)
{
    if (!name)
        return false;
    const auto found = m_sprites.find(name);
    if (found == m_sprites.end())
        return false;
    // The layer lets go first because the call needs the map entry, which the erase below
    // invalidates. With a null layer the sprite is only forgotten by the map.
    if (layer)
        layer->removeChild(found->second, true);
    m_sprites.erase(found);
    return true;
}

void MxFactorySprite::Clear()
{
    m_sprites.clear();
}
