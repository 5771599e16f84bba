/*
 * Puts the barrel game on screen and turns touches into moves. The rules live in m_game: a press
 * chooses a rack sword, a release pushes it into the hole under the finger, and the result decides
 * between a flinch and the end. After a new game or a load the models are brought into line with
 * m_game by RenewSwords, ResetPirate and ApplyRotation, in that order. The barrel turns in update
 * for as long as a turn button is held. Around dialogs the 3D models are made transparent or moved
 * away.
 */
#include "pirate/MxPirateScene.h"

#include "pirate/MxPirateColorWheel.h"

#include "core/MxMisc.h"
#include "core/MxRandomMgr.h"
#include "core/MxSaveData.h"
#include "core/MxSceneRegistry.h"
#include "core/MxSlotFile.h"
#include "scene/MxModalLayer.h"
#include "scene/MxSceneLayout.h"

#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Director.h"
#include "engine/render/Sprite.h"
#include "engine/render3d/Model.h"
#include "engine/text/Label.h"
#include "engine/ui/LayoutLoader.h"
#include "core/MxSharedResources.h"
#include "pirate/MxPirateResources.h"

#include <algorithm>
#include <cstdio>

MX_REGISTER_SCENE(MxPirateScene, &MxPirateScene::newScene)

namespace {

const char* const kLayoutFile = MxPirateRes::kLayout;
const char* const kSlotPrefix = MxPirateRes::kSlotPrefix;
const char* const kRuleFile = MxPirateRes::kRuleFile;

const char* const kPatternPicture = MxRes::kPicturePattern1;
const char* const kBarrelModel = MxPirateRes::kModelBarrel;
const char* const kBarrelTexture = MxPirateRes::kPictureBarrel;
const char* const kSwordModel = MxPirateRes::kModelSword;
const char* const kSwordTexture = MxPirateRes::kPictureSword;
const char* const kMarkerModel = MxRes::kModelDice;
const char* const kMarkerTexture = MxPirateRes::kPictureHole;

const char* const kClick = MxRes::kSoundClick;
const char* const kQuestion = MxRes::kSoundQuestion;
const char* const kRoulette = MxRes::kSoundRoulette;
const char* const kClap = MxPirateRes::kSoundClap;
const char* const kThrow = MxRes::kSoundThrow;
const char* const kWhick = MxPirateRes::kSoundWhick;
const char* const kLaugh = MxPirateRes::kSoundLaugh;
const char* const kSeagull = MxRes::kSoundSeagull;
const char* const kDie = MxPirateRes::kSoundDie;

const char kBlinkKey[] = "sector_blink";

const int kZLayout = 3;
const int kZBackground = 2;
const int kZWheel = 6;
const int kZModel = 7;
const int kZTurnButton = 9;
const int kZIndicator = 13;
const int kZClock = 14;

const float kRackScale = 10.0f;
const float kRackSelectedScale = 13.0f;
// Placed swords are children of the barrel, which is scaled by 3.2, so they appear at 3.0 * 3.2 =
// 9.6, close to the size in the rack.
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

eng::Color3B ToColor(const stPirateColor& c)
{
    return eng::Color3B(c.r, c.g, c.b);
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

// MakeConfig runs before the members of this class are constructed, so it must not use them.
MxPirateScene::MxPirateScene() : MxGameScene(MakeConfig()) {}

stGameSceneConfig MxPirateScene::MakeConfig()
{
    stGameSceneConfig config;
    config.slotPrefix = kSlotPrefix;
    config.ruleFile = kRuleFile;
    config.effects = {kClick, kQuestion, kRoulette, kClap, kThrow, kWhick, kLaugh, kSeagull, kDie};
    config.swallowTouches = true;
    config.toMainReportsNo = true;
    // The colour wheel blinks and the pirate keeps moving behind the dialogs, as he always did.
    config.pauseLayerUnderDialog = false;
    return config;
}

bool MxPirateScene::Init()
{
    setName("MxPirateScene");
    if (!InitGameScene())
        return false;
    // The order matters: InitLayout finds the root and layers that InitControl and InitSprite
    // search and fill, and the blink timer needs the wheel made in InitSprite.
    InitLayout();
    AddClock(GetVisibleCenter() + eng::Vec2(-507.0f, 270.0f), 20.0f, kZClock)->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
    // Above the barrel and the models: the outcome of a save.
    AddSystemMessage(kZClock);
    AddRulePanel();
    InitControl();
    InitSprite();
    m_game.DrawSecretHole();
    SetPhase(ePhase::PHASE_PERSON);
    // A blink takes 2 s but starts every second, so a sector can be chosen again while it is still
    // fading.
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
    // Gives null when the layout or the node is missing; callers check for it and go on without
    // that button or node.
    return m_root ? MxMisc::FindChildNodeFromPath(m_root.get(), path) : nullptr;
}

// The layout's stand lifts the pirate so his head and shoulders clear the barrel's rim.
eng::Node* MxPirateScene::GetPirateParent() const
{
    eng::Node* stand = FindLayoutNode("LayerPlay/PirateStand");
    return stand ? stand : m_layerPlay;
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
        // A copy is captured, because the table that entry refers to is gone once InitControl
        // returns.
        auto handler = entry.onRelease;
        button->setCallback([this, handler](eng::Button*, eng::Button::TouchEvent event) {
            // A cancelled touch triggers nothing; the action needs a proper release.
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
    // The layout nodes ButtonInsert and ButtonDelete serve as the turn buttons here: +1 on the
    // right, -1 on the left, both moved to fixed places below the centre.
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
    // The button's position counts in its parent's space, so it goes through world space into this
    // layer's, where the indicator is placed.
    if (eng::Node* mute = FindLayoutNode("LayerGui/ButtonMute"))
        AddMuteIndicator(convertToNodeSpace(mute->getParent()->convertToWorldSpace(mute->getPosition())), kZIndicator);
    InitColorWheel();
    InitModels();
}

void MxPirateScene::InitBackground()
{
    MxRandomMgr* random = MxRandomMgr::GetInstance();
    // The first tile sits at (-480, -256) from the centre. With steps of 64, sixteen columns and
    // nine rows end at (+480, +256), so the grid is centred.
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
    // The barrel comes first because the hole markers and the placed swords are added to it as
    // children.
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
        // The position is in the barrel's own units, so the markers turn and move with it without
        // further work.
        marker->setPosition3D(MxPirateHoles::GetMarkerPosition(hole));
        marker->setRotation3D(MxPirateHoles::GetMarkerRotation(hole));
        m_barrel->addChild(marker, kZModel);
        m_holeMarkers[hole] = marker.get();
    }

    RenewSwords();
    m_actor.Init(this, GetPirateParent(), GetPirateHome(), [this](const char* effect) { PlayEffect(effect); });
    // Null when the pirate's model could not be made; SetModelsOpacity allows for that.
    m_pirate = m_actor.GetModel();
}

// --- positions

eng::Vec2 MxPirateScene::GetRackPosition(int sword) const
{
    // Even swords stand on the right and odd ones on the left, six to a row in two rows. Sword 17
    // has place 8, so x = -470 + 50 * 2 = -370 and y = -50 + 200 = 150 from the centre.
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

// --- sound

// --- swords and holes

void MxPirateScene::MakeRackSword(int sword)
{
    eng::Ptr<eng::Model> model = eng::Model::create(kSwordModel, kSwordTexture);
    if (!model)
        return;
    const eng::Vec2 at = GetRackPosition(sword);
    model->setName(NodeName("RackSword", sword));
    model->setScale(kRackScale);
    model->setScaleZ(kRackScale);
    model->setPosition(at);
    // A random starting angle keeps the swords from all spinning in step.
    model->setRotation3D(eng::Vec3(0.0f, static_cast<float>(MxRandomMgr::GetInstance()->GetValueUnder(0, 360)), 0.0f));
    model->setColor(ToColor(m_game.GetRackColor(sword)));
    model->runAction(eng::RepeatForever::create(eng::RotateBy::create(kRackSpinSeconds, eng::Vec3(0.0f, 360.0f, 0.0f))));
    m_layerPlay->addChild(model, kZModel);
    m_rackSwords[sword] = model.get();
}

void MxPirateScene::RenewSwords()
{
    // Swords in the rack before and after keep their model. They need no new colour, since the
    // game recolours only swords that were missing, and those get a fresh model here. The scale is
    // reset because a new or loaded game has no chosen sword.
    for (int sword = 0; sword < kSwordCount; ++sword)
    {
        eng::Model* model = m_rackSwords[sword];
        if (!m_game.IsInRack(sword))
        {
            if (model)
                model->removeFromParent();
            // The array doesn't own the models, so the pointer must go together with the model.
            m_rackSwords[sword] = nullptr;
        }
        else if (!model)
            MakeRackSword(sword);
        else
        {
            model->setScale(kRackScale);
            model->setScaleZ(kRackScale);
        }
    }
    for (eng::Model* sword : m_placedSwords)
        sword->removeFromParent();
    // The list is emptied before PlaceSword fills it again, otherwise it would keep pointers to
    // the removed swords.
    m_placedSwords.clear();
    for (const stPirateSword& sword : m_game.GetPlacedSwords())
        PlaceSword(sword);
}

bool MxPirateScene::OnTouchBegan(const eng::Vec2& at)
{
    if (!m_game.IsOver())
        SelectRackSword(at);
    return true;
}

void MxPirateScene::OnTouchEnded(const eng::Vec2& at)
{
    // Press and release both act, so a tap on a rack sword chooses it and then tries to push. A
    // release that meets no hole gives hole -1, which PushSword refuses, and the choice stays.
    if (!m_game.IsOver())
        InsertSword(at);
}

void MxPirateScene::SelectRackSword(const eng::Vec2& at)
{
    // Rack positions are measured from the design centre, so the touch is shifted by the distance
    // between that and the visible centre before comparing.
    const eng::Vec2 design = at - (MxModalLayer::GetVisibleCenter() - DesignCenter());
    int touched = -1;
    for (int sword = 0; sword < kSwordCount && touched < 0; ++sword)
    {
        const eng::Vec2 place = GetRackPosition(sword);
        // The box reaches from 70 below the sword's position to 110 above it. It is 50 wide, as
        // far as neighbours are apart, and the two rows leave a gap of 20 between their boxes.
        if (m_game.IsInRack(sword) && eng::Rect(place.x - 25.0f, place.y - 70.0f, 50.0f, 180.0f).containsPoint(design))
            touched = sword;
    }
    // A touch beside the swords passes -1, which is refused, so the earlier choice and its larger
    // size remain.
    if (!m_game.SelectRackSword(touched))
        return;
    // Going over all swords also shrinks the one chosen before.
    for (int sword = 0; sword < kSwordCount; ++sword)
        if (eng::Model* model = m_rackSwords[sword])
        {
            const float scale = sword == touched ? kRackSelectedScale : kRackScale;
            model->setScale(scale);
            model->setScaleZ(scale);
        }
}

void MxPirateScene::InsertSword(const eng::Vec2& at)
{
    // Uses the same rotation the barrel is drawn with, so the hit boxes follow the visible holes.
    const int hole = MxPirateHoles::PickHole(eng::screenPointToRay(at), m_game.GetRotation());
    const MxPirateGame::stPushResult push = m_game.PushSword(hole);
    if (push.push == MxPirateGame::Push::None)
        return;
    if (eng::Model* rack = m_rackSwords[push.rack])
        rack->removeFromParent();
    m_rackSwords[push.rack] = nullptr;
    // PushSword has just appended this sword, so the last entry is the one to draw.
    PlaceSword(m_game.GetPlacedSwords().back());
    if (push.push == MxPirateGame::Push::Leap)
    {
        // GameOver does its own autosave and starts the leap; going on to Flinch would stop that
        // leap's actions.
        GameOver();
        return;
    }
    m_actor.Flinch();
    Autosave();
}

void MxPirateScene::PlaceSword(const stPirateSword& sword)
{
    // Without a barrel there is nothing to attach the sword to; the push still counts in m_game.
    if (!m_barrel)
        return;
    eng::Ptr<eng::Model> model = eng::Model::create(kSwordModel, kSwordTexture);
    if (!model)
        return;
    const int hole = sword.hole;
    model->setName(NodeName("PlacedSword", hole));
    // Holds rack and hole in one number: sword 7 in hole 15 gives 715. Holes stay below 100, so
    // the two can't mix.
    model->setTag(sword.rack * 100 + hole);
    model->setColor(ToColor(sword.color));
    model->setScale(kPlacedScale);
    model->setScaleZ(kPlacedScale);
    if (eng::Model* marker = m_holeMarkers[hole])
    {
        model->setPosition3D(marker->getPosition3D());
        model->setRotation3D(marker->getRotation3D());
    }
    else
    {
        // The markers got their pose from these same functions, so a sword sits alike with or
        // without its marker.
        model->setPosition3D(MxPirateHoles::GetMarkerPosition(hole));
        model->setRotation3D(MxPirateHoles::GetMarkerRotation(hole));
    }
    m_barrel->addChild(model, kZModel);
    m_placedSwords.push_back(model.get());
}

// --- the pirate

void MxPirateScene::GameOver()
{
    PlayEffect(kThrow);
    PlayEffect(kDie);
    // PushSword has already ended the game, so this disables the save button.
    RenewSaveButton();
    SetPhase(ePhase::PHASE_GAME_OVER);
    Autosave();
    m_actor.Leap();
}

void MxPirateScene::RenewSaveButton()
{
    if (!m_saveButton)
        return;
    m_saveButton->setEnabled(!m_game.IsOver());
    m_saveButton->setOpacity(m_game.IsOver() ? 180 : 255);
}

void MxPirateScene::ResetPirate()
{
    m_actor.Reset();
}

// --- a new game

void MxPirateScene::NewGame()
{
    // The game is reset first, because the save button, the swords and the rotation are all read
    // from it.
    m_game.NewGame();
    RenewSaveButton();
    RenewSwords();
    m_game.DrawSecretHole();
    // Must come before ApplyRotation: the pirate ignores turns after a leap until Reset has
    // cleared that state.
    ResetPirate();
    ApplyRotation();
    SetPhase(ePhase::PHASE_PERSON);
}

void MxPirateScene::DoReStart()
{
    PlayEffect(kClick);
    NewGame();
}

// --- barrel turn

void MxPirateScene::SetTurn(int turn)
{
    m_game.SetTurn(turn);
}

void MxPirateScene::ApplyRotation()
{
    const float degrees = m_game.GetRotation();
    // The turn is added to the resting pose: 30 degrees gives (-90, 30, 0).
    if (m_barrel)
        m_barrel->setRotation3D(kBarrelRest + eng::Vec3(0.0f, degrees, 0.0f));
    m_actor.SetTurn(degrees);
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
    // No null check is needed here, since PlaceSword adds only models that were made; the arrays
    // above can have gaps.
    for (eng::Model* sword : m_placedSwords)
        sword->setOpacity(opacity);
}

// --- buttons

void MxPirateScene::OnToMainAsked()
{
    // A turn button may still be held when the question opens, and the barrel would go on turning
    // behind it.
    SetTurn(0);
    // Out of the way of the box: the models are drawn with depth and would cover it.
    m_actor.MoveAside(-1000.0f);
    // Markers and placed swords are children of the barrel and move with it; the rack swords stay
    // where they are.
    if (m_barrel)
        m_barrel->setPosition(GetBarrelHome() - eng::Vec2(0.0f, 1000.0f));
}

void MxPirateScene::OnToMainCancelled()
{
    // Back to where they stood before the box: in the barrel, or where the pirate landed.
    m_actor.MoveAside(1000.0f);
    if (m_barrel)
        m_barrel->setPosition(GetBarrelHome());
}

bool MxPirateScene::IsAutosaveAllowed() const
{
    // A game without a pushed sword isn't autosaved, even if the barrel has been turned.
    return !m_game.GetPlacedSwords().empty();
}

void MxPirateScene::OnContinueQuestion(bool shown)
{
    SetModelsOpacity(shown ? 0 : 255);
}

bool MxPirateScene::IsSaveLoadAllowed(bool save) const
{
    // Saved data doesn't record the end, so a finished game would come back as a running one.
    // Loading stays open after the end as far as the base class allows it.
    return !(save && m_game.IsOver()) && MxGameScene::IsSaveLoadAllowed(save);
}

void MxPirateScene::OnSaveLoadOpened(bool /*save*/)
{
    // The models are drawn with depth and would show through the dialog.
    SetModelsOpacity(0);
    SetTurn(0);
}

void MxPirateScene::OnSaveLoadClosed()
{
    SetModelsOpacity(255);
}

// --- notifications and saved games

bool MxPirateScene::WriteGame(MxSaveData& data) const
{
    data.SetText("time", GetClockText());
    m_game.Write(data);
    return true;
}

bool MxPirateScene::CheckGame(const MxSaveData& data, std::string& error) const
{
    // Runs the full load on a copy that is thrown away, so the check accepts exactly what LoadGame
    // accepts. Each run draws its own secret hole.
    MxPirateGame staged = m_game;
    return staged.Load(data, error);
}

bool MxPirateScene::LoadGame(const MxSaveData& data, std::string& error)
{
    MxPirateGame loaded = m_game;
    if (!loaded.Load(data, error))
        return false;
    // Taken over only after a successful load, so game and models stay untouched by a damaged
    // file.
    m_game = loaded;
    RenewSaveButton();
    RenewSwords();
    // As in NewGame, the pirate is reset before the rotation. Here the saved angle is often not 0,
    // and a pirate still marked as leapt would not take it.
    ResetPirate();
    ApplyRotation();
    SetPhase(ePhase::PHASE_PERSON);
    return true;
}

void MxPirateScene::ExecuteSave(const std::string& file, int slot)
{
    MxGameScene::ExecuteSave(file, slot);
    SetModelsOpacity(255);
}

void MxPirateScene::ExecuteLoad(const std::string& file, int slot)
{
    // Done whatever the load gives, so the models are visible again even if the file is refused.
    SetModelsOpacity(255);
    MxGameScene::ExecuteLoad(file, slot);
}

// --- life cycle

void MxPirateScene::onEnter()
{
    MxGameScene::onEnter();
    // Starts the calls to update, which turn the barrel.
    scheduleUpdate();
}

void MxPirateScene::onExitTransitionDidStart()
{
    SetModelsOpacity(0);
    MxGameScene::onExitTransitionDidStart();
}

void MxPirateScene::onExit()
{
    unschedule(kBlinkKey);
    // The pirate's delayed calls run on this scene's scheduler and would otherwise still be
    // pending after it has left.
    m_actor.Cancel();
    MxGameScene::onExit();
}

void MxPirateScene::update(float /*dt*/)
{
    // One degree per call whatever the time passed: at 60 frames a second a full turn takes 6 s.
    // The models are touched only when the angle has changed.
    if (m_game.Step())
        ApplyRotation();
}
