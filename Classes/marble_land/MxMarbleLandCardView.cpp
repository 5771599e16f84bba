/*
 * Builds and shows two cards at the design centre: a nation card with text and buttons, and a
 * question card with a picture and title. Init creates both hidden, and later calls change the
 * pictures, text, button states and motion of those same nodes. Showing either card ends in
 * RunFlyIn, which resets the node and then flies it in from a board tile or places it at once.
 * Presses leave through the handlers given to create. FadeQuestion and HideAll take cards down
 * again and keep the shown flag in step.
 */
#include "marble_land/MxMarbleLandCardView.h"

#include "core/MxMisc.h"
#include "core/MxStringMgr.h"
#include "marble_land/MxMarbleLandBoardView.h"
#include "scene/MxPictureText.h"
#include "scene/MxSceneSprite.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "marble_land/MxMarbleLandResources.h"

#include <cstdio>
#include <string>

namespace {

const char* const kFont = "Arial";

const char* Text(const char* id)
{
    return MxStringMgr::GetInstance()->GetString(id);
}

eng::Vec2 Centre()
{
    return MxMisc::GetDesignCenter();
}

// Each question card's title, in the game's card order, and the number it carries (0: none).
const struct
{
    const char* textId;
    // Replaces "%d" in the title text; a text without that mark ignores it.
    int number;
} g_CardTitle[] = {
    {"ID_ML_TITLE_ACCIDENT", 0},    {"ID_ML_TITLE_LOTTERY", 0},      {"ID_ML_TITLE_ESCAPE", 0},
    {"ID_ML_TITLE_DRIFT", 0},       {"ID_ML_TITLE_TRAVEL", 0},       {"ID_ML_TITLE_PENALTY", 0},
    {"ID_ML_TITLE_MOVE", 2},        {"ID_ML_TITLE_MOVE", 3},         {"ID_ML_TITLE_BACK", 2},
    {"ID_ML_TITLE_BACK", 3},        {"ID_ML_TITLE_FREE_PASS", 0},    {"ID_ML_TITLE_TAX", 0},
    {"ID_ML_TITLE_NOBEL_PRIZE", 0}, {"ID_ML_TITLE_TAKE_FUND", 0},    {"ID_ML_TITLE_FREE_FLIGHT", 0},
    {"ID_ML_TITLE_EARTHQUAKE", 0},  {"ID_ML_TITLE_TYPHOON", 0},      {"ID_ML_TITLE_AIRPORT", 0},
    {"ID_ML_TITLE_STATION", 1},     {"ID_ML_TITLE_STATION", 2},      {"ID_ML_TITLE_STATION", 3},
    {"ID_ML_TITLE_STATION", 4},     {"ID_ML_TITLE_FREE_PASS", 0},    {"ID_ML_TITLE_CONTRIBUTION", 0},
    {"ID_ML_TITLE_HALF_SALE", 0},   {"ID_ML_TITLE_HARVEST", 0},
};
// Catches a missing or extra row only. Two rows in the wrong order still compile and give cards
// each other's titles, since a card's index picks its row.
static_assert(sizeof g_CardTitle / sizeof g_CardTitle[0] == MARBLE_CARD_COUNT, "a title for every card");

// The card's title under its picture, replacing the title of the card shown before.
void SetCardTitle(eng::Node* picture, int index)
{
    // Clears first, so an index out of range leaves the picture with no title rather than the
    // previous one. Anything else attached to the picture would go too.
    picture->removeAllChildren();
    if (index < 0 || index >= MARBLE_CARD_COUNT)
        return;
    std::string title = Text(g_CardTitle[index].textId);
    const size_t at = title.find("%d");
    // Only the first "%d" is replaced. Index 7 has the number 3, so a text "Move %d" would become
    // "Move 3".
    if (at != std::string::npos)
        title.replace(at, 2, std::to_string(g_CardTitle[index].number));
    MxPictureText::stStyle style;
    style.size = 20.0f;
    style.ink = eng::Color3B(58, 42, 16);
    style.rim = eng::Color3B(255, 250, 236);
    style.margin = 14.0f;
    style.offset = eng::Vec2(0.0f, -88.0f); // under the disc
    style.room = 30.0f;
    MxPictureText::Add(picture, title, style, "QuestionCardTitle");
}

} // namespace

eng::Ptr<MxMarbleLandCardView> MxMarbleLandCardView::create(stButtons buttons)
{
    eng::Ptr<MxMarbleLandCardView> view(new MxMarbleLandCardView());
    view->Init(std::move(buttons));
    return view;
}

void MxMarbleLandCardView::Init(stButtons buttons)
{
    setName("CardView");
    auto question = eng::Node::create();
    question->setName("QuestionCard");
    question->setPosition(Centre());
    // Lets FadeQuestion fade the background, picture and title by running one action on this
    // parent node.
    question->setCascadeOpacityEnabled(true);
    question->setVisible(false);
    addChild(question, 0);
    // The raw pointer outlives the local owner because the node is now a child of this view.
    m_questionCard = question.get();
    eng::Sprite* questionBg = MxSceneSprite::AddFrame(m_questionCard, MxMarbleLandRes::kFrameMlCardBg, 0, eng::Vec2(0, 0), 255);
    questionBg->setName("QuestionCardBg");
    m_questionPicture = MxSceneSprite::AddFrame(m_questionCard, MxMarbleLandRes::kFrameMlAccident, 1, eng::Vec2(0, 0), 255);
    m_questionPicture->setName("QuestionCardPicture");
    // Row 0 is the accident title, matching the placeholder picture set above until ShowQuestion
    // replaces both.
    SetCardTitle(m_questionPicture, 0);

    auto nation = eng::Node::create();
    nation->setName("NationCard");
    nation->setPosition(Centre());
    nation->setVisible(false);
    addChild(nation, 0);
    m_nationCard = nation.get();
    eng::Sprite* bg = MxSceneSprite::AddFrame(m_nationCard, MxMarbleLandRes::kFrameMlNationCardBg, 0, eng::Vec2(0, 0), 255);
    bg->setName("NationCardBg");
    m_nationPicture = MxSceneSprite::AddFrame(m_nationCard, MxMarbleLandRes::kFrameMlQuestion, 1, eng::Vec2(-85, 150), 255);
    m_nationPicture->setName("NationCardPicture");
    auto title = eng::Label::createWithTTF("", kFont, 17.0f);
    title->setName("NationCardTitle");
    // Anchored at its left edge, so a longer name grows to the right, away from the picture at x
    // -85.
    title->setAnchorPoint(eng::Vec2(0.0f, 0.5f));
    title->setPosition(eng::Vec2(-50, 150));
    title->setColor(eng::Color3B(60, 40, 20));
    m_nationCard->addChild(title, 2);
    m_nationTitle = title.get();
    auto body = eng::Label::createWithTTF("", kFont, 14.0f);
    body->setName("NationCardBody");
    body->setMaxLineWidth(240.0f);
    // Anchored at its top edge, so the text starts at y 115 and extra lines run downwards.
    body->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
    body->setPosition(eng::Vec2(0, 115));
    body->setColor(eng::Color3B(40, 30, 20));
    m_nationCard->addChild(body, 2);
    m_nationBody = body.get();
    // AddButton attaches to m_nationCard, so that node has to exist by now. Each handler is moved
    // out of the struct once.
    m_btnClose = AddButton("ButtonCardClose", "close", eng::Vec2(120, 175), std::move(buttons.close));
    m_btnPurchase = AddButton("ButtonCardPurchase", "purchase", eng::Vec2(0, -150), std::move(buttons.purchase));
    m_btnVillage = AddButton("ButtonCardVillage", "village_purchase", eng::Vec2(-80, -95), std::move(buttons.village));
    m_btnCity = AddButton("ButtonCardCity", "city_purchase", eng::Vec2(0, -95), std::move(buttons.city));
    m_btnCancel = AddButton("ButtonCardCancel", "cancel", eng::Vec2(80, -95), std::move(buttons.cancel));
}

eng::Button* MxMarbleLandCardView::AddButton(const std::string& name, const std::string& picture, const eng::Vec2& at,
                                             std::function<void()> handler)
{
    const std::string base = "marble_land/btn_card_" + picture;
    eng::Ptr<eng::Button> button = eng::Button::create(base + "_normal.png", base + "_press.png");
    // The member then stays null, which is why ShowNation tests each button before using it.
    if (!button)
        return nullptr;
    button->setName(name);
    button->setPosition(at);
    button->setCallback([handler = std::move(handler)](eng::Button*, eng::Button::TouchEvent event) {
        // Acts on release only, not on the first touch, and an empty handler is ignored.
        if (event == eng::Button::TouchEvent::Ended && handler)
            handler();
    });
    m_nationCard->addChild(button, 5);
    return button.get();
}

void MxMarbleLandCardView::RunFlyIn(eng::Node* card, int fromTile)
{
    // Ends a fade or flight still running. Without this, a pending FadeQuestion callback could
    // hide a card that has just been shown again.
    card->stopAllActions();
    // A finished fade leaves the opacity at 0, so it must be restored before the card can be seen.
    card->setOpacity(255);
    card->setVisible(true);
    // A negative tile means no flight: the card stands at the centre at full size.
    if (fromTile < 0)
    {
        card->setPosition(Centre());
        card->setScale(1.0f);
        card->setRotation(0.0f);
        return;
    }
    card->setPosition(MxMarbleLandBoardView::GetTilePosition(fromTile));
    card->setScale(0.3f);
    card->setRotation(0.0f);
    // The three actions run side by side for the same half second. 720 degrees is two whole turns,
    // so the card lands upright.
    card->runAction(eng::RotateBy::create(0.5f, 720.0f));
    card->runAction(eng::ScaleTo::create(0.5f, 1.0f));
    card->runAction(eng::MoveTo::create(0.5f, Centre()));
}

void MxMarbleLandCardView::ShowNation(const MxMarbleLandRule::stNationCard& card, Mode mode, bool buildSeason,
                                      const std::string& extra, int fromTile)
{
    m_mode = mode;
    m_nationPicture->setSpriteFrame(card.name);
    m_nationPicture->setScale(0.9f);
    char title[256];
    // The second line carries the build limit, indented by spaces. Output beyond the buffer is
    // cut, not overrun.
    std::snprintf(title, sizeof title, "%s\n           %s:%d", Text(card.name.c_str()), Text("ID_MAX_BUILD"),
                  card.GetMaxBuild());
    m_nationTitle->setString(title);
    // A card opens with no villages or cities pending.
    RenewNationText(card, extra, 0, 0);
    // Buy shows the purchase button; Build adds village, city and cancel; other modes leave only
    // close.
    const bool offer = mode == Mode::Buy || mode == Mode::Build;
    if (m_btnClose)
        m_btnClose->setVisible(true);
    if (m_btnPurchase)
        m_btnPurchase->setVisible(offer);
    if (m_btnVillage)
        m_btnVillage->setVisible(mode == Mode::Build);
    if (m_btnCity)
    {
        m_btnCity->setVisible(mode == Mode::Build);
        // Outside the build season the city button stays visible in Build mode, but is disabled
        // and dimmed to 120 of 255.
        m_btnCity->setEnabled(buildSeason);
        m_btnCity->setOpacity(buildSeason ? 255 : 120);
    }
    if (m_btnCancel)
        m_btnCancel->setVisible(mode == Mode::Build);
    RunFlyIn(m_nationCard, fromTile);
}

void MxMarbleLandCardView::PopNation(const MxMarbleLandRule::stNationCard& card, const std::string& extra)
{
    ShowNation(card, Mode::Inspect, false, extra, -1);
    // Must follow ShowNation, whose RunFlyIn stops actions and sets the scale to 1; done earlier,
    // the pop would be lost.
    m_nationCard->setScale(0.3f);
    m_nationCard->runAction(eng::ScaleTo::create(0.2f, 1.0f));
}

void MxMarbleLandCardView::RenewNationText(const MxMarbleLandRule::stNationCard& card, const std::string& extra,
                                           int pendingVillages, int pendingCities)
{
    // Works on a copy, so the caller's card keeps its own format and description. The format is
    // set before Renew, and the description read after it.
    MxMarbleLandRule::stNationCard shown = card;
    shown.format = Text("ID_NATION_CARD_STRING");
    shown.Renew(extra, pendingVillages, pendingCities);
    m_nationBody->setString(shown.description);
}

void MxMarbleLandCardView::ShowQuestion(const MxMarbleLandRule::stCard& card, int fromTile)
{
    // The airport and station cards share their names with the tiles; their faces are kept apart.
    if (!m_questionPicture->setSpriteFrame("card_" + card.name))
        m_questionPicture->setSpriteFrame(card.name);
    SetCardTitle(m_questionPicture, card.index);
    m_questionShown = true;
    RunFlyIn(m_questionCard, fromTile);
}

void MxMarbleLandCardView::FadeQuestion()
{
    // The card counts as shown until the half-second fade ends; only then does the callback hide
    // it and clear the flag.
    m_questionCard->runAction(eng::Sequence::create(eng::FadeOut::create(0.5f), eng::CallFunc::create([this] {
                                                        m_questionCard->setVisible(false);
                                                        m_questionShown = false;
                                                    })));
}

void MxMarbleLandCardView::HideAll()
{
    m_nationCard->stopAllActions();
    m_nationCard->setVisible(false);
    // Stopping a fade also drops its callback, so the hiding and the flag are handled directly
    // here.
    m_questionCard->stopAllActions();
    m_questionCard->setVisible(false);
    m_questionShown = false;
    m_mode = Mode::None;
}
