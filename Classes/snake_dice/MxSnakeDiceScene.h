#pragma once

#include "snake_dice/MxSnakeDiceChar.h"
#include "snake_dice/MxSnakeDiceGame.h"

#include "engine/base/Types.h"
#include "engine/render/Layer.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class KeyListener;
class Label;
class Model;
class ProgressTimer;
class Scene;
class Sprite;
class TouchListener;
}

class MxRulePanel;

// Snakes and ladders: one to five figures race over a generated board with snakes, ladders and
// event tiles; a 3D die is thrown from the die zone, and the first turn allows board edits.
class MxSnakeDiceScene : public eng::Layer
{
public:
    enum : int
    {
        SEAT_COUNT = 5,
        Z_DIALOG = 10000,
    };

    static eng::Ptr<MxSnakeDiceScene> create();
    static eng::Ptr<eng::Scene> newScene();

    ~MxSnakeDiceScene() override;
    const char* typeName() const override { return "MxSnakeDiceScene"; }

    // Centre of a tile in design coordinates, and the tile whose cell holds a point (-1 off).
    static eng::Vec2 GetTilePosition(int tile);
    static int GetTileIndexFromPos(const eng::Vec2& position);
    static int GetNearTileIndexFromPos(const eng::Vec2& position, float radius);

    void DoNotification(const std::string& text);
    void SetStartPlayers(int* states);
    int GetNowTurnPlayerIndex() const { return m_game.GetTurnSeat(); }
    void NextTurnEvent(bool newTurn);
    void TurnFlagFinish(eng::Node* flag);
    void DiceThrowBegin(const eng::Vec2& position);
    void DiceThrowEnd(eng::Node* node);
    void MoveDice(eng::Node* node);
    void SetEventBomb(int seat);
    void SetEventBombExplode(int tile);
    void SetEventTrap(int seat);
    void SetEventQuestion(int seat);
    void TurnFinish();
    bool IsGameOver() const;
    void SetGameOver(bool show);
    void SetArrangePlayers(int tile);
    void SetPauseGame();
    void SetResumeGame();
    void RenewTileAttrSprite();
    void RenewGameSprite(bool visible);
    void DoSave();
    void DoLoad();
    void DoReStart();
    void DoToMain();
    void DoRuleDesc();
    void DoMute();
    void ExecuteSave(const std::string& fileName, int slot);
    void ExecuteLoad(const std::string& fileName, int slot);

    // Read-only state for the screen's tests.
    const MxSnakeDiceGame& GetGame() const { return m_game; }
    const MxSnakeDiceRule& GetRule() const { return m_game.GetBoard(); }
    const MxSnakeDiceRule::stFigure& GetFigure(int seat) const { return m_game.GetFigure(seat); }
    const MxSnakeDiceChar& GetChar(int seat) const { return m_char[seat]; }
    const std::map<int, int>& GetRanking() const { return m_game.GetRanking(); }
    int GetDiceFace() const { return m_game.GetFace(); }
    int GetSelectedTile() const { return m_game.GetSelectedTile(); }
    bool IsPaused() const { return m_paused; }
    bool IsBusy() const;
    // The die zone's rectangle in design coordinates.
    eng::Rect GetDiceZone() const;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void update(float dt) override;

private:
    MxSnakeDiceScene() = default;
    bool Init();
    void InitListeners();
    void InitTilePositionAndGrid();
    void InitTileSprite();
    void InitSprite();
    void InitControl();
    void InitLabel();
    void InitDice();
    void OnTouchBegan(const eng::Vec2& point);
    void OnTouchEnded(const eng::Vec2& point);
    void EditBoard(int tile);
    void Land(int seat);
    void ShowInjured(const std::vector<int>& seats);
    void RenewFigures();
    void Slide(int seat, int to, bool squeeze, const std::function<void()>& done);
    void After(float seconds, const std::function<void()>& done);
    void ShowBlastOn(int seat, MxSnakeDiceRule::eBlast blast);
    void PlaceFigure(int seat);
    void ShowTileNumber(int seat);
    void UpdateTurnLabel();
    void OpenStartDialog();
    void OpenSaveLoadDialog(bool save);
    bool IsPersonReady() const;
    void PlayEffect(const char* effect) const;
    void ShowMessage(const std::string& text, float x, int mode);
    bool IsMuted() const;
    eng::Vec2 GetPodiumPosition(int place) const;

    MxSnakeDiceGame m_game;
    MxSnakeDiceChar m_char[SEAT_COUNT];
    bool m_questionMove = false;
    bool m_muted = false;
    bool m_pressing = false;
    bool m_ambulanceShown = false;
    bool m_paused = true;
    bool m_gameOver = false;
    bool m_shown = false;
    bool m_observing = false;
    bool m_sheets = false;

    eng::Ptr<eng::TouchListener> m_touchListener;
    eng::Ptr<eng::KeyListener> m_keyListener;
    eng::Node* m_board = nullptr;
    eng::Node* m_flow = nullptr; // carries the delays of the turn's flow
    eng::Node* m_attrLayer = nullptr;
    eng::Sprite* m_tile[SNAKE_TILE_COUNT] = {};
    eng::Sprite* m_diceZone = nullptr;
    eng::Model* m_dice = nullptr;
    eng::ProgressTimer* m_gauge = nullptr;
    eng::Sprite* m_flag[SEAT_COUNT] = {};
    eng::Sprite* m_indicator = nullptr;
    eng::Sprite* m_laurel = nullptr;
    eng::Sprite* m_ambulance = nullptr;
    eng::Sprite* m_bomb = nullptr;
    eng::Sprite* m_explode = nullptr;
    eng::Sprite* m_questionBoard = nullptr;
    eng::Sprite* m_selectMarker = nullptr;
    eng::Sprite* m_gameOverMark = nullptr;
    eng::Sprite* m_smoke = nullptr;
    eng::Sprite* m_muteIndicator = nullptr;
    eng::Label* m_seatLabel[SEAT_COUNT] = {};
    eng::Label* m_bigNumber = nullptr;
    eng::Label* m_questionLabel = nullptr;
    eng::Label* m_turnLabel = nullptr;
    eng::Label* m_systemMessage = nullptr;
    eng::Label* m_clock = nullptr;
    MxRulePanel* m_rulePanel = nullptr;
};
