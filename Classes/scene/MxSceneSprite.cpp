/*
 * Creates sprites from sheet frames or picture files, hangs them under a parent and returns them
 * for further set-up.
 */
#include "scene/MxSceneSprite.h"

#include "engine/render/Sprite.h"

eng::Sprite* MxSceneSprite::AddFrame(eng::Node* parent, const char* frame, int z, const eng::Vec2& at, uint8_t opacity,
                                     float scale)
{
    eng::Ptr<eng::Sprite> sprite = eng::Sprite::createWithSpriteFrameName(frame);
    if (!sprite)
        sprite = eng::Sprite::create();
    sprite->setPosition(at);
    sprite->setScale(scale);
    sprite->setOpacity(opacity);
    parent->addChild(sprite, z);
    // The parent's reference keeps the sprite alive from here on; the caller gets a plain pointer
    // and must not outlive that parentage.
    return sprite.get();
}

eng::Sprite* MxSceneSprite::AddPicture(eng::Node* parent, const char* file, int z)
{
    eng::Ptr<eng::Sprite> sprite = eng::Sprite::create(file);
    if (!sprite)
        sprite = eng::Sprite::create();
    parent->addChild(sprite, z);
    return sprite.get();
}
