#include "baduk/MxBadukScene.h"

#include "core/MxFactorySprite.h"
#include "core/MxSceneRegistry.h"
#include "core/MxStringMgr.h"
#include "menus/MxMessageBox.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Scene.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

MX_REGISTER_SCENE(MxBadukScene, &MxBadukScene::newScene)

namespace {

const char* const kBoardPicture = "board/baduk_board.png";
const char* const kRuleIds[] = {"ID_HOSUN",  "ID_JUNGSUN", "ID_2POINT", "ID_3POINT", "ID_4POINT",
                                "ID_5POINT", "ID_6POINT",  "ID_7POINT", "ID_8POINT", "ID_9POINT"};
const int kStarLine[3] = {3, 9, 15};
const float kMiniStep = 20.0f;
const int kMiniHalf = 5;

const int kZBoard = 0;
const int kZLastMark = 4;
const int kZStone = 5;
const int kZHouse = 6;
const int kZPlacing = 7;
const int kZGuide = 9;

const char* Text(const char* id)
{
    return MxStringMgr::GetInstance()->GetString(id);
}

stBoardConfig BadukConfig()
{
    stBoardConfig config;
    config.slotPrefix = "save_baduk_slot";
    config.ruleFile = "data/baduk_rule.txt";
    config.startTextId = "ID_FIVE_FINGER";
    config.hasBack = true;
    config.hasTimeLimit = true;
    return config;
}

eng::Sprite* AddFrameSprite(eng::Node* parent, const char* frame, int z, const eng::Vec2& at, float scale, uint8_t opacity)
{
    eng::Ptr<eng::Sprite> sprite = eng::Sprite::createWithSpriteFrameName(frame);
    if (!sprite)
        sprite = eng::Sprite::create();
    sprite->setPosition(at);
    sprite->setScale(scale);
    sprite->setOpacity(opacity);
    parent->addChild(sprite, z);
    return sprite.get();
}

} // namespace

MxBadukScene::MxBadukScene() : MxBoardScene(BadukConfig()) {}

eng::Ptr<MxBadukScene> MxBadukScene::create()
{
    eng::Ptr<MxBadukScene> layer(new MxBadukScene());
    if (!layer->Init())
        return nullptr;
    return layer;
}

eng::Ptr<eng::Scene> MxBadukScene::newScene()
{
    auto scene = eng::Scene::create();
    if (eng::Ptr<MxBadukScene> layer = create())
        scene->addChild(layer);
    return scene;
}

bool MxBadukScene::Init()
{
    setName("MxBadukScene");
    return InitBoardScene();
}

// --- building

std::vector<eng::Rect> MxBadukScene::InitTilePositionAndGrid()
{
    const eng::Vec2 c = GetVisibleCenter();
    const float side = kCell * kBoardLine;
    m_board = eng::Rect(c.x - side * 0.5f, c.y - side * 0.5f, side, side);
    std::vector<eng::Rect> cells;
    for (int p = 0; p < kPoints; ++p)
    {
        const int x = p % kBoardLine;
        const int y = p / kBoardLine;
        m_cellRect[p] = eng::Rect(m_board.minX() + kCell * x, m_board.minY() + kCell * y, kCell, kCell);
        m_position[p] = m_cellRect[p].center();
        cells.push_back(m_cellRect[p]);
    }
    return cells;
}

void MxBadukScene::InitSprite()
{
    InitBoard();
    for (int p = 0; p < kPoints; ++p)
    {
        m_white[p] = AddFrameSprite(this, "white_stone.png", kZStone, m_position[p], 0.5f, 0);
        m_black[p] = AddFrameSprite(this, "black_stone.png", kZStone, m_position[p], 0.5f, 0);
        m_house[p] = AddFrameSprite(this, "inform01.png", kZHouse, m_position[p], 0.6f, 0);
        // Named by point, so a script can read the board off the screen.
        const std::string suffix = "_" + std::to_string(p);
        m_white[p]->setName("WhiteStone" + suffix);
        m_black[p]->setName("BlackStone" + suffix);
        m_house[p]->setName("House" + suffix);
    }
    m_lastMark = AddFrameSprite(this, "movable3.png", kZLastMark, m_position[kCentrePoint], 0.5f, 255);
    m_lastMark->setName("LastMoveMarker");
    m_lastMark->setColor(eng::Color3B(255, 0, 0));
    m_lastMark->setVisible(false);

    eng::Ptr<eng::Sprite> lineH = eng::Sprite::create("green_line.png");
    eng::Ptr<eng::Sprite> lineV = eng::Sprite::create("green_line.png");
    if (!lineH || !lineV)
    {
        lineH = eng::Sprite::create();
        lineV = eng::Sprite::create();
    }
    lineH->setName("GuideLineH");
    lineV->setName("GuideLineV");
    lineV->setRotation(90.0f);
    lineH->setPosition(m_board.center());
    lineV->setPosition(m_board.center());
    lineH->setVisible(false);
    lineV->setVisible(false);
    addChild(lineH, kZGuide);
    addChild(lineV, kZGuide);
    m_lineH = lineH.get();
    m_lineV = lineV.get();
    InitMiniMap();
}

void MxBadukScene::InitBoard()
{
    // The picture is the upper left quarter; the other three are its mirror images.
    const eng::Vec2 c = GetVisibleCenter();
    MxFactorySprite* factory = MxFactorySprite::GetInstance();
    eng::Sprite* quarter = factory->AddSprite(this, kBoardPicture, kZBoard, c + eng::Vec2(-150.0f, 150.0f), 0.0f, 1.0f, 255);
    if (!quarter)
        return;
    quarter->setName("BoardQuarter");
    struct stMirror
    {
        const char* name;
        eng::Vec2 offset;
        bool flipX, flipY;
    };
    const stMirror mirrors[] = {
        {"BoardQuarterRight", {150.0f, 150.0f}, true, false},
        {"BoardQuarterBottom", {-150.0f, -150.0f}, false, true},
        {"BoardQuarterBoth", {150.0f, -150.0f}, true, true},
    };
    for (const stMirror& mirror : mirrors)
        if (eng::Sprite* copy = factory->CloneSprite(this, kBoardPicture, mirror.name, kZBoard, c + mirror.offset, 0.0f,
                                                     1.0f, 255))
        {
            copy->setName(mirror.name);
            copy->setFlippedX(mirror.flipX);
            copy->setFlippedY(mirror.flipY);
        }
}

void MxBadukScene::InitMiniMap()
{
    const eng::Vec2 c = GetVisibleCenter();
    const eng::Vec2 centre(c.x - 400.0f, c.y + 188.0f);
    const float half = kMiniStep * kMiniHalf;
    m_miniOrigin = centre - eng::Vec2(half, half);
    auto frame = eng::LayerColor::create(eng::Color4B(58, 34, 16, 230), 2.0f * half + 24.0f, 2.0f * half + 24.0f);
    frame->setName("MiniMap");
    frame->setPosition(m_miniOrigin - eng::Vec2(12.0f, 12.0f));
    addChild(frame, 1);
    for (int j = 0; j < 10; ++j)
        for (int i = 0; i < 10; ++i)
        {
            eng::Ptr<eng::Sprite> tile = eng::Sprite::create("minimap_tile.png");
            if (!tile)
                tile = eng::Sprite::create();
            tile->setPosition(m_miniOrigin + eng::Vec2(kMiniStep * i + kMiniStep * 0.5f, kMiniStep * j + kMiniStep * 0.5f));
            addChild(tile, 2);
            m_miniTile[i + 10 * j] = tile.get();
        }
    for (int s = 0; s < 9; ++s)
    {
        eng::Ptr<eng::Sprite> star = eng::Sprite::create("minimap_circle.png");
        if (!star)
            star = eng::Sprite::create();
        star->setScale(0.35f);
        star->setColor(eng::Color3B(40, 24, 10));
        addChild(star, 3);
        m_miniStar[s] = star.get();
    }
    for (int j = 0; j < 11; ++j)
        for (int i = 0; i < 11; ++i)
        {
            eng::Ptr<eng::Sprite> circle = eng::Sprite::create("minimap_circle.png");
            if (!circle)
                circle = eng::Sprite::create();
            circle->setPosition(m_miniOrigin + eng::Vec2(kMiniStep * i, kMiniStep * j));
            circle->setOpacity(0);
            addChild(circle, 4);
            m_miniCircle[i + 11 * j] = circle.get();
        }
    // The point under the finger, in the middle of the window.
    eng::Sprite* focus = AddFrameSprite(this, "movable3.png", 4, m_miniOrigin + eng::Vec2(half, half), 0.4f, 255);
    focus->setColor(eng::Color3B(255, 60, 40));
    RenewMiniMap(kCentrePoint);
}

void MxBadukScene::InitDieCounter(int row, const char* stone, eng::Label*& counter)
{
    const eng::Vec2 c = GetVisibleCenter();
    const float y = c.y - 115.0f - 36.0f * static_cast<float>(row);
    AddFrameSprite(this, stone, 5, eng::Vec2(c.x - 470.0f, y), 0.5f, 255);
    eng::Ptr<eng::Sprite> sign = eng::Sprite::create("hanza_sa.png");
    if (sign)
    {
        sign->setPosition(c.x - 438.0f, y);
        addChild(sign, 5);
    }
    eng::Ptr<eng::Label> label = eng::Label::createWithCharMap("fonts/number2.png", 26, 32, '.');
    if (!label)
        label = eng::Label::createWithTTF("", "Arial", 24.0f);
    label->setAnchorPoint(eng::Vec2(0.0f, 0.5f));
    label->setPosition(c.x - 418.0f, y);
    addChild(label, 5);
    counter = label.get();
}

void MxBadukScene::InitLabel()
{
    InitDieCounter(0, "black_stone.png", m_lostBlack);
    m_lostBlack->setName("LostBlack");
    InitDieCounter(1, "white_stone.png", m_lostWhite);
    m_lostWhite->setName("LostWhite");
    RenewDieCount();
}

void MxBadukScene::InitExtraControl(std::vector<eng::Ptr<eng::MenuItem>>& items)
{
    eng::Ptr<eng::MenuItemLabel> accounts = MakeTextItem("ID_ACCOUNTS", [this](eng::MenuItem*) { DoAccounts(); });
    eng::Ptr<eng::MenuItemLabel> accountsNo = MakeTextItem("ID_ACCOUNTS_NO", [this](eng::MenuItem*) { DoAccountsNo(); });
    accounts->setEnabled(false);
    accountsNo->setEnabled(false);
    m_accountsItem = accounts.get();
    m_accountsNoItem = accountsNo.get();
    items.push_back(accounts);
    items.push_back(accountsNo);
}

void MxBadukScene::InitRuleControl(std::vector<eng::Ptr<eng::MenuItem>>& items)
{
    eng::Ptr<eng::MenuItemLabel> caption = MakeTextItem("ID_RULE", nullptr);
    caption->setEnabled(false);
    items.push_back(caption);
    eng::Ptr<eng::MenuItemToggle> toggle =
        MakeToggle("RuleToggle", {std::begin(kRuleIds), std::end(kRuleIds)}, [this](eng::MenuItem* item) {
            PlayEffect("sound/click.wav");
            m_ruleSetting = static_cast<int>(static_cast<eng::MenuItemToggle*>(item)->getSelectedIndex());
        });
    m_ruleToggle = toggle.get();
    items.push_back(toggle);
}

void MxBadukScene::SetRuleControlEnabled(bool enabled)
{
    m_ruleToggle->setEnabled(enabled);
}

void MxBadukScene::ResetRuleControl()
{
    m_ruleToggle->setEnabled(true);
    m_ruleToggle->setSelectedIndex(0);
    m_ruleSetting = 0;
}

// --- sides

int MxBadukScene::GetTurnSide() const
{
    return m_history.GetTurnColour() == MxBadukRule::UNIT_BLACK ? 0 : 1;
}

int MxBadukScene::GetWinnerCode(int side) const
{
    return side == 0 ? MxBadukRule::UNIT_BLACK : MxBadukRule::UNIT_WHITE;
}

int MxBadukScene::GetWinnerSide(int winner) const
{
    if (winner == MxBadukRule::UNIT_BLACK)
        return 0;
    if (winner == MxBadukRule::UNIT_WHITE)
        return 1;
    return -1;
}

// --- touches

int MxBadukScene::GetPointAt(const eng::Vec2& at) const
{
    if (at.x < m_board.minX() || at.y < m_board.minY() || at.x >= m_board.maxX() || at.y >= m_board.maxY())
        return -1;
    const int x = static_cast<int>((at.x - m_board.minX()) / kCell);
    const int y = static_cast<int>((at.y - m_board.minY()) / kCell);
    if (x < 0 || y < 0 || x >= kBoardLine || y >= kBoardLine)
        return -1;
    return x + kBoardLine * y;
}

void MxBadukScene::MoveGuideLines(int point, bool show)
{
    m_lineH->setPosition(m_board.midX(), m_position[point].y);
    m_lineV->setPosition(m_position[point].x, m_board.midY());
    if (show)
    {
        m_lineH->setVisible(true);
        m_lineV->setVisible(true);
    }
}

bool MxBadukScene::OnBoardTouchBegan(const eng::Vec2& at)
{
    if (!IsStarted())
        return true;
    const int point = GetPointAt(at);
    if (point < 0)
        return true;
    MoveGuideLines(point, false);
    RenewMiniMap(point);
    return true;
}

void MxBadukScene::OnBoardTouchMoved(const eng::Vec2& at)
{
    if (!IsStarted())
        return;
    const int point = GetPointAt(at);
    if (point < 0)
        return;
    MoveGuideLines(point, true);
    RenewMiniMap(point);
}

void MxBadukScene::OnBoardTouchEnded(const eng::Vec2& at)
{
    m_lineH->setVisible(false);
    m_lineV->setVisible(false);
    if (!IsStarted() || IsDialogOpen() || IsMoving())
        return;
    const int point = GetPointAt(at);
    if (point < 0 || !IsEnableClick(point))
        return;
    if (m_counting)
        TapDeadStone(point);
    else
        PlaceStone(point);
}

void MxBadukScene::ShowKoMessage()
{
    stMsgConfig config;
    config.title = Text("ID_INFORM");
    config.text = Text("ID_DISABLE");
    config.size = eng::Size(320.0f, 128.0f);
    config.buttons = MxMessageBox::BUTTON_OK;
    config.parent = this;
    if (eng::Ptr<MxMessageBox> box = MxMessageBox::create(config))
        (getParent() ? getParent() : this)->addChild(box, Z_DIALOG);
}

void MxBadukScene::PlaceStone(int point)
{
    if (m_rule.IsExistUnit(point))
        return;
    if (point == m_koPoint)
    {
        ShowKoMessage();
        return;
    }
    const uint8_t colour = m_history.GetTurnColour();
    SetMoving(true);
    m_rule.SetUnit(point, colour);
    RenewMiniMap(point);
    MxBadukHistory::stElement element;
    element.SetMove(colour, point);
    std::memcpy(element.board, m_rule.GetBoard(), sizeof element.board);
    element.koPoint = -1;
    m_history.PushBackTurn(element);

    eng::Sprite* stone = colour == MxBadukRule::UNIT_WHITE ? m_white[point] : m_black[point];
    stone->stopAllActions();
    stone->setOpacity(255);
    stone->setScale(1.0f);
    stone->setLocalZOrder(kZPlacing);
    stone->runAction(eng::Sequence::create(eng::ScaleTo::create(0.3f, 0.5f), eng::CallFunc::create([this] { MovedUnit(); })));
}

void MxBadukScene::HideStone(int point)
{
    m_white[point]->stopAllActions();
    m_black[point]->stopAllActions();
    m_white[point]->setOpacity(0);
    m_black[point]->setOpacity(0);
}

void MxBadukScene::MovedUnit()
{
    MxBadukHistory::stElement* last = m_history.GetLastTurnElement();
    if (!last)
    {
        SetMoving(false);
        return;
    }
    PlayEffect("sound/tock.wav");
    const int point = last->GetPoint();
    m_white[point]->setLocalZOrder(kZStone);
    m_black[point]->setLocalZOrder(kZStone);

    std::vector<int> removed;
    m_koPoint = m_rule.ResolveCapture(point, &removed);
    for (int p : removed)
        HideStone(p);
    last->koPoint = m_koPoint;
    std::memcpy(last->board, m_rule.GetBoard(), sizeof last->board);
    RenewMiniMap(m_miniPoint);
    NextTurnEvent(true);
}

void MxBadukScene::RenewLastMoveMarker()
{
    const MxBadukHistory::stElement* last = m_history.GetLastTurnElement();
    if (!last || last->GetPoint() < 0 || last->GetPoint() >= kPoints)
    {
        m_lastMark->setVisible(false);
        return;
    }
    m_lastMark->setPosition(m_position[last->GetPoint()]);
    m_lastMark->setVisible(true);
}

// --- start, restart, undo

void MxBadukScene::StartGame()
{
    m_rule.Reset();
    m_history.Reset();
    m_koPoint = -1;
    if (m_ruleSetting >= 2)
    {
        m_rule.SetHandicapStone(m_ruleSetting);
        MxBadukHistory::stElement element;
        element.SetMove(MxBadukRule::UNIT_BLACK, kHandicapMovePoint);
        std::memcpy(element.board, m_rule.GetBoard(), sizeof element.board);
        element.koPoint = -1;
        m_history.PushBackTurn(element);
    }
    RenewGameSprite();
    SetAccountItems(false);
    RenewMiniMap(kCentrePoint);
    // The start text stays up; the emblem shows who moves.
    NextTurnEvent(false);
}

void MxBadukScene::ResetGame()
{
    if (m_counting)
        LeaveCounting();
    m_rule.Reset();
    m_history.Reset();
    m_koPoint = -1;
    m_ruleSetting = 0;
    RenewGameSprite();
    RenewDieCount();
    RenewLastMoveMarker();
    m_accountsItem->setEnabled(false);
    RenewMiniMap(kCentrePoint);
}

void MxBadukScene::DoBack()
{
    PlayEffect("sound/click.wav");
    if (IsMoving() || m_counting)
        return;
    const int count = m_history.GetCount();
    if (count == 0 || (m_ruleSetting >= 2 && count == 1))
        return;
    m_history.PopBackTurn();
    if (const MxBadukHistory::stElement* last = m_history.GetLastTurnElement())
    {
        m_rule.SetBoard(last->board);
        m_koPoint = last->koPoint;
    }
    else
    {
        m_rule.Reset();
        m_koPoint = -1;
    }
    m_rule.SetKoPoint(m_koPoint);
    RenewGameSprite();
    NextTurnEvent(true);
    RenewMiniMap(m_miniPoint);
}

void MxBadukScene::RenewGameSprite()
{
    for (int p = 0; p < kPoints; ++p)
    {
        const uint8_t value = m_rule.GetUnit(p);
        for (eng::Sprite* stone : {m_white[p], m_black[p]})
        {
            stone->stopAllActions();
            stone->setScale(0.5f);
            stone->setLocalZOrder(kZStone);
        }
        m_white[p]->setOpacity(value == MxBadukRule::UNIT_WHITE ? 255 : 0);
        m_black[p]->setOpacity(value == MxBadukRule::UNIT_BLACK ? 255 : 0);
    }
}

// --- counting

void MxBadukScene::SetAccountItems(bool counting)
{
    m_counting = counting;
    m_accountsItem->setEnabled(true);
    m_accountsItem->setString(Text(counting ? "ID_ACCOUNTS_OK" : "ID_ACCOUNTS"));
    m_accountsNoItem->setEnabled(counting);
    if (GetBackItem())
        GetBackItem()->setEnabled(!counting);
}

void MxBadukScene::DoAccounts()
{
    PlayEffect("sound/click.wav");
    if (!IsStarted() || IsMoving())
        return;
    const int turns = m_history.GetCount();
    if (!m_counting)
    {
        SetAccountItems(true);
        ShowSystemMessage(Text("ID_ACCOUNTS_INFO"), 1.0f, MSG_BLINK);
        m_rule.CheckHouse(true, true);
        RenewHouse();
        return;
    }
    ShowSystemMessage(m_rule.GetAccountText(turns, m_ruleSetting), 1.0f, MSG_BLINK);
    WinEvent(m_rule.GetAccountWinner(turns, m_ruleSetting));
}

void MxBadukScene::LeaveCounting()
{
    SetAccountItems(false);
    ShowSystemMessage("", 0.0f, MSG_HIDE);
    for (eng::Sprite* house : m_house)
        house->setOpacity(0);
    m_rule.RestoreDiedStoneForAccount();
    RenewGameSprite();
    RenewDieCount();
    HideWinPicture();
}

void MxBadukScene::DoAccountsNo()
{
    PlayEffect("sound/click.wav");
    if (!m_counting)
        return;
    LeaveCounting();
    NextTurnEvent(true);
}

void MxBadukScene::TapDeadStone(int point)
{
    if (!m_rule.DiedStoneForAccount(point))
        return;
    PlayEffect("sound/tock.wav");
    m_rule.RemoveDiedStoneForAccount();
    for (const auto& dead : m_rule.GetDiedWhiteStone())
        HideStone(dead.first);
    for (const auto& dead : m_rule.GetDiedBlackStone())
        HideStone(dead.first);
    m_rule.CheckHouse(true, false);
    RenewHouse();
    RenewDieCount();
    RenewMiniMap(m_miniPoint);
}

void MxBadukScene::RenewHouse()
{
    for (eng::Sprite* house : m_house)
        house->setOpacity(0);
    for (const auto& entry : m_rule.GetWhiteHouse())
    {
        m_house[entry.first]->setColor(eng::Color3B::white());
        m_house[entry.first]->setOpacity(255);
    }
    for (const auto& entry : m_rule.GetBlackHouse())
    {
        m_house[entry.first]->setColor(eng::Color3B::black());
        m_house[entry.first]->setOpacity(255);
    }
}

void MxBadukScene::RenewDieCount()
{
    const int turns = m_history.GetCount();
    char text[16];
    std::snprintf(text, sizeof text, "%d", m_rule.GetLostStoneBlack(turns, m_ruleSetting));
    m_lostBlack->setString(text);
    std::snprintf(text, sizeof text, "%d", m_rule.GetLostStoneWhite(turns));
    m_lostWhite->setString(text);
}

// --- magnifier

void MxBadukScene::RenewMiniMap(int point)
{
    if (point < 0 || point >= kPoints)
        return;
    m_miniPoint = point;
    const int left = point % kBoardLine - kMiniHalf;
    const int bottom = point / kBoardLine - kMiniHalf;
    for (int j = 0; j < 10; ++j)
        for (int i = 0; i < 10; ++i)
        {
            const int x = left + i;
            const int y = bottom + j;
            m_miniTile[i + 10 * j]->setVisible(x >= 0 && y >= 0 && x + 1 < kBoardLine && y + 1 < kBoardLine);
        }
    for (int j = 0; j <= 10; ++j)
        for (int i = 0; i <= 10; ++i)
        {
            eng::Sprite* circle = m_miniCircle[i + 11 * j];
            const uint8_t value = m_rule.GetUnit(left + i, bottom + j);
            const bool onBoard = left + i >= 0 && bottom + j >= 0 && left + i < kBoardLine && bottom + j < kBoardLine;
            if (!onBoard || value == MxBadukRule::UNIT_EMPTY)
            {
                circle->setOpacity(0);
                continue;
            }
            circle->setColor(value == MxBadukRule::UNIT_WHITE ? eng::Color3B::white() : eng::Color3B(20, 20, 20));
            circle->setOpacity(255);
        }
    int s = 0;
    for (int sy : kStarLine)
        for (int sx : kStarLine)
        {
            eng::Sprite* star = m_miniStar[s++];
            const int i = sx - left;
            const int j = sy - bottom;
            star->setVisible(i >= 0 && j >= 0 && i <= 10 && j <= 10);
            star->setPosition(m_miniOrigin + eng::Vec2(kMiniStep * i, kMiniStep * j));
        }
}

// --- saved games

void MxBadukScene::WriteSaveData(eng::ValueMap& values) const
{
    values["rule"] = eng::Value(m_ruleSetting);
    eng::ValueVector turns;
    for (int n = 0; n < m_history.GetCount(); ++n)
        turns.emplace_back(m_history.GetTurnElementString(n));
    values["turn"] = eng::Value(turns);
}

void MxBadukScene::ReadSaveData(const eng::ValueMap& values)
{
    if (m_counting)
        LeaveCounting();
    m_rule.Reset();
    m_history.Reset();
    auto turns = values.find("turn");
    if (turns != values.end() && turns->second.getType() == eng::Value::Type::Vector)
        for (const eng::Value& turn : turns->second.asValueVector())
            m_history.PushBackTurn(turn.asString());
    if (const MxBadukHistory::stElement* last = m_history.GetLastTurnElement())
    {
        m_rule.SetBoard(last->board);
        m_koPoint = last->koPoint;
    }
    else
    {
        m_koPoint = -1;
    }
    m_rule.SetKoPoint(m_koPoint);
    auto rule = values.find("rule");
    m_ruleSetting = rule == values.end() ? 0 : std::max(0, std::min(9, rule->second.asInt()));
    m_ruleToggle->setSelectedIndex(static_cast<size_t>(m_ruleSetting));
    m_ruleToggle->setEnabled(false);
    RenewGameSprite();
    SetAccountItems(false);
    NextTurnEvent(false);
    RenewMiniMap(kCentrePoint);
}
