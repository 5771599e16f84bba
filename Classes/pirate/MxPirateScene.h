#pragma once

#include "pirate/MxPirateActor.h"
#include "pirate/MxPirateColorWheel.h"
#include "pirate/MxPirateGame.h"
#include "pirate/MxPirateHoles.h"

#include "engine/base/Scene.h"
#include "engine/base/Types.h"
#include "engine/events/Touch.h"
#include "engine/render/Layer.h"
#include "engine/ui/Button.h"

#include <string>
#include <vector>

namespace eng {
class KeyListener;
class Label;
class Model;
class Sprite;
class TouchListener;
}

class MxRulePanel;

// The pirate barrel: players take swords from the two racks and push them into the barrel's
// holes until the one secret hole makes the pirate leap out. The whole game is this scene.
class MxPirateScene : public eng::Layer
{
public:
    static constexpr int kSwordCount = MxPirateGame::kSwordCount;
    static constexpr int kColorCount = MxPirateColorWheel::kColorCount;

    static eng::Ptr<MxPirateScene> create();
    static eng::Ptr<eng::Scene> newScene();
    ~MxPirateScene() override;

    const char* typeName() const override { return "MxPirateScene"; }

    // Button and dialog handlers.
    void DoSave();
    void DoLoad();
    void DoRuleDesc();
    void DoMute();
    void DoToMain();
    void DoReStart();
    void DoNotification(const std::string& command);
    void ExecuteSave(const std::string& file);
    void ExecuteLoad(const std::string& file);

    // Read-only state for the screen and the tests.
    const MxPirateGame& GetGame() const { return m_game; }
    bool IsGameOver() const { return m_game.IsOver(); }
    bool IsMuted() const;
    int GetSelectedSword() const { return m_game.GetSelectedSword(); }
    int GetBarrelTurn() const { return m_game.GetTurn(); }
    std::vector<int> GetUsedHoles() const { return m_game.GetUsedHoles(); }
    // The barrel's turn about its vertical axis, in degrees.
    float GetBarrelRotation() const { return m_game.GetRotation(); }

    void onEnter() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void update(float dt) override;

private:
    MxPirateScene() = default;
    bool Init();
    void InitLayout();
    void InitListeners();
    void InitLabel();
    void InitRulePanel();
    void InitControl();
    void InitSprite();
    void InitBackground();
    void InitColorWheel();
    void InitModels();
    void InitSound();

    eng::Node* FindLayoutNode(const char* path) const;
    eng::Node* GetPirateParent() const;
    void PlayEffect(const char* effect) const;

    // Play.
    bool OnTouchBegan(const eng::Vec2& at);
    void OnTouchEnded(const eng::Vec2& at);
    void SelectRackSword(const eng::Vec2& at);
    void InsertSword(const eng::Vec2& at);
    void PlaceSword(const stPirateSword& sword);
    void GameOver();
    void NewGame();
    void MakeRackSword(int sword);
    // Rack and placed sword models made, kept or removed to match the game.
    void RenewSwords();
    void RenewSaveButton();
    void ResetPirate();
    void SetTurn(int turn);
    // The barrel and, while the game runs, the pirate turned to the game's rotation.
    void ApplyRotation();
    void SetModelsOpacity(uint8_t opacity);
    void OpenSaveLoadDialog(bool save);

    eng::Vec2 GetRackPosition(int sword) const;
    eng::Vec2 GetPirateHome() const;
    eng::Vec2 GetBarrelHome() const;

    eng::Ptr<eng::Node> m_root;
    eng::Node* m_layerGui = nullptr;  // children of the layout
    eng::Node* m_layerPlay = nullptr;
    eng::Button* m_saveButton = nullptr;
    eng::Model* m_barrel = nullptr;
    eng::Model* m_pirate = nullptr; // the actor's model
    MxPirateActor m_actor;
    eng::Model* m_rackSwords[kSwordCount] = {};
    eng::Model* m_holeMarkers[MxPirateHoles::kHoleCount] = {};
    std::vector<eng::Model*> m_placedSwords; // children of the barrel, in order of insertion
    MxPirateColorWheel* m_wheel = nullptr; // children of the play layer and this layer
    MxRulePanel* m_rulePanel = nullptr;
    eng::Sprite* m_muteIndicator = nullptr;
    eng::Label* m_clock = nullptr;

    MxPirateGame m_game;
    bool m_observing = false;

    eng::Ptr<eng::TouchListener> m_touchListener;
    eng::Ptr<eng::KeyListener> m_keyListener;
};
