#pragma once

#include "hit_stone/MxHitStoneHistory.h"
#include "hit_stone/MxHitStoneRule.h"
#include "scene/MxBoardScene.h"

#include <map>
#include <string>

namespace eng {
class Label;
class MenuItemLabel;
class MenuItemToggle;
class PhysicsBody;
class PhysicsWorld;
class Scene;
class Sprite;
struct PhysicsContact;
}

// Stone flicking for two players on one device: five stones a side on a square table in a
// zero-gravity physics world, aimed by dragging back from a stone and flicked on release.
// Stones that slide off the (turnable) table leave the game; the side left with stones wins.
// Obstacles of one shape can be placed on the centre line. The shared board-scene machinery
// supplies the picture buttons, messages, emblems and the save/load flow.
class MxHitStoneScene : public MxBoardScene
{
public:
    enum : int
    {
        TAG_BARRIER_TYPE = 15,
        TAG_BARRIER_COUNT = 16,
        TAG_BLACK = 0x1000,
        TAG_WHITE = 0x2000,
        TAG_BARRIER_CIRCLE = 0x3000,
        TAG_BARRIER_TRIANGLE = 0x4000,
        TAG_BARRIER_RECTANGLE = 0x5000,
        STONES = MxHitStoneRule::STONE_COUNT,
        RINGS = 40,
        STARS = 10,
    };

    static eng::Ptr<MxHitStoneScene> create(eng::PhysicsWorld* world);
    // A physics scene with zero gravity holding a new stone-flicking layer.
    static eng::Ptr<eng::Scene> newScene();

    const char* typeName() const override { return "MxHitStoneScene"; }

    void DoBack() override;
    void DoRotationPlus();
    void DoRotationMinus();
    // Decides the game from the stones on the table, else hands the turn over.
    void NextTurnEvent(bool announce) override;
    // 1 white wins, 2 black wins, 0 draw.
    void WinEvent(int result) override;
    void RenewGameSprite(bool reset, bool announce);
    void RuleToggleCallback(eng::MenuItem* item);

    bool IsGameOver() const { return m_gameOver; }
    bool IsLeaving() const { return m_leaving; }
    bool IsShotMoving() const { return m_shotMoving; }
    size_t GetHistoryCount() const { return m_history.GetCount(); }
    const MxHitStoneRule& GetRule() const { return m_rule; }
    float GetTableRotation() const;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

protected:
    std::vector<eng::Rect> InitTilePositionAndGrid() override { return {}; }
    void InitSprite() override;
    void InitLabel() override;
    void InitExtraControl(std::vector<eng::Ptr<eng::MenuItem>>& items) override;
    void SetRuleControlEnabled(bool enabled) override;
    void ResetRuleControl() override;
    MxComputerSearch::Job MakeComputerJob(MxAiLevel level, float& budgetSeconds) override;
    bool IsComputerHeld() const override { return m_shotMoving; }
    void PlayComputerMove(const MxComputerSearch::Move& move) override;
    bool OnBoardTouchBegan(const eng::Vec2& at) override;
    void OnBoardTouchMoved(const eng::Vec2& at) override;
    void OnBoardTouchEnded(const eng::Vec2& at) override;
    void StartGame() override;
    void ResetGame() override;
    int GetTurnSide() const override;
    int GetWinnerCode(int side) const override;
    void OnToMain() override;
    int GetWinnerSide(int winner) const override;
    void WriteSaveData(eng::ValueMap& values) const override;
    bool CheckSaveData(const MxSaveData& data, std::string& error) const override;
    void ReadSaveData(const eng::ValueMap& values) override;

private:
    explicit MxHitStoneScene(eng::PhysicsWorld* world);
    bool Init();
    void InitBackground();
    void InitBarrier();
    void InitBarrierControl();
    void InitEffects();
    eng::Sprite* MakeBall(const char* frame, int tag, const eng::Vec2& at, float radius, bool contactBits);
    eng::Sprite* MakeTriangle(const char* frame, int tag, const eng::Vec2& at, float side);
    eng::Sprite* MakeBox(const char* frame, int tag, const eng::Vec2& at, float side);
    eng::Sprite* AttachBody(eng::Sprite* sprite, eng::PhysicsBody* body, float mass, int tag, const eng::Vec2& at);
    void DefaultBarrier();
    void ArrangeBarrier();
    // Stops the body and puts the sprite at `at` with `rotation`.
    void PlaceBody(eng::Sprite* sprite, const eng::Vec2& at, float rotation);
    void ParkBody(eng::Sprite* sprite, float column, int index);
    eng::Vec2 GetParkPlace(float column, int index) const;
    bool IsOnTable(const eng::Vec2& at) const;
    int CountOnTable(eng::Sprite* const stones[STONES]) const;
    void RotateTable(bool plus);
    void RefuseWhileMoving();
    // Takes back one shot; false when there is none.
    bool UndoOne();
    // A flick of `stone` released at `at`, by touch or by the computer: recorded, then sent off.
    void Shoot(eng::Sprite* stone, const eng::Vec2& at);
    void HideArrow();
    void SetPlayControlsShown(bool shown);
    void SetRotationItemsShown(bool shown);
    eng::Sprite* GetStoneByTag(int tag) const;
    void ReadPoses(eng::Sprite* const sprites[STONES], MxHitStoneHistory::stPose out[STONES]) const;
    MxHitStoneHistory::stElement MakeElement() const;
    void LeaveTableStep();
    void SlowDownStep();
    void TrailStep();
    void EndOfShotStep();
    void OnContactBegin(const eng::PhysicsContact& contact);
    void ClampSettings();

    MxHitStoneRule m_rule;
    MxHitStoneHistory m_history;
    eng::PhysicsWorld* m_world = nullptr; // owned by the scene this layer lives in
    int m_contactListener = 0;

    eng::Sprite* m_selected = nullptr;
    int m_lastTag = 0;
    bool m_shotMoving = false;
    bool m_gameOver = false;
    bool m_leaving = false;
    // Stones off the table: fading out, or parked beside it (absent: in play).
    enum class eExit
    {
        LEAVING,
        PARKED,
    };
    std::map<const eng::Sprite*, eExit> m_exit;
    bool m_resetRequested = false;
    float m_slowDownTime = 0.0f;
    int m_nextStar = 0;
    int m_nextRing = 0;

    // Children of this layer.
    eng::Sprite* m_board = nullptr;
    eng::Sprite* m_arrow = nullptr;
    eng::Sprite* m_black[STONES] = {};
    eng::Sprite* m_white[STONES] = {};
    eng::Sprite* m_pool[MxHitStoneRule::SHAPE_COUNT][STONES] = {};
    eng::Sprite* m_active[STONES] = {};
    eng::Sprite* m_rings[RINGS] = {};
    eng::Sprite* m_stars[STARS] = {};
    eng::MenuItemToggle* m_typeToggle = nullptr;
    eng::MenuItemToggle* m_countToggle = nullptr;
    eng::Label* m_typeCaption = nullptr;
    eng::Label* m_countCaption = nullptr;
    eng::MenuItemLabel* m_rotationPlus = nullptr;
    eng::MenuItemLabel* m_rotationMinus = nullptr;
};
