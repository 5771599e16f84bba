/*
 * Draws a square board of 60-unit cells and converts between cell numbers and design points. Build
 * comes first: it lays the ground, castle and hidden step markers and sets up the wall pictures.
 * After that the wall methods replace pictures from the marks in a MxRunmanRule, and the marker
 * methods reuse the same four sprites. No game state is kept here, so callers ask for a redraw
 * after the marks change.
 */
#include "runman/MxRunmanBoardView.h"

#include "core/MxMisc.h"
#include "core/MxRandomMgr.h"
#include "runman/MxRunmanWallLayer.h"
#include "scene/MxSceneSprite.h"

#include "engine/actions/IntervalActions.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "runman/MxRunmanResources.h"

#include <string>

namespace {

// The board covers x from 212 to 812 and y from 0 to 600.
const eng::Vec2 kBoardOrigin(212.0f, 0.0f);
const int kZGround = 3;
const int kZCastle = 4;
const int kZStep = 7;
const int kZWall = 8;
const int kZGrid = 10;

} // namespace

MxRunmanBoardView::MxRunmanBoardView(eng::Node* board) : m_board(board)
{
}

// Defined here because the header only forward-declares MxRunmanWallLayer, and unique_ptr needs
// the complete type to delete it.
MxRunmanBoardView::~MxRunmanBoardView() = default;

eng::Vec2 MxRunmanBoardView::GetOrigin()
{
    return kBoardOrigin;
}

eng::Vec2 MxRunmanBoardView::GetTilePosition(int i)
{
    const int x = i % MxRunmanRule::WIDTH;
    const int y = i / MxRunmanRule::WIDTH;
    // Cells count from the lower left, row by row: cell 11 is column 1, row 1, with its centre at
    // (302, 90).
    return kBoardOrigin + eng::Vec2(kCell * x + kCell * 0.5f, kCell * y + kCell * 0.5f);
}

int MxRunmanBoardView::GetTileIndex(const eng::Vec2& point)
{
    const eng::Vec2 local = point - kBoardOrigin;
    // Tested before the casts, which cut toward zero and would put a point just left of the board
    // into column 0. The far edges are excluded, since local.x = 600 would give column 10, the
    // first cell of the next row.
    if (local.x < 0.0f || local.y < 0.0f || local.x >= kCell * MxRunmanRule::WIDTH ||
        local.y >= kCell * MxRunmanRule::WIDTH)
        return -1;
    return static_cast<int>(local.x / kCell) + MxRunmanRule::WIDTH * static_cast<int>(local.y / kCell);
}

void MxRunmanBoardView::Build(bool grid)
{
    MxRandomMgr* random = MxRandomMgr::GetInstance();
    for (int i = 0; i < MxRunmanRule::TILE_COUNT; ++i)
    {
        const int x = i % MxRunmanRule::WIDTH;
        const int y = i / MxRunmanRule::WIDTH;
        const bool odd = (x + y) % 2 != 0;
        eng::Sprite* ground =
            MxSceneSprite::AddPicture(m_board, odd ? MxRunmanRes::kPictureGround01 : MxRunmanRes::kPictureGround02, kZGround);
        ground->setName("Ground_" + std::to_string(i));
        ground->setPosition(GetTilePosition(i));
        // Quarter turns vary the ground while the square picture still fills its cell.
        ground->setRotation(90.0f * static_cast<float>(random->GetValue(0, 3)));
        if (!grid)
            continue;
        auto tint = eng::LayerColor::create(odd ? eng::Color4B(255, 0, 0, 50) : eng::Color4B(0, 0, 255, 50), kCell, kCell);
        tint->setName("GridCell");
        // Shifted by half a cell because the tint is placed by its lower-left corner, unlike the
        // centred sprites.
        tint->setPosition(GetTilePosition(i) - eng::Vec2(kCell * 0.5f, kCell * 0.5f));
        m_board->addChild(tint, kZGrid);
    }
    eng::Sprite* castle = MxSceneSprite::AddPicture(m_board, MxRunmanRes::kPictureCastle, kZCastle);
    castle->setName("Castle");
    castle->setPosition(kBoardOrigin + eng::Vec2(300.0f, 300.0f));
    castle->setScale(0.8f);

    // The wall manager receives a bare pointer to this layer, so the layer has to be made first
    // and outlive it. The member order in the header ensures that, as members are destroyed in
    // reverse.
    m_wallLayer = std::make_unique<MxRunmanWallLayer>(m_board);
    if (!m_wallMgr.Init(m_wallLayer.get(), kZWall))
        MxMisc::Log("wall pictures missing");
    for (int k = 0; k < 4; ++k)
    {
        m_stepMarker[k] = MxSceneSprite::AddPicture(m_board, MxRunmanRes::kPictureMoveEnable, kZStep);
        m_stepMarker[k]->setName("StepMarker_" + std::to_string(k));
        m_stepMarker[k]->setOpacity(0);
    }
}

void MxRunmanBoardView::RenewWall(const MxRunmanRule& rule, int cell)
{
    if (cell < 0 || cell >= MxRunmanRule::TILE_COUNT)
        return;
    if (m_wall[cell])
        m_wall[cell]->removeFromParent(true);
    // Overwrites the pointer to the picture just removed. With a null result the cell simply shows
    // no wall.
    m_wall[cell] = static_cast<eng::Sprite*>(m_wallMgr.GetSprite(rule.GetAttr(cell), kZWall));
    if (m_wall[cell])
    {
        m_wall[cell]->setName("Wall_" + std::to_string(cell));
        m_wall[cell]->setPosition(GetTilePosition(cell));
    }
}

void MxRunmanBoardView::ShowWalls(const MxRunmanRule& rule)
{
    for (int cell = 0; cell < MxRunmanRule::TILE_COUNT; ++cell)
        RenewWall(rule, cell);
}

void MxRunmanBoardView::RenewWalls(const MxRunmanRule& rule, const std::vector<int>& cells)
{
    for (int cell : cells)
        RenewWall(rule, cell);
}

void MxRunmanBoardView::ShowStepMarkers(const std::vector<int>& cells)
{
    // Stops the earlier blinking, so actions do not pile up on a marker and those not needed this
    // time stay dark.
    HideStepMarkers();
    for (size_t k = 0; k < cells.size() && k < 4; ++k)
    {
        eng::Sprite* marker = m_stepMarker[k];
        marker->setPosition(GetTilePosition(cells[k]));
        marker->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::FadeIn::create(0.1f), eng::FadeOut::create(1.0f))));
    }
}

void MxRunmanBoardView::HideStepMarkers()
{
    for (eng::Sprite* marker : m_stepMarker)
    {
        if (!marker)
            continue;
        // The endless fade has to stop before the opacity is set, or it would light the marker
        // again.
        marker->stopAllActions();
        marker->setOpacity(0);
    }
}
