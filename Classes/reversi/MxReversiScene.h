#pragma once

#include "scene/MxBoardScene.h"
#include "reversi/MxReversiHistory.h"
#include "reversi/MxReversiRule.h"

namespace eng {
class Label;
class Scene;
class Sprite;
}

// Reversi for two players on one device: the 8 x 8 board, marks on the legal placements of the
// side to move, the turning of the bracketed stones, automatic passing, the score line, undo
// and saved games. The shared board-scene machinery does the rest.
class MxReversiScene : public MxBoardScene
{
public:
    static constexpr int kTiles = MxReversiRule::TILE_COUNT;
    static constexpr int kBoardLine = MxReversiRule::BOARD_SIZE;
    static constexpr float kCell = 70.0f;

    static eng::Ptr<MxReversiScene> create();
    // A scene holding a new Reversi layer.
    static eng::Ptr<eng::Scene> newScene();

    const char* typeName() const override { return "MxReversiScene"; }

    void DoBack() override;
    // Starts the turn of `side` (1 white, 2 black): false, with nothing changed, when it has
    // no legal placement.
    bool OfferTurn(int side, bool announce);
    // The end of the game: the rule engine's winner (2 black, 1 white, 0 tie).
    void WinEvent(int winner) override;
    void TurnAction(uint8_t code, int pos);
    void SelectTile(int pos);
    void ChangedUnit();
    void RenewGameSprite(bool stones, bool turn);


protected:
    std::vector<eng::Rect> InitTilePositionAndGrid() override;
    void InitSprite() override;
    void InitLabel() override;
    void OnBoardTouchEnded(const eng::Vec2& at) override;
    void StartGame() override {}
    void ResetGame() override;
    int GetTurnSide() const override;
    int GetWinnerCode(int side) const override;
    int GetWinnerSide(int winner) const override;
    bool GetResultScore(std::string& black, std::string& white) const override;
    void RenewLastMoveMarker() override;
    void WriteSaveData(eng::ValueMap& values) const override;
    bool CheckSaveData(const MxSaveData& data, std::string& error) const override;
    void ReadSaveData(const eng::ValueMap& values) override;
    MxComputerSearch::Job MakeComputerJob(MxAiLevel level, float& budgetSeconds) override;
    void PlayComputerMove(const MxComputerSearch::Move& codes) override;

private:
    // Takes back the last placement; false when there is none.
    bool UndoOne();
    MxReversiScene();
    bool Init();
    // The turn of `side`, else of its opponent, else the end of the game.
    void StartTurnFrom(uint8_t side);
    void HideMarks();
    void RenewScore();

    MxReversiRule m_rule;
    MxReversiHistory m_history;

    eng::Rect m_cellRect[kTiles];
    // Children of this layer.
    eng::Sprite* m_white[kTiles] = {};
    eng::Sprite* m_black[kTiles] = {};
    eng::Sprite* m_mark[kTiles] = {};
    eng::Sprite* m_lastMark = nullptr;
    eng::Label* m_score = nullptr;
};
