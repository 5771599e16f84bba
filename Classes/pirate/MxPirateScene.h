#pragma once

#include "pirate/MxPirateActor.h"
#include "pirate/MxPirateColorWheel.h"
#include "pirate/MxPirateGame.h"
#include "pirate/MxPirateHoles.h"

#include "scene/MxGameScene.h"

#include "engine/base/Scene.h"
#include "engine/base/Types.h"
#include "engine/ui/Button.h"

#include <string>
#include <vector>

namespace eng {
class Model;
}

// The pirate barrel: players take swords from the two racks and push them into the barrel's
// holes until the one secret hole makes the pirate leap out. The game itself is MxPirateGame;
// this scene shows it, the pirate (MxPirateActor) and the colour wheel.
class MxPirateScene : public MxGameScene
{
public:
    static constexpr int kSwordCount = MxPirateGame::kSwordCount;
    static constexpr int kColorCount = MxPirateColorWheel::kColorCount;

    static eng::Ptr<MxPirateScene> create();
    static eng::Ptr<eng::Scene> newScene();

    const char* typeName() const override { return "MxPirateScene"; }

    void DoReStart();

    // Read-only state for the screen and the tests.
    const MxPirateGame& GetGame() const { return m_game; }
    bool IsGameOver() const { return m_game.IsOver(); }
    int GetSelectedSword() const { return m_game.GetSelectedSword(); }
    int GetBarrelTurn() const { return m_game.GetTurn(); }
    std::vector<int> GetUsedHoles() const { return m_game.GetUsedHoles(); }
    // The barrel's turn about its vertical axis, in degrees.
    float GetBarrelRotation() const { return m_game.GetRotation(); }

    void onEnter() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void update(float dt) override;

protected:
    bool OnTouchBegan(const eng::Vec2& at) override;
    void OnTouchEnded(const eng::Vec2& at) override;
    bool IsSaveLoadAllowed(bool save) const override;
    void OnSaveLoadOpened(bool save) override;
    void OnSaveLoadClosed() override;
    bool WriteGame(MxSaveData& data) const override;
    bool CheckGame(const MxSaveData& data, std::string& error) const override;
    bool LoadGame(const MxSaveData& data, std::string& error) override;
    // A barrel with no sword in it yet is no game worth offering again.
    bool IsAutosaveAllowed() const override;
    // The models are drawn with depth and would show through the question.
    void OnContinueQuestion(bool shown) override;
    void ExecuteSave(const std::string& file, int slot) override;
    void ExecuteLoad(const std::string& file, int slot) override;
    void OnToMainAsked() override;
    void OnToMainCancelled() override;

private:
    MxPirateScene();
    static stGameSceneConfig MakeConfig();
    bool Init();
    void InitLayout();
    void InitControl();
    void InitSprite();
    void InitBackground();
    void InitColorWheel();
    void InitModels();

    eng::Node* FindLayoutNode(const char* path) const;
    eng::Node* GetPirateParent() const;

    // Play.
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
    MxPirateColorWheel* m_wheel = nullptr; // child of the play layer

    MxPirateGame m_game;
};
