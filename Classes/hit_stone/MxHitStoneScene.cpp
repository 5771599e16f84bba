#include "hit_stone/MxHitStoneScene.h"

#include "hit_stone/MxHitStoneAi.h"
#include "hit_stone/MxHitStoneSaveData.h"

#include "core/MxFactorySprite.h"
#include "core/MxRandomMgr.h"
#include "core/MxSceneRegistry.h"
#include "core/MxStringMgr.h"
#include "scene/MxModalLayer.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "core/MxSharedResources.h"
#include "hit_stone/MxHitStoneResources.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

MX_REGISTER_SCENE(MxHitStoneScene, &MxHitStoneScene::newScene)

namespace {

using Rule = MxHitStoneRule;
using History = MxHitStoneHistory;

const char* const kSheet = MxHitStoneRes::kSheetHitStone;
const char* const kBoardPicture = MxHitStoneRes::kPictureHitStoneBoard;
const char* const kPattern = MxRes::kPicturePattern1;
const char* const kClick = MxRes::kSoundClick;
const char* const kSettingFont = MxRes::kFontSchwarzwaldRegular;
const char* const kTextFont = "Arial";

const char* const g_BarrierFrames[Rule::SHAPE_COUNT] = {MxHitStoneRes::kFrameHsCircleBarrier, MxHitStoneRes::kFrameHsTriangleBarrier,
                                                         MxHitStoneRes::kFrameHsRectangleBarrier};
const int g_BarrierTags[Rule::SHAPE_COUNT] = {MxHitStoneScene::TAG_BARRIER_CIRCLE, MxHitStoneScene::TAG_BARRIER_TRIANGLE,
                                              MxHitStoneScene::TAG_BARRIER_RECTANGLE};
const float g_BarrierMass[Rule::SHAPE_COUNT] = {1000.0f, 500.0f, 1500.0f};
// Columns of the parked places, right of the screen's lower right corner.
const float g_PoolColumn[Rule::SHAPE_COUNT] = {1054.0f, 1084.0f, 1114.0f};
const float kWhiteColumn = 1144.0f;
const float kBlackColumn = 1174.0f;
const float kActiveBarrierColumn = 1204.0f;

// The position of a text in these two lists is the value of the setting: index 3 is SHAPE_RANDOM
// and index 6 is COUNT_RANDOM. Reordering a list would change what a choice means.
const char* const g_TypeIds[] = {"ID_TYPE_CIRCLE", "ID_TYPE_TRIANGLE", "ID_TYPE_RECTANGLE", "ID_TYPE_RANDOM"};
const char* const g_CountIds[] = {"ID_ZERO_EA", "ID_ONE_EA", "ID_TWO_EA", "ID_THREE_EA",
                                  "ID_FOUR_EA", "ID_FIVE_EA", "ID_RANDOM_EA"};

const float kStoneRadius = 18.0f;
const float kBarrierSide = 19.0f;
const float kBodyScale = 1.2f;
const float kStoneMass = 1000.0f;
const eng::PhysicsMaterial kMaterial(0.1f, 0.5f, 0.5f);
const uint32_t kStoneCategory = 0x2;
const uint32_t kStoneContactBits = 0x7;
const uint32_t kStoneCollisionBits = 0x7;
const float kTrailSpeed = 50.0f;
const float kSlowDownPeriod = 0.5f;
const float kEndOfShotSpeed = 1.0f;
const float kTurnStep = 0.17453292f;
// The computer draws its arrow out before it lets go.
const float kComputerAimTime = 0.35f;
const float kComputerReleaseTime = 0.4f;
// A flick's direction and strength travel to the main thread as millionths.
const float kMoveScale = 1000000.0f;

const int kZBackground = 1;
const int kZPattern = 2;
const int kZBoard = 3;
// Trail rings are drawn under the bodies, contact stars and the aiming arrow above them.
const int kZRing = 6;
const int kZBody = 7;
const int kZStar = 9;
const int kZArrow = 10;
const int kZSetting = 15;

stBoardConfig HitStoneConfig()
{
    stBoardConfig config;
    config.slotPrefix = MxHitStoneRes::kSlotPrefix;
    config.ruleFile = MxHitStoneRes::kRuleFile;
    config.startTextId = "ID_CHECKER_FIRST_TURN";
    config.hasBack = true;
    config.hasTimeLimit = false;
    config.emblemTravel = 397.0f;
    config.sheets = {kSheet};
    // The per-frame update follows the physics world, which runs on under dialogs.
    config.pauseLayerUnderDialog = false;
    config.computerKey = "hit_stone";
    // Under the shield: the obstacle choice stands above it.
    config.seatMenuOffset = eng::Vec2(-400.0f, -230.0f);
    return config;
}

Rule::stPoint ToPoint(const eng::Vec2& v)
{
    return {v.x, v.y};
}

eng::Vec2 ToVec(const Rule::stPoint& p)
{
    return eng::Vec2(p.x, p.y);
}

float Length(const eng::Vec2& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// Null for a missing world or sprite as well as for a sprite without a body, so the helpers below
// can be called for stones that could not be built.
eng::PhysicsBody* BodyOf(const eng::PhysicsWorld* world, const eng::Sprite* sprite)
{
    return world && sprite ? world->getBody(sprite) : nullptr;
}

// Clears forces as well as both velocities; otherwise a body moved by hand would slide on from its
// new place.
void StopBody(const eng::PhysicsWorld* world, eng::Sprite* sprite)
{
    if (eng::PhysicsBody* body = BodyOf(world, sprite))
    {
        body->resetForces();
        body->setVelocity(eng::Vec2(0.0f, 0.0f));
        body->setAngularVelocity(0.0f);
    }
}

// A missing stone or body counts as standing still, so it cannot hold up the end of a shot.
float SpeedOf(const eng::PhysicsWorld* world, const eng::Sprite* sprite)
{
    const eng::PhysicsBody* body = BodyOf(world, sprite);
    return body ? Length(body->getVelocity()) : 0.0f;
}

int ReadInt(const eng::ValueMap& values, const char* key, int fallback)
{
    auto found = values.find(key);
    return found == values.end() ? fallback : found->second.asInt();
}

} // namespace

MxHitStoneScene::MxHitStoneScene(eng::PhysicsWorld* world) : MxBoardScene(HitStoneConfig()), m_world(world) {}

eng::Ptr<MxHitStoneScene> MxHitStoneScene::create(eng::PhysicsWorld* world)
{
    eng::Ptr<MxHitStoneScene> layer(new MxHitStoneScene(world));
    if (!layer->Init())
        return nullptr;
    return layer;
}

eng::Ptr<eng::Scene> MxHitStoneScene::newScene()
{
    eng::Ptr<eng::PhysicsScene> scene = eng::PhysicsScene::create();
    eng::PhysicsWorld* world = scene->getPhysicsWorld();
    // The table is seen from above, so no direction in its plane may pull the bodies.
    world->setGravity(eng::Vec2(0.0f, 0.0f));
    // When the layer cannot be built, the caller still gets a scene, only without the game in it.
    if (eng::Ptr<MxHitStoneScene> layer = create(world))
        scene->addChild(layer);
    return scene;
}

bool MxHitStoneScene::Init()
{
    setName("MxHitStoneScene");
    if (!m_world || !InitBoardScene())
        return false;
    // This table's text menu stands a little lower with wider gaps than the board games'.
    if (auto* menu = dynamic_cast<eng::Menu*>(getChildByName("TextMenu")))
    {
        const eng::Vec2 c = GetVisibleCenter();
        menu->alignItemsVertically(40.0f);
        menu->setPosition(c.x + 400.0f, c.y + 80.0f);
    }
    SetPlayControlsShown(false);
    return true;
}

void MxHitStoneScene::OnToMain()
{
    // The scene is replaced; from then on the table stands still.
    if (isRunning())
        m_leaving = true;
    MxBoardScene::OnToMain();
}

// ---------------------------------------------------------------- building

void MxHitStoneScene::InitBackground()
{
    const eng::Vec2 c = GetVisibleCenter();
    const eng::Vec2 corner(c.x - 512.0f, c.y - 300.0f);
    auto background = eng::LayerColor::create(eng::Color4B(0, 88, 38, 255), 1024.0f, 600.0f);
    background->setName("HitStoneBackground");
    background->setPosition(corner);
    addChild(background, kZBackground);
    MxRandomMgr* random = MxRandomMgr::GetInstance();
    // Sixteen columns by nine rows, 64 apart. The rows cover 576 of the 600 units in height, and
    // the offset of 44 instead of 32 leaves 12 free at the bottom and at the top.
    for (int i = 0; i < 144; ++i)
    {
        eng::Ptr<eng::Sprite> tile = eng::Sprite::create(kPattern);
        if (!tile)
            break;
        tile->setPosition(corner.x + 64.0f * static_cast<float>(i % 16) + 32.0f,
                          corner.y + 64.0f * static_cast<float>(i / 16) + 44.0f);
        tile->setOpacity(30);
        tile->setRotation(static_cast<float>(random->GetValue(0, 360)));
        addChild(tile, kZPattern);
    }
}

void MxHitStoneScene::InitSprite()
{
    const eng::Vec2 c = GetVisibleCenter();
    InitBackground();
    eng::Ptr<eng::Sprite> board = eng::Sprite::create(kBoardPicture);
    if (!board)
        board = eng::Sprite::create();
    board->setName("HitStoneBoard");
    board->setPosition(c);
    addChild(board, kZBoard);
    m_board = board.get();

    for (int i = 0; i < STONES; ++i)
    {
        m_black[i] = MakeBall(MxHitStoneRes::kFrameHsCircleBlack, TAG_BLACK + i, c + ToVec(Rule::GetBlackStart(i)), kStoneRadius, true);
        m_white[i] = MakeBall(MxHitStoneRes::kFrameHsCircleWhite, TAG_WHITE + i, c + ToVec(Rule::GetWhiteStart(i)), kStoneRadius, true);
        if (m_black[i])
            m_black[i]->setName("BlackStone_" + std::to_string(i));
        if (m_white[i])
            m_white[i]->setName("WhiteStone_" + std::to_string(i));
    }
    InitBarrier();
    InitEffects();
}

void MxHitStoneScene::InitEffects()
{
    for (int i = 0; i < RINGS; ++i)
    {
        eng::Ptr<eng::Sprite> ring = eng::Sprite::createWithSpriteFrameName(MxHitStoneRes::kFrameBlueRing);
        if (!ring)
            break;
        ring->setName("TrailRing_" + std::to_string(i));
        ring->setScale(1.3f);
        ring->setOpacity(0);
        addChild(ring, kZRing);
        m_rings[i] = ring.get();
    }
    for (int i = 0; i < STARS; ++i)
    {
        eng::Ptr<eng::Sprite> star = eng::Sprite::createWithSpriteFrameName(MxRes::kFrameStarJpg);
        if (!star)
            break;
        star->setName("StarFlash_" + std::to_string(i));
        star->setBlendMode(eng::BlendMode::Additive);
        star->setOpacity(0);
        addChild(star, kZStar);
        m_stars[i] = star.get();
    }
    eng::Ptr<eng::Sprite> arrow = eng::Sprite::createWithSpriteFrameName(MxHitStoneRes::kFrameArrow);
    if (!arrow)
        arrow = eng::Sprite::create();
    arrow->setName("AimArrow");
    arrow->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    arrow->setScale(1.0f);
    arrow->setOpacity(0);
    addChild(arrow, kZArrow);
    m_arrow = arrow.get();
}

// Shared last step for all body shapes. The sprite gets its place, tag and scale before the world
// learns of the body. The caller's own reference ends when it returns, so the raw pointer handed
// back relies on the scene holding the sprite as a child.
eng::Sprite* MxHitStoneScene::AttachBody(eng::Sprite* sprite, eng::PhysicsBody* body, float mass, int tag,
                                         const eng::Vec2& at)
{
    body->setMass(mass);
    body->setLinearDamping(1.0f);
    body->setAngularDamping(1.0f);
    body->setGravityEnabled(true);
    sprite->setPosition(at);
    sprite->setTag(tag);
    sprite->setScale(kBodyScale);
    addChild(sprite, kZBody);
    m_world->addBody(sprite, body);
    return sprite;
}

// Builds stones and also round obstacles, which therefore share kStoneMass. Returns null when the
// frame or the body cannot be made, and nothing has been added to the scene by then.
eng::Sprite* MxHitStoneScene::MakeBall(const char* frame, int tag, const eng::Vec2& at, float radius, bool contactBits)
{
    eng::Ptr<eng::Sprite> sprite = eng::Sprite::createWithSpriteFrameName(frame);
    eng::Ptr<eng::PhysicsBody> body = eng::PhysicsBody::createCircle(radius, kMaterial);
    if (!sprite || !body)
        return nullptr;
    if (contactBits)
    {
        body->setCategoryBitmask(kStoneCategory);
        body->setContactTestBitmask(kStoneContactBits);
        body->setCollisionBitmask(kStoneCollisionBits);
    }
    return AttachBody(sprite.get(), body.get(), kStoneMass, tag, at);
}

// The corners lie at plus and minus `side` around the centre, so a `side` of 19 gives a triangle
// 38 wide and 38 high, pointing up.
eng::Sprite* MxHitStoneScene::MakeTriangle(const char* frame, int tag, const eng::Vec2& at, float side)
{
    eng::Ptr<eng::Sprite> sprite = eng::Sprite::createWithSpriteFrameName(frame);
    eng::Ptr<eng::PhysicsBody> body = eng::PhysicsBody::createPolygon(
        {eng::Vec2(0.0f, side), eng::Vec2(side, -side), eng::Vec2(-side, -side)}, kMaterial);
    if (!sprite || !body)
        return nullptr;
    return AttachBody(sprite.get(), body.get(), g_BarrierMass[Rule::SHAPE_TRIANGLE], tag, at);
}

// As with the triangle, `side` is half an edge: 19 gives a square of 38 by 38.
eng::Sprite* MxHitStoneScene::MakeBox(const char* frame, int tag, const eng::Vec2& at, float side)
{
    eng::Ptr<eng::Sprite> sprite = eng::Sprite::createWithSpriteFrameName(frame);
    eng::Ptr<eng::PhysicsBody> body = eng::PhysicsBody::createBox(eng::Size(2.0f * side, 2.0f * side), kMaterial);
    if (!sprite || !body)
        return nullptr;
    return AttachBody(sprite.get(), body.get(), g_BarrierMass[Rule::SHAPE_RECTANGLE], tag, at);
}

// Builds the full set for each shape at once and parks it transparent beside the screen. Changing
// the obstacles later only redirects m_active into another row of m_pool; no body is created or
// destroyed during play.
void MxHitStoneScene::InitBarrier()
{
    for (int shape = 0; shape < Rule::SHAPE_COUNT; ++shape)
        for (int i = 0; i < STONES; ++i)
        {
            const eng::Vec2 at = GetParkPlace(g_PoolColumn[shape], i);
            const int tag = g_BarrierTags[shape] + i;
            eng::Sprite* sprite = nullptr;
            if (shape == Rule::SHAPE_CIRCLE)
                sprite = MakeBall(g_BarrierFrames[shape], tag, at, kStoneRadius, true);
            else if (shape == Rule::SHAPE_TRIANGLE)
                sprite = MakeTriangle(g_BarrierFrames[shape], tag, at, kBarrierSide);
            else
                sprite = MakeBox(g_BarrierFrames[shape], tag, at, kBarrierSide);
            if (!sprite)
                continue;
            sprite->setName("Barrier_" + std::to_string(shape) + "_" + std::to_string(i));
            sprite->setOpacity(0);
            m_pool[shape][i] = sprite;
        }
    // Gives the active slots a defined content before any game has chosen a shape.
    for (int i = 0; i < STONES; ++i)
        m_active[i] = m_pool[Rule::SHAPE_CIRCLE][i];
}

void MxHitStoneScene::InitLabel()
{
    const eng::Vec2 c = GetVisibleCenter();
    if (eng::Node* clock = getChildByName("Clock"))
    {
        clock->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
        clock->setPosition(c.x - 507.0f, c.y + 270.0f);
    }
    // The thinking sign stays in the strip left of the table in every language.
    if (eng::Node* thinking = getChildByName("ComputerThinking"))
    {
        const float room = 190.0f;
        const float width = thinking->getContentSize().width;
        thinking->setPosition(c.x - 407.0f, thinking->getPosition().y);
        if (width > room)
            thinking->setScale(room / width);
    }
    InitBarrierControl();
}

void MxHitStoneScene::InitBarrierControl()
{
    const eng::Vec2 c = GetVisibleCenter();
    // The label is added to the scene before its raw pointer is returned, so the scene keeps it
    // alive for m_typeCaption and m_countCaption.
    auto caption = [this, &c](const char* id, float y) {
        eng::Ptr<eng::Label> label = eng::Label::createWithTTF(Text(id), kSettingFont, 20.0f);
        label->setName(id);
        label->setPosition(c.x - 400.0f, c.y + y);
        addChild(label, kZSetting);
        return label.get();
    };
    // Builds one toggle from a list of text ids. The tag is what lets the shared callback tell the
    // two settings apart.
    auto toggle = [this](const char* name, const char* const* ids, size_t count, int tag) {
        std::vector<eng::Ptr<eng::MenuItem>> entries;
        for (size_t i = 0; i < count; ++i)
            entries.push_back(eng::MenuItemLabel::createWithText(Text(ids[i]), kSettingFont, 30.0f));
        eng::Ptr<eng::MenuItemToggle> item =
            eng::MenuItemToggle::create(std::move(entries), [this](eng::MenuItem* sender) { RuleToggleCallback(sender); });
        item->setName(name);
        item->setTag(tag);
        return item;
    };
    m_typeCaption = caption("ID_BARRIER_TYPE", 200.0f);
    m_countCaption = caption("ID_BARRIER_COUNT", 140.0f);
    // The counts 4 and 7 must equal the lengths of g_TypeIds and g_CountIds, as the lists are
    // passed as bare pointers.
    eng::Ptr<eng::MenuItemToggle> type = toggle("BarrierType", g_TypeIds, 4, TAG_BARRIER_TYPE);
    eng::Ptr<eng::MenuItemToggle> count = toggle("BarrierCount", g_CountIds, 7, TAG_BARRIER_COUNT);
    type->setPosition(c.x - 400.0f, c.y + 170.0f);
    count->setPosition(c.x - 400.0f, c.y + 110.0f);
    m_typeToggle = type.get();
    m_countToggle = count.get();
    auto menu = eng::Menu::create({type, count});
    menu->setName("BarrierMenu");
    // With the menu at the origin, the toggles' positions above are plain screen coordinates.
    menu->setPosition(0.0f, 0.0f);
    addChild(menu, kZSetting);
}

// Appends the two turning items to the caller's list. Raw pointers are kept as well, so that
// SetRotationItemsShown can hide them during a shot.
void MxHitStoneScene::InitExtraControl(std::vector<eng::Ptr<eng::MenuItem>>& items)
{
    const std::string caption = Text("ID_CTRL_ROTATION");
    eng::Ptr<eng::MenuItemLabel> plus = eng::MenuItemLabel::createWithText(
        caption + "[+]", kTextFont, 18.0f, [this](eng::MenuItem*) { DoRotationPlus(); });
    plus->setName("RotationPlus");
    eng::Ptr<eng::MenuItemLabel> minus = eng::MenuItemLabel::createWithText(
        caption + "[-]", kTextFont, 18.0f, [this](eng::MenuItem*) { DoRotationMinus(); });
    minus->setName("RotationMinus");
    m_rotationPlus = plus.get();
    m_rotationMinus = minus.get();
    items.push_back(plus);
    items.push_back(minus);
}

// ---------------------------------------------------------------- settings

void MxHitStoneScene::RuleToggleCallback(eng::MenuItem* item)
{
    PlayEffect(kClick);
    // The toggles of InitBarrierControl send themselves here, which makes the cast valid. Their
    // selected index is stored as the setting without conversion, so a random choice stays random
    // until ArrangeBarrier draws for it.
    auto* toggle = static_cast<eng::MenuItemToggle*>(item);
    const int index = static_cast<int>(toggle->getSelectedIndex());
    if (item->getTag() == TAG_BARRIER_TYPE)
        m_rule.SetBarrierType(index);
    else if (item->getTag() == TAG_BARRIER_COUNT)
        m_rule.SetBarrierCount(index);
}

// Hides or shows both toggles with their captions. Entries not built yet are null and are passed
// over.
void MxHitStoneScene::SetRuleControlEnabled(bool enabled)
{
    for (eng::Node* node : {static_cast<eng::Node*>(m_typeToggle), static_cast<eng::Node*>(m_countToggle),
                            static_cast<eng::Node*>(m_typeCaption), static_cast<eng::Node*>(m_countCaption)})
        if (node)
            node->setVisible(enabled);
}

void MxHitStoneScene::ResetRuleControl()
{
    // A restart offers the settings again with the last choice still selected.
    SetRuleControlEnabled(true);
}

// The upper limits are the random choices, not the largest concrete ones, so a pending random
// setting survives the clamp.
void MxHitStoneScene::ClampSettings()
{
    m_rule.SetBarrierType(std::max(0, std::min(static_cast<int>(Rule::SHAPE_RANDOM), m_rule.GetBarrierType())));
    m_rule.SetBarrierCount(std::max(0, std::min(static_cast<int>(Rule::COUNT_RANDOM), m_rule.GetBarrierCount())));
}

// ---------------------------------------------------------------- bodies

eng::Vec2 MxHitStoneScene::GetParkPlace(float column, int index) const
{
    const eng::Director& director = eng::Director::instance();
    const eng::Vec2 origin = director.getVisibleOrigin();
    const eng::Size size = director.getVisibleSize();
    // Index 0 stands 30 above the lower edge and index 4 stands 230 above it. Each column has its
    // own distance from the right edge, which keeps parked bodies of different kinds from
    // touching.
    return eng::Vec2(origin.x + size.width + column, origin.y + 30.0f + 50.0f * static_cast<float>(index));
}

void MxHitStoneScene::PlaceBody(eng::Sprite* sprite, const eng::Vec2& at, float rotation)
{
    if (!sprite)
        return;
    StopBody(m_world, sprite);
    sprite->setPosition(at);
    sprite->setRotation(rotation);
    m_exit.erase(sprite);
}

void MxHitStoneScene::ParkBody(eng::Sprite* sprite, float column, int index)
{
    if (!sprite)
        return;
    sprite->stopAllActions();
    StopBody(m_world, sprite);
    sprite->setPosition(GetParkPlace(column, index));
    sprite->setOpacity(0);
    m_exit[sprite] = eExit::PARKED;
}

// Clears the obstacles of all shapes, not just the active ones, so a change of shape between games
// leaves none of the old ones on the table.
void MxHitStoneScene::DefaultBarrier()
{
    for (int shape = 0; shape < Rule::SHAPE_COUNT; ++shape)
        for (int i = 0; i < STONES; ++i)
            if (eng::Sprite* sprite = m_pool[shape][i])
            {
                sprite->setRotation(0.0f);
                ParkBody(sprite, g_PoolColumn[shape], i);
            }
}

// Turns the chosen settings into obstacles on the table. It shows the slots it needs but does not
// hide the rest, so the pool has to be parked by DefaultBarrier beforehand.
void MxHitStoneScene::ArrangeBarrier()
{
    ClampSettings();
    MxRandomMgr* random = MxRandomMgr::GetInstance();
    int shape = static_cast<int>(m_typeToggle->getSelectedIndex());
    // A random count is drawn once and written to the toggle and the rule. Later calls and the
    // saved game then see the drawn number instead of COUNT_RANDOM.
    if (static_cast<int>(m_countToggle->getSelectedIndex()) >= Rule::COUNT_RANDOM)
    {
        const int drawn = random->GetValue(0, Rule::MAX_BARRIER);
        m_countToggle->setSelectedIndex(static_cast<size_t>(drawn));
        m_rule.SetBarrierCount(drawn);
    }
    // The shape is settled in the same way, and the toggle shows the player what was drawn.
    if (shape >= Rule::SHAPE_RANDOM)
    {
        shape = random->GetValueUnder(0, Rule::SHAPE_COUNT);
        m_typeToggle->setSelectedIndex(static_cast<size_t>(shape));
    }
    // From here on shape is a valid row of m_pool.
    shape = std::max(0, std::min(Rule::SHAPE_COUNT - 1, shape));
    m_rule.SetBarrierType(shape);
    const int count = std::max(0, std::min(static_cast<int>(Rule::MAX_BARRIER), m_rule.GetBarrierCount()));
    const eng::Vec2 c = GetVisibleCenter();
    for (int i = 0; i < STONES; ++i)
    {
        // A slot beyond count still points to a body of the chosen shape, but that body is left
        // where it is parked.
        m_active[i] = m_pool[shape][i];
        if (i >= count || !m_active[i])
            continue;
        m_active[i]->stopAllActions();
        m_active[i]->setOpacity(255);
        // The place depends on the slot and on the total, since even totals shift the row. The
        // angle is drawn anew at each call.
        PlaceBody(m_active[i], c + ToVec(Rule::GetBarrierPlace(i, count)), static_cast<float>(random->GetValue(0, 360)));
    }
}

// Decides by the centre of the body and the present angle of the table, so a stone that hangs half
// over the edge still counts as in play.
bool MxHitStoneScene::IsOnTable(const eng::Vec2& at) const
{
    return Rule::IsOnTable(ToPoint(at), ToPoint(GetVisibleCenter()), GetTableRotation());
}

float MxHitStoneScene::GetTableRotation() const
{
    return m_board ? m_board->getRotation() : 0.0f;
}

// Opacity plays no part here: a stone that is fading out is no longer counted once its centre has
// passed the edge.
int MxHitStoneScene::CountOnTable(eng::Sprite* const stones[STONES]) const
{
    int count = 0;
    for (int i = 0; i < STONES; ++i)
        if (stones[i] && IsOnTable(stones[i]->getPosition()))
            ++count;
    return count;
}

// Searches stones of both sides but not obstacles; an unknown tag gives null.
eng::Sprite* MxHitStoneScene::GetStoneByTag(int tag) const
{
    for (int i = 0; i < STONES; ++i)
    {
        if (m_black[i] && m_black[i]->getTag() == tag)
            return m_black[i];
        if (m_white[i] && m_white[i]->getTag() == tag)
            return m_white[i];
    }
    return nullptr;
}

// A missing sprite leaves its entry at zero, which keeps the other bodies in their fixed slots of
// the record.
void MxHitStoneScene::ReadPoses(eng::Sprite* const sprites[STONES], History::stPose out[STONES]) const
{
    for (int i = 0; i < STONES; ++i)
        if (sprites[i])
            out[i] = {sprites[i]->getPosition().x, sprites[i]->getPosition().y, sprites[i]->getRotation()};
}

// Obstacles are read through m_active, so a record holds the poses of the chosen shape and not
// which shape it is.
MxHitStoneHistory::stElement MxHitStoneScene::MakeElement() const
{
    History::stPose black[STONES], white[STONES], barriers[STONES];
    ReadPoses(m_black, black);
    ReadPoses(m_white, white);
    ReadPoses(m_active, barriers);
    return History::stElement(black, white, barriers);
}

// ---------------------------------------------------------------- game flow

void MxHitStoneScene::SetRotationItemsShown(bool shown)
{
    if (m_rotationPlus)
        m_rotationPlus->setVisible(shown);
    if (m_rotationMinus)
        m_rotationMinus->setVisible(shown);
}

// Start is shown exactly when the other controls are not. The restart item is looked up by name
// inside the text menu, and parts that do not exist are skipped.
void MxHitStoneScene::SetPlayControlsShown(bool shown)
{
    if (eng::MenuItemLabel* start = GetStartItem())
        start->setVisible(!shown);
    if (eng::Node* menu = getChildByName("TextMenu"))
        if (eng::Node* restart = menu->getChildByName("ID_CTRL_RESTART"))
            restart->setVisible(shown);
    if (eng::MenuItemLabel* back = GetBackItem())
        back->setVisible(shown);
    SetRotationItemsShown(shown);
}

void MxHitStoneScene::StartGame()
{
    SetPlayControlsShown(true);
    ArrangeBarrier();
    RenewGameSprite(true, false);
    ArrangeBarrier();
    m_gameOver = false;
    m_shotMoving = false;
    m_selected = nullptr;
    // The start text stays up; the emblem on the shield shows that black shoots first.
    NextTurnEvent(false);
}

void MxHitStoneScene::ResetGame()
{
    SetPlayControlsShown(false);
    RenewGameSprite(true, true);
    for (int i = 0; i < STONES; ++i)
    {
        if (m_black[i])
            m_black[i]->setOpacity(0);
        if (m_white[i])
            m_white[i]->setOpacity(0);
    }
    m_board->setRotation(0.0f);
    m_resetRequested = true;
    m_shotMoving = false;
    m_gameOver = false;
    m_selected = nullptr;
    HideArrow();
}

void MxHitStoneScene::RenewGameSprite(bool reset, bool announce)
{
    if (reset)
    {
        m_rule.Reset();
        m_history.Reset();
        const eng::Vec2 c = GetVisibleCenter();
        for (int i = 0; i < STONES; ++i)
        {
            eng::Sprite* stones[2] = {m_black[i], m_white[i]};
            const eng::Vec2 starts[2] = {c + ToVec(Rule::GetBlackStart(i)), c + ToVec(Rule::GetWhiteStart(i))};
            for (int k = 0; k < 2; ++k)
                if (stones[k])
                {
                    stones[k]->stopAllActions();
                    PlaceBody(stones[k], starts[k], stones[k]->getRotation());
                    stones[k]->setOpacity(255);
                }
        }
        DefaultBarrier();
    }
    // Hidden first: the turn event shows it again when the position is a finished game.
    HideWinPicture();
    if (announce)
        NextTurnEvent(true);
}

void MxHitStoneScene::NextTurnEvent(bool announce)
{
    const int result = Rule::GetResult(CountOnTable(m_white), CountOnTable(m_black));
    if (result != Rule::NO_RESULT)
    {
        WinEvent(result);
        return;
    }
    // A position without a winner can be played on, also after taking back a winning shot.
    m_gameOver = false;
    if (eng::Sprite* shield = MxFactorySprite::GetInstance()->GetSprite(MxRes::kFrameShield))
        shield->setRotation3D(eng::Vec3(0.0f, 180.0f, 0.0f));
    MxBoardScene::NextTurnEvent(announce);
    // The side to shoot may turn the table; the computer aims at it as it stands.
    SetRotationItemsShown(IsStarted() && !IsComputerTurn());
    m_lastTag = 0;
}

void MxHitStoneScene::WinEvent(int result)
{
    m_gameOver = true;
    m_shotMoving = false;
    m_selected = nullptr;
    m_lastTag = 0;
    SetRotationItemsShown(false);
    MxBoardScene::WinEvent(result);
    // The win picture keeps blinking and the result emblems stay until the next game.
    BlinkWinPicture();
    MxFactorySprite* factory = MxFactorySprite::GetInstance();
    eng::Sprite* black = factory->GetSprite(GetConfig().emblem[0].c_str());
    eng::Sprite* white = factory->GetSprite(GetConfig().emblem[1].c_str());
    const eng::Vec2 c = GetVisibleCenter();
    auto present = [](eng::Sprite* emblem, const eng::Vec2& to) {
        if (!emblem)
            return;
        emblem->stopAllActions();
        emblem->setOpacity(255);
        emblem->runAction(eng::MoveTo::create(0.5f, to));
    };
    if (result == Rule::RESULT_WHITE)
        present(white, c);
    else if (result == Rule::RESULT_BLACK)
        present(black, c);
    else
    {
        present(black, eng::Vec2(c.x - 50.0f, c.y));
        present(white, eng::Vec2(c.x + 50.0f, c.y));
    }
}

int MxHitStoneScene::GetTurnSide() const
{
    return Rule::GetTurnSide(m_history.GetCount());
}

// Sides and result codes do not share numbers: black is side 0 but result 2, white is 1 in both.
// GetWinnerSide is the way back and gives -1 for a draw or no result.
int MxHitStoneScene::GetWinnerCode(int side) const
{
    return side == Rule::SIDE_WHITE ? Rule::RESULT_WHITE : Rule::RESULT_BLACK;
}

int MxHitStoneScene::GetWinnerSide(int winner) const
{
    if (winner == Rule::RESULT_WHITE)
        return Rule::SIDE_WHITE;
    if (winner == Rule::RESULT_BLACK)
        return Rule::SIDE_BLACK;
    return -1;
}

// ---------------------------------------------------------------- touches

bool MxHitStoneScene::OnBoardTouchBegan(const eng::Vec2& at)
{
    // Forgets an earlier selection even when this touch is refused, so a later release cannot
    // shoot the old stone.
    m_selected = nullptr;
    if (m_gameOver || !IsStarted() || m_shotMoving)
        return false;
    const float radius = Rule::kPickRadius;
    auto near = [&at, radius](const eng::Sprite* stone) {
        return stone && Length(stone->getPosition() - at) < radius;
    };
    // The square tested is the unturned one. On a turned table the corners stick out of it, so a
    // touch out there is accepted if it is near a stone.
    if (!Rule::IsInTableRect(ToPoint(at), ToPoint(GetVisibleCenter())))
    {
        bool any = false;
        for (int i = 0; i < STONES; ++i)
            any = any || near(m_black[i]) || near(m_white[i]);
        if (!any)
            return false;
    }
    const bool whiteToShoot = GetTurnSide() == Rule::SIDE_WHITE;
    eng::Sprite* const* own = whiteToShoot ? m_white : m_black;
    eng::Sprite* const* other = whiteToShoot ? m_black : m_white;
    eng::Sprite* locked = nullptr;
    // Stones of both sides are checked. If several lie within the pick radius of 24, the one with
    // the highest index is taken.
    for (int i = 0; i < STONES; ++i)
    {
        if (near(own[i]))
            m_selected = own[i];
        if (near(other[i]))
            locked = other[i];
    }
    // Touching a stone of the side that is not to play shows the lock sign at that stone.
    if (locked)
        ShowLockSign(locked->getPosition());
    return m_selected != nullptr;
}

void MxHitStoneScene::OnBoardTouchMoved(const eng::Vec2& at)
{
    if (!m_selected || !IsStarted())
        return;
    const eng::Vec2 s = m_selected->getPosition();
    // The aim points from the finger to the stone, as with a sling: pulling 96 straight down gives
    // (0, 96), an arrow pointing up with scale 1.5.
    const eng::Vec2 d = s - at;
    m_arrow->setPosition(s);
    // The present rotation is passed in, so the arrow keeps its direction when the finger is
    // exactly on the stone's centre.
    m_arrow->setRotation(Rule::GetAimRotation(d.x, d.y, m_arrow->getRotation()));
    m_arrow->setScale(Rule::GetAimScale(Length(d)));
    m_arrow->setOpacity(255);
}

void MxHitStoneScene::OnBoardTouchEnded(const eng::Vec2& at)
{
    if (!m_selected)
        return;
    eng::Sprite* stone = m_selected;
    m_selected = nullptr;
    Shoot(stone, at);
}

void MxHitStoneScene::HideArrow()
{
    m_arrow->stopAllActions();
    m_arrow->setOpacity(0);
}

void MxHitStoneScene::Shoot(eng::Sprite* stone, const eng::Vec2& at)
{
    HideArrow();
    // The record holds the bodies as they stand before the shot moves anything.
    m_history.PushBackTurn(MakeElement());
    const eng::Vec2 d = stone->getPosition() - at;
    const float length = Length(d);
    if (eng::PhysicsBody* body = BodyOf(m_world, stone))
        if (length > 0.0f)
            body->setVelocity(d * (Rule::GetAimScale(length) * Rule::kShotSpeed / length));
    m_lastTag = stone->getTag();
    SetRotationItemsShown(false);
    m_shotMoving = true;
}

// ---------------------------------------------------------------- the computer's side

MxComputerSearch::Job MxHitStoneScene::MakeComputerJob(MxAiLevel level, float& budgetSeconds)
{
    if (m_gameOver || m_shotMoving)
        return {};
    const int aiLevel = static_cast<int>(level);
    stMxAiLimits limits;
    limits.timeMs = MxHitStoneAi::GetLevelLimits(aiLevel).timeMs;
    limits = MxComputerSearch::AdjustLimits(limits);
    budgetSeconds = MxComputerSearch::GetBudgetSeconds(limits);
    const eng::Vec2 c = GetVisibleCenter();
    const stHitStoneAiPosition position =
        MxHitStoneAi::MakePosition(MakeElement(), c.x, c.y, GetTableRotation(), m_rule.GetBarrierType(),
                                   m_rule.GetBarrierCount(), GetTurnSide());
    const uint32_t seed = MxComputerSearch::NextSeed();
    const int timeMs = limits.timeMs;
    return [position, aiLevel, seed, timeMs](const std::atomic<bool>& cancel) {
        MxHitStoneAi ai(aiLevel, seed);
        MxHitStoneAi::stLimits own = ai.GetLimits();
        own.timeMs = timeMs;
        ai.SetLimits(own);
        const stHitStoneAiShot shot = ai.Search(position, &cancel);
        if (!MxHitStoneAi::IsValidShot(position, shot))
            return MxComputerSearch::Move();
        return MxComputerSearch::Move{shot.stone, static_cast<int>(std::lround(shot.dx * kMoveScale)),
                                      static_cast<int>(std::lround(shot.dy * kMoveScale)),
                                      static_cast<int>(std::lround(shot.strength * kMoveScale))};
    };
}

void MxHitStoneScene::PlayComputerMove(const MxComputerSearch::Move& move)
{
    if (m_gameOver || m_shotMoving)
        return;
    eng::Sprite* const* own = GetTurnSide() == Rule::SIDE_WHITE ? m_white : m_black;
    eng::Sprite* const* other = GetTurnSide() == Rule::SIDE_WHITE ? m_black : m_white;
    int index = move.size() == 4 ? move[0] : -1;
    eng::Vec2 direction;
    float strength = 0.0f;
    if (index >= 0 && index < STONES && own[index] && IsOnTable(own[index]->getPosition()))
    {
        direction = eng::Vec2(static_cast<float>(move[1]), static_cast<float>(move[2])) * (1.0f / kMoveScale);
        strength = std::min(Rule::kMaxArrowScale, static_cast<float>(move[3]) / kMoveScale);
    }
    else
    {
        // A search stopped before its first flick: the first stone in play straight at the first
        // stone of the other side.
        index = -1;
        for (int i = 0; i < STONES && index < 0; ++i)
            if (own[i] && IsOnTable(own[i]->getPosition()))
                index = i;
        for (int j = 0; j < STONES && index >= 0 && strength == 0.0f; ++j)
            if (other[j] && IsOnTable(other[j]->getPosition()))
            {
                direction = other[j]->getPosition() - own[index]->getPosition();
                strength = 1.5f;
            }
    }
    const float length = Length(direction);
    if (index < 0 || strength <= 0.0f || !(length > 0.0f))
        return;
    direction = direction * (1.0f / length);
    // The aim as a finger would draw it: the arrow grows from the stone, then the stone goes.
    eng::Sprite* stone = own[index];
    const eng::Vec2 at = stone->getPosition() - direction * (strength * Rule::kArrowUnit);
    HideArrow();
    m_arrow->setPosition(stone->getPosition());
    m_arrow->setRotation(Rule::GetAimRotation(direction.x, direction.y, m_arrow->getRotation()));
    m_arrow->setScale(0.2f);
    m_arrow->setOpacity(255);
    m_arrow->runAction(eng::ScaleTo::create(kComputerAimTime, strength));
    const int tag = stone->getTag();
    const int side = GetTurnSide();
    // Keyed as the computer's turn, so a restart, load, undo or leaving drops the release too.
    ScheduleDelayed(
        kComputerReleaseTime,
        [this, tag, side, at] {
            eng::Sprite* shooter = GetStoneByTag(tag);
            if (!IsStarted() || m_gameOver || m_shotMoving || GetTurnSide() != side || !shooter)
            {
                HideArrow();
                return;
            }
            Shoot(shooter, at);
        },
        "computer_move");
}

// ---------------------------------------------------------------- turning and taking back

void MxHitStoneScene::RefuseWhileMoving()
{
    ShowSystemMessage(Text("ID_DISABLE_MOVING"), 1.0f, MSG_SHOW_FADE);
}

void MxHitStoneScene::DoRotationPlus()
{
    RotateTable(true);
}

void MxHitStoneScene::DoRotationMinus()
{
    RotateTable(false);
}

void MxHitStoneScene::RotateTable(bool plus)
{
    PlayEffect(kClick);
    // The computer aims at the table as it stood when its turn began; a finished game stays.
    if (!IsStarted() || IsComputerTurn() || m_gameOver)
        return;
    if (m_shotMoving)
    {
        RefuseWhileMoving();
        return;
    }
    const int now = static_cast<int>(GetTableRotation());
    m_board->setRotation(static_cast<float>(Rule::GetNextRotation(now, plus)));
    const Rule::stPoint c = ToPoint(GetVisibleCenter());
    const float radians = plus ? -kTurnStep : kTurnStep;
    const float degrees = plus ? 10.0f : -10.0f;
    for (int i = 0; i < STONES; ++i)
        for (eng::Sprite* sprite : {m_white[i], m_black[i], m_active[i]})
        {
            if (!sprite)
                continue;
            StopBody(m_world, sprite);
            sprite->setPosition(ToVec(Rule::RotateAbout(ToPoint(sprite->getPosition()), c, radians)));
            sprite->setRotation(sprite->getRotation() + degrees);
        }
}

void MxHitStoneScene::DoBack()
{
    PlayEffect(kClick);
    if (!IsStarted())
        return;
    if (m_shotMoving)
    {
        RefuseWhileMoving();
        return;
    }
    UndoTurns([this] { return UndoOne(); });
}

bool MxHitStoneScene::UndoOne()
{
    History::stElement element;
    if (!m_history.PopBackTurn(element))
        return false;
    HideArrow();
    const int count = std::max(0, std::min(static_cast<int>(Rule::MAX_BARRIER), m_rule.GetBarrierCount()));
    for (int i = 0; i < STONES; ++i)
    {
        const int bodies[2] = {History::WHITE_FIRST + i, History::BLACK_FIRST + i};
        eng::Sprite* stones[2] = {m_white[i], m_black[i]};
        for (int k = 0; k < 2; ++k)
        {
            const eng::Vec2 at(element.positions[bodies[k]].x, element.positions[bodies[k]].y);
            if (!stones[k] || !IsOnTable(at))
                continue;
            stones[k]->stopAllActions();
            PlaceBody(stones[k], at, static_cast<float>(element.rotations[bodies[k]]));
            stones[k]->setOpacity(255);
        }
        const int body = History::BARRIER_FIRST + i;
        const eng::Vec2 at(element.positions[body].x, element.positions[body].y);
        if (i < count && m_active[i] && IsOnTable(at))
        {
            // Knocked off after the record: it comes back seen and in the world again.
            m_active[i]->stopAllActions();
            PlaceBody(m_active[i], at, static_cast<float>(element.rotations[body]));
            m_active[i]->setOpacity(255);
        }
    }
    RenewGameSprite(false, true);
    return true;
}

// ---------------------------------------------------------------- per frame

void MxHitStoneScene::LeaveTableStep()
{
    for (int i = 0; i < STONES; ++i)
    {
        const std::pair<eng::Sprite*, float> bodies[3] = {
            {m_white[i], kWhiteColumn}, {m_black[i], kBlackColumn}, {m_active[i], kActiveBarrierColumn}};
        for (const auto& entry : bodies)
        {
            eng::Sprite* sprite = entry.first;
            if (!sprite || IsOnTable(sprite->getPosition()))
                continue;
            const auto found = m_exit.find(sprite);
            if (found == m_exit.end())
            {
                // Off the table: it fades out, then waits in its parking place.
                m_exit[sprite] = eExit::LEAVING;
                const float column = entry.second;
                sprite->runAction(eng::Sequence::create(eng::FadeOut::create(0.5f), eng::CallFunc::create([this, sprite, column, i] {
                    const auto leaving = m_exit.find(sprite);
                    if (leaving != m_exit.end() && leaving->second == eExit::LEAVING)
                        ParkBody(sprite, column, i);
                })));
            }
            else if (found->second == eExit::PARKED)
                ParkBody(sprite, entry.second, i);
        }
    }
}

// Damping takes off a share of the speed and would let bodies creep for a long time. Taking off a
// fixed amount every half second brings them to rest sooner.
void MxHitStoneScene::SlowDownStep()
{
    if (m_slowDownTime <= kSlowDownPeriod)
        return;
    m_slowDownTime = 0.0f;
    for (int i = 0; i < STONES; ++i)
        for (eng::Sprite* sprite : {m_white[i], m_black[i], m_active[i]})
        {
            eng::PhysicsBody* body = BodyOf(m_world, sprite);
            if (!body)
                continue;
            const eng::Vec2 v = body->getVelocity();
            const float speed = Length(v);
            // Shortens the velocity by 1 and keeps its direction: (3, 4) with speed 5 becomes
            // (2.4, 3.2) with speed 4. At 1 or less this would stop or reverse the body, so it is
            // left to damping; below 0.2 the spin is stopped.
            if (speed > 1.0f)
                body->setVelocity(v - v * (1.0f / speed));
            else if (speed < 0.2f)
                body->setAngularVelocity(0.0f);
        }
}

// Leaves fading rings behind the stone that was shot, one per frame as long as it moves faster
// than 50. Stones it pushes leave none.
void MxHitStoneScene::TrailStep()
{
    if (m_lastTag == 0)
        return;
    eng::Sprite* stone = GetStoneByTag(m_lastTag);
    if (!stone || SpeedOf(m_world, stone) <= kTrailSpeed || !m_rings[m_nextRing])
        return;
    eng::Sprite* ring = m_rings[m_nextRing];
    m_nextRing = (m_nextRing + 1) % RINGS;
    // The ring taken is the one used longest ago. It may still be fading, so its old action is
    // stopped before it is shown at full strength.
    ring->stopAllActions();
    ring->setPosition(stone->getPosition());
    ring->setOpacity(255);
    ring->runAction(eng::FadeOut::create(1.0f));
}

void MxHitStoneScene::EndOfShotStep()
{
    if (!m_shotMoving)
        return;
    float sum = 0.0f;
    for (int i = 0; i < STONES; ++i)
        sum += SpeedOf(m_world, m_white[i]) + SpeedOf(m_world, m_black[i]);
    if (sum >= kEndOfShotSpeed)
        return;
    // What is left is a creep of under a unit a second: the stones stand where the turn sees them.
    for (int i = 0; i < STONES; ++i)
    {
        StopBody(m_world, m_white[i]);
        StopBody(m_world, m_black[i]);
    }
    m_shotMoving = false;
    NextTurnEvent(true);
}

// The order matters: bodies off the table are parked and the rest slowed down before EndOfShotStep
// measures their speeds.
void MxHitStoneScene::update(float dt)
{
    if (m_leaving)
        return;
    MxBoardScene::update(dt);
    m_slowDownTime += dt;
    LeaveTableStep();
    SlowDownStep();
    TrailStep();
    EndOfShotStep();
    // Done last, so the start position is what remains at the end of the frame, whatever the steps
    // above did.
    if (m_resetRequested)
    {
        RenewGameSprite(true, false);
        m_resetRequested = false;
    }
}

// Flashes a star halfway between the centres of the two bodies. Stars are reused in turn, so many
// contacts in quick succession cut the oldest flash short.
void MxHitStoneScene::OnContactBegin(const eng::PhysicsContact& contact)
{
    eng::Node* a = contact.getNodeA();
    eng::Node* b = contact.getNodeB();
    eng::Sprite* star = m_stars[m_nextStar];
    if (!a || !b || !star)
        return;
    m_nextStar = (m_nextStar + 1) % STARS;
    star->stopAllActions();
    star->setPosition((a->getPosition() + b->getPosition()) * 0.5f);
    star->setOpacity(255);
    star->runAction(eng::FadeOut::create(0.5f));
}

void MxHitStoneScene::onEnter()
{
    MxBoardScene::onEnter();
    // An id of 0 means that no listener is registered; the test keeps a second onEnter from adding
    // another, which would flash two stars per contact.
    if (m_world && m_contactListener == 0)
        m_contactListener = m_world->addContactListener([this](const eng::PhysicsContact& contact) { OnContactBegin(contact); });
}

void MxHitStoneScene::onExit()
{
    if (m_world && m_contactListener != 0)
    {
        m_world->removeContactListener(m_contactListener);
        m_contactListener = 0;
    }
    MxBoardScene::onExit();
}

// ---------------------------------------------------------------- saved games

void MxHitStoneScene::WriteSaveData(eng::ValueMap& values) const
{
    History::stPose black[STONES], white[STONES], barriers[STONES];
    ReadPoses(m_black, black);
    ReadPoses(m_white, white);
    ReadPoses(m_active, barriers);
    // The present position uses the same text form as the records, so one reader serves both.
    values["curr"] = eng::Value(History::GetCurrString(black, white, barriers));
    eng::ValueVector turns;
    // Records are written oldest first, and loading appends them in that order, which keeps the
    // last shot the first to be taken back.
    for (size_t n = 0; n < m_history.GetCount(); ++n)
        turns.push_back(eng::Value(m_history.GetTurnString(n)));
    values["turn"] = eng::Value(turns);
    values["rotation"] = eng::Value(static_cast<int>(GetTableRotation()));
    values["barrier_count"] = eng::Value(static_cast<int>(m_rule.GetBarrierCount()));
    values["barrier_type"] = eng::Value(static_cast<int>(m_rule.GetBarrierType()));
}

bool MxHitStoneScene::CheckSaveData(const MxSaveData& data, std::string& error) const
{
    return MxHitStoneSaveData().Read(data, error);
}

void MxHitStoneScene::ReadSaveData(const eng::ValueMap& values)
{
    SetPlayControlsShown(true);
    m_gameOver = false;
    m_shotMoving = false;
    m_selected = nullptr;
    m_resetRequested = false;
    HideArrow();
    RenewGameSprite(true, false);

    const int rotation = ReadInt(values, "rotation", static_cast<int>(GetTableRotation())) % 360;
    m_board->setRotation(static_cast<float>(rotation < 0 ? rotation + 360 : rotation));
    // Only the concrete choices are stored; anything else falls back to the nearest one.
    m_rule.SetBarrierCount(std::max(0, std::min(static_cast<int>(Rule::MAX_BARRIER),
                                                ReadInt(values, "barrier_count", m_rule.GetBarrierCount()))));
    m_rule.SetBarrierType(std::max(0, std::min(Rule::SHAPE_COUNT - 1,
                                               ReadInt(values, "barrier_type", m_rule.GetBarrierType()))));
    const int shape = m_rule.GetBarrierType();
    const int count = m_rule.GetBarrierCount();

    auto curr = values.find("curr");
    if (curr != values.end())
    {
        const std::string text = curr->second.asString();
        const History::stElement element = History::GetElementFromString(text.c_str());
        for (int i = 0; i < STONES; ++i)
        {
            const int bodies[3] = {History::BLACK_FIRST + i, History::WHITE_FIRST + i, History::BARRIER_FIRST + i};
            m_active[i] = m_pool[shape][i];
            eng::Sprite* sprites[3] = {m_black[i], m_white[i], m_active[i]};
            for (int k = 0; k < 3; ++k)
            {
                if (!sprites[k])
                    continue;
                const eng::Vec2 at(element.positions[bodies[k]].x, element.positions[bodies[k]].y);
                sprites[k]->stopAllActions();
                if (k == 2 && i >= count)
                {
                    // Beyond the saved count an obstacle is not in the game, wherever the file puts it.
                    ParkBody(sprites[k], g_PoolColumn[shape], i);
                    continue;
                }
                PlaceBody(sprites[k], at, static_cast<float>(element.rotations[bodies[k]]));
                const bool shown = IsOnTable(at);
                sprites[k]->setOpacity(shown ? 255 : 0);
                // Hidden when saved: parked as soon as it is off the table, without a fade.
                if (!shown)
                    m_exit[sprites[k]] = eExit::PARKED;
            }
        }
    }
    auto turn = values.find("turn");
    if (turn != values.end())
        for (const eng::Value& entry : turn->second.asValueVector())
        {
            const std::string text = entry.asString();
            m_history.PushBackTurn(text.c_str());
        }
    RenewGameSprite(false, true);
    m_typeToggle->setSelectedIndex(static_cast<size_t>(shape));
    m_countToggle->setSelectedIndex(static_cast<size_t>(count));
    SetRuleControlEnabled(false);
}
