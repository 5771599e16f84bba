/*
 * Builds and drives the picture messages of a yut game. Create makes every sprite and label once
 * and keeps plain pointers to them, so it has to run before any other method. After that nothing
 * is added or removed: ShowResult and Flash restart actions on the existing sprites, and
 * RenewCounters switches the lit signs and their counts on or off. The tables and the sprite
 * arrays share one index, the throw result 0..5.
 */
#include "bull/MxBullMarks.h"

#include "core/MxStringMgr.h"
#include "scene/MxPictureText.h"
#include "scene/MxSceneSprite.h"

#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "bull/MxBullResources.h"

#include <algorithm>
#include <string>

namespace {

// Offsets from the centre by result index, forming two rows of three: do, gae, gul at y -200, and
// yut, mo, back-do at y -264. Back-do is index 0 but sits last, at the lower right.
const eng::Vec2 g_SignPlace[] = {{-342.0f, -264.0f}, {-470.0f, -200.0f}, {-406.0f, -200.0f},
                                 {-342.0f, -200.0f}, {-470.0f, -264.0f}, {-406.0f, -264.0f}};
// Parts of file names, so the spelling has to match the pictures: result 4 is "youx" among the
// signs but "yut" among the marks.
const char* const g_SignName[] = {"back_do", "do", "gae", "gul", "youx", "mo"};
const char* const g_MarkName[] = {"back_do", "do", "gae", "gul", "yut", "mo"};
const char* const g_WordId[] = {"ID_YUT_BACK_DO", "ID_YUT_DO", "ID_YUT_GAE", "ID_YUT_GEOL", "ID_YUT_YUT", "ID_YUT_MO"};

MxPictureText::stStyle Lettering(float size, const eng::Color3B& ink, const eng::Color3B& rim)
{
    MxPictureText::stStyle style;
    style.size = size;
    style.ink = ink;
    style.rim = rim;
    return style;
}

const eng::Color3B kGold(255, 226, 90);
const eng::Color3B kGoldRim(62, 39, 35);

} // namespace

// The parent holds the nodes while this class keeps bare pointers, so they must stay its children
// for as long as the other methods may be called.
void MxBullMarks::Create(eng::Node* parent, const eng::Vec2& centre, int z, int markZ)
{
    m_centre = centre;
    for (int r = 0; r < BULL_RESULT_COUNT; ++r)
    {
        const std::string base = std::string("graphic/bull/sign_") + g_SignName[r];
        // The unlit sign is not stored because it never changes. It lies at z, the lit one covers
        // it at z + 1 and the count is on top at z + 2, so hiding the lit sign is enough to show
        // the unlit one.
        eng::Sprite* off = MxSceneSprite::AddPicture(parent, (base + "_off.png").c_str(), z);
        off->setPosition(centre + g_SignPlace[r]);
        m_signOn[r] = MxSceneSprite::AddPicture(parent, (base + ".png").c_str(), z + 1);
        m_signOn[r]->setName(std::string("Sign_") + g_SignName[r]);
        m_signOn[r]->setPosition(centre + g_SignPlace[r]);
        const std::string word = MxStringMgr::GetInstance()->GetString(g_WordId[r]);
        MxPictureText::Add(off, word, Lettering(16.0f, eng::Color3B(205, 205, 205), eng::Color3B(30, 30, 30)));
        MxPictureText::Add(m_signOn[r], word, Lettering(16.0f, eng::Color3B::white(), eng::Color3B(90, 30, 0)),
                           std::string("SignText_") + g_SignName[r]);
        eng::Ptr<eng::Label> count = eng::Label::createWithTTF("", "Arial", 22.0f);
        count->setName(std::string("SignCount_") + g_SignName[r]);
        // The count sits right of and below the middle of its sign: for do that is (-470 + 18,
        // -200 - 18) = (-452, -218) from the centre.
        count->setPosition(centre + g_SignPlace[r] + eng::Vec2(18.0f, -18.0f));
        parent->addChild(count, z + 2);
        m_signCount[r] = count.get();
        const std::string mark = std::string("graphic/bull/mark_") + g_MarkName[r] + ".png";
        m_result[r] = MxSceneSprite::AddPicture(parent, mark.c_str(), markZ);
        m_result[r]->setName(std::string("ResultMark_") + g_MarkName[r]);
        // Starts transparent and stays so until ShowResult raises the opacity.
        m_result[r]->setOpacity(0);
        MxPictureText::Add(m_result[r], word, Lettering(19.0f, kGold, kGoldRim));
    }
    m_oneMore = MxSceneSprite::AddPicture(parent, MxBullRes::kPictureMarkOnemoretime, markZ);
    m_arrived = MxSceneSprite::AddPicture(parent, MxBullRes::kPictureMarkArrived, markZ);
    m_complete = MxSceneSprite::AddPicture(parent, MxBullRes::kPictureMarkComplete, markZ);
    MxStringMgr* strings = MxStringMgr::GetInstance();
    MxPictureText::Add(m_oneMore, strings->GetString("ID_YUT_ONE_MORE"), Lettering(52.0f, kGold, kGoldRim));
    MxPictureText::Add(m_arrived, strings->GetString("ID_YUT_ARRIVED_MARK"), Lettering(56.0f, kGold, kGoldRim));
    MxPictureText::Add(m_complete, strings->GetString("ID_YUT_COMPLETE"), Lettering(56.0f, kGold, kGoldRim));
    // These three share one place 150 above the centre, while ShowResult uses 150 below it, so a
    // result and a mark can be seen together.
    for (eng::Sprite* mark : {m_oneMore, m_arrived, m_complete})
    {
        mark->setPosition(centre + eng::Vec2(0.0f, 150.0f));
        mark->setOpacity(0);
    }
    m_oneMore->setName("MarkOneMoreTime");
}

void MxBullMarks::ShowResult(int result)
{
    // An index out of range is clamped to the nearest picture: -1 shows back-do and 7 shows mo.
    eng::Sprite* sprite = m_result[std::max(0, std::min(BULL_RESULT_COUNT - 1, result))];
    // The same result may come again while its last showing still runs. Without the stop, the old
    // sequence would go on changing scale and opacity alongside the new one.
    sprite->stopAllActions();
    sprite->setScale(3.0f);
    sprite->setOpacity(255);
    sprite->setPosition(m_centre - eng::Vec2(0.0f, 150.0f));
    // Two seconds in all: one growing from scale 3 to 6 with a bounce, half a second at rest, half
    // a second fading.
    sprite->runAction(eng::Sequence::create(eng::ease::bounceOut(eng::ScaleTo::create(1.0f, 6.0f).get()),
                                            eng::DelayTime::create(0.5f), eng::FadeOut::create(0.5f)));
}

// Stopping an earlier flash can leave the mark half faded, so the opacity is put back to 0 before
// the new fade begins.
void MxBullMarks::Flash(eng::Sprite* mark, float delay)
{
    mark->stopAllActions();
    mark->setOpacity(0);
    if (delay > 0.0f)
        mark->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::FadeIn::create(1.0f),
                                              eng::FadeOut::create(1.0f)));
    else
        mark->runAction(eng::Sequence::create(eng::FadeIn::create(1.0f), eng::FadeOut::create(1.0f)));
}

void MxBullMarks::ShowOneMoreTime()
{
    // The delay equals the one second a result takes to grow, so when both start together this
    // mark appears once the result has reached full size.
    Flash(m_oneMore, 1.0f);
}

void MxBullMarks::ShowArrived()
{
    Flash(m_arrived, 0.0f);
}

void MxBullMarks::ShowComplete()
{
    Flash(m_complete, 0.0f);
}

// Everything is worked out again from the list passed in, so call this after each change to the
// pending results. For {4, 4, 1} yut is lit with 2, do is lit with 1, and the other four show
// their unlit signs.
void MxBullMarks::RenewCounters(const std::vector<int>& pending)
{
    for (int r = 0; r < BULL_RESULT_COUNT; ++r)
    {
        const long count = std::count(pending.begin(), pending.end(), r);
        m_signOn[r]->setVisible(count > 0);
        m_signCount[r]->setVisible(count > 0);
        m_signCount[r]->setString(std::to_string(count));
    }
}
