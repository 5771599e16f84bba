/*
 * Draws the snakes and ladders board in two stages. The constructor builds the lasting part once,
 * the tiles, their numbers and the optional tint, while Renew redraws the marks, snakes and
 * ladders from a rule object whenever the board changes. The changing part hangs under one node,
 * m_attrLayer, so it can be emptied without touching the tiles. Both stages place things through
 * GetTilePosition, which measures from the visible centre.
 */
#include "snake_dice/MxSnakeDiceBoardView.h"

#include "core/MxRandomMgr.h"
#include "scene/MxModalLayer.h"
#include "scene/MxSceneSprite.h"

#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "snake_dice/MxSnakeDiceResources.h"

#include <cmath>
#include <string>

namespace {

// These order the children of the board node. The pictures inside m_attrLayer reuse some of the
// numbers, but there they compare with one another alone; the layer as a whole stands at kZAttr,
// above tiles, grid and numbers.
const int kZTile = 1;
const int kZGrid = 2;
const int kZNumber = 3;
const int kZBody = 4;
const int kZAttr = 5;
const int kZGoal = 6;

eng::Vec2 Centre()
{
    return MxModalLayer::GetVisibleCenter();
}

} // namespace

eng::Ptr<eng::Label> MxSnakeDiceBoardView::MakeNumberLabel(const char* atlas, int width, int height, float fallbackSize)
{
    // The atlas begins at '.', code 46, so '0', code 48, is its third cell.
    eng::Ptr<eng::Label> label = eng::Label::createWithCharMap(atlas, width, height, '.');
    if (!label)
        label = eng::Label::createWithTTF("", "Arial", fallbackSize);
    return label;
}

MxSnakeDiceBoardView::MxSnakeDiceBoardView(eng::Node* board, bool grid) : m_board(board)
{
    if (grid)
        BuildGrid();
    // Runs with or without the grid, as it also creates the m_attrLayer that Renew needs.
    BuildTiles();
}

eng::Vec2 MxSnakeDiceBoardView::GetTilePosition(int tile)
{
    const int column = MxSnakeDiceRule::GetTileColumn(tile);
    const int row = MxSnakeDiceRule::GetTileRow(tile);
    // The board is 600 wide, so its lower left corner is 300 left of and below the centre. Adding
    // half a cell gives the tile's middle: column 0 lies at -270 and column 9 at +270.
    return Centre() - eng::Vec2(300.0f, 300.0f) + eng::Vec2(kCell * column + kCell * 0.5f, kCell * row + kCell * 0.5f);
}

int MxSnakeDiceBoardView::GetTileIndexFromPos(const eng::Vec2& position)
{
    const eng::Vec2 local = position - (Centre() - eng::Vec2(300.0f, 300.0f));
    // Tested before the casts below, which cut toward zero and would put -0.5 into column 0. The
    // far edges are excluded because dividing there gives a column or row one past the last.
    if (local.x < 0.0f || local.y < 0.0f || local.x >= kCell * SNAKE_BOARD_WIDTH || local.y >= kCell * SNAKE_BOARD_WIDTH)
        return -1;
    return MxSnakeDiceRule::GetTileFromCell(static_cast<int>(local.x / kCell), static_cast<int>(local.y / kCell));
}

// Measures the distance to every tile centre and keeps the smallest one under `radius`, or gives
// -1. A point exactly `radius` away does not count, and a tie goes to the lower tile. Unlike the
// cell lookup, a point just off the board can still match.
int MxSnakeDiceBoardView::GetNearTileIndexFromPos(const eng::Vec2& position, float radius)
{
    int best = -1;
    float bestDistance = radius;
    for (int tile = 0; tile < SNAKE_TILE_COUNT; ++tile)
    {
        const float distance = GetTilePosition(tile).distance(position);
        if (distance < bestDistance)
        {
            best = tile;
            bestDistance = distance;
        }
    }
    return best;
}

void MxSnakeDiceBoardView::BuildGrid()
{
    for (int tile = 0; tile < SNAKE_TILE_COUNT; ++tile)
    {
        const bool odd = tile % 2 != 0;
        auto tint = eng::LayerColor::create(odd ? eng::Color4B(255, 0, 0, 50) : eng::Color4B(0, 0, 255, 50), kCell, kCell);
        tint->setName("GridCell");
        // A colour layer is placed by its lower left corner, not its middle as the sprites are,
        // hence the half cell taken off.
        tint->setPosition(GetTilePosition(tile) - eng::Vec2(kCell * 0.5f, kCell * 0.5f));
        m_board->addChild(tint, kZGrid);
    }
}

void MxSnakeDiceBoardView::BuildTiles()
{
    MxRandomMgr* random = MxRandomMgr::GetInstance();
    for (int tile = 0; tile < SNAKE_TILE_COUNT; ++tile)
    {
        // Odd and even give a checkerboard because the rows run back and forth: tile 10 lies above
        // tile 9, and tile 19 above tile 0.
        const bool odd = tile % 2 != 0;
        eng::Sprite* base =
            MxSceneSprite::AddFrame(m_board, odd ? MxSnakeDiceRes::kFrameBoardTile04 : MxSnakeDiceRes::kFrameBoardTile01, kZTile, GetTilePosition(tile), 255);
        base->setName("Tile_" + std::to_string(tile));
        // Quarter turns vary the look while the square tile still fills its cell.
        base->setRotation(90.0f * static_cast<float>(random->GetValue(0, 3)));
        m_tile[tile] = base;
        eng::Ptr<eng::Label> number = MakeNumberLabel(MxSnakeDiceRes::kPictureLabelatlas, 16, 22, 16.0f);
        // Tiles count from 0 in the code but from 1 on the board: tile 99 reads 100.
        number->setString(std::to_string(tile + 1));
        number->setName("TileNumber_" + std::to_string(tile));
        number->setScale(0.7f);
        number->setPosition(GetTilePosition(tile) + eng::Vec2(-16.0f, 20.0f));
        if (odd)
            number->setColor(eng::Color3B::black());
        m_board->addChild(number, kZNumber);
    }
    auto attr = eng::Node::create();
    attr->setName("TileAttr");
    m_board->addChild(attr, kZAttr);
    m_attrLayer = attr.get();
}

void MxSnakeDiceBoardView::Renew(const MxSnakeDiceRule& board)
{
    // Without this, each call would pile new pictures on those of the board before.
    m_attrLayer->removeAllChildren();
    for (int tile = 0; tile < SNAKE_TILE_COUNT; ++tile)
    {
        const eng::Vec2 at = GetTilePosition(tile);
        const std::string suffix = std::to_string(tile);
        // Stays null for a tile without a picture, which the naming step below then skips.
        eng::Sprite* mark = nullptr;
        switch (board.GetAttr(tile))
        {
        case SNAKE_ATTR_SNAKE:
            mark = MxSceneSprite::AddFrame(m_attrLayer, MxSnakeDiceRes::kFrameSdSnake, kZGoal, at, 255);
            break;
        case SNAKE_ATTR_LADDER:
            mark = MxSceneSprite::AddFrame(m_attrLayer, MxSnakeDiceRes::kFrameSdLaddder, kZGoal, at, 255);
            break;
        case SNAKE_ATTR_BOMB:
            mark = MxSceneSprite::AddFrame(m_attrLayer, MxSnakeDiceRes::kFrameSdBomb, kZAttr, at - eng::Vec2(0.0f, 15.0f), 255, 0.8f);
            mark->setRotation(30.0f);
            break;
        case SNAKE_ATTR_QUESTION:
            mark = MxSceneSprite::AddFrame(m_attrLayer, MxSnakeDiceRes::kFrameSdQuestion, kZAttr, at, 255);
            break;
        case SNAKE_ATTR_TRAP:
            mark = MxSceneSprite::AddPicture(m_attrLayer, MxSnakeDiceRes::kPictureTrap, kZAttr);
            mark->setScale(0.8f);
            mark->setPosition(at - eng::Vec2(0.0f, 15.0f));
            break;
        case SNAKE_ATTR_WING:
            mark = MxSceneSprite::AddFrame(m_attrLayer, MxSnakeDiceRes::kFrameSdWing, kZAttr, at, 255);
            break;
        case SNAKE_ATTR_SPEAR:
            mark = MxSceneSprite::AddPicture(m_attrLayer, MxSnakeDiceRes::kPictureSpear, kZAttr);
            mark->setPosition(at);
            mark->setRotation(35.0f);
            break;
        default:
            break;
        }
        if (mark)
            mark->setName("TileMark_" + suffix);
    }
    // Bodies between the ends, and the goal mark with the end's number on each end.
    for (const auto& entry : board.GetSnakeLadder())
    {
        const eng::Vec2 from = GetTilePosition(entry.first);
        const eng::Vec2 to = GetTilePosition(entry.second);
        const eng::Vec2 delta = to - from;
        const float length = std::sqrt(delta.x * delta.x + delta.y * delta.y);
        // Sprites turn clockwise; a body drawn upward turns from +y onto the delta.
        const float degrees = std::atan2(delta.x, delta.y) * 180.0f / static_cast<float>(M_PI);
        // The direction alone tells the kind: a link from tile 3 to 20 is a ladder, one from 20 to
        // 3 a snake.
        const bool ladder = entry.second > entry.first;
        // The z order works out as 4 - 5 = -1, which puts bodies beneath the marks and goals in
        // the same layer.
        eng::Sprite* body = MxSceneSprite::AddFrame(m_attrLayer, ladder ? MxSnakeDiceRes::kFrameSdLadderBody : MxSnakeDiceRes::kFrameSdSnakeBody,
                                                    kZBody - kZAttr, (from + to) * 0.5f, ladder ? 230 : 240);
        body->setName("Body_" + std::to_string(entry.first));
        // Clockwise from upright: a delta of (60, 60) gives 45 degrees, and one straight down
        // gives 180.
        body->setRotation(degrees);
        // The picture counts as 240 long at scale 1, so ends three cells apart, 180, give 0.75.
        // The scale acts along the body's own axis, whatever its rotation.
        body->setScaleY(length / 240.0f);
        body->setScaleX(ladder ? 0.9f : 1.0f);

        eng::Sprite* goal = MxSceneSprite::AddFrame(m_attrLayer, MxSnakeDiceRes::kFrameSdGoal, kZGoal, to, 255);
        goal->setName("Goal_" + std::to_string(entry.second));
        goal->setRotation(degrees);
        eng::Ptr<eng::Label> number = MakeNumberLabel(MxSnakeDiceRes::kPictureNumber, 20, 28, 18.0f);
        number->setString(std::to_string(entry.second + 1));
        number->setScale(0.6f);
        number->setPosition(to + eng::Vec2(0.0f, -2.0f));
        m_attrLayer->addChild(number, kZGoal + 1);
    }
}

