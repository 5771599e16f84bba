#pragma once

#include "marble_land/MxMarbleLandRule.h"

#include "engine/base/Node.h"
#include "engine/base/Types.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace eng {
class Label;
class Model;
class ProgressTimer;
class Sprite;
}

class MxMarbleLandGame;

// The Marble Land board on screen: the ring of tiles, the centre, the seat panels, the figures
// and their marks, the dice, the gauge and the turn flags. It draws what the game holds
// (Renew...) and plays the animations it is asked for; it keeps no game state.
class MxMarbleLandBoardView : public eng::Node
{
public:
    enum : int
    {
        SEAT_COUNT = MARBLE_SEAT_COUNT,
    };

    static eng::Ptr<MxMarbleLandBoardView> create();
    const char* typeName() const override { return "MxMarbleLandBoardView"; }

    // Design position of a tile's centre; the tile under a design point (-1 when none).
    static eng::Vec2 GetTilePosition(int tile);
    static int GetTileIndex(const eng::Vec2& point);
    // A figure's facing on a tile, and along the side a tile lies on.
    static float GetLineRotation(int tile);
    static float GetSideRotation(int tile);
    static const eng::Color3B& GetSeatColor(int seat);

    // Drawing the game.
    void RenewTiles(const MxMarbleLandGame& game);
    void RenewSeats(const MxMarbleLandGame& game);
    void RenewRank(const std::vector<std::pair<int, int>>& ranking);
    // Figures, marks and panels as a new or loaded game begins.
    void ResetSeats(const MxMarbleLandGame& game);
    // Spreads the figures sharing a tile.
    void SetArrangePlayers(const MxMarbleLandGame& game, int tile);

    // Effects.
    void RunEffectGold(int seat, int amount);
    void RunEffectRestCounting(int seat, int rest);
    // A nation lost (picture null: the tile blinks) or struck by a disaster (its picture shows).
    void ShowTileEvent(int tile, const char* picture);
    void MarbleBlink(const MxMarbleLandGame& game, bool on);
    void RunBankrupt(int seat);
    eng::Node* GetGameOverMark() const;

    // Figures.
    eng::Sprite* GetFigure(int seat) const { return m_figure[seat]; }
    // One hop to the next tile; `arrived` runs on landing there.
    void RunHop(int seat, int next, std::function<void()> arrived);
    // The puff, the tint and the sound's moment of a hop's arrival.
    void RunHopArrival(int tile);
    // Straight to a tile in `seconds` (a card's move, the train); `stopFirst` ends what ran.
    void RunMove(int seat, int tile, float seconds, bool stopFirst, std::function<void()> done);
    void FaceFigure(int seat, int tile);
    void SetFigureWalking(int seat, bool walking);

    // Dice and gauge.
    void SetDiceVisible(bool visible);
    void RunDiceThrow(int seat, const int faces[2], float gauge);
    void ShowGauge(const eng::Vec2& at, bool run, float percentage);
    void FadeGauge();
    void StopGauge();
    float GetGaugePercentage() const;
    bool HasGauge() const { return m_gauge != nullptr; }

    // Turn flags.
    eng::Sprite* GetFlag(int seat) const { return m_flag[seat]; }
    void HideFlags();

    void PauseMotion();
    void ResumeMotion();

private:
    MxMarbleLandBoardView() = default;
    void Init();
    void InitTiles();
    void InitCentre();
    void InitSeat(int seat);
    void InitDiceAndMarks();
    void RenewTile(const MxMarbleLandGame& game, int tile);
    void RenewHeldCards(const MxMarbleLandGame& game, int seat);

    std::vector<std::string> m_heldShown[SEAT_COUNT]; // the cards each row shows
    // Nodes of the tree, owned by it.
    eng::Sprite* m_tileBase[MARBLE_TILE_COUNT] = {};
    eng::Sprite* m_tileSign[MARBLE_TILE_COUNT] = {};
    eng::Sprite* m_tilePicture[MARBLE_TILE_COUNT] = {};
    eng::Sprite* m_tileEvent[MARBLE_TILE_COUNT] = {};
    eng::Sprite* m_tileDisaster[MARBLE_TILE_COUNT] = {};
    eng::Sprite* m_cityMark[MARBLE_TILE_COUNT] = {};
    eng::Sprite* m_villageMark[MARBLE_TILE_COUNT] = {};
    eng::Label* m_cityCount[MARBLE_TILE_COUNT] = {};
    eng::Label* m_tileName[MARBLE_TILE_COUNT] = {};
    eng::Label* m_villageCount[MARBLE_TILE_COUNT] = {};
    eng::Sprite* m_figure[SEAT_COUNT] = {};
    eng::Sprite* m_cpu[SEAT_COUNT] = {};
    eng::Sprite* m_sleep[SEAT_COUNT] = {};
    eng::Sprite* m_injury[SEAT_COUNT] = {};
    eng::Sprite* m_insolvency[SEAT_COUNT] = {};
    eng::Label* m_goldLabel[SEAT_COUNT] = {};
    eng::Label* m_propertyLabel[SEAT_COUNT] = {};
    eng::Label* m_rankLabel[SEAT_COUNT] = {};
    eng::Node* m_cardRow[SEAT_COUNT] = {};
    eng::Sprite* m_flag[SEAT_COUNT] = {};
    eng::Model* m_dice[2] = {};
    eng::ProgressTimer* m_gauge = nullptr;
    eng::Sprite* m_smoke = nullptr;
    eng::Sprite* m_gameOver = nullptr;
};
