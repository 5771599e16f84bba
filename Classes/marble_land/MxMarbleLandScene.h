#pragma once

#include "marble_land/MxMarbleLandGame.h"
#include "scene/MxPartyScene.h"

#include "engine/base/Types.h"

#include <string>
#include <vector>

namespace eng {
class Scene;
}

class MxMarbleLandBoardView;
class MxMarbleLandCardView;

// Marble Land: two to four seats walk a ring of 40 tiles by two dice, buy nations, build on
// them and collect tolls until one solvent seat is left. The game is MxMarbleLandGame; this
// scene turns touches into its actions and animates the events and steps it answers with.
class MxMarbleLandScene : public MxPartyScene
{
public:
    enum : int
    {
        SEAT_COUNT = MARBLE_SEAT_COUNT,
    };

    // Outside code has to come through these two functions, because the constructor is private and
    // the set-up is a separate Init step that reports success as a bool.
    static eng::Ptr<MxMarbleLandScene> create();
    static eng::Ptr<eng::Scene> newScene();

    const char* typeName() const override { return "MxMarbleLandScene"; }

    // Design position of a tile's centre.
    static eng::Vec2 GetTilePosition(int tile);

    bool IsGameOver() const override { return m_game.IsGameOver(); }

    // The nation card's buttons.
    void DoCardPurchase();
    void DoCardPurchaseVillage();
    void DoCardPurchaseCity();
    void DoCardCancel();
    void DoCardClose();

    bool WriteGame(MxSaveData& data) const override;
    bool CheckGame(const MxSaveData& data, std::string& error) const override;
    bool LoadGame(const MxSaveData& data, std::string& error) override;
    void ExecuteSave(const std::string& fileName, int slot) override;
    void ExecuteLoad(const std::string& fileName, int slot) override;

    // Read-only state for the screen's tests.
    const MxMarbleLandGame& GetGame() const { return m_game; }
    const MxMarbleLandGame::stSeat& GetSeat(int seat) const { return m_game.GetSeat(seat); }
    MxMarbleLandRule& GetRule() { return m_game.GetRule(); }
    int GetFund() const { return m_game.GetFund(); }
    bool IsBuildSeason() const { return m_game.IsBuildSeason(); }
    int GetDiceFace(int die) const { return m_game.GetDiceFace(die); }
    bool IsViewCard() const;

private:
    MxMarbleLandScene();
    bool Init();
    void InitControl();

    // MxPartyScene hooks.
    eng::Ptr<MxModalLayer> CreateStartDialog() override;
    void StartGame(const std::vector<int>& values) override;
    void DoComputerTurn(int seat) override;
    void OnTurnAnnounced(int seat, bool newTurn) override;
    bool OnTurnFlagArrived(int seat) override;
    bool CanSeatPlay(int seat) const override { return m_game.GetFortune(seat) != 0; }
    void OnGameOverChanged(bool over) override;
    void OnGamePaused(bool paused) override;
    bool OnTouchBegan(const eng::Vec2& at) override;
    void OnTouchEnded(const eng::Vec2& at) override;
    void OnKeyReleased(eng::KeyCode key) override;
    void OnSaveLoadOpened(bool save) override;
    void OnSaveLoadClosed() override;
    void OnFreePassAnswer(bool use, int seat, const std::string& nation) override;

    bool IsPersonTurn() const;
    bool CanThrow() const;
    void DiceThrowBegin();
    void DiceThrowEnd();
    void PlayerJumoMove(int seat);
    void EventClickedMarble(int tile);
    void EventClickedMarbleFromAirplane(int tile);
    void AskFreePass(const MxMarbleLandGame::stStep& step);
    void FinishTurn();

    // Shows what the last action did, then goes on with its step.
    void Run(const MxMarbleLandGame::stStep& step);
    void ShowEvents();
    void Renew();
    void RenewOpenNation();
    void MoveThenLand(const MxMarbleLandGame::stStep& step, float seconds, bool stopFirst);
    void LandAfterMove(int seat);
    void ShowMessage(const std::string& text, float time = 2.0f);

    MxMarbleLandGame m_game;
    int m_forceDice = -1;
    bool m_gaugeShown = false;

    // Nodes of the tree, owned by it.
    MxMarbleLandBoardView* m_board = nullptr;
    MxMarbleLandCardView* m_cards = nullptr;
};
