/*
 * Builds the marble board as one layer of named sprites, labels and models, then keeps it in step
 * with a game it reads through const references. Static geometry methods turn a tile number into a
 * place and an angle, and the building, drawing and moving code all rest on them. The Renew
 * methods and ResetSeats write the game's state onto the nodes at once, while the Run methods
 * start timed actions and return immediately; RunHop and RunMove report their end through a
 * callback. Seats count from 0 here, but owners in the rule count from 1.
 */
#include "marble_land/MxMarbleLandBoardView.h"

#include "core/MxDiceFace.h"
#include "core/MxStringMgr.h"

#include "core/MxMisc.h"
#include "core/MxRandomMgr.h"
#include "marble_land/MxMarbleLandGame.h"
#include "scene/MxPictureText.h"
#include "scene/MxSceneSprite.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/ProgressActions.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/render3d/Model.h"
#include "engine/text/Label.h"
#include "core/MxSharedResources.h"
#include "marble_land/MxMarbleLandResources.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

const char* const kFont = "Arial";
const char* const kDiceModel = MxRes::kModelDice;
const char* const kDiceTexture = MxMarbleLandRes::kPictureDice1;
// Seconds for one hop. RunHop uses it for the jump and halves it for the stretch, so both end
// together.
const float g_one_jump_time = 0.4f;
const float kFigureScale = 0.7f;
const float kDiceScale = 50.0f;

// Draw order inside the layer, higher on top. Some nodes sit one step off these values: a walking
// figure at 24 + 1 = 25 and the flag board at 27 - 1 = 26, which still keeps them apart. Check
// such neighbours before changing a number.
const int kZTile = 2;
const int kZSign = 3;
const int kZPicture = 4;
const int kZMark = 5;
const int kZEvent = 6;
const int kZDisaster = 7;
const int kZDesign = 1;
const int kZPanel = 10;
const int kZSmoke = 20;
const int kZFigure = 24;
const int kZFlag = 27;
const int kZDice = 30;
const int kZGauge = 31;
const int kZGameOver = 45;
const int kZEffect = 60;

const eng::Color3B kWhite(255, 255, 255);
// This table and the flag, panel, player board and dice corner tables are indexed by seat and must
// keep the same order. Seat 0 sits at the lower right, 1 at the lower left, 2 at the upper left
// and 3 at the upper right.
const eng::Color3B g_PlayerColor[] = {{0, 255, 0}, {0, 0, 255}, {255, 0, 255}, {0, 255, 255}};
const char* const g_FlagPicture[] = {MxRes::kPictureFlagGreen, MxRes::kPictureFlagBlue,
                                     MxRes::kPictureFlagPurple, MxRes::kPictureFlagSky};
const char* const g_RankText[] = {"ID_RANK_1", "ID_RANK_2", "ID_RANK_3", "ID_RANK_4"};
const eng::Vec2 g_PanelPos[] = {{438.0f, -200.0f}, {-438.0f, -200.0f}, {-438.0f, 200.0f}, {438.0f, 200.0f}};
const float g_PanelRotation[] = {-90.0f, 90.0f, 90.0f, -90.0f};
const eng::Vec2 g_PlayerBoardPos[] = {{440.0f, -205.0f}, {-440.0f, -205.0f}, {-440.0f, 205.0f}, {440.0f, 205.0f}};
const eng::Vec2 g_DiceCorner[] = {{512.0f, -300.0f}, {-512.0f, -300.0f}, {-512.0f, 300.0f}, {512.0f, 300.0f}};
// Indexed by a player's place in the turn order, not by seat. Offsets of 15 keep four figures
// apart within the 30 units from a tile's centre to its edge.
const eng::Vec2 g_ShareOffset[] = {{15.0f, 15.0f}, {15.0f, -15.0f}, {-15.0f, 15.0f}, {-15.0f, -15.0f}};
// Quarter turns about x, y, z that bring a face index to the top of the die model.

eng::Vec2 Centre()
{
    return MxMisc::GetDesignCenter();
}

// Ties a stamp's frame to the text id of its word and the ink for it; the text itself is looked up
// each time the stamp is set.
struct stStampWords
{
    const char* picture;
    const char* textId;
    eng::Color3B ink;
};

const stStampWords g_StampWords[] = {
    {MxMarbleLandRes::kFrameMlEventInsolvency, "ID_ML_STAMP_BANKRUPT", {224, 32, 32}},
    {MxMarbleLandRes::kFrameMlEventEarthquake, "ID_ML_STAMP_QUAKE", {192, 96, 16}},
    {MxMarbleLandRes::kFrameMlEventTyphoon, "ID_ML_STAMP_STORM", {32, 112, 192}},
    {MxMarbleLandRes::kFrameMlEventHalfsale, "ID_ML_STAMP_HALF_SALE", {192, 64, 128}},
};

// A stamp's word inside its frame, replacing the word of the stamp it showed before.
void SetStampWords(eng::Sprite* stamp, const char* picture)
{
    // Done before the search, so a picture without an entry in the table leaves a stamp with no
    // word instead of the previous one.
    stamp->removeAllChildren();
    for (const stStampWords& words : g_StampWords)
    {
        // Compared as strings because two pointers to equal text need not be the same address.
        if (std::string(words.picture) != picture)
            continue;
        MxPictureText::stStyle style;
        // Taken from the frame now on the stamp, so the frame has to be set first. A frame 100
        // high gives type of size 38 and a room of 88.
        style.size = stamp->getContentSize().height * 0.38f;
        style.ink = words.ink;
        style.rim = eng::Color3B(255, 248, 236);
        style.margin = 8.0f;
        style.room = stamp->getContentSize().height - 12.0f;
        MxPictureText::Add(stamp, MxStringMgr::GetInstance()->GetString(words.textId), style, "StampWords");
    }
}

// Writes a number with commas between groups of three digits, working from the right so that
// earlier insertions do not shift the later positions. For 1234567 the commas go in at 4 and then
// at 1, giving 1,234,567.
std::string Thousands(int value)
{
    // Widened before the sign is flipped, since the lowest int has no positive counterpart in int.
    std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    // Stopping above 0 keeps a comma from the front: 123 starts at i = 0 and stays as it is.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<size_t>(i), ",");
    return value < 0 ? "-" + digits : digits;
}

const float kTileNameSize = 9.5f;
// The widest a name may be drawn, against tiles 60 wide; RenewTile shrinks longer names to fit.
const float kTileNameRoom = 54.0f;
const float kPlateNameRoom = 44.0f;
const eng::Color3B kTileNameInk(42, 26, 10);

// The parent keeps the label alive after the local pointer goes, so the returned pointer is good
// for as long as the label stays a child.
eng::Label* AddLabel(eng::Node* parent, const std::string& name, const std::string& text, float size,
                     const eng::Vec2& at, int z)
{
    auto label = eng::Label::createWithTTF(text, kFont, size);
    label->setName(name);
    label->setPosition(at);
    parent->addChild(label, z);
    return label.get();
}

} // namespace

eng::Ptr<MxMarbleLandBoardView> MxMarbleLandBoardView::create()
{
    eng::Ptr<MxMarbleLandBoardView> view(new MxMarbleLandBoardView());
    // The nodes exist before the view is handed out, so the other methods need no test for them,
    // except for the dice and the gauge, which may be missing.
    view->Init();
    return view;
}

// --- geometry

eng::Vec2 MxMarbleLandBoardView::GetTilePosition(int tile)
{
    const eng::Vec2 c = Centre();
    // The remainder of a negative number is negative in C++, so the count is added and the
    // remainder taken again: -1 becomes the last tile.
    tile = ((tile % MARBLE_TILE_COUNT) + MARBLE_TILE_COUNT) % MARBLE_TILE_COUNT;
    // Tiles run clockwise from the lower right corner, 60 apart: leftwards along the bottom to 11,
    // up the left side to 19, rightwards along the top from 20 to 31, then down the right. Tile 3
    // lies at x = 330 - 180 = 150, tile 15 at y = -270 + 240 = -30, both from the centre.
    if (tile <= 11)
        return c + eng::Vec2(330.0f - 60.0f * tile, -270.0f);
    if (tile <= 19)
        return c + eng::Vec2(-330.0f, -270.0f + 60.0f * (tile - 11));
    if (tile <= 31)
        return c + eng::Vec2(-330.0f + 60.0f * (tile - 20), 270.0f);
    return c + eng::Vec2(330.0f, 270.0f - 60.0f * (tile - 31));
}

// Finds the tile whose 60 x 60 square holds the point, or -1. The point (160, -250) from the
// centre is 10 and 20 away from tile 3 at (150, -270), so it gives 3. The comparison is strict, so
// a point exactly on the border between two tiles belongs to neither.
int MxMarbleLandBoardView::GetTileIndex(const eng::Vec2& point)
{
    for (int i = 0; i < MARBLE_TILE_COUNT; ++i)
    {
        const eng::Vec2 d = point - GetTilePosition(i);
        if (std::fabs(d.x) < 30.0f && std::fabs(d.y) < 30.0f)
            return i;
    }
    return -1;
}

// The angle for a figure placed or faced on a tile: diagonal on the four named corners, a quarter
// turn apart, and the side's own angle elsewhere.
float MxMarbleLandBoardView::GetLineRotation(int tile)
{
    switch (tile)
    {
    case MARBLE_TILE_START: return -45.0f;
    case MARBLE_TILE_AIRPORT: return 45.0f;
    case MARBLE_TILE_ISLAND: return 135.0f;
    case MARBLE_TILE_FUND: return 225.0f;
    default: break;
    }
    return GetSideRotation(tile);
}

// A corner counts with the side that starts there, so 11 already gives 90 and 20 gives 180. The
// number is not wrapped as in GetTilePosition, so it must be a real tile index.
float MxMarbleLandBoardView::GetSideRotation(int tile)
{
    if (tile < 11)
        return 0.0f;
    if (tile < 20)
        return 90.0f;
    if (tile < 31)
        return 180.0f;
    return 270.0f;
}

// White stands for no seat; RenewTile relies on that for tiles without an owner. The reference
// points into constant tables and stays valid.
const eng::Color3B& MxMarbleLandBoardView::GetSeatColor(int seat)
{
    return seat >= 0 && seat < SEAT_COUNT ? g_PlayerColor[seat] : kWhite;
}

// --- building

void MxMarbleLandBoardView::Init()
{
    setName("LayerMainBoard");
    InitTiles();
    InitCentre();
    for (int seat = 0; seat < SEAT_COUNT; ++seat)
        InitSeat(seat);
    InitDiceAndMarks();
}

void MxMarbleLandBoardView::InitTiles()
{
    // Each tile gets its full set of nodes here, hidden where not yet needed, so later changes set
    // text, colour, opacity or visibility and need no new sprites.
    for (int i = 0; i < MARBLE_TILE_COUNT; ++i)
    {
        const std::string n = std::to_string(i);
        const eng::Vec2 at = GetTilePosition(i);
        eng::Sprite* base = MxSceneSprite::AddFrame(this, MxMarbleLandRes::kFrameMlTile02, kZTile, at, 255);
        base->setName("Tile_" + n);
        base->setRotation(GetSideRotation(i));
        m_tileBase[i] = base;
        eng::Sprite* sign = MxSceneSprite::AddFrame(this, MxMarbleLandRes::kFrameMlOwnerSign, kZSign, at, 255);
        sign->setName("OwnerSign_" + n);
        sign->setRotation(GetSideRotation(i));
        m_tileSign[i] = sign;
        eng::Sprite* picture = MxSceneSprite::AddFrame(this, MxMarbleLandRes::kFrameMlQuestion, kZPicture, at, 255);
        picture->setName("TilePicture_" + n);
        m_tilePicture[i] = picture;
        m_cityMark[i] = MxSceneSprite::AddFrame(this, MxMarbleLandRes::kFrameMlIconCity, kZMark, at + eng::Vec2(-14, -18), 255, 0.5f);
        m_cityMark[i]->setName("CityMark_" + n);
        m_villageMark[i] = MxSceneSprite::AddFrame(this, MxMarbleLandRes::kFrameMlIconVillage, kZMark, at + eng::Vec2(12, -18), 255, 0.5f);
        m_villageMark[i]->setName("VillageMark_" + n);
        m_tileName[i] = AddLabel(this, "TileName_" + n, "", kTileNameSize, at + eng::Vec2(0, -19), kZPicture + 1);
        m_cityCount[i] = AddLabel(this, "CityCount_" + n, "", 13.0f, at + eng::Vec2(-3, -20), kZMark + 1);
        m_villageCount[i] = AddLabel(this, "VillageCount_" + n, "", 13.0f, at + eng::Vec2(23, -20), kZMark + 1);
        // Events and disasters are hidden by opacity, because ShowTileEvent fades them; the city
        // and village marks below are hidden by visibility, because RenewTile switches them at
        // once.
        eng::Sprite* event = MxSceneSprite::AddFrame(this, MxMarbleLandRes::kFrameMlEventSign, kZEvent, at + eng::Vec2(0, 20), 0);
        event->setName("EventSign_" + n);
        m_tileEvent[i] = event;
        eng::Sprite* disaster = MxSceneSprite::AddFrame(this, MxMarbleLandRes::kFrameMlEventEarthquake, kZDisaster, at, 0, 0.6f);
        disaster->setName("Disaster_" + n);
        SetStampWords(disaster, MxMarbleLandRes::kFrameMlEventEarthquake);
        m_tileDisaster[i] = disaster;
        m_cityMark[i]->setVisible(false);
        m_villageMark[i]->setVisible(false);
    }
}

void MxMarbleLandBoardView::InitCentre()
{
    const eng::Vec2 c = Centre();
    eng::Sprite* space = MxSceneSprite::AddPicture(this, MxMarbleLandRes::kPictureEarthSpace, 0);
    space->setName("EarthSpace");
    space->setPosition(c);
    // The globe is optional: if the model cannot be created, the rest of the centre is still
    // built. It makes one turn about its upright axis every 20 s.
    if (eng::Ptr<eng::Model> earth = eng::Model::create(MxMarbleLandRes::kModelEarth, MxMarbleLandRes::kPictureEarthD))
    {
        earth->setName("Earth");
        earth->setPosition(c + eng::Vec2(0, 20));
        earth->setScale(110.0f);
        earth->runAction(eng::RepeatForever::create(eng::RotateBy::create(20.0f, eng::Vec3(0, 360, 0))));
        addChild(earth, kZDesign);
    }
    eng::Sprite* design = MxSceneSprite::AddFrame(this, MxMarbleLandRes::kFrameMlDesign01, kZDesign + 1, c + eng::Vec2(0, -150), 255);
    design->setName("Design");
    MxPictureText::stStyle title;
    title.size = 36.0f;
    title.ink = eng::Color3B(255, 226, 122);
    title.rim = eng::Color3B(120, 70, 10);
    MxPictureText::Add(design, MxStringMgr::GetInstance()->GetString("ID_GAME_MARBLE_LAND"), title, "DesignWords");
}

void MxMarbleLandBoardView::InitSeat(int seat)
{
    const eng::Vec2 c = Centre();
    const std::string n = std::to_string(seat);
    eng::Sprite* panel = MxSceneSprite::AddFrame(this, MxMarbleLandRes::kFrameMlPlayerBoard, kZPanel, c + g_PanelPos[seat], 255);
    panel->setName("PlayerBoard_" + n);
    panel->setRotation(g_PanelRotation[seat]);
    const eng::Vec2 p = c + g_PanelPos[seat];
    // The labels and the card row hang on the view, not on the panel, so the panel's quarter turn
    // does not tip them over.
    m_goldLabel[seat] = AddLabel(this, "Gold_" + n, "0", 18.0f, p + eng::Vec2(0, 40), kZPanel + 2);
    m_goldLabel[seat]->setColor(eng::Color3B(255, 230, 90));
    m_propertyLabel[seat] = AddLabel(this, "Property_" + n, "0", 16.0f, p + eng::Vec2(0, 15), kZPanel + 2);
    m_rankLabel[seat] = AddLabel(this, "Rank_" + n, "", 16.0f, p + eng::Vec2(0, -12), kZPanel + 2);
    m_rankLabel[seat]->setColor(g_PlayerColor[seat]);
    auto row = eng::Node::create();
    row->setName("HeldCards_" + n);
    row->setPosition(p + eng::Vec2(-36, -45));
    addChild(row, kZPanel + 2);
    m_cardRow[seat] = row.get();
    m_insolvency[seat] = MxSceneSprite::AddFrame(this, MxMarbleLandRes::kFrameMlEventInsolvency, kZPanel + 3, p, 0);
    m_insolvency[seat]->setName("Insolvency_" + n);
    SetStampWords(m_insolvency[seat], MxMarbleLandRes::kFrameMlEventInsolvency);

    char frame[32];
    // Frame names count players from 1, so seat 0 takes number 1. The buffer holds 31 characters
    // and the terminator; a longer name would be cut off.
    std::snprintf(frame, sizeof frame, MxMarbleLandRes::kFrameMlPlayerFormat, seat + 1);
    eng::Sprite* figure = MxSceneSprite::AddFrame(this, frame, kZFigure, GetTilePosition(0), 0, kFigureScale);
    figure->setName("Figure_" + n);
    // Lets the computer, sleep and injury marks, which are children of the figure, fade along with
    // it.
    figure->setCascadeOpacityEnabled(true);
    m_figure[seat] = figure;
    m_cpu[seat] = MxSceneSprite::AddFrame(figure, MxMarbleLandRes::kFrameMlCpu, 2, eng::Vec2(40, 60), 255);
    m_cpu[seat]->setName("CpuMark_" + n);
    MxPictureText::AddComputerWord(m_cpu[seat]);
    m_sleep[seat] = MxSceneSprite::AddFrame(figure, MxMarbleLandRes::kFrameMlSleep, 2, eng::Vec2(10, 64), 255);
    m_sleep[seat]->setName("SleepMark_" + n);
    m_injury[seat] = MxSceneSprite::AddFrame(figure, MxMarbleLandRes::kFrameMlInjury, 2, eng::Vec2(30, 20), 255);
    m_injury[seat]->setName("InjuryMark_" + n);
    m_cpu[seat]->setVisible(false);
    m_sleep[seat]->setVisible(false);
    m_injury[seat]->setVisible(false);

    eng::Sprite* flag = MxSceneSprite::AddPicture(this, g_FlagPicture[seat], kZFlag);
    flag->setName("TurnFlag_" + n);
    flag->setScale(0.8f);
    flag->setRotation(90.0f);
    // Visible in the scene graph but transparent; HideFlags and ResetSeats bring the flags back to
    // this state.
    flag->setOpacity(0);
    flag->setPosition(c + eng::Vec2(440, 0));
    m_flag[seat] = flag;
}

void MxMarbleLandBoardView::InitDiceAndMarks()
{
    const eng::Vec2 c = Centre();
    eng::Sprite* flagBoard = MxSceneSprite::AddPicture(this, MxRes::kPictureFlagBoard, kZFlag - 1);
    flagBoard->setName("FlagBoard");
    flagBoard->setPosition(c - eng::Vec2(440, 0));
    flagBoard->setRotation(90.0f);
    flagBoard->setFlippedY(true);

    // A die whose model cannot be created leaves its pointer null, so each loop over the dice
    // tests for that.
    for (int i = 0; i < 2; ++i)
        if (eng::Ptr<eng::Model> die = eng::Model::create(kDiceModel, kDiceTexture))
        {
            die->setName("Dice" + std::to_string(i));
            die->setScale(kDiceScale);
            die->setPosition(c + eng::Vec2(0, i == 0 ? 40.0f : -40.0f));
            die->setRotation3D(MxDiceFace::GetRotation(i));
            addChild(die, kZDice);
            m_dice[i] = die.get();
        }
    // Without the ring picture there is no gauge; the gauge methods then do nothing and the
    // reading falls back to 50.
    if (eng::Ptr<eng::Sprite> ring = eng::Sprite::createWithSpriteFrameName(MxRes::kFrameProgress))
    {
        eng::Ptr<eng::ProgressTimer> gauge = eng::ProgressTimer::create(ring.get());
        gauge->setName("DiceGauge");
        gauge->setType(eng::ProgressTimer::Type::Radial);
        gauge->setScale(2.0f);
        gauge->setOpacity(0);
        gauge->setPosition(c);
        addChild(gauge, kZGauge);
        m_gauge = gauge.get();
    }
    m_smoke = MxSceneSprite::AddFrame(this, MxRes::kFrameSmoke, kZSmoke, c, 0);
    m_smoke->setName("Smoke");
    m_gameOver = MxSceneSprite::AddFrame(this, MxRes::kFrameGameOver, kZGameOver, c, 0, 1.5f);
    MxPictureText::AddBannerWords(m_gameOver);
    m_gameOver->setName("GameOverMark");
}

// --- drawing the game

void MxMarbleLandBoardView::RenewTile(const MxMarbleLandGame& game, int tile)
{
    // Brings one tile's picture, name, owner colour and building counts up to date from the rule.
    // It can be repeated freely, as each value is set outright and none builds on the last.
    const MxMarbleLandRule& rule = game.GetRule();
    const MxMarbleLandRule::stMarble* marble = rule.GetMarble(tile);
    if (!marble)
        return;
    // The call reports failure for a frame it cannot find, and the tile then shows the question
    // picture.
    if (!m_tilePicture[tile]->setSpriteFrame(marble->name))
        m_tilePicture[tile]->setSpriteFrame(MxMarbleLandRes::kFrameMlQuestion);
    m_tilePicture[tile]->setScale(marble->code == MARBLE_NATION ? 0.75f : 0.9f);
    // Under the picture: the nation's or the corner's name, dark on the pale tile, light on the
    // coloured plates; a long name is narrowed to the tile.
    eng::Label* name = m_tileName[tile];
    // The marble's name serves twice: as the frame name above and as the text id here.
    name->setString(MxStringMgr::GetInstance()->GetString(marble->name));
    const bool nation = marble->code == MARBLE_NATION;
    name->setColor(nation ? kTileNameInk : kWhite);
    // A corner's name stays on its coloured plate, a nation's on the tile.
    const float room = nation ? kTileNameRoom : kPlateNameRoom;
    // Measured after the new text is set. The content size leaves out the node's scale, so
    // repeated renewals do not shrink the name further. A nation's name 72 wide in a room of 54
    // gets scale 0.75; one that fits returns to 1.
    const float width = name->getContentSize().width;
    name->setScale(width > room ? room / width : 1.0f);
    // Owners count from 1, so seat 0 owns as 1, and an owner of 0 becomes seat -1, which gives
    // white.
    m_tileSign[tile]->setColor(GetSeatColor(marble->owner - 1));
    const MxMarbleLandRule::stNationCard* card = rule.GetNationCardFromTile(tile);
    // A tile without a nation card counts as having no buildings, which empties both labels and
    // hides both marks.
    const int cities = card ? card->cities : 0;
    const int villages = card ? card->villages : 0;
    m_cityCount[tile]->setString(cities > 0 ? std::to_string(cities) : "");
    m_villageCount[tile]->setString(villages > 0 ? std::to_string(villages) : "");
    m_cityMark[tile]->setVisible(cities > 0);
    m_villageMark[tile]->setVisible(villages > 0);
}

void MxMarbleLandBoardView::RenewTiles(const MxMarbleLandGame& game)
{
    for (int i = 0; i < MARBLE_TILE_COUNT; ++i)
        RenewTile(game, i);
}

void MxMarbleLandBoardView::RenewHeldCards(const MxMarbleLandGame& game, int seat)
{
    const MxMarbleLandRule& rule = game.GetRule();
    std::vector<std::string> names;
    // The rule numbers owners from 1, hence seat + 1. Names are compared in order, so the same
    // cards in a different order also cause a rebuild.
    for (const MxMarbleLandRule::stCard* card : rule.GetOwnedCardVector(seat + 1))
        names.push_back(card->name);
    // Rebuilt only when the hand changed, so a renew after every action stays cheap.
    if (names == m_heldShown[seat])
        return;
    m_heldShown[seat] = names;
    eng::Node* row = m_cardRow[seat];
    row->removeAllChildren();
    float x = 0.0f;
    for (const std::string& name : names)
    {
        const MxMarbleLandRule::stCard* card = rule.GetCard(name);
        eng::Sprite* mini = MxSceneSprite::AddFrame(row, card->miniName.c_str(), 1, eng::Vec2(x, 0), 255, 0.8f);
        mini->setName("HeldCard_" + card->name);
        // Cards are laid out to the right, 18 apart: the third one stands at x = 36 within the
        // row.
        x += 18.0f;
    }
}

void MxMarbleLandBoardView::RenewSeats(const MxMarbleLandGame& game)
{
    for (int seat = 0; seat < SEAT_COUNT; ++seat)
    {
        const MxMarbleLandGame::stSeat& s = game.GetSeat(seat);
        m_goldLabel[seat]->setString(Thousands(s.gold));
        m_propertyLabel[seat]->setString(Thousands(s.property));
        // The labels of a seat that takes no part are hidden, though their text is still kept
        // current. The rank label is only shown or hidden here; RenewRank writes it.
        const bool active = game.IsActive(seat);
        m_goldLabel[seat]->setVisible(active);
        m_propertyLabel[seat]->setVisible(active);
        m_rankLabel[seat]->setVisible(active);
        m_cpu[seat]->setVisible(game.IsComputer(seat));
        m_sleep[seat]->setVisible(s.IsSleeping());
        m_injury[seat]->setVisible(s.IsInjured());
        RenewHeldCards(game, seat);
    }
}

void MxMarbleLandBoardView::RenewRank(const std::vector<std::pair<int, int>>& ranking)
{
    // The ranking comes richest first; equal fortunes share a place.
    size_t place = 0;
    // Limited to the four rank texts and the four seats.
    for (size_t k = 0; k < ranking.size() && k < 4; ++k)
    {
        // A new place begins only where the fortune differs from the one before, and it takes the
        // position in the list, so places after a tie are skipped. Fortunes 900, 700, 700, 500 get
        // places 0, 1, 1, 3, shown with the first, second, second and fourth text.
        if (k > 0 && ranking[k].second != ranking[k - 1].second)
            place = k;
        char text[64];
        std::snprintf(text, sizeof text, "%s : %d", MxStringMgr::GetInstance()->GetString(g_RankText[place]),
                      ranking[k].second);
        m_rankLabel[ranking[k].first]->setString(text);
    }
}

void MxMarbleLandBoardView::ResetSeats(const MxMarbleLandGame& game)
{
    // Puts the figures, marks and flags straight into the state the game holds, cutting off
    // whatever was still moving, along with callbacks waiting in the figures' actions.
    for (int seat = 0; seat < SEAT_COUNT; ++seat)
    {
        const MxMarbleLandGame::stSeat& s = game.GetSeat(seat);
        eng::Sprite* figure = m_figure[seat];
        figure->stopAllActions();
        // PauseMotion may have left the figure paused, and actions given to a paused node would
        // not advance.
        figure->resume();
        figure->setVisible(game.IsActive(seat) && !s.bankrupt);
        figure->setOpacity(game.IsActive(seat) ? 255 : 0);
        figure->setScale(kFigureScale);
        figure->setRotation(GetLineRotation(s.tile));
        figure->setPosition(GetTilePosition(s.tile));
        // Undoes the raised order of a figure stopped while walking.
        figure->setLocalZOrder(kZFigure);
        m_cpu[seat]->stopAllActions();
        m_cpu[seat]->setOpacity(s.bankrupt ? 0 : 255);
        m_insolvency[seat]->stopAllActions();
        m_insolvency[seat]->setOpacity(s.bankrupt ? 255 : 0);
        m_flag[seat]->stopAllActions();
        m_flag[seat]->resume();
        m_flag[seat]->setOpacity(0);
    }
    for (eng::Sprite* base : m_tileBase)
    {
        // Ends blinking and tints before white is set, or a running tint would colour the tile
        // again.
        base->stopAllActions();
        base->setColor(kWhite);
    }
    RenewTiles(game);
    RenewSeats(game);
    // Has to follow the loop above, which places each figure at the centre of its tile. Figures
    // sharing a tile are arranged more than once, with the same result each time.
    for (int seat : game.GetSeats())
        SetArrangePlayers(game, game.GetSeat(seat).tile);
}

void MxMarbleLandBoardView::SetArrangePlayers(const MxMarbleLandGame& game, int tile)
{
    const std::vector<int> seats = game.GetSeats();
    std::vector<int> sharing;
    // Bankrupt players are left out, so they take no room on the tile where they stopped.
    for (int seat : seats)
        if (!game.GetSeat(seat).bankrupt && game.GetSeat(seat).tile == tile)
            sharing.push_back(seat);
    // A lone figure returns to the centre, which matters when the others have just left the tile.
    if (sharing.size() == 1)
    {
        m_figure[sharing[0]]->setPosition(GetTilePosition(tile));
        return;
    }
    for (int seat : sharing)
    {
        // The corner depends on the place in the turn order, so a figure keeps its corner whoever
        // joins it. Places 0 and 1 stand at (15, 15) and (15, -15) from the centre. With no valid
        // place the figure stays where it is.
        const int place = game.GetOrder().GetPlace(seat);
        if (place >= 0 && place < SEAT_COUNT)
            m_figure[seat]->setPosition(GetTilePosition(tile) + g_ShareOffset[place]);
    }
}

// --- effects

void MxMarbleLandBoardView::RunEffectGold(int seat, int amount)
{
    if (amount == 0)
        return;
    // Only a gain needs its sign added; a negative number brings its own.
    eng::Label* effect = AddLabel(this, "GoldEffect", (amount > 0 ? "+" : "") + std::to_string(amount), 22.0f,
                                  m_goldLabel[seat]->getPosition(), kZEffect);
    effect->setColor(amount > 0 ? eng::Color3B(255, 230, 0) : eng::Color3B(255, 60, 60));
    // The label rises and fades for a second and then removes itself. No pointer to it is kept, so
    // several can run side by side.
    effect->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::MoveBy::create(1.0f, eng::Vec2(0, 40)), eng::FadeOut::create(1.0f)),
        eng::RemoveSelf::create()));
}

void MxMarbleLandBoardView::RunEffectRestCounting(int seat, int rest)
{
    eng::Label* effect = AddLabel(this, "RestEffect", std::to_string(rest), 30.0f,
                                  m_figure[seat]->getPosition() + eng::Vec2(0, 30), kZEffect);
    effect->setColor(eng::Color3B(255, 255, 255));
    // Grows to 1.8 times its size while fading; removal comes last in the sequence so that both
    // can finish.
    effect->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::ScaleTo::create(1.0f, 1.8f), eng::FadeOut::create(1.0f)), eng::RemoveSelf::create()));
}

// Marks a tile where something happened. With a picture, the disaster stamp is shown over it; with
// null, the tile itself blinks. The event sign appears either way, for 10 s and a short fade, and
// a new event on the tile restarts it.
void MxMarbleLandBoardView::ShowTileEvent(int tile, const char* picture)
{
    if (tile < 0 || tile >= MARBLE_TILE_COUNT)
        return;
    eng::Sprite* sign = m_tileEvent[tile];
    sign->stopAllActions();
    sign->setOpacity(255);
    sign->runAction(eng::Sequence::create(eng::DelayTime::create(10.0f), eng::FadeOut::create(0.2f)));
    if (picture)
    {
        eng::Sprite* disaster = m_tileDisaster[tile];
        disaster->stopAllActions();
        disaster->setSpriteFrame(picture);
        // After the frame change, because the word is sized from the new frame.
        SetStampWords(disaster, picture);
        // Starts from transparent even if an earlier stamp was cut off halfway. The stamp then
        // lasts 0.5 + 5 + 0.5 = 6 s.
        disaster->setOpacity(0);
        disaster->runAction(
            eng::Sequence::create(eng::FadeIn::create(0.5f), eng::DelayTime::create(5.0f), eng::FadeOut::create(0.5f)));
        return;
    }
    m_tileBase[tile]->stopAllActions();
    // Three rounds of 3 s, each ending in white, so the tile is back to normal after 9 s.
    m_tileBase[tile]->runAction(eng::Repeat::create(
        eng::Sequence::create(eng::TintTo::create(1.0f, 100, 100, 100), eng::DelayTime::create(1.0f),
                              eng::TintTo::create(1.0f, 255, 255, 255))
            .get(),
        3));
}

void MxMarbleLandBoardView::MarbleBlink(const MxMarbleLandGame& game, bool on)
{
    const MxMarbleLandRule& rule = game.GetRule();
    for (int i = 0; i < MARBLE_TILE_COUNT; ++i)
    {
        eng::Sprite* base = m_tileBase[i];
        // Switching off clears the whole board, including tiles that were not blinking, and so
        // also ends tints begun by ShowTileEvent or RunHopArrival.
        if (!on)
        {
            base->stopAllActions();
            base->setColor(kWhite);
            continue;
        }
        if (rule.GetMarble(i)->code != MARBLE_NATION)
            continue;
        // Without the stop, a second call would leave two endless tints working on the same
        // colour.
        base->stopAllActions();
        base->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::TintTo::create(0.2f, 100, 100, 100), eng::TintTo::create(1.8f, 255, 255, 255))
                .get()));
    }
}

void MxMarbleLandBoardView::RunBankrupt(int seat)
{
    m_insolvency[seat]->stopAllActions();
    m_insolvency[seat]->runAction(eng::FadeIn::create(1.0f));
    m_injury[seat]->setVisible(false);
    m_sleep[seat]->setVisible(false);
    eng::Sprite* figure = m_figure[seat];
    // Also drops the callback of an unfinished hop or move, so its arrival is not reported.
    figure->stopAllActions();
    figure->runAction(eng::Sequence::create(eng::DelayTime::create(1.0f),
                                            eng::MoveTo::create(0.5f, Centre() + g_PlayerBoardPos[seat]),
                                            eng::DelayTime::create(2.0f), eng::FadeOut::create(0.5f)));
    // Waits 1 + 0.5 + 2 = 3.5 s, the time the figure needs to pause, move to its player board and
    // stand there, so the mark and the figure fade together.
    m_cpu[seat]->runAction(eng::Sequence::create(eng::DelayTime::create(3.5f), eng::FadeOut::create(0.5f)));
}

eng::Node* MxMarbleLandBoardView::GetGameOverMark() const
{
    // Built transparent; making it appear is left to the caller.
    return m_gameOver;
}

// --- figures

void MxMarbleLandBoardView::RunHop(int seat, int next, std::function<void()> arrived)
{
    eng::Sprite* figure = m_figure[seat];
    // Turned before take-off to the side of the tile ahead, so the figure already faces along the
    // new side as it jumps onto a corner.
    figure->setRotation(GetSideRotation(next));
    // The jump and the stretch run together for 0.4 s. The figure goes from 0.7 to 0.56 wide and
    // 0.91 high in the first half and returns to 0.7 in the second. The callback comes after both,
    // with the figure on the tile and at its normal scale, so the next hop can start from there.
    figure->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::JumpTo::create(g_one_jump_time, GetTilePosition(next), 30.0f, 1),
                           eng::Sequence::create(eng::ScaleTo::create(g_one_jump_time / 2, kFigureScale * 0.8f, kFigureScale * 1.3f),
                                                 eng::ScaleTo::create(g_one_jump_time / 2, kFigureScale))),
        eng::CallFunc::create(std::move(arrived))));
}

void MxMarbleLandBoardView::RunHopArrival(int tile)
{
    // One smoke sprite serves all the figures, so a new arrival takes it over from the last.
    m_smoke->stopAllActions();
    m_smoke->setPosition(GetTilePosition(tile));
    m_smoke->setOpacity(255);
    // Needed each time because ScaleBy multiplies the present scale: without it, successive puffs
    // would end at 2, 4, 8 and so on.
    m_smoke->setScale(1.0f);
    m_smoke->runAction(eng::Spawn::create(eng::ScaleBy::create(0.5f, 2.0f), eng::FadeOut::create(0.5f)));
    // Darkens quickly and lightens over 1.8 s. With hops of 0.4 s following one another, the tiles
    // just passed are still lightening and form a trail.
    m_tileBase[tile]->runAction(
        eng::Sequence::create(eng::TintTo::create(0.2f, 100, 100, 100), eng::TintTo::create(1.8f, 255, 255, 255)));
}

void MxMarbleLandBoardView::RunMove(int seat, int tile, float seconds, bool stopFirst, std::function<void()> done)
{
    eng::Sprite* figure = m_figure[seat];
    // Drops running actions with their callbacks and restores the scale, which an interrupted hop
    // may have left stretched. Without stopFirst the move runs alongside whatever the figure is
    // doing.
    if (stopFirst)
    {
        figure->stopAllActions();
        figure->setScale(kFigureScale);
    }
    figure->runAction(
        eng::Sequence::create(eng::MoveTo::create(seconds, GetTilePosition(tile)), eng::CallFunc::create(std::move(done))));
}

void MxMarbleLandBoardView::FaceFigure(int seat, int tile)
{
    m_figure[seat]->setRotation(GetLineRotation(tile));
}

void MxMarbleLandBoardView::SetFigureWalking(int seat, bool walking)
{
    // One step up puts the walking figure over those standing on the tiles it passes; it has to be
    // set back when the walk ends.
    m_figure[seat]->setLocalZOrder(walking ? kZFigure + 1 : kZFigure);
}

// --- dice and gauge

void MxMarbleLandBoardView::SetDiceVisible(bool visible)
{
    for (eng::Model* die : m_dice)
        if (die)
            die->setVisible(visible);
}

// Throws both dice from the seat's corner to show a result already fixed in faces. The gauge
// affects only how large the dice swell on the way, not what they show.
void MxMarbleLandBoardView::RunDiceThrow(int seat, const int faces[2], float gauge)
{
    MxRandomMgr* random = MxRandomMgr::GetInstance();
    const eng::Vec2 corner = Centre() + g_DiceCorner[seat];
    eng::Vec2 toward = Centre() - corner;
    const float length = std::sqrt(toward.x * toward.x + toward.y * toward.y);
    // Brings the direction to a length of 300. From the corner (512, -300), about 593 from the
    // centre, this becomes roughly (-259, 152), so the dice land about halfway in. The corners all
    // lie away from the centre, so the length is not 0.
    toward = eng::Vec2(toward.x * 300.0f / length, toward.y * 300.0f / length);
    for (int i = 0; i < 2; ++i)
    {
        eng::Model* die = m_dice[i];
        if (!die)
            continue;
        // A throw still in progress would go on adding its own turn and movement to the new one.
        die->stopAllActions();
        die->setVisible(true);
        // RotateBy adds to the present rotation, so the die must start from zero for the turn to
        // end on the wanted face.
        die->setRotation3D(eng::Vec3(0, 0, 0));
        die->setScale(kDiceScale);
        die->setPosition(corner);
        const eng::Vec3 by = MxDiceFace::GetThrowRotation(faces[i], random->GetValue(1, 7));
        // The dice land 80 apart, one above and one below the same point.
        const eng::Vec2 end = corner + toward + eng::Vec2(0, i == 0 ? 40.0f : -40.0f);
        // A gauge of 0 swells the die from 50 to 75 and a gauge of 100 to 50 x 6.5 = 325, back to
        // 50 after half a second. Rotation and jump run beside it and both end at 1 s.
        die->runAction(eng::Sequence::create(eng::ScaleTo::create(0.25f, kDiceScale * (1.5f + gauge / 20.0f)),
                                             eng::ScaleTo::create(0.25f, kDiceScale)));
        die->runAction(eng::RotateBy::create(1.0f, by));
        die->runAction(eng::JumpTo::create(1.0f, end, 50.0f, 3));
    }
}

void MxMarbleLandBoardView::ShowGauge(const eng::Vec2& at, bool run, float percentage)
{
    if (!m_gauge)
        return;
    // Also ends a fade begun by FadeGauge, which would otherwise take the opacity down again after
    // it is set to 255.
    m_gauge->stopAllActions();
    m_gauge->setPosition(at);
    m_gauge->setOpacity(255);
    // Running, the ring fills from 0 to 100 every 2 s until stopped; otherwise it stands still at
    // the given percentage.
    if (run)
        m_gauge->runAction(eng::RepeatForever::create(eng::ProgressFromTo::create(2.0f, 0.0f, 100.0f).get()));
    else
        m_gauge->setPercentage(percentage);
}

void MxMarbleLandBoardView::FadeGauge()
{
    // The fade does not halt the filling, so StopGauge goes first if the reading is to stay fixed.
    if (m_gauge)
        m_gauge->runAction(eng::FadeOut::create(1.0f));
}

void MxMarbleLandBoardView::StopGauge()
{
    // The ring keeps the percentage it had reached, which GetGaugePercentage can then read.
    if (m_gauge)
        m_gauge->stopAllActions();
}

float MxMarbleLandBoardView::GetGaugePercentage() const
{
    // A middle value keeps a throw possible when the gauge could not be built.
    return m_gauge ? m_gauge->getPercentage() : 50.0f;
}

// --- flags and pausing

void MxMarbleLandBoardView::HideFlags()
{
    for (eng::Sprite* flag : m_flag)
    {
        // Stopped first, as a running fade would otherwise bring the flag back.
        flag->stopAllActions();
        flag->setOpacity(0);
    }
}

void MxMarbleLandBoardView::PauseMotion()
{
    // Pausing keeps the actions where they are, so a hop's callback waits until ResumeMotion. Only
    // figures, flags and dice are held; tile tints, smoke and the gauge are not touched here.
    for (eng::Sprite* figure : m_figure)
        figure->pause();
    for (eng::Sprite* flag : m_flag)
        flag->pause();
    for (eng::Model* die : m_dice)
        if (die)
            die->pause();
}

void MxMarbleLandBoardView::ResumeMotion()
{
    for (eng::Sprite* figure : m_figure)
        figure->resume();
    for (eng::Sprite* flag : m_flag)
        flag->resume();
    for (eng::Model* die : m_dice)
        if (die)
        {
            die->resume();
            // The dice come back into view on resuming, even if SetDiceVisible had hidden them.
            die->setVisible(true);
        }
}
