/*
 * Puts one MxSnakeDiceGame on screen and links it to the party-scene base class. The base reaches
 * it through overrides for starting a game, announcing turns, computer play, touches, pausing and
 * saving. Questions about the die face, the selected tile or the end of the game go straight to
 * m_game, so those answers have a single source. The sprites, labels and figures kept beside it
 * are the visible side of that state.
 */
#pragma once

#include "scene/MxPartyScene.h"
#include "snake_dice/MxSnakeDiceBoardView.h"
#include "snake_dice/MxSnakeDiceChar.h"
#include "snake_dice/MxSnakeDiceEffects.h"
#include "snake_dice/MxSnakeDiceGame.h"

#include "engine/base/Types.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Label;
class Model;
class ProgressTimer;
class Scene;
class Sprite;
}

// Snakes and ladders: one to five figures race over a generated board with snakes, ladders and
// event tiles; a 3D die is thrown from the die zone, and the first turn allows board edits.
// The game itself is MxSnakeDiceGame; the scene shows and animates it.
class MxSnakeDiceScene : public MxPartyScene
{
public:
    enum : int
    {
        // Taken from the game, so the per-seat arrays below cannot fall out of step with its
        // number of seats.
        SEAT_COUNT = MxSnakeDiceGame::SEAT_COUNT,
    };

    static eng::Ptr<MxSnakeDiceScene> create();
    static eng::Ptr<eng::Scene> newScene();

    ~MxSnakeDiceScene() override;
    const char* typeName() const override { return "MxSnakeDiceScene"; }

    // Centre of a tile in design coordinates, and the tile whose cell holds a point (-1 off).
    static eng::Vec2 GetTilePosition(int tile);
    static int GetTileIndexFromPos(const eng::Vec2& position);
    static int GetNearTileIndexFromPos(const eng::Vec2& position, float radius);

    void DiceThrowBegin(const eng::Vec2& position);
    void DiceThrowEnd(eng::Node* node);
    void MoveDice(eng::Node* node);
    void SetEventBomb(int seat);
    void SetEventBombExplode(int tile);
    void SetEventTrap(int seat);
    void SetEventQuestion(int seat);
    void TurnFinish();
    // Asked of the game each time instead of being stored here, so the answer cannot lag behind a
    // game that was just loaded or finished.
    bool IsGameOver() const override { return m_game.IsGameOver(); }
    void SetArrangePlayers(int tile);
    void RenewTileAttrSprite();
    void RenewGameSprite(bool visible);
    bool WriteGame(MxSaveData& data) const override;
    // Being const, this cannot alter m_game, so save data can be examined while a game is running;
    // LoadGame is the call that may change it. Both can pass a message back through error.
    bool CheckGame(const MxSaveData& data, std::string& error) const override;
    bool LoadGame(const MxSaveData& data, std::string& error) override;
    // Both conditions are needed: m_ambulanceShown is a flag of the scene, so asking m_game alone
    // would miss it.
    bool IsAutosaveAllowed() const override { return !m_game.IsActing() && !m_ambulanceShown; }
    void ExecuteSave(const std::string& fileName, int slot) override;
    void ExecuteLoad(const std::string& fileName, int slot) override;

    // Read-only state for the screen's tests.
    const MxSnakeDiceGame& GetGame() const { return m_game; }
    const MxSnakeDiceRule& GetRule() const { return m_game.GetBoard(); }
    const MxSnakeDiceRule::stFigure& GetFigure(int seat) const { return m_game.GetFigure(seat); }
    // The seat indexes the array directly and must lie in 0 to SEAT_COUNT - 1. The reference
    // points into the scene and lasts no longer than it.
    const MxSnakeDiceChar& GetChar(int seat) const { return m_char[seat]; }
    int GetDiceFace() const { return m_game.GetFace(); }
    int GetSelectedTile() const { return m_game.GetSelectedTile(); }
    // Wider than the base class's pause: an open dialog counts too, even when the game itself has
    // not been paused.
    bool IsPaused() const { return IsDialogOpen() || IsGamePaused(); }
    // The die zone's rectangle in design coordinates.
    eng::Rect GetDiceZone() const;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void update(float dt) override;

protected:
    eng::Ptr<MxModalLayer> CreateStartDialog() override;
    void StartGame(const std::vector<int>& values) override;
    void DoComputerTurn(int seat) override;
    void OnTurnAnnounced(int seat, bool newTurn) override;
    bool OnTurnFlagArrived(int seat) override;
    void OnGameOverChanged(bool over) override;
    void OnGamePaused(bool paused) override;
    bool IsSaveLoadAllowed(bool save) const override;
    void OnSaveLoadOpened(bool save) override;
    void OnSaveLoadClosed() override;
    bool OnTouchBegan(const eng::Vec2& world) override;
    void OnTouchEnded(const eng::Vec2& world) override;
    void OnKeyReleased(eng::KeyCode key) override;

private:
    // Private, so outside code has to use the static functions, which hand back an eng::Ptr. Init
    // is separate because a constructor cannot return whether it succeeded.
    MxSnakeDiceScene();
    bool Init();
    void InitSprite();
    void InitControl();
    void InitLabel();
    void InitDice();
    void SyncCycle(bool seats);
    void EditBoard(int tile);
    void Land(int seat);
    void ShowInjured(const std::vector<int>& seats);
    void RenewFigures();
    // The follow-up step arrives as a const reference here and in After. Code that runs it later
    // must keep its own copy, since a temporary passed in is gone once the call returns.
    void Slide(int seat, int to, bool squeeze, const std::function<void()>& done);
    void After(float seconds, const std::function<void()>& done);
    void ShowBlastOn(int seat, MxSnakeDiceRule::eBlast blast);
    void ShowTileNumber(int seat);
    void UpdateTurnLabel();
    bool IsPersonReady() const;
    eng::Vec2 GetPodiumPosition(int place) const;

    // Declared first among the members, so it is destroyed last, after the figures, the board view
    // and the effects.
    MxSnakeDiceGame m_game;
    MxSnakeDiceChar m_char[SEAT_COUNT];
    std::unique_ptr<MxSnakeDiceBoardView> m_boardView;
    MxSnakeDiceEffects m_effects;
    bool m_questionMove = false;
    bool m_pressing = false;
    // Autosaves are refused while this is set, so whatever raises it must also lower it again.
    bool m_ambulanceShown = false;
    bool m_renewed = false;

    // The node pointers from here on hold no reference of their own. Each is null until assigned
    // and usable only while something else keeps its node alive.
    eng::Node* m_board = nullptr;
    eng::Sprite* m_diceZone = nullptr;
    eng::Model* m_dice = nullptr;
    eng::ProgressTimer* m_gauge = nullptr;
    eng::Sprite* m_flag[SEAT_COUNT] = {};
    eng::Sprite* m_indicator = nullptr;
    eng::Sprite* m_laurel = nullptr;
    eng::Sprite* m_selectMarker = nullptr;
    eng::Sprite* m_gameOverMark = nullptr;
    eng::Label* m_seatLabel[SEAT_COUNT] = {};
    eng::Label* m_turnLabel = nullptr;
};
