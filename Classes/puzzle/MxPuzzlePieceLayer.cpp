/*
 * Carries out the drawing calls of MxPuzzlePieceSet with engine sprites, which are handed out as
 * void pointers and cast back when a shape is moved.
 */
#include "puzzle/MxPuzzlePieceLayer.h"

#include "scene/MxSceneSprite.h"

#include "engine/render/Sprite.h"

void* MxPuzzlePieceLayer::AddPiece(const std::string& picture, float rotation, float x, float y, int z)
{
    if (!m_parent)
        return nullptr;
    eng::Sprite* sprite = MxSceneSprite::AddPicture(m_parent, picture.c_str(), z);
    sprite->setRotation(rotation);
    sprite->setPosition(x, y);
    return sprite;
}

void MxPuzzlePieceLayer::SetPiecePosition(void* piece, float x, float y)
{
    if (piece)
        static_cast<eng::Sprite*>(piece)->setPosition(x, y);
}
