#pragma once

#include "kor/MxKorHistory.h"
#include "kor/MxKorRule.h"
#include "kor/MxKorTurnLines.h"
#include "kor/MxKorTurnScroll.h"
#include "scene/MxBoardScene.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class Label;
class Menu;
class Scene;
class Sprite;
}

// Korean chess for two people on one device: the 9 x 10 board, the horse and elephant swaps
// before the start, moves by touch with their marks, captures, check, passing, undo, the
// captured pieces, the turn emblems, time limits and saved games. The shared board-scene
// machinery does the rest.
class MxKorScene : public MxBoardScene
{
public:
    static constexpr int kTiles = MX_KOR_TILES;
    static constexpr int kUnits = 32; // one sprite per code 16..47
    static constexpr float kCellWidth = 70.0f;
    static constexpr float kCellHeight = 60.0f;
    static constexpr uint8_t kNoTile = 255;

    static eng::Ptr<MxKorScene> create();
    // A scene holding a new Korean chess layer.
    static eng::Ptr<eng::Scene> newScene();
    // The piece sheet's frame of a unit code, "_HAN_JJANG.png" .. "_CHO_JOL05.png".
    static std::string GetUnitFrameName(uint8_t code);

    const char* typeName() const override { return "MxKorScene"; }

    void DoBack() override;
    void DoPass();
    void DoChoLeftArrange();
    void DoChoRightArrange();
    void DoHanLeftArrange();
    void DoHanRightArrange();

    // Turn change to `nation` (16 han, 32 cho).
    void NextNationTurn(int nation, bool announce);
    void TurnChangeAction(eng::Sprite* emblem, int nation);
    void TurnChangeActionEnd();
    void UnitSelctEffect(int tile);
    void KilledUnit();
    void MovedUnit();
    void ReNewGameSprite(bool died, bool units, bool history, bool turn);
    void ReNewDiedUnit();
    bool IsEnableClick(int tile) override;

    uint8_t GetSelectedTile() const { return m_selected; }
    // A general is gone or a clock has run out: the board takes no more moves.
    bool IsFinished() const;

    void onExit() override;
    void update(float dt) override;

protected:
    std::vector<eng::Rect> InitTilePositionAndGrid() override;
    void InitSprite() override;
    void InitLabel() override;
    void InitExtraControl(std::vector<eng::Ptr<eng::MenuItem>>& items) override;
    void OnBoardTouchEnded(const eng::Vec2& at) override;
    void StartGame() override;
    void ResetGame() override;
    int GetTurnSide() const override;
    int GetWinnerCode(int side) const override;
    int GetWinnerSide(int winner) const override;
    void RenewLastMoveMarker() override;
    // No clock runs once a general is taken.
    bool IsClockAllowed() const override { return m_rule.IsLiveKings(); }
    void WriteSaveData(eng::ValueMap& values) const override;
    bool CheckSaveData(const MxSaveData& data, std::string& error) const override;
    void ReadSaveData(const eng::ValueMap& values) override;
    MxComputerSearch::Job MakeComputerJob(MxAiLevel level, float& budgetSeconds) override;
    void PlayComputerMove(const MxComputerSearch::Move& codes) override;
    bool IsComputerHeld() const override { return m_inputLock; }

private:
    // Takes back the last move or pass; false when there is none.
    bool UndoOne();
    void PlayPass();
    MxKorScene();
    bool Init();
    void InitArrangeMenu();
    void NewGame();
    void SetPlayItemsEnabled(bool enabled);
    void SetArrangeMenuEnabled(bool enabled);
    void SwapArrange(int pos1, int pos2);
    int GetTileAt(const eng::Vec2& at) const;
    void MakeMove(int from, int to);
    void EndMove(bool captured);
    // Check by the side that has just moved; announced when found.
    bool CheckJangun(uint8_t mover);
    void ShowJangun();
    void ClearSelection();
    void RenewMarks();
    void AddHistoryLine(int entry);
    eng::Sprite* UnitSprite(uint8_t code) const;
    eng::Vec2 TileCenter(int tile) const { return m_cellRect[tile].center(); }

    MxKorRule m_rule;
    MxKorHistory m_history;
    uint8_t m_selected = kNoTile;
    bool m_inputLock = false;
    bool m_timeOut = false; // a clock ran out: the game is decided

    eng::Rect m_cellRect[kTiles];
    // Children of this layer.
    eng::Sprite* m_unit[kUnits] = {};
    eng::Sprite* m_mark[kTiles] = {};
    eng::Sprite* m_lastMark = nullptr;
    eng::Sprite* m_selectRing = nullptr;
    eng::Sprite* m_jangun = nullptr;
    eng::Sprite* m_collision = nullptr;
    eng::Sprite* m_smoke = nullptr;
    eng::Sprite* m_picture01 = nullptr;
    eng::Menu* m_arrangeMenu = nullptr;
    eng::MenuItemLabel* m_passItem = nullptr;
    MxKorTurnScroll m_scroll;
    MxKorTurnLines m_turnLines;
};
