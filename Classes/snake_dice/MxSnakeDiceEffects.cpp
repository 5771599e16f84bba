/*
 * Builds one set of pictures when the scene opens and replays them for each event instead of
 * making new ones. Create has to run first, since the other methods use its pointers without a
 * test. A show call generally stops the picture's running actions, puts its place and look back to
 * a known start and then plays it. Bomb, ambulance and question pieces are hidden by visibility,
 * while explosion, smoke and large number rest at opacity 0. Longer events hand control back
 * through a callback at the end of their action sequence, except the explosion, which returns its
 * length.
 */
#include "snake_dice/MxSnakeDiceEffects.h"

#include "scene/MxSceneSprite.h"
#include "snake_dice/MxSnakeDiceBoardView.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/Animate.h"
#include "engine/render/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "core/MxSharedResources.h"
#include "snake_dice/MxSnakeDiceResources.h"

#include <algorithm>

namespace {

// Draw order among the board's children. The question text goes one above kZQuestion, at 26, so
// its own board does not cover it.
const int kZSmoke = 9;
const int kZBomb = 22;
const int kZExplode = 23;
const int kZAmbulance = 24;
const int kZQuestion = 25;

} // namespace

void MxSnakeDiceEffects::Create(eng::Node* board, const eng::Vec2& centre)
{
    m_centre = centre;
    m_ambulance = MxSceneSprite::AddFrame(board, MxSnakeDiceRes::kFrameSdAmbulance, kZAmbulance, centre, 255);
    m_ambulance->setName("Ambulance");
    m_ambulance->setVisible(false);
    m_bomb = MxSceneSprite::AddFrame(board, MxSnakeDiceRes::kFrameSdBomb, kZBomb, centre, 255);
    m_bomb->setName("ThrownBomb");
    m_bomb->setVisible(false);
    m_explode = MxSceneSprite::AddFrame(board, "explode_01.png", kZExplode, centre, 0, 2.0f);
    m_explode->setName("Explosion");
    m_questionBoard = MxSceneSprite::AddFrame(board, MxSnakeDiceRes::kFrameSdQuestionBoard, kZQuestion, centre, 255);
    m_questionBoard->setName("QuestionBoard");
    m_questionBoard->setVisible(false);
    m_smoke = MxSceneSprite::AddFrame(board, MxRes::kFrameSmoke, kZSmoke, centre, 0);
    m_smoke->setName("Smoke");
    eng::Ptr<eng::Label> big = MxSnakeDiceBoardView::MakeNumberLabel(MxSnakeDiceRes::kPictureNumber, 20, 28, 28.0f);
    big->setName("BigTileNumber");
    big->setOpacity(0);
    board->addChild(big, kZQuestion);
    // Only a raw pointer is kept, so the label lives as long as `board` keeps it as a child.
    m_bigNumber = big.get();
    eng::Ptr<eng::Label> question = eng::Label::createWithTTF("", "Arial", 30.0f);
    question->setName("QuestionValue");
    question->setColor(eng::Color3B(120, 60, 0));
    question->setVisible(false);
    board->addChild(question, kZQuestion + 1);
    m_questionLabel = question.get();
}

// Stopping the actions also drops a pending `landed` or `gone` callback, so an event of the old
// game cannot call into the new one.
void MxSnakeDiceEffects::Reset()
{
    for (eng::Sprite* sprite : {m_ambulance, m_bomb, m_questionBoard})
    {
        sprite->stopAllActions();
        // Lifts a pause left by SetPaused(true), so the next game does not begin with a paused
        // sprite.
        sprite->resume();
        sprite->setVisible(false);
    }
    m_questionLabel->setVisible(false);
    ClearExplosion();
}

void MxSnakeDiceEffects::SetPaused(bool paused)
{
    for (eng::Sprite* sprite : {m_bomb, m_ambulance})
        paused ? sprite->pause() : sprite->resume();
}

// The bomb stays visible where it lands until HideBomb or Reset. A throw started during another
// one cancels the first together with its callback.
void MxSnakeDiceEffects::ThrowBomb(const eng::Vec2& from, const eng::Vec2& to, std::function<void()> landed)
{
    m_bomb->stopAllActions();
    m_bomb->setPosition(from);
    m_bomb->setVisible(true);
    m_bomb->runAction(eng::Sequence::create(eng::JumpTo::create(1.0f, to, 50.0f, 3), eng::CallFunc::create(landed)));
}

void MxSnakeDiceEffects::HideBomb()
{
    m_bomb->setVisible(false);
}

float MxSnakeDiceEffects::Explode(const eng::Vec2& at)
{
    m_explode->stopAllActions();
    m_explode->setPosition(at);
    m_explode->setOpacity(255);
    float seconds = 0.8f;
    if (eng::Animation* animation = eng::AnimationCache::instance().getAnimation("ani_explode"))
    {
        // The cached animation is shared, so the restore setting is made on a copy.
        eng::Ptr<eng::Animation> explosion = animation->clone();
        explosion->setRestoreOriginalFrame(true);
        // An animation of 0.2 s returns 0.3, just its length plus the 0.1 s fade; one of 1.0 s
        // returns 1.0, and the fade runs on a little after that.
        seconds = std::max(0.3f, explosion->getDuration());
        m_explode->runAction(eng::Sequence::create(eng::Animate::create(explosion), eng::FadeOut::create(0.1f)));
    }
    else
        m_explode->runAction(eng::FadeOut::create(seconds));
    return seconds;
}

void MxSnakeDiceEffects::ClearExplosion()
{
    // The actions stop first, as a running fade would write its own opacity over the 0.
    m_explode->stopAllActions();
    m_explode->setOpacity(0);
}

void MxSnakeDiceEffects::ShowQuestion(const eng::Vec2& above)
{
    m_questionBoard->stopAllActions();
    m_questionBoard->setPosition(above);
    m_questionBoard->setOpacity(255);
    m_questionBoard->setVisible(true);
}

// Borrows the sprite that ThrowBomb flies, which ends any throw under way. HideQuestion does not
// take it off again; HideBomb does.
void MxSnakeDiceEffects::ShowQuestionBomb(const eng::Vec2& above)
{
    m_bomb->stopAllActions();
    m_bomb->setPosition(above + eng::Vec2(0.0f, 4.0f));
    m_bomb->setVisible(true);
}

void MxSnakeDiceEffects::ShowQuestionMove(const eng::Vec2& above, const std::string& text)
{
    m_questionLabel->setString(text);
    m_questionLabel->setPosition(above + eng::Vec2(0.0f, 6.0f));
    m_questionLabel->setVisible(true);
}

void MxSnakeDiceEffects::HideQuestion()
{
    m_questionBoard->setVisible(false);
    m_questionLabel->setVisible(false);
}

void MxSnakeDiceEffects::DriveAmbulance(const eng::Vec2& to, std::function<void()> gone)
{
    m_ambulance->stopAllActions();
    m_ambulance->setVisible(true);
    // The two y terms cancel to `to.y`, so the drive is level. With the centre at (480, 320) and
    // `to` at (300, 200) it runs from (1040, 200) to (340, 200), stopping 40 short of the figure.
    m_ambulance->setPosition(m_centre + eng::Vec2(560.0f, to.y - m_centre.y));
    m_ambulance->runAction(eng::Sequence::create(eng::MoveTo::create(1.5f, to + eng::Vec2(40.0f, 0.0f)),
                                                 eng::DelayTime::create(0.5f), eng::Hide::create(),
                                                 eng::CallFunc::create(gone)));
}

void MxSnakeDiceEffects::Puff(const eng::Vec2& at)
{
    m_smoke->stopAllActions();
    m_smoke->setPosition(at);
    // The last puff left the sprite at double size and opacity 0, so both are put back before the
    // next.
    m_smoke->setScale(1.0f);
    m_smoke->setOpacity(255);
    m_smoke->runAction(eng::Spawn::create(eng::ScaleTo::create(0.5f, 2.0f), eng::FadeOut::create(0.5f)));
}

void MxSnakeDiceEffects::ShowBigNumber(int number, const eng::Vec2& at)
{
    m_bigNumber->stopAllActions();
    m_bigNumber->setString(std::to_string(number));
    m_bigNumber->setPosition(at);
    m_bigNumber->setScale(1.0f);
    m_bigNumber->setOpacity(0);
    // Fade in, hold and fade out take 0.5 + 1.0 + 0.5 = 2 s, the same as the growth beside them,
    // so the number vanishes just as it reaches triple size.
    m_bigNumber->runAction(eng::Spawn::create(
        eng::Sequence::create(eng::FadeIn::create(0.5f), eng::DelayTime::create(1.0f), eng::FadeOut::create(0.5f)),
        eng::ScaleTo::create(2.0f, 3.0f)));
}
