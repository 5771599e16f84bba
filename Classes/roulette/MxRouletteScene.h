#pragma once

#include "roulette/MxRouletteJolt.h"
#include "roulette/MxRouletteSaveData.h"
#include "scene/MxGameScene.h"

#include <string>
#include <vector>

namespace eng {
class Button;
class Label;
class ListView;
class ProgressTimer;
class Scene;
class Sprite;
class TextField;
}

// The decision roulette: five item lists edited on the left, and either a coloured wheel that
// is spun with a power gauge (sometimes jolted by a thunderbolt or a bomb afterwards) or a grid
// of coloured stars that each hide an item name.
class MxRouletteScene : public MxGameScene
{
public:
    enum : int
    {
        MODE_ROULETTE = 1,
        MODE_CHOOSE = 2,
        ITEM_MAX = 36,
        STAR_COUNT = 36,
    };

    static eng::Ptr<MxRouletteScene> create();
    static eng::Ptr<eng::Scene> newScene();
    const char* typeName() const override { return "MxRouletteScene"; }

    void DoTab(eng::Button* sender, int tab);
    void SelectedItemEvent(long index);
    void SelectedItemColor();
    void DoInsert();
    void DoDelete();
    void DoModify();
    void RenewGame(bool save);
    void RenewRoulette();
    void RenewChoose();
    void SelectedColor();
    void FrameMove();
    void EnableControl(bool enable);
    void DoRoulette();
    void DoChoose();
    void DoReStart();
    // Appends every value of "motion" in the file to the motion steps; false without the file.
    bool RoadMotion(const std::string& name);
    void StarTouchEnd(eng::Node* star);

    // Read-only state.
    int GetMode() const { return m_mode; }
    int GetTab() const { return m_tab; }
    long GetSelectedItem() const { return m_selected; }
    // The item under the pointer, as SelectedColor last found it.
    int GetPointedItem() const { return m_pointed; }
    bool IsSpinning() const { return m_spinning; }
    const std::vector<std::string>& GetItems() const { return m_items; }
    // The colour item (and star place) i is drawn in.
    static eng::Color3B GetItemColor(int i);
    // Star place k around the screen centre.
    static eng::Vec2 GetStarPlace(int k);

    void onEnter() override;
    void update(float dt) override;

protected:
    bool OnTouchBegan(const eng::Vec2& at) override;
    void OnTouchEnded(const eng::Vec2& at) override;
    // The round on the table: list, mode, the wheel's rest and result, the stars.
    bool WriteGame(MxSaveData& data) const override;
    bool CheckGame(const MxSaveData& data, std::string& error) const override;
    bool LoadGame(const MxSaveData& data, std::string& error) override;
    // Only a round that was played (a spin ended or a star opened), and never mid-spin.
    bool IsAutosaveAllowed() const override { return m_roundPlayed && !m_spinning && !m_charging; }

private:
    MxRouletteScene();
    static stGameSceneConfig MakeConfig();
    bool Init();
    bool InitLayout();
    void InitSprite();
    void InitLabel();
    void InitControl();
    void FillItemList();
    void RenameListItems();
    // The stars of the current list on their places in m_starPlace.
    void PlaceStars();
    void ShowTab(int tab);
    static eng::Ptr<eng::Button> MakeListItem(const std::string& title);
    void StartSpin(int percentage);
    // The wheel at rest on a whole degree after a surprise, and the result.
    void FinishJolt();
    void EndSpinEvent();
    void ShowResult();
    eng::Node* GetWheel() const;

    int m_mode = MODE_ROULETTE;
    int m_tab = 0;
    long m_selected = -1;
    int m_pointed = 0;
    bool m_spinning = false;
    // The power gauge fills while a finger holds the wheel.
    bool m_charging = false;
    bool m_roundPlayed = false;
    std::vector<float> m_motionFile;
    std::vector<float> m_motion;
    size_t m_motionIndex = 0;
    int m_offset = 0;
    // The current tab's titles as the wheel and the stars show them, and as the list shows them
    // while being edited.
    std::vector<std::string> m_items;
    std::vector<std::string> m_listItems;
    std::vector<int> m_starPlace;
    MxRouletteJolt m_jolt;
    // Nodes of the tree.
    eng::Node* m_root = nullptr;
    eng::Node* m_board = nullptr;
    eng::Node* m_gui = nullptr;
    eng::Layer* m_wheel = nullptr;
    eng::ProgressTimer* m_sector[ITEM_MAX] = {};
    eng::Label* m_sectorName[ITEM_MAX] = {};
    eng::Label* m_sectorNameBack[ITEM_MAX] = {};
    eng::Sprite* m_star[STAR_COUNT] = {};
    eng::Label* m_starName[STAR_COUNT] = {};
    eng::Sprite* m_pearl = nullptr;
    eng::Sprite* m_arrow = nullptr;
    eng::Sprite* m_tabMark = nullptr;
    eng::ProgressTimer* m_gauge = nullptr;
    eng::ListView* m_list = nullptr;
    eng::TextField* m_name = nullptr;
    std::vector<eng::Button*> m_controls;
    eng::Button* m_tabButton[5] = {};
    eng::Label* m_result = nullptr;
};
