#pragma once

#include "runman/MxRunmanWallMgr.h"

namespace eng {
class Node;
}

// Draws the wall manager's pictures onto the scene's board node: templates are sheet frames
// (or picture files) parked transparent at (0, 0), copies are sprites of the same texture.
class MxRunmanWallLayer : public MxRunmanWallMgr::Layer
{
public:
    explicit MxRunmanWallLayer(eng::Node* board) : m_board(board) {}

    void* AddTemplate(const std::string& picture, int z) override;
    void* AddCopy(void* templ, int z) override;

private:
    eng::Node* m_board;
};
