#include "pirate/MxPirateScene.h"

#include "pirate/MxPirateColorWheel.h"
#include "scene/MxRulePanel.h"

#include "core/MxMisc.h"
#include "core/MxOption.h"
#include "core/MxRandomMgr.h"
#include "core/MxSceneRegistry.h"
#include "core/MxSlotFile.h"
#include "scene/MxMessageBox.h"
#include "scene/MxModalLayer.h"
#include "scene/MxSaveLoadDlg.h"
#include "scene/MxSceneChange.h"
#include "scene/MxSceneLayout.h"
#include "scene/MxSceneSound.h"

#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/NotificationCenter.h"
#include "engine/render/Sprite.h"
#include "engine/render3d/Model.h"
#include "engine/text/Label.h"
#include "engine/ui/LayoutLoader.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

MX_REGISTER_SCENE(MxPirateScene, &MxPirateScene::newScene)

namespace {

const char kLayoutFile[] = "pirate_scene.csb";
const char kSlotPrefix[] = "save_pirate_slot";
const char kRuleFile[] = "data/pirate_rule.txt";
const char kFont[] = "Arial";

const char kPatternPicture[] = "graphic/common/pattern1.png";
const char kBarrelModel[] = "3d/barrel.c3t";
const char kBarrelTexture[] = "3d/barrel.png";
const char kSwordModel[] = "3d/sword.c3b";
const char kSwordTexture[] = "3d/sword.png";
const char kPirateModel[] = "3d/pirate.c3b";
const char kPirateTexture[] = "3d/pirate_tex.png";
const char kMarkerModel[] = "3d/dice.obj";
const char kMarkerTexture[] = "3d/hole.png";

const char kClipIdle1[] = "3d/pirate_idle1.c3b";
const char kClipIdle2[] = "3d/pirate_idle2.c3b";
const char kClipIdle3[] = "3d/pirate_idle3.c3b";
const char kClipHit1[] = "3d/pirate_hit1.c3b";
const char kClipHit2[] = "3d/pirate_hit2.c3b";
const char kClipVictory[] = "3d/pirate_victory.c3b";
const char kClipJump[] = "3d/pirate_jump.c3b";
const char kClipFall[] = "3d/pirate_fall.c3b";
const char kClipJumpLand[] = "3d/pirate_jumpland.c3b";
const char kClipDeath[] = "3d/pirate_death.c3b";

const char kClick[] = "sound/click.wav";
const char kQuestion[] = "sound/question.mp3";
const char kRoulette[] = "sound/roulette.mp3";
const char kClap[] = "sound/clap.mp3";
const char kThrow[] = "sound/throw.mp3";
const char kWhick[] = "sound/whick.mp3";
const char kLaugh[] = "sound/laugh.mp3";
const char kSeagull[] = "sound/seagull.mp3";
const char kDie[] = "sound/die.mp3";

const char kIdleKey[] = "pirate_idle";
const char kLaughKey[] = "pirate_laugh";
const char kBlinkKey[] = "sector_blink";

const int kZLayout = 3;
const int kZBackground = 2;
const int kZWheel = 6;
const int kZModel = 7;
const int kZTurnButton = 9;
const int kZIndicator = 13;
const int kZClock = 14;
const int kZRulePanel = 30;

const float kRackScale = 10.0f;
const float kRackSelectedScale = 13.0f;
const float kPlacedScale = 3.0f;
const float kRackSpinSeconds = 10.0f;
const eng::Vec3 kBarrelRest(-90.0f, 0.0f, 0.0f);

eng::Vec2 DesignCenter()
{
    return MxMisc::GetDesignCenter();
}

std::string NodeName(const char* base, int index)
{
    return std::string(base) + "_" + std::to_string(index);
}

// A saved sword: "r,g,b,rack,hole" with every number in range; false for anything else.
bool ParseUsedSword(const std::string& text, eng::Color3B& color, int& rack, int& hole)
{
    int r = 0, g = 0, b = 0;
    char rest = 0;
    if (std::sscanf(text.c_str(), "%d,%d,%d,%d,%d%c", &r, &g, &b, &rack, &hole, &rest) != 5)
        return false;
    auto isByte = [](int v) { return v >= 0 && v <= 255; };
    if (!isByte(r) || !isByte(g) || !isByte(b) || rack < 0 || rack >= MxPirateScene::kSwordCount || hole < 0 ||
        hole >= MxPirateHoles::kHoleCount)
        return false;
    color = eng::Color3B(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
    return true;
}

} // namespace

// --- creation

eng::Ptr<MxPirateScene> MxPirateScene::create()
{
    eng::Ptr<MxPirateScene> layer(new MxPirateScene());
    if (!layer->Init())
        return nullptr;
    return layer;
}

eng::Ptr<eng::Scene> MxPirateScene::newScene()
{
    return MxSceneRegistry::SceneWith(create());
}

MxPirateScene::~MxPirateScene()
{
    eng::NotificationCenter::instance().removeAllObservers(this);
}

bool MxPirateScene::Init()
{
    setName("MxPirateScene");
    InitLayout();
    InitListeners();
    InitLabel();
    InitRulePanel();
    InitControl();
    InitSprite();

    eng::NotificationCenter::instance().addObserver(this, MxModalLayer::NotificationName(),
                                                    [this](const std::string& command) { DoNotification(command); });
    m_observing = true;
    InitSound();

    m_losingHole = MxRandomMgr::GetInstance()->GetValueUnder(0, MxPirateHoles::kHoleCount);
    schedule([this](float) { m_wheel->Blink(); }, 1.0f, kBlinkKey);
    return true;
}

void MxPirateScene::InitLayout()
{
    m_root = MxSceneLayout::AddCentred(this, kLayoutFile, kZLayout);
    m_layerGui = MxSceneLayout::FindOrAddLayer(m_root.get(), "LayerGui", 2);
    m_layerPlay = MxSceneLayout::FindOrAddLayer(m_root.get(), "LayerPlay", 1);
}

eng::Node* MxPirateScene::FindLayoutNode(const char* path) const
{
    return m_root ? MxMisc::FindChildNodeFromPath(m_root.get(), path) : nullptr;
}

// The layout's stand lifts the pirate so his head and shoulders clear the barrel's rim.
eng::Node* MxPirateScene::GetPirateParent() const
{
    eng::Node* stand = FindLayoutNode("LayerPlay/PirateStand");
    return stand ? stand : m_layerPlay;
}

void MxPirateScene::InitListeners()
{
    eng::EventDispatcher& dispatcher = eng::Director::instance().getEventDispatcher();
    m_touchListener = eng::TouchListener::create();
    m_touchListener->setSwallowTouches(true);
    m_touchListener->onTouchBegan = [this](eng::Touch& touch) { return OnTouchBegan(touch.getLocation()); };
    m_touchListener->onTouchEnded = [this](eng::Touch& touch) { OnTouchEnded(touch.getLocation()); };
    dispatcher.addListener(m_touchListener, this);

    m_keyListener = eng::KeyListener::create();
    m_keyListener->onKeyReleased = [this](eng::KeyCode key) {
        if (key == eng::KeyCode::Back)
            DoToMain();
    };
    dispatcher.addListener(m_keyListener, this);
}

void MxPirateScene::InitLabel()
{
    const eng::Vec2 c = MxModalLayer::GetVisibleCenter();
    auto clock = eng::Label::createWithTTF("2013-07-01 20:01:23", kFont, 20.0f);
    clock->setName("Clock");
    clock->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
    clock->setPosition(c.x - 507.0f, c.y + 270.0f);
    addChild(clock, kZClock);
    m_clock = clock.get();
}

void MxPirateScene::InitRulePanel()
{
    eng::Ptr<MxRulePanel> panel = MxRulePanel::create(kRuleFile);
    addChild(panel, kZRulePanel);
    m_rulePanel = panel.get();
}

void MxPirateScene::InitControl()
{
    struct stButton
    {
        const char* path;
        void (MxPirateScene::*onRelease)();
    };
    const stButton buttons[] = {
        {"LayerGui/ButtonSave", &MxPirateScene::DoSave},     {"LayerGui/ButtonLoad", &MxPirateScene::DoLoad},
        {"LayerGui/ButtonRule", &MxPirateScene::DoRuleDesc}, {"LayerGui/ButtonMute", &MxPirateScene::DoMute},
        {"LayerGui/ButtonToMain", &MxPirateScene::DoToMain}, {"LayerGui/ButtonRestart", &MxPirateScene::DoReStart},
    };
    for (const stButton& entry : buttons)
    {
        auto* button = dynamic_cast<eng::Button*>(FindLayoutNode(entry.path));
        if (!button)
            continue;
        auto handler = entry.onRelease;
        button->setCallback([this, handler](eng::Button*, eng::Button::TouchEvent event) {
            if (event == eng::Button::TouchEvent::Ended)
                (this->*handler)();
        });
    }
    m_saveButton = dynamic_cast<eng::Button*>(FindLayoutNode("LayerGui/ButtonSave"));

    // Holding a turn button spins the barrel; letting go (anywhere) stops it.
    const eng::Vec2 c = DesignCenter();
    struct stTurn
    {
        const char* path;
        int turn;
        eng::Vec2 at;
    };
    const stTurn turns[] = {
        {"LayerGui/ButtonInsert", 1, eng::Vec2(c.x + 200.0f, c.y - 230.0f)},
        {"LayerGui/ButtonDelete", -1, eng::Vec2(c.x - 200.0f, c.y - 230.0f)},
    };
    for (const stTurn& entry : turns)
    {
        auto* button = dynamic_cast<eng::Button*>(FindLayoutNode(entry.path));
        if (!button)
            continue;
        button->setPosition(entry.at);
        button->setLocalZOrder(kZTurnButton);
        const int turn = entry.turn;
        button->setCallback([this, turn](eng::Button*, eng::Button::TouchEvent event) {
            if (event == eng::Button::TouchEvent::Began)
            {
                if (!m_gameOver)
                    SetTurn(turn);
            }
            else if (event == eng::Button::TouchEvent::Ended || event == eng::Button::TouchEvent::Cancelled)
                SetTurn(0);
        });
    }
}

void MxPirateScene::InitSprite()
{
    InitBackground();
    if (eng::Node* mute = FindLayoutNode("LayerGui/ButtonMute"))
    {
        auto indicator = eng::Sprite::createWithSpriteFrameName("inform06.png");
        if (!indicator)
            indicator = eng::Sprite::create();
        indicator->setName("MuteIndicator");
        indicator->setPosition(mute->getPosition());
        indicator->setVisible(false);
        m_layerGui->addChild(indicator, kZIndicator);
        m_muteIndicator = indicator.get();
    }
    InitColorWheel();
    InitModels();
}

void MxPirateScene::InitBackground()
{
    MxRandomMgr* random = MxRandomMgr::GetInstance();
    const eng::Vec2 start = DesignCenter() - eng::Vec2(512.0f, 300.0f) + eng::Vec2(32.0f, 44.0f);
    for (int row = 0; row < 9; ++row)
        for (int column = 0; column < 16; ++column)
        {
            auto tile = eng::Sprite::create(kPatternPicture);
            if (!tile)
                tile = eng::Sprite::create();
            tile->setName("PatternTile");
            tile->setPosition(start + eng::Vec2(64.0f * column, 64.0f * row));
            tile->setOpacity(200);
            tile->setColor(eng::Color3B(255, 255, 0));
            tile->setRotation(static_cast<float>(random->GetValue(0, 360)));
            m_layerPlay->addChild(tile, kZBackground);
        }
}

void MxPirateScene::InitColorWheel()
{
    eng::Ptr<MxPirateColorWheel> wheel = MxPirateColorWheel::create(DesignCenter());
    m_layerPlay->addChild(wheel, kZWheel);
    m_wheel = wheel.get();
}

void MxPirateScene::InitModels()
{
    if (eng::Ptr<eng::Model> barrel = eng::Model::create(kBarrelModel, kBarrelTexture))
    {
        barrel->setName("Barrel");
        barrel->setScale(3.2f);
        barrel->setScaleZ(3.2f);
        barrel->setPosition(GetBarrelHome());
        barrel->setRotation3D(kBarrelRest);
        m_layerPlay->addChild(barrel, kZModel);
        m_barrel = barrel.get();
    }
    // Without the barrel's file the game still runs on the hit boxes, with nothing drawn in them.
    for (int hole = 0; hole < MxPirateHoles::kHoleCount && m_barrel; ++hole)
    {
        eng::Ptr<eng::Model> marker = eng::Model::create(kMarkerModel, kMarkerTexture);
        if (!marker)
            continue;
        marker->setName(NodeName("HoleMarker", hole));
        marker->setScale(16.0f);
        marker->setScaleZ(16.0f);
        marker->setPosition3D(MxPirateHoles::GetMarkerPosition(hole));
        marker->setRotation3D(MxPirateHoles::GetMarkerRotation(hole));
        m_barrel->addChild(marker, kZModel);
        m_holeMarkers[hole] = marker.get();
    }

    // Both swords of a rack place start in that place's colour.
    for (int sword = 0; sword < kSwordCount; ++sword)
        MakeRackSword(sword, MxPirateColorWheel::GetColor(sword / 2));

    if (eng::Ptr<eng::Model> pirate = eng::Model::create(kPirateModel, kPirateTexture))
    {
        pirate->setName("Pirate");
        pirate->setScale(3.0f);
        pirate->setScaleZ(3.0f);
        pirate->setPosition(GetPirateHome());
        pirate->setRotation3D(eng::Vec3());
        pirate->playClip(kClipIdle1, true);
        GetPirateParent()->addChild(pirate, kZModel);
        m_pirate = pirate.get();
    }
}

void MxPirateScene::InitSound()
{
    MxSceneSound::PrepareEffects({kClick, kQuestion, kRoulette, kClap, kThrow, kWhick, kLaugh, kSeagull, kDie});
}

// --- positions

eng::Vec2 MxPirateScene::GetRackPosition(int sword) const
{
    const int place = sword / 2;
    const float x = (sword % 2 == 0 ? 220.0f : -470.0f) + 50.0f * (place % 6);
    const float y = -50.0f + 200.0f * (place / 6);
    return DesignCenter() + eng::Vec2(x, y);
}

eng::Vec2 MxPirateScene::GetPirateHome() const
{
    return DesignCenter() - eng::Vec2(0.0f, 100.0f);
}

eng::Vec2 MxPirateScene::GetBarrelHome() const
{
    return DesignCenter() - eng::Vec2(0.0f, 240.0f);
}

float MxPirateScene::GetBarrelRotation() const
{
    return m_barrel ? m_barrel->getRotation3D().y : 0.0f;
}

// --- sound

bool MxPirateScene::IsMuted() const
{
    return m_muteIndicator && m_muteIndicator->isVisible();
}

void MxPirateScene::PlayEffect(const char* effect) const
{
    if (!IsMuted())
        eng::AudioEngine::instance().playEffect(effect);
}

// --- swords and holes

void MxPirateScene::MakeRackSword(int sword, const eng::Color3B& color)
{
    eng::Ptr<eng::Model> model = eng::Model::create(kSwordModel, kSwordTexture);
    if (!model)
        return;
    const eng::Vec2 at = GetRackPosition(sword);
    model->setName(NodeName("RackSword", sword));
    model->setScale(kRackScale);
    model->setScaleZ(kRackScale);
    model->setPosition(at);
    model->setRotation3D(eng::Vec3(0.0f, static_cast<float>(MxRandomMgr::GetInstance()->GetValueUnder(0, 360)), 0.0f));
    model->setColor(color);
    model->runAction(eng::RepeatForever::create(eng::RotateBy::create(kRackSpinSeconds, eng::Vec3(0.0f, 360.0f, 0.0f))));
    m_layerPlay->addChild(model, kZModel);
    m_rackSwords[sword] = model.get();
    m_rackAreas[sword] = eng::Rect(at.x - 25.0f, at.y - 70.0f, 50.0f, 180.0f);
}

bool MxPirateScene::OnTouchBegan(const eng::Vec2& at)
{
    if (!m_gameOver)
        SelectRackSword(at);
    return true;
}

void MxPirateScene::OnTouchEnded(const eng::Vec2& at)
{
    if (!m_gameOver)
        InsertSword(at);
}

void MxPirateScene::SelectRackSword(const eng::Vec2& at)
{
    const eng::Vec2 design = at - (MxModalLayer::GetVisibleCenter() - DesignCenter());
    int touched = -1;
    for (int sword = 0; sword < kSwordCount && touched < 0; ++sword)
        if (m_rackSwords[sword] && m_rackAreas[sword].containsPoint(design))
            touched = sword;
    if (touched < 0)
        return;
    for (int sword = 0; sword < kSwordCount; ++sword)
        if (eng::Model* model = m_rackSwords[sword])
        {
            const float scale = sword == touched ? kRackSelectedScale : kRackScale;
            model->setScale(scale);
            model->setScaleZ(scale);
        }
    m_selectedSword = touched;
}

void MxPirateScene::InsertSword(const eng::Vec2& at)
{
    const int hole = MxPirateHoles::PickHole(eng::screenPointToRay(at), GetBarrelRotation());
    if (hole < 0 || std::find(m_usedHoles.begin(), m_usedHoles.end(), hole) != m_usedHoles.end())
        return;
    int sword = m_selectedSword;
    if (sword < 0 || !m_rackSwords[sword])
    {
        sword = -1;
        for (int s = kSwordCount - 1; s >= 0 && sword < 0; --s)
            if (m_rackSwords[s])
                sword = s;
    }
    if (sword < 0)
        return;
    const eng::Color3B color = m_rackSwords[sword]->getColor();
    m_rackSwords[sword]->removeFromParent();
    m_rackSwords[sword] = nullptr;
    m_usedHoles.push_back(hole);
    PlaceSword(hole, sword, color);
    m_selectedSword = -1;

    if (hole == m_losingHole)
    {
        GameOver();
        SetTurn(0);
        return;
    }
    HitAction();
}

void MxPirateScene::PlaceSword(int hole, int rackSword, const eng::Color3B& color)
{
    if (!m_barrel)
        return;
    eng::Ptr<eng::Model> model = eng::Model::create(kSwordModel, kSwordTexture);
    if (!model)
        return;
    model->setName(NodeName("PlacedSword", hole));
    model->setTag(rackSword * 100 + hole);
    model->setColor(color);
    model->setScale(kPlacedScale);
    model->setScaleZ(kPlacedScale);
    if (eng::Model* marker = m_holeMarkers[hole])
    {
        model->setPosition3D(marker->getPosition3D());
        model->setRotation3D(marker->getRotation3D());
    }
    else
    {
        model->setPosition3D(MxPirateHoles::GetMarkerPosition(hole));
        model->setRotation3D(MxPirateHoles::GetMarkerRotation(hole));
    }
    m_barrel->addChild(model, kZModel);
    m_placedSwords.push_back(model.get());
}

// --- the pirate

void MxPirateScene::HitAction()
{
    PlayEffect(kWhick);
    if (!m_pirate)
        return;
    unschedule(kIdleKey);
    unschedule(kLaughKey);
    m_pirate->stopAllActions();
    m_pirate->stopClip();
    m_pirate->setPosition(GetPirateHome());
    const char* clips[] = {kClipHit1, kClipHit2, kClipVictory};
    const int pick = MxRandomMgr::GetInstance()->GetValue(0, 2);
    m_pirate->playClip(clips[pick], false);
    if (pick == 2)
        scheduleOnce([this](float) { PlayEffect(kLaugh); }, 2.2f, kLaughKey);
    scheduleOnce([this](float) { IdleAction(); }, std::max(m_pirate->getClipDuration(), 0.1f), kIdleKey);
}

void MxPirateScene::IdleAction()
{
    if (m_gameOver || !m_pirate)
        return;
    m_pirate->setPosition(GetPirateHome());
    switch (MxRandomMgr::GetInstance()->GetValue(0, 2))
    {
    case 1:
        m_pirate->playClip(kClipIdle2, true);
        break;
    case 2:
        m_pirate->playClip(kClipIdle3, true);
        break;
    default:
        m_pirate->playClip(kClipIdle1, true);
        PlayEffect(kSeagull);
        break;
    }
}

void MxPirateScene::GameOver()
{
    PlayEffect(kThrow);
    PlayEffect(kDie);
    m_gameOver = true;
    if (m_saveButton)
    {
        m_saveButton->setEnabled(false);
        m_saveButton->setOpacity(180);
    }
    unschedule(kIdleKey);
    unschedule(kLaughKey);
    if (!m_pirate)
        return;
    m_pirate->stopAllActions();
    m_pirate->stopClip();
    m_pirate->setPosition(GetPirateHome());

    eng::Model* pirate = m_pirate;
    auto clip = [pirate](const char* file) {
        return eng::CallFunc::create([pirate, file] { pirate->playClip(file, false); });
    };
    auto fall = eng::CallFunc::create([this, pirate] {
        pirate->setRotation3D(eng::Vec3(0.0f, 25.0f, 0.0f));
        PlayEffect(kClap);
        pirate->playClip(kClipFall, false);
    });
    pirate->runAction(eng::Sequence::create(clip(kClipJump), eng::DelayTime::create(0.58f), fall,
                                            eng::DelayTime::create(1.0f), clip(kClipJumpLand),
                                            eng::DelayTime::create(0.42f), clip(kClipDeath)));
    pirate->runAction(eng::Sequence::create(eng::MoveBy::create(0.58f, eng::Vec2(0.0f, 900.0f)),
                                            eng::MoveBy::create(0.58f, eng::Vec2(-300.0f, 0.0f)),
                                            eng::ease::exponentialIn(eng::MoveBy::create(0.58f, eng::Vec2(0.0f, -1000.0f)))));
}

void MxPirateScene::ResetPirate()
{
    if (!m_pirate)
        return;
    unschedule(kIdleKey);
    unschedule(kLaughKey);
    m_pirate->stopAllActions();
    m_pirate->setRotation3D(eng::Vec3());
    m_pirate->setPosition(GetPirateHome());
    m_pirate->playClip(kClipIdle1, true);
}

// --- a new game

void MxPirateScene::NewGame()
{
    m_usedHoles.clear();
    m_gameOver = false;
    if (m_saveButton)
    {
        m_saveButton->setEnabled(true);
        m_saveButton->setOpacity(255);
    }
    for (eng::Model* sword : m_placedSwords)
        sword->removeFromParent();
    m_placedSwords.clear();
    for (int sword = 0; sword < kSwordCount; ++sword)
    {
        if (!m_rackSwords[sword])
            MakeRackSword(sword, MxPirateColorWheel::GetColor(sword));
        else
        {
            m_rackSwords[sword]->setScale(kRackScale);
            m_rackSwords[sword]->setScaleZ(kRackScale);
        }
    }
    m_selectedSword = -1;
    m_barrelTurn = 0;
    m_losingHole = MxRandomMgr::GetInstance()->GetValueUnder(0, MxPirateHoles::kHoleCount);
    ResetPirate();
    if (m_barrel)
        m_barrel->setRotation3D(kBarrelRest);
}

void MxPirateScene::DoReStart()
{
    PlayEffect(kClick);
    NewGame();
}

// --- barrel turn

void MxPirateScene::SetTurn(int turn)
{
    m_barrelTurn = turn;
}

void MxPirateScene::ApplyBarrelTurn()
{
    if (m_barrelTurn == 0)
        return;
    for (eng::Model* model : {m_barrel, m_pirate})
        if (model)
        {
            eng::Vec3 rotation = model->getRotation3D();
            rotation.y += static_cast<float>(m_barrelTurn);
            model->setRotation3D(rotation);
        }
}

void MxPirateScene::SetModelsOpacity(uint8_t opacity)
{
    for (eng::Model* model : {m_barrel, m_pirate})
        if (model)
            model->setOpacity(opacity);
    for (eng::Model* marker : m_holeMarkers)
        if (marker)
            marker->setOpacity(opacity);
    for (eng::Model* sword : m_rackSwords)
        if (sword)
            sword->setOpacity(opacity);
    for (eng::Model* sword : m_placedSwords)
        sword->setOpacity(opacity);
}

// --- buttons

void MxPirateScene::OpenSaveLoadDialog(bool save)
{
    PlayEffect(kClick);
    eng::Ptr<MxSaveLoadDlg> dialog = MxSaveLoadDlg::create(this, save, kSlotPrefix);
    if (!dialog)
        return;
    eng::Node* host = getParent() ? getParent() : this;
    host->addChild(dialog, MxSaveLoadDlg::Z_ORDER);
    // The models are drawn with depth and would show through the dialog.
    SetModelsOpacity(0);
    SetTurn(0);
}

void MxPirateScene::DoSave()
{
    if (m_gameOver)
        return;
    OpenSaveLoadDialog(true);
}

void MxPirateScene::DoLoad()
{
    OpenSaveLoadDialog(false);
}

void MxPirateScene::DoRuleDesc()
{
    PlayEffect(kClick);
    m_rulePanel->Toggle();
}

void MxPirateScene::DoMute()
{
    PlayEffect(kClick);
    MxSceneSound::ToggleMute(m_muteIndicator);
}

void MxPirateScene::DoToMain()
{
    PlayEffect(kClick);
    if (!MxMessageBox::AskToMain(this, true))
        return;
    SetTurn(0);
    // Out of the way of the box: the models are drawn with depth and would cover it.
    if (m_pirate)
        m_pirate->setPosition(m_pirate->getPosition() - eng::Vec2(0.0f, 1000.0f));
    if (m_barrel)
        m_barrel->setPosition(GetBarrelHome() - eng::Vec2(0.0f, 1000.0f));
}

// --- notifications and saved games

void MxPirateScene::DoNotification(const std::string& command)
{
    if (command == "goto_main_ok")
    {
        if (!isRunning())
            return;
        MxSceneChange::LeaveForMainScene();
        return;
    }
    if (command == "goto_main_no")
    {
        // Back to where they stood before the box: in the barrel, or where the pirate landed.
        if (m_pirate)
            m_pirate->setPosition(m_pirate->getPosition() + eng::Vec2(0.0f, 1000.0f));
        if (m_barrel)
            m_barrel->setPosition(GetBarrelHome());
        return;
    }
    if (command == "close_saveloaddlg")
    {
        SetModelsOpacity(255);
        return;
    }
    if (!MxSlotFile::IsSaveLoadCommand(command))
        return;
    bool save = false;
    int slot = -1;
    std::string file;
    if (MxSlotFile::ParseSaveLoadCommand(command, kSlotPrefix, save, slot, file))
    {
        if (save)
            ExecuteSave(file);
        else
            ExecuteLoad(file);
    }
    SetModelsOpacity(255);
}

void MxPirateScene::ExecuteSave(const std::string& file)
{
    eng::ValueMap values;
    values["time"] = eng::Value(m_clock->getString());
    values["rotation"] = eng::Value(GetBarrelRotation());
    eng::ValueVector used;
    for (eng::Model* sword : m_placedSwords)
    {
        const eng::Color3B& c = sword->getColor();
        char text[64];
        std::snprintf(text, sizeof text, "%d,%d,%d,%d,%d", c.r, c.g, c.b, sword->getTag() / 100, sword->getTag() % 100);
        used.emplace_back(std::string(text));
    }
    values["used_sword"] = eng::Value(std::move(used));
    MxSlotFile::Write(file, values);
}

void MxPirateScene::ExecuteLoad(const std::string& file)
{
    eng::ValueMap values;
    if (!MxSlotFile::IsExist(file) || !MxSlotFile::Read(file, values))
        return;
    NewGame();
    std::vector<int> freeHoles(MxPirateHoles::kHoleCount);
    std::iota(freeHoles.begin(), freeHoles.end(), 0);

    auto rotation = values.find("rotation");
    if (rotation != values.end())
        for (eng::Model* model : {m_barrel, m_pirate})
            if (model)
            {
                eng::Vec3 r = model->getRotation3D();
                r.y += rotation->second.asFloat();
                model->setRotation3D(r);
            }

    auto used = values.find("used_sword");
    if (used != values.end() && used->second.getType() == eng::Value::Type::Vector)
        for (const eng::Value& entry : used->second.asValueVector())
        {
            eng::Color3B color;
            int rack = 0, hole = 0;
            if (!ParseUsedSword(entry.asString(), color, rack, hole))
                continue;
            // A hole named twice keeps its first sword rather than stacking two in it.
            auto isFree = std::find(freeHoles.begin(), freeHoles.end(), hole);
            if (isFree == freeHoles.end())
                continue;
            freeHoles.erase(isFree);
            if (m_rackSwords[rack])
            {
                m_rackSwords[rack]->removeFromParent();
                m_rackSwords[rack] = nullptr;
            }
            m_usedHoles.push_back(hole);
            PlaceSword(hole, rack, color);
        }

    // The losing hole is not saved: it is drawn again among the holes still free.
    MxRandomMgr::GetInstance()->Shuffle(freeHoles);
    m_losingHole = freeHoles.empty() ? -1 : freeHoles.front();
}

// --- life cycle

void MxPirateScene::onEnter()
{
    eng::Layer::onEnter();
    scheduleUpdate();
}

void MxPirateScene::onExitTransitionDidStart()
{
    SetModelsOpacity(0);
    eng::Layer::onExitTransitionDidStart();
}

void MxPirateScene::onExit()
{
    if (m_observing)
    {
        eng::NotificationCenter::instance().removeAllObservers(this);
        m_observing = false;
        MxSceneSound::ReleaseEffects({kClick, kQuestion, kRoulette, kClap, kThrow, kWhick, kLaugh, kSeagull, kDie});
        unschedule(kBlinkKey);
    }
    eng::Layer::onExit();
}

void MxPirateScene::update(float /*dt*/)
{
    char now[64];
    if (MxMisc::GetSystemTime(now, false) && m_clock->getString() != now)
        m_clock->setString(now);
    ApplyBarrelTurn();
}
