#pragma once

#include "marble_land/MxMarbleLandRule.h"
#include "scene/MxTurnCycle.h"

#include "engine/base/Types.h"
#include "engine/render/Layer.h"
#include "engine/ui/Button.h"

#include <map>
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

// Marble Land: two to four seats walk a ring of 40 tiles by two dice, buy nations, build on
// them and collect tolls until one solvent seat is left.
class MxMarbleLandScene : public eng::Layer
{
public:
    enum : int
    {
        SEAT_COUNT = MARBLE_SEAT_COUNT,
        Z_DIALOG = 10000,
    };

    // One seat: its figure and marks, its panel labels and its money and walking state.
    struct MxChar
    {
        eng::Sprite* figure = nullptr;
        eng::Sprite* cpu = nullptr;
        eng::Sprite* sleep = nullptr;
        eng::Sprite* injury = nullptr;
        eng::Sprite* insolvency = nullptr;
        eng::Label* goldLabel = nullptr;
        eng::Label* propertyLabel = nullptr;
        eng::Label* rankLabel = nullptr;
        eng::Node* cardRow = nullptr;
        int gold = 0;
        int property = 0;
        int tile = 0;
        int prevTile = 0;
        int steps = 0;
        int rest = 0;
        bool acting = false;
        bool computer = false;
        bool airplane = false;
        bool injured = false;
        bool freeAirplane = false;
        bool bankrupt = false;
        eng::Color3B color;
    };

    static eng::Ptr<MxMarbleLandScene> create();
    static eng::Ptr<eng::Scene> newScene();

    ~MxMarbleLandScene() override;
    const char* typeName() const override { return "MxMarbleLandScene"; }

    // Design position of a tile's centre.
    static eng::Vec2 GetTilePosition(int tile);
    // The tile under a design point, -1 when none.
    static int GetTileIndex(const eng::Vec2& point);
    static float GetLineRotation(int tile);

    // Set-up and turns.
    void DoNotification(const std::string& text);
    void SetStartPlayers(int* states);
    void RestartGame();
    int GetNowTurnPlayerIndex() const { return m_cycle.GetNowTurnPlayerIndex(); }
    void NextTurnEvent(bool newTurn);
    void TurnFlagFinish(eng::Node* flag);
    void TurnFinish();
    bool IsGameOver() const;
    void SetGameOver(bool show);
    void SetPauseGame();
    void SetResumeGame();
    void SetArrangePlayers(int tile);

    // Throwing and walking.
    void DiceThrowBegin(const eng::Vec2& at);
    void DiceThrowEnd();
    void MoveFromDice(int seat);
    void PlayerJumoMove(int seat);
    void GotoMable(int seat, int tile);

    // Landing rules.
    void EventMarble(int tile);
    void EventStart();
    void EventIsland();
    void EventFund();
    void EventQuestion();
    void EventAirplane();
    void EventTrain();
    void EventNation();
    void AiEventNation();
    void EventClickedMarble(int tile);
    void EventClickedMarbleFromAirplane(int tile);
    void RenewTrainRoad();

    // Money.
    void ConsumeNationPassCost(int seat, MxMarbleLandRule::stNationCard* card);
    void SetPlayerProperty(int seat, bool quiet);
    int GetPropertyOfPlayer(int seat) const;
    void RenewRank();

    // The nation card's buttons.
    void DoCardPurchase();
    void DoCardPurchaseVillage();
    void DoCardPurchaseCity();
    void DoCardCancel();
    void DoCardClose();

    // Controls.
    void DoReStart();
    void DoSave();
    void DoLoad();
    void DoRuleDesc();
    void DoToMain();
    void DoMute();
    void ExecuteSave(const std::string& fileName, int slot);
    void ExecuteLoad(const std::string& fileName, int slot);

    // Read-only state for the screen's tests.
    const MxTurnCycle& GetCycle() const { return m_cycle; }
    const MxChar& GetChar(int seat) const { return m_char[seat]; }
    MxMarbleLandRule& GetRule() { return m_rule; }
    int GetFund() const { return m_fund; }
    bool IsBuildSeason() const { return m_season; }
    int GetDiceFace(int die) const { return m_dice[die]; }
    bool IsViewCard() const;
    bool IsPaused() const { return m_paused; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

private:
    using Handler = void (MxMarbleLandScene::*)(int seat);
    enum class CardMode
    {
        None,
        Inspect,
        Buy,
        Build,
    };

    MxMarbleLandScene() = default;
    bool Init();
    void InitListeners();
    void InitTilePositionAndGrid();
    void InitSprite();
    void InitSpriteMarble();
    void InitSpriteQuestionCard();
    void InitSpriteNationCard(bool show);
    void InitControl();
    void InitQuestion();
    eng::Button* AddButton(eng::Node* parent, const std::string& name, const std::string& normal,
                           const std::string& pressed, const eng::Vec2& at, void (MxMarbleLandScene::*handler)());

    void OnTouchBegan(const eng::Vec2& at);
    void OnTouchEnded(const eng::Vec2& at);
    bool CanThrow() const;
    void SetHideAllCard();
    void ShowNationCard(MxMarbleLandRule::stNationCard* card, CardMode mode, const std::string& extra, int fromTile);
    void RenewNationCardText(const std::string& extra);
    void RunCardFlyIn(eng::Node* card, int fromTile);
    void MarbleBlink(bool on);
    void RenewTile(int tile);
    void RenewAllTiles();
    void RenewHeldCards(int seat);
    void RunEffectGold(int seat, int amount);
    void RunEffectRestCounting(int seat, int rest);
    void ShowTileEvent(int tile, const char* picture);
    void ChangeGold(int seat, int amount);
    void AfterLanding(float delay);
    void Later(float seconds, std::function<void()> fn);
    void ShowMessage(const std::string& text, float time = 2.0f);
    void PlayEffect(const char* effect) const;
    void OpenStartDialog();
    void OpenSaveLoadDialog(bool save);
    void Bankrupt(int seat);
    void CheckBuildSeason();
    eng::Vec2 GetSeatCorner(int seat) const;
    eng::Vec2 GetFigurePosition(int seat, int tile) const;
    bool IsMuted() const;

    // Question cards.
    void RunQuestion(MxMarbleLandRule::stCard* card);
    void QuestionAccident(int seat);
    void QuestionLottery(int seat);
    void QuestionEscape(int seat);
    void QuestionDrift(int seat);
    void QuestionTravel(int seat);
    void QuestionPenalty(int seat);
    void QuestionMoveTwo(int seat);
    void QuestionMoveThree(int seat);
    void QuestionBackTwo(int seat);
    void QuestionBackThree(int seat);
    void QuestionFree1(int seat);
    void QuestionTax(int seat);
    void QuestionNobelPrize(int seat);
    void QuestionTakeFund(int seat);
    void QuestionAirplaneFree(int seat);
    void QuestionEarthQuake(int seat);
    void QuestionTyphoon(int seat);
    void QuestionAirplane(int seat);
    void QuestionTrain1(int seat);
    void QuestionTrain2(int seat);
    void QuestionTrain3(int seat);
    void QuestionTrain4(int seat);
    void QuestionFree2(int seat);
    void QuestionContribution(int seat);
    void QuestionHalfSale(int seat);
    void QuestionHarvest(int seat);
    void HoldCard(int seat, int card);
    void BuyFacility(int seat, int card);
    void Disaster(const char* picture);

    MxMarbleLandRule m_rule;
    MxTurnCycle m_cycle{SEAT_COUNT, SEAT_COUNT};
    MxChar m_char[SEAT_COUNT];
    std::map<std::string, Handler> m_question;
    int m_dice[2] = {0, 1};
    int m_forceDice = -1;
    bool m_doubles = false;
    int m_fund = 0;
    bool m_season = false;
    int m_trainRoad[MARBLE_TRAIN_COUNT] = {-1, -1, -1, -1};
    int g_PlusBuildCity = 0;
    int g_PlusBuildVillage = 0;
    MxMarbleLandRule::stNationCard* m_openCard = nullptr;
    CardMode m_cardMode = CardMode::None;
    bool m_gaugeShown = false;
    bool m_paused = true;
    bool m_shown = false;
    bool m_observing = false;
    bool m_sheet = false;
    bool m_flagSheet = false;

    eng::Ptr<eng::TouchListener> m_touchListener;
    eng::Ptr<eng::KeyListener> m_keyListener;
    // Nodes of the tree, owned by it.
    eng::Node* m_board = nullptr;
    eng::Node* m_timer = nullptr;
    eng::Sprite* m_tileBase[MARBLE_TILE_COUNT] = {};
    eng::Sprite* m_tileSign[MARBLE_TILE_COUNT] = {};
    eng::Sprite* m_tilePicture[MARBLE_TILE_COUNT] = {};
    eng::Sprite* m_tileEvent[MARBLE_TILE_COUNT] = {};
    eng::Sprite* m_tileDisaster[MARBLE_TILE_COUNT] = {};
    eng::Label* m_cityCount[MARBLE_TILE_COUNT] = {};
    eng::Label* m_villageCount[MARBLE_TILE_COUNT] = {};
    eng::Model* m_diceModel[2] = {};
    eng::ProgressTimer* m_gauge = nullptr;
    eng::Sprite* m_flag[SEAT_COUNT] = {};
    eng::Sprite* m_smoke = nullptr;
    eng::Sprite* m_gameOver = nullptr;
    eng::Sprite* m_muteIndicator = nullptr;
    eng::Node* m_nationCard = nullptr;
    eng::Sprite* m_nationPicture = nullptr;
    eng::Label* m_nationTitle = nullptr;
    eng::Label* m_nationBody = nullptr;
    eng::Button* m_btnClose = nullptr;
    eng::Button* m_btnPurchase = nullptr;
    eng::Button* m_btnVillage = nullptr;
    eng::Button* m_btnCity = nullptr;
    eng::Button* m_btnCancel = nullptr;
    eng::Node* m_questionCard = nullptr;
    eng::Sprite* m_questionPicture = nullptr;
    eng::Label* m_systemMessage = nullptr;
    eng::Label* m_clock = nullptr;
    MxRulePanel* m_rulePanel = nullptr;
};
