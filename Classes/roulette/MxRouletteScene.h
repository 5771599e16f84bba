#pragma once

#include "scene/MxSystemMessage.h"

#include "engine/events/Touch.h"
#include "engine/render/Layer.h"

#include <string>
#include <vector>

namespace eng {
class Button;
class KeyListener;
class Label;
class LayerColor;
class ListView;
class Model;
class ProgressTimer;
class Scene;
class Sprite;
class TextField;
class TouchListener;
}

class MxRulePanel;

// The decision roulette: five item lists edited on the left, and either a coloured wheel that
// is spun with a power gauge (sometimes jolted by a thunderbolt or a bomb afterwards) or a grid
// of coloured stars that each hide an item name.
class MxRouletteScene : public eng::Layer
{
public:
    enum : int
    {
        MODE_ROULETTE = 1,
        MODE_CHOOSE = 2,
        ITEM_MAX = 36,
        STAR_COUNT = 36,
        Z_DIALOG = 10000,
    };
    // ShowSystemMessage modes, as in the board scenes.
    enum : int
    {
        MSG_SHOW_FADE = MxSystemMessage::SHOW_FADE,
        MSG_FADE_IN = MxSystemMessage::FADE_IN,
        MSG_BLINK = MxSystemMessage::BLINK,
        MSG_PULSE = MxSystemMessage::PULSE,
        MSG_HIDE = MxSystemMessage::HIDE,
    };

    ~MxRouletteScene() override;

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
    void ActionEventThunder();
    void ActionEventBomb();
    void ActionEventExplode();
    void FinishEventThunder();
    void FinishEventBomb();
    void EnableControl(bool enable);
    void DoRoulette();
    void DoChoose();
    void DoReStart();
    // Appends every value of "motion" in the file to the motion steps; false without the file.
    bool RoadMotion(const std::string& name);
    void StarTouchEnd(eng::Node* star);
    void DoRuleDesc();
    void DoMute();
    void DoToMain();
    void DoNotification(const std::string& command);
    void ShowSystemMessage(const std::string& text, float x, int mode);

    // Read-only state.
    int GetMode() const { return m_mode; }
    int GetTab() const { return m_tab; }
    long GetSelectedItem() const { return m_selected; }
    // The item under the pointer, as SelectedColor last found it.
    int GetPointedItem() const { return m_pointed; }
    bool IsSpinning() const { return m_spinning; }
    bool IsMuted() const;
    const std::vector<std::string>& GetItems() const { return m_items; }
    // The colour item (and star place) i is drawn in.
    static eng::Color3B GetItemColor(int i);
    // Star place k around the screen centre.
    static eng::Vec2 GetStarPlace(int k);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

private:
    MxRouletteScene() = default;
    bool Init();
    bool InitLayout();
    void InitListeners();
    void InitSprite();
    void InitLabel();
    void InitControl();
    void InitRulePanel();
    void FillItemList();
    void RenameListItems();
    std::vector<std::string> GetListTitles() const;
    void PlayEffect(const char* effect) const;
    bool OnTouchBegan(const eng::Vec2& at);
    void OnTouchEnded(const eng::Vec2& at);
    void StartSpin(int percentage);
    void EndSpinEvent();
    void ShowResult();
    eng::Node* GetWheel() const;

    int m_mode = MODE_ROULETTE;
    int m_tab = 0;
    long m_selected = -1;
    int m_pointed = 0;
    bool m_spinning = false;
    bool m_bombShown = false;
    bool m_observing = false;
    bool m_sheetLoaded = false;
    std::vector<float> m_motionFile;
    std::vector<float> m_motion;
    size_t m_motionIndex = 0;
    int m_offset = 0;
    // The current tab's titles as the wheel and the stars show them.
    std::vector<std::string> m_items;
    std::vector<int> m_starPlace;

    eng::Ptr<eng::TouchListener> m_touchListener;
    eng::Ptr<eng::KeyListener> m_keyListener;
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
    eng::Sprite* m_explode = nullptr;
    eng::Node* m_bombHolder = nullptr;
    eng::Model* m_bomb = nullptr;
    eng::Sprite* m_tabMark = nullptr;
    eng::ProgressTimer* m_gauge = nullptr;
    eng::Sprite* m_muteIndicator = nullptr;
    eng::Sprite* m_thunder[3] = {};
    eng::ListView* m_list = nullptr;
    eng::TextField* m_name = nullptr;
    std::vector<eng::Button*> m_controls;
    eng::Button* m_tabButton[5] = {};
    eng::Label* m_systemMessage = nullptr;
    eng::Label* m_result = nullptr;
    eng::Label* m_clock = nullptr;
    MxRulePanel* m_rulePanel = nullptr;
};
