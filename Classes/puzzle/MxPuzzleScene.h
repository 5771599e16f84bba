#pragma once

#include "puzzle/MxPuzzleGame.h"
#include "puzzle/MxPuzzlePieceLayer.h"
#include "puzzle/MxPuzzlePieceSet.h"
#include "scene/MxPartyScene.h"

#include "engine/base/Types.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class Label;
class Scene;
class Sprite;
}

class MxPuzzleBoardView;

// The shape puzzle: two to four seats put shapes in their colour next to their own squares
// until nobody can; most squares wins. The game itself is MxPuzzleGame; the scene shows it,
// lets people choose, turn and put shapes, and animates what the computer does.
class MxPuzzleScene : public MxPartyScene
{
public:
    enum : int
    {
        SEAT_COUNT = MxPuzzleRule::SEAT_COUNT,
        TILE_COUNT = MxPuzzleRule::TILE_COUNT,
    };
    static constexpr float kCell = 30.0f;

    // One seat on screen: its colour, tile template, turn flag and the rank label of the
    // place with its number. The seat's state is the game's.
    struct stPlayer
    {
        eng::Color3B color;
        eng::Sprite* tile = nullptr;
        eng::Sprite* flag = nullptr;
        eng::Label* rank = nullptr;
    };

    static eng::Ptr<MxPuzzleScene> create();
    static eng::Ptr<eng::Scene> newScene();

    ~MxPuzzleScene() override;
    const char* typeName() const override { return "MxPuzzleScene"; }

    // The centre of square i in design coordinates.
    static eng::Vec2 GetTilePosition(int i);
    // The square under a design point, -1 off the board.
    static int GetTileIndex(const eng::Vec2& point);

    bool IsGameOver() const override { return m_game.IsGameOver(); }
    void PuttingPuzzleEvent(int seat);
    void PuttingPuzzleView(int seat);
    void RenewRank();
    void HIdeSectionCtrl();
    eng::Color3B GetSelectedCircleColor(const eng::Vec2& point);
    void DoRotationCW();
    void DoRotationCCW();
    void DoPut();
    void DoView();
    bool WriteGame(MxSaveData& data) const override;
    bool CheckGame(const MxSaveData& data, std::string& error) const override;
    bool LoadGame(const MxSaveData& data, std::string& error) override;

    // Read-only state for the screen's tests.
    const MxPuzzleGame& GetGame() const { return m_game; }
    const MxPuzzleRule& GetRule() const { return m_game.GetRule(); }
    int GetCurrentCode() const { return m_code; }
    int GetSelectedIndex() const { return m_selected; }
    float GetTimeLimit() const { return m_game.GetTimeLimit(); }
    bool IsPaused() const { return IsDialogOpen() || IsGamePaused(); }
    bool IsBusy() const { return m_busy; }

    void onEnter() override;
    void update(float dt) override;

protected:
    eng::Ptr<MxModalLayer> CreateStartDialog() override;
    void StartGame(const std::vector<int>& values) override;
    void OnTurnAnnounced(int seat, bool newTurn) override;
    void OnPersonTurn(int seat) override;
    void DoComputerTurn(int seat) override;
    void OnGameOverChanged(bool over) override;
    void OnGamePaused(bool paused) override;
    void OnTouchMoved(const eng::Vec2& world) override;
    void OnTouchEnded(const eng::Vec2& world) override;

private:
    MxPuzzleScene();
    bool Init();
    void InitLayout();
    void InitSprite();
    void InitControl();
    void InitLabel();
    void ButtonTouch(eng::Button* sender, eng::Button::TouchEvent event);
    void SelectedItemEvent(eng::ListView* list, eng::ListView::Event event);
    bool IgnoresTouch() const;
    // What the start of a turn brought: a computer's shape put, or the turn passed.
    void ShowTurnStart(const stPuzzleEvent& event);
    void ShowPlaced(const stPuzzleEvent& event);
    // The turn is over: the end of the game, or the next seat's turn.
    void FinishTurn();
    void TintList(int selected);
    void EnableTurnControls(bool person);
    void Rotate(bool clockwise);
    void ShowCurrentPiece(const eng::Vec2& at);
    eng::Sprite* CurrentPiece() const;
    eng::Vec2 ToDesign(const eng::Vec2& world) const;
    eng::Vec2 ToScene(eng::Node* node, const eng::Vec2& at) const;
    bool IsOnEnabledButton(const eng::Vec2& world) const;
    bool IsOnList(const eng::Vec2& world) const;

    MxPuzzleGame m_game;
    std::unique_ptr<MxPuzzleBoardView> m_boardView;
    std::unique_ptr<MxPuzzlePieceLayer> m_pieceLayer;
    MxPuzzlePieceSet m_pieces;
    stPlayer m_player[SEAT_COUNT];
    // The shape being chosen, previewed and turned, and the 16 squares under its box.
    int m_code = 0;
    int m_selected = -1;
    int m_squares[MxPuzzleRule::BOX_SQUARES] = {};
    bool m_ringShown = false;
    bool m_ringGreen = false;
    // A placement is being shown; the turn ends shortly.
    bool m_busy = false;
    bool m_rotating = false;

    // Nodes of the tree, owned by it.
    eng::Node* m_root = nullptr;
    eng::Node* m_board = nullptr;
    eng::Node* m_gui = nullptr;
    eng::Sprite* m_ring = nullptr;
    eng::Sprite* m_cpuNotice = nullptr;
    eng::Sprite* m_gameOver = nullptr;
    eng::Sprite* m_horus = nullptr;
    eng::Button* m_putButton = nullptr;
    eng::Button* m_rotateR = nullptr;
    eng::Button* m_rotateL = nullptr;
    eng::Button* m_saveButton = nullptr;
    eng::Button* m_loadButton = nullptr;
    eng::ListView* m_list = nullptr;
    eng::Label* m_limitTitle = nullptr;
    eng::Label* m_countdown = nullptr;
};
