/*
 * Builds wall sprites under one board node and hands them back as untyped handles, so that one
 * hidden template can supply the texture for many visible copies.
 */
#include "runman/MxRunmanWallLayer.h"

#include "engine/base/Node.h"
#include "engine/render/Sprite.h"

void* MxRunmanWallLayer::AddTemplate(const std::string& picture, int z)
{
    if (!m_board)
        return nullptr;
    eng::Ptr<eng::Sprite> sprite = eng::Sprite::createWithSpriteFrameName(picture);
    if (!sprite)
        sprite = eng::Sprite::create(picture);
    if (!sprite)
        return nullptr;
    sprite->setName("WallTemplate");
    sprite->setPosition(eng::Vec2(0.0f, 0.0f));
    sprite->setOpacity(0);
    m_board->addChild(sprite, z);
    // The board keeps the sprite alive once the local pointer is gone, so the caller gets a handle
    // and no ownership.
    return sprite.get();
}

void* MxRunmanWallLayer::AddCopy(void* templ, int z)
{
    auto* source = static_cast<eng::Sprite*>(templ);
    if (!m_board || !source)
        return nullptr;
    eng::Ptr<eng::Sprite> sprite = eng::Sprite::createWithTexture(source->getTexture(), source->getTextureRect());
    if (!sprite)
        return nullptr;
    sprite->setOpacity(255);
    m_board->addChild(sprite, z);
    return sprite.get();
}
