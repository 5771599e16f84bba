#pragma once

#include "puzzle/MxPuzzleGame.h"
#include "puzzle/MxPuzzlePieceLayer.h"
#include "puzzle/MxPuzzlePieceSet.h"

#include "engine/base/Types.h"
#include "engine/render/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class KeyListener;
class Label;
class Scene;
class Sprite;
class TouchListener;
}

class MxPuzzleBoardView;
class MxRulePanel;

// The shape puzzle: two to four seats put shapes in their colour next to their own squares
// until nobody can; most squares wins.
class MxPuzzleScene : public eng::Layer
{
public:
    enum : int
    {
        SEAT_COUNT = MxPuzzleRule::SEAT_COUNT,
        TILE_COUNT = MxPuzzleRule::TILE_COUNT,
        Z_DIALOG = 10000,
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

    void DoNotification(const std::string& text);
    void SetStartPlayers(const int* states, int timeIndex, int map);
    void RestartGame(int map);
    int GetNowTurnPlayerIndex() const { return m_game.GetNowTurnPlayerIndex(); }
    void NextTurnEvent();
    void TurnFlagFinish();
    void PuttingPuzzleEvent(int seat);
    void PuttingPuzzleView(int seat);
    void TurnFinish();
    bool IsGameOver() const;
    void RenewRank();
    void HIdeSectionCtrl();
    eng::Color3B GetSelectedCircleColor(const eng::Vec2& point);
    void DoRotationCW();
    void DoRotationCCW();
    void DoPut();
    void DoView();
    void SetMarkGameOver(bool show);
    void DoReStart();
    void DoSave();
    void DoLoad();
    void DoRuleDesc();
    void DoToMain();
    void DoMute();
    void ExecuteSave(const std::string& fileName, int slot);
    void ExecuteLoad(const std::string& fileName, int slot);
    void SetPauseGame();
    void SetResumeGame();

    // Read-only state for the screen's tests.
    const MxPuzzleGame& GetGame() const { return m_game; }
    const MxPuzzleRule& GetRule() const { return m_game.GetRule(); }
    int GetCurrentCode() const { return m_code; }
    int GetSelectedIndex() const { return m_selected; }
    float GetTimeLimit() const { return m_game.GetTimeLimit(); }
    bool IsPaused() const { return m_paused; }
    bool IsBusy() const { return m_busy; }
    bool IsMuted() const;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

private:
    MxPuzzleScene() = default;
    bool Init();
    void InitLayout();
    void InitListeners();
    void InitTilePositionAndGrid();
    void InitSprite();
    void InitControl();
    void InitLabel();
    void ButtonTouch(eng::Button* sender, eng::Button::TouchEvent event);
    void SelectedItemEvent(eng::ListView* list, eng::ListView::Event event);
    void OnTouchMoved(const eng::Vec2& world);
    void OnTouchEnded(const eng::Vec2& world);
    bool IgnoresTouch() const;
    void OpenStartDialog();
    void OpenSaveLoadDialog(bool save);
    void PlayEffect(const char* effect) const;
    void ShowPlaced(const stPuzzleEvent& event);
    void TintList(int selected);
    void EnableTurnControls(bool person);
    void Rotate(bool clockwise);
    void ShowCurrentPiece(const eng::Vec2& at);
    eng::Sprite* CurrentPiece() const;
    eng::Vec2 ToDesign(const eng::Vec2& world) const;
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
    bool m_paused = true;
    bool m_busy = false;
    bool m_rotating = false;
    bool m_observing = false;
    bool m_shown = false;
    bool m_boardSheet = false;

    eng::Ptr<eng::TouchListener> m_touchListener;
    eng::Ptr<eng::KeyListener> m_keyListener;
    // Nodes of the tree, owned by it.
    eng::Node* m_root = nullptr;
    eng::Node* m_board = nullptr;
    eng::Node* m_gui = nullptr;
    eng::Sprite* m_ring = nullptr;
    eng::Sprite* m_cpuNotice = nullptr;
    eng::Sprite* m_gameOver = nullptr;
    eng::Sprite* m_horus = nullptr;
    eng::Sprite* m_muteIndicator = nullptr;
    eng::Button* m_putButton = nullptr;
    eng::Button* m_rotateR = nullptr;
    eng::Button* m_rotateL = nullptr;
    eng::Button* m_saveButton = nullptr;
    eng::Button* m_loadButton = nullptr;
    eng::ListView* m_list = nullptr;
    eng::Label* m_limitTitle = nullptr;
    eng::Label* m_countdown = nullptr;
    eng::Label* m_systemMessage = nullptr;
    eng::Label* m_clock = nullptr;
    MxRulePanel* m_rulePanel = nullptr;
};
