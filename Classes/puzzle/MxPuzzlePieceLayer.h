#pragma once

#include "puzzle/MxPuzzlePieceSet.h"

namespace eng {
class Node;
}

// Puts the shape sprites on a node of the scene; the node owns them.
class MxPuzzlePieceLayer : public MxPuzzlePieceSet::Layer
{
public:
    explicit MxPuzzlePieceLayer(eng::Node* parent) : m_parent(parent) {}

    void* AddPiece(const std::string& picture, float rotation, float x, float y, int z) override;
    void SetPiecePosition(void* piece, float x, float y) override;

private:
    eng::Node* m_parent;
};
