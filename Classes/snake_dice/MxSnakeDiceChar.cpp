/*
 * Builds and animates one player's figure, a picture carrying child marks for computer, wing,
 * spear, shield and injury. Create has to run first, because the other methods use the sprites
 * without a check; it ends in Reset, which brings figure and marks to their starting look at
 * startPos. The game's flags are passed in and not kept here, so the marks show whatever the last
 * call said.
 */
#include "snake_dice/MxSnakeDiceChar.h"

#include "scene/MxPictureText.h"
#include "scene/MxSceneSprite.h"
#include "snake_dice/MxSnakeDiceRule.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"

#include "engine/render/Sprite.h"
#include "core/MxSharedResources.h"
#include "snake_dice/MxSnakeDiceResources.h"

#include <string>

namespace {

// Indexed by seat, which must be 0 to 4.
const char* const g_FigurePicture[] = {MxSnakeDiceRes::kPictureUnitWhite, MxRes::kPictureUnitBlue,
                                       MxRes::kPictureUnitPurple, MxRes::kPictureUnitSky,
                                       MxRes::kPictureUnitGreen};

} // namespace

void MxSnakeDiceChar::Create(eng::Node* parent, int seat, int z)
{
    const std::string number = std::to_string(seat);
    figure = MxSceneSprite::AddPicture(parent, g_FigurePicture[seat], z);
    figure->setName("Figure_" + number);
    cpu = MxSceneSprite::AddPicture(figure, MxRes::kPictureUnitCpu, 5);
    cpu->setName("CpuMark_" + number);
    MxPictureText::AddComputerWord(cpu);
    cpu->setPosition(32.0f, 10.0f);
    // The negative z order draws the wing behind the figure.
    wing = MxSceneSprite::AddFrame(figure, MxSnakeDiceRes::kFrameSdWing, -1, eng::Vec2(8.0f, 46.0f), 255);
    wing->setName("WingMark_" + number);
    spear = MxSceneSprite::AddPicture(figure, MxSnakeDiceRes::kPictureGripspear, 3);
    spear->setName("SpearMark_" + number);
    spear->setPosition(54.0f, 34.0f);
    spear->setRotation(20.0f);
    shield = MxSceneSprite::AddFrame(figure, MxSnakeDiceRes::kFrameSdShield, 4, eng::Vec2(48.0f, 18.0f), 255, 1.2f);
    shield->setName("ShieldMark_" + number);
    injury = MxSceneSprite::AddFrame(figure, MxSnakeDiceRes::kFrameSdInjury, 6, eng::Vec2(46.0f, 58.0f), 255);
    injury->setName("InjuryMark_" + number);
    Reset();
}

void MxSnakeDiceChar::SetOpacity(uint8_t opacity)
{
    // Each sprite is set by itself instead of counting on the figure's opacity reaching its
    // children.
    for (eng::Sprite* sprite : {figure, cpu, wing, spear, shield, injury})
        sprite->setOpacity(opacity);
}

void MxSnakeDiceChar::SetFlip(bool flip)
{
    figure->setFlippedX(flip);
    spear->setFlippedX(flip);
    // Flipping mirrors a picture, not its place, so the spear is moved too: 54 and 10 both lie 22
    // from x = 32, and the tilt changes sign.
    spear->setPosition(flip ? 10.0f : 54.0f, 34.0f);
    spear->setRotation(flip ? -20.0f : 20.0f);
}

void MxSnakeDiceChar::Reset()
{
    for (eng::Sprite* sprite : {figure, cpu, wing, spear, shield, injury})
    {
        sprite->stopAllActions();
        // Stopping actions does not lift a pause, and a sprite left paused would not run its next
        // action.
        sprite->resume();
    }
    // Fades and growth stopped midway leave their last values behind, so opacity and scale are put
    // back by hand.
    SetOpacity(255);
    shield->setScale(1.2f);
    for (eng::Sprite* mark : {cpu, wing, spear, shield, injury})
        mark->setVisible(false);
    figure->setScale(0.6f);
    figure->setColor(eng::Color3B::white());
    figure->setPosition(startPos);
    SetFlip(false);
}

void MxSnakeDiceChar::ShowFlags(bool hasShield, bool isInjured, bool hasSpear, bool hasWing)
{
    shield->setVisible(hasShield);
    injury->setVisible(isInjured);
    spear->setVisible(hasSpear);
    wing->setVisible(hasWing);
}

void MxSnakeDiceChar::ShowShield()
{
    // The fading shield of ShowBlast ends by hiding itself; left running, it would take away a
    // shield gained in the meantime.
    shield->stopAllActions();
    shield->setScale(1.2f);
    shield->setOpacity(255);
    shield->setVisible(true);
}

void MxSnakeDiceChar::ShowBlast(int blast, bool lose)
{
    switch (blast)
    {
    case MxSnakeDiceRule::BLAST_SHIELD:
    {
        // The callback captures this pointer and not the object, so it depends on nothing but the
        // sprite that runs it.
        eng::Sprite* mark = shield;
        mark->stopAllActions();
        // Grows to three times its normal 1.2 while fading, then hides. Scale and opacity are
        // restored at the end because ShowFlags changes visibility alone.
        mark->runAction(eng::Sequence::create(
            eng::Spawn::create(eng::ScaleTo::create(2.0f, 3.6f), eng::FadeOut::create(2.0f)), eng::Hide::create(),
            eng::CallFunc::create([mark] {
                mark->setScale(1.2f);
                mark->setOpacity(255);
            })));
        break;
    }
    case MxSnakeDiceRule::BLAST_INJURED:
        injury->stopAllActions();
        injury->setOpacity(255);
        injury->setVisible(true);
        // A plain injury costs wing and spear just when `lose` is set; a knockout takes them
        // regardless.
        if (lose)
        {
            wing->setVisible(false);
            spear->setVisible(false);
        }
        break;
    case MxSnakeDiceRule::BLAST_KNOCKOUT:
        injury->setVisible(false);
        wing->setVisible(false);
        spear->setVisible(false);
        figure->stopAllActions();
        figure->setScale(0.6f);
        // One hop, 50 high, carries the figure back to its start in half a second.
        figure->runAction(eng::JumpTo::create(0.5f, startPos, 50.0f, 1));
        break;
    }
}
