// The roulette as a group uses it: editing the five item lists (kept in "roulette.xml"), the
// coloured wheel with the names, spinning it with the gauge, the thunder and bomb surprises,
// the star mode, the shared buttons and the screen.

#include "scene_test_setup.h"

#include "core/MxMisc.h"
#include "core/MxSlotFile.h"
#include "roulette/MxRouletteScene.h"
#include "roulette/MxRouletteSetFile.h"

#include "engine/base/Scene.h"
#include "engine/render/ProgressTimer.h"
#include "engine/testing/NodeQuery.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/TextField.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace mxtest {
namespace {

using Items = std::vector<std::string>;

// The middle of the wheel in scene coordinates; touches and distances in the tests are given
// relative to it.
const eng::Vec2 kCentre(512.0f, 300.0f);

// Drives the roulette through its buttons, list and wheel, then compares three views of the same
// items: the list view, the sector labels and the saved file. SetUp starts without rendering, and
// the screenshot test starts again with it. The item lists live in a singleton that outlasts a
// scene, so a test that wants to prove reading from the file clears them in memory before running
// the scene again.
class RouletteSceneTest : public ::testing::Test
{
protected:
    void SetUp() override { Start(false); }

    // The driver and its scene go before the clock is restored, so nothing in them sees the time
    // source change.
    void TearDown() override
    {
        m_driver.reset();
        MxMisc::SetTimeSource(nullptr);
    }

    // Can be called again within a test: it sets up a fresh driver, full sound volume and empty
    // lists.
    void Start(bool render)
    {
        StartSceneTest(m_driver, render);
        MxOption::GetInstance()->SetSoundVolume(1.0f);
        // A constant clock, so anything that depends on the time comes out the same in each run.
        MxMisc::SetTimeSource([] { return static_cast<std::time_t>(1767225600); });
        // Every test is a first run: no item file in its fresh folder and nothing in memory.
        for (int tab = 0; tab < MxRouletteSetFile::TAB_COUNT; ++tab)
            MxRouletteSetFile::GetInstance()->GetTab(tab)->clear();
    }

    // The checked cast returns null when the scene is missing or of another type, which the tests
    // assert before using the pointer. Calling it again replaces the running scene with a new one,
    // as leaving and coming back would.
    MxRouletteScene* Run()
    {
        m_driver->runScene(MxRouletteScene::newScene());
        m_driver->frames(2);
        return dynamic_cast<MxRouletteScene*>(m_driver->find("MxRouletteScene"));
    }

    void Tap(const std::string& name)
    {
        // A failed ASSERT returns from this helper and not from the calling test, so the name in
        // the message tells which button was missing.
        ASSERT_TRUE(m_driver->tapNode(name)) << name;
        m_driver->frames(1);
    }

    // Types into the name field as a person does: tap it, clear it, type.
    void TypeName(const std::string& text)
    {
        Tap("TextFieldName");
        // Presses beyond the start of the text find nothing to delete. The count has to stay at
        // least as large as the longest text that can be in the field, or the rest would be joined
        // to the new name.
        for (int i = 0; i < 100; ++i)
            m_driver->key(eng::KeyCode::Backspace);
        // The text goes to the input that has the focus, which is why the field is tapped first.
        eng::TextInput::instance().commit(text);
        m_driver->frames(1);
    }

    // New items go to the top of the list, so several calls leave the last name first.
    void Insert(const std::string& name)
    {
        TypeName(name);
        Tap("ButtonInsert");
    }

    // The list as the list view shows it, top first.
    Items ListTitles() const
    {
        Items titles;
        // Stops at the first missing number, so it relies on the list items being named from 0
        // upwards without gaps.
        for (int i = 0;; ++i)
        {
            eng::Node* item = m_driver->find("ListItem_" + std::to_string(i));
            if (!item)
                return titles;
            titles.push_back(item->getDisplayedText());
        }
    }

    int VisibleSectors() const
    {
        int count = 0;
        // The lookup result is used without a null check: sector nodes exist for the full
        // ITEM_MAX, and the ones not needed are hidden.
        for (int i = 0; i < MxRouletteScene::ITEM_MAX; ++i)
            if (m_driver->find("Sector_" + std::to_string(i))->isVisible())
                ++count;
        return count;
    }

    // Reads the file on disk instead of the lists in memory, so it shows what was really saved.
    // The keys count from one, so "tab3" belongs to tab index 2. A missing key gives an empty
    // list.
    Items StoredTab(const char* key) const
    {
        const eng::ValueMap map =
            eng::FileUtils::instance().getValueMapFromFile(m_driver->getWritablePath() + "roulette.xml");
        Items items;
        const auto found = map.find(key);
        if (found == map.end())
            return items;
        for (const eng::Value& item : found->second.asValueVector())
            items.push_back(item.asString());
        return items;
    }

    // Holds the wheel for `hold` seconds, lets go and waits until everything has stopped.
    void Spin(MxRouletteScene* scene, float hold, const eng::Vec2& at = kCentre + eng::Vec2(0.0f, -120.0f))
    {
        // The default point is 120 below the wheel's centre. How long the press lasts sets the
        // gauge and with it the strength of the spin.
        m_driver->press(at);
        m_driver->advance(hold);
        m_driver->release(at);
        // One frame lets the scene react to the release before its state is asked for.
        m_driver->frames(1);
        ASSERT_TRUE(scene->IsSpinning());
        // Waits at most 40 * 0.5 = 20 s, so a wheel that never stops fails the test instead of
        // hanging it.
        for (int i = 0; i < 40 && scene->IsSpinning(); ++i)
            m_driver->advance(0.5f);
        ASSERT_FALSE(scene->IsSpinning());
    }

    // The item under the pointer, from the wheel's turn: the top of the screen lies in the
    // sector that starts at or before it, clockwise.
    static int ItemAtTop(float rotation, int n)
    {
        // Works from the rotation alone, independently of the scene, so it can confirm the
        // reported item. With two items and a rotation of 179, item 0 starts at 179 and the top is
        // 181 past it, which is outside its 180 degrees. Item 1 starts at 359, the top is 1 past
        // it, and 1 is returned.
        const double share = 360.0 / n;
        for (int i = 0; i < n; ++i)
        {
            const double start = std::fmod(rotation + share * i, 360.0);
            // The final remainder maps a sector that starts exactly at the top to 0 and not to
            // 360, so it counts as the one under the pointer.
            const double past = std::fmod(360.0 - start + 360.0, 360.0);
            if (past < share)
                return i;
        }
        return -1;
    }

    // Counts since the last clearRecords, so a test clears the records before the action whose
    // sounds it wants to count.
    int Played(const std::string& effect) const
    {
        const std::vector<std::string> played = m_driver->getPlayedEffects();
        return static_cast<int>(std::count(played.begin(), played.end(), effect));
    }

    std::string Text(const std::string& name) const { return m_driver->textOf(name); }
    static std::string Id(const char* id) { return MxStringMgr::GetInstance()->GetString(id); }

    // Returns the path on success and an empty string on failure, which is what the tests check.
    std::string Screenshot(const std::string& name)
    {
        const std::string path = "/tmp/" + name;
        m_driver->frames(2);
        return m_driver->screenshot(path) ? path : std::string();
    }

    std::unique_ptr<eng::TestDriver> m_driver;
};

TEST_F(RouletteSceneTest, EditsOfATabAreSavedAndReadBackAfterLeavingAndComingBack)
{
    MxRouletteScene* scene = Run();
    ASSERT_TRUE(scene);
    EXPECT_EQ(ListTitles(), MxRouletteSetFile::DefaultList()) << "a first run shows the default list";
    EXPECT_EQ(Text("SystemMessage"), Id("ID_STR_TOUCH_ROULETTE"));

    Tap("ButtonTab3");
    // The buttons count from one and the scene's tabs from zero.
    EXPECT_EQ(scene->GetTab(), 2);
    Insert("Pizza");
    EXPECT_EQ(ListTitles(), (Items{"Pizza", "item1", "item2", "item3", "item4", "item5"}));
    EXPECT_EQ(scene->GetSelectedItem(), 0) << "the new item is selected";
    EXPECT_EQ(m_driver->find("ListItem_0")->getColor(), eng::Color3B(0, 255, 0));
    EXPECT_EQ(m_driver->find("ListItem_1")->getColor(), eng::Color3B::white());

    Tap("ListItem_2");
    EXPECT_EQ(scene->GetSelectedItem(), 2);
    EXPECT_EQ(Text("TextFieldName"), "item2") << "the field takes the selected title";
    TypeName("Noodles");
    Tap("ButtonModify");
    Tap("ListItem_4");
    Tap("ButtonDelete");
    EXPECT_EQ(scene->GetSelectedItem(), -1);
    // "Noodles" replaced "item2" at index 2, and index 4 of that list was "item4", which is the
    // one deleted.
    const Items edited{"Pizza", "item1", "Noodles", "item3", "item5"};
    EXPECT_EQ(ListTitles(), edited);
    // The wheel is compared apart from the list view, since an edit has to reach both.
    EXPECT_EQ(scene->GetItems(), edited) << "the wheel shows the edited list";
    EXPECT_EQ(StoredTab("tab3"), edited);
    EXPECT_EQ(StoredTab("tab1"), MxRouletteSetFile::DefaultList()) << "other tabs keep their lists";

    // Without a selection, delete and modify do nothing.
    Tap("ButtonDelete");
    Tap("ButtonModify");
    EXPECT_EQ(ListTitles(), edited);

    // A new run: the lists come from the file only.
    m_driver->runScene(eng::Scene::create());
    m_driver->frames(2);
    // By now an empty scene has replaced the roulette, so these lists are cleared with no roulette
    // scene showing them.
    for (int tab = 0; tab < MxRouletteSetFile::TAB_COUNT; ++tab)
        MxRouletteSetFile::GetInstance()->GetTab(tab)->clear();
    scene = Run();
    ASSERT_TRUE(scene);
    // The new scene opens on the first tab, although the third was showing before.
    EXPECT_EQ(ListTitles(), MxRouletteSetFile::DefaultList());
    Tap("ButtonTab3");
    EXPECT_EQ(ListTitles(), edited);
    Tap("ButtonTab1");
    EXPECT_EQ(ListTitles(), MxRouletteSetFile::DefaultList());
}

TEST_F(RouletteSceneTest, TheWheelScrollsALongList)
{
    ASSERT_TRUE(Run());
    // Together with the five default items this makes 19 rows.
    for (int i = 0; i < 14; ++i)
        Insert("Extra " + std::to_string(i));
    auto* list = dynamic_cast<eng::ListView*>(m_driver->find("ListViewItem"));
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->getMaxScrollOffset(), 0.0f) << "the list is longer than its window";
    // Gives the offsets below a known starting point, whatever position the insertions left the
    // list in.
    list->jumpToTop();
    const eng::Vec2 over = eng::worldCentre(list);
    ASSERT_TRUE(m_driver->scroll(over, -2.0f));
    // The smaller of two steps and the full range, because a list only slightly longer than its
    // window reaches its end sooner.
    EXPECT_FLOAT_EQ(list->getScrollOffset(), std::min(2.0f * eng::ListView::kWheelStep, list->getMaxScrollOffset()))
        << "turned towards the player, the wheel brings the lower items up";
    // Five steps up after at most two down would overshoot, so the result shows that the offset
    // stops at zero.
    ASSERT_TRUE(m_driver->scroll(over, 5.0f));
    EXPECT_EQ(list->getScrollOffset(), 0.0f) << "and back to the top, no further";
    // Beside the list the wheel moves nothing.
    m_driver->scroll(over + eng::Vec2(-400.0f, 0.0f), -2.0f);
    EXPECT_EQ(list->getScrollOffset(), 0.0f);
}

TEST_F(RouletteSceneTest, NamesWithMarkupAndAnyLettersAreKeptExactly)
{
    // These are texts that a careless XML writer or reader would change: tags, quotes and an
    // ampersand, a declaration and a comment, several scripts, an emoji, and leading, doubled and
    // trailing spaces.
    const Items names = {
        "<b>&amp; \"Tom's\" </b>", "<?xml ?><!-- x -->", u8"맛집 가기", u8"Ёлка и ёж", u8"日本語のテスト", u8"café ☕ 🍜",
        "  two  spaces  ",
    };
    MxRouletteScene* scene = Run();
    ASSERT_TRUE(scene);
    for (const std::string& name : names)
        Insert(name);
    // Each insertion goes on top, so the list holds the names in reverse, followed by the default
    // items.
    Items expected(names.rbegin(), names.rend());
    Items all = expected;
    for (const std::string& item : MxRouletteSetFile::DefaultList())
        all.push_back(item);
    EXPECT_EQ(ListTitles(), all);
    EXPECT_EQ(StoredTab("tab1"), all);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(Text("SectorName_" + std::to_string(i)), expected[i]);

    // With nothing left in memory, the names seen after the next Run must come from the file.
    for (int tab = 0; tab < MxRouletteSetFile::TAB_COUNT; ++tab)
        MxRouletteSetFile::GetInstance()->GetTab(tab)->clear();
    Run();
    EXPECT_EQ(ListTitles(), all) << "read back from the file";
}

TEST_F(RouletteSceneTest, LongNamesSurviveModifyUnchanged)
{
    const std::string forty(40, 'x');
    // The last letter takes two bytes in UTF-8, so this name has NAME_MAX letters but NAME_MAX + 1
    // bytes. It fits just when the limit counts letters.
    const std::string typedMax = std::string(MxRouletteSetFile::NAME_MAX - 1, 'y') + u8"ё";
    // A hand-written file may hold a name longer than a person can type; it is still kept whole.
    const std::string fromFile(MxRouletteSetFile::NAME_MAX + 20, 'z');
    MxRouletteScene* scene = Run();
    ASSERT_TRUE(scene);
    Insert(forty);
    Insert(typedMax);
    EXPECT_EQ(ListTitles()[0], typedMax) << "the field holds a name of the list's full length";
    EXPECT_EQ(ListTitles()[1], forty);
    // A reference to the live list, so the insertion reaches the set file directly and avoids the
    // text field with its length limit.
    std::vector<std::string>& tab = *MxRouletteSetFile::GetInstance()->GetTab(0);
    tab.insert(tab.begin(), fromFile);
    MxRouletteSetFile::GetInstance()->Save("roulette.xml");
    for (int t = 0; t < MxRouletteSetFile::TAB_COUNT; ++t)
        MxRouletteSetFile::GetInstance()->GetTab(t)->clear();
    Run();
    const Items before = ListTitles();
    // Five default items, two typed names and the one put in directly.
    ASSERT_EQ(before.size(), 8u);
    // The three long names are the top three. Selecting one copies it into the field, and Modify
    // writes the field back, so a field that cut the text would damage the name here.
    for (int i = 0; i < 3; ++i)
    {
        Tap("ListItem_" + std::to_string(i));
        Tap("ButtonModify");
    }
    EXPECT_EQ(ListTitles(), before) << "Modify with the name left alone changes nothing";
    EXPECT_EQ(ListTitles()[0], fromFile);
    EXPECT_EQ(StoredTab("tab1"), before);
}

// Relative luminance as the web accessibility guidelines define it: each channel is converted from
// sRGB to linear light and weighted by how bright the eye sees it. Black gives 0 and white gives
// 1.
float Luminance(const eng::Color3B& c)
{
    const auto linear = [](unsigned char v) {
        const double f = v / 255.0;
        return f <= 0.03928 ? f / 12.92 : std::pow((f + 0.055) / 1.055, 2.4);
    };
    return static_cast<float>(0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b));
}

TEST_F(RouletteSceneTest, NamesOnAFullWheelStayInsideTheirSectorsAndStarNamesStandOut)
{
    Items full;
    for (int i = 0; i < MxRouletteScene::ITEM_MAX; ++i)
        full.push_back(i % 3 == 0 ? "A rather long name " + std::to_string(i) : "Name " + std::to_string(i));
    *MxRouletteSetFile::GetInstance()->GetTab(0) = full;
    // Saved and then cleared from memory, so the full wheel is built from the file as on a new
    // run.
    MxRouletteSetFile::GetInstance()->Save("roulette.xml");
    for (int t = 0; t < MxRouletteSetFile::TAB_COUNT; ++t)
        MxRouletteSetFile::GetInstance()->GetTab(t)->clear();
    Run();
    ASSERT_EQ(ListTitles(), full);
    // The angle of one sector: a list of 36 names gives 10 degrees each.
    const float share = 360.0f / static_cast<float>(full.size());
    const float kPi = 3.14159265f;
    for (size_t i = 0; i < full.size(); ++i)
    {
        // Every corner of a name's box lies inside its own sector and the wheel: no two boxes meet.
        eng::Node* name = m_driver->find("SectorName_" + std::to_string(i));
        ASSERT_TRUE(name);
        const float s = name->getScale();
        // Half the width and height after scaling, which is what the corner offsets below need.
        const float w = name->getContentSize().width * s * 0.5f, h = name->getContentSize().height * s * 0.5f;
        const float a = name->getRotation() * kPi / 180.0f;
        // The box's own axes as the turned label carries them (clockwise turns).
        const eng::Vec2 along(std::cos(a), -std::sin(a)), up(std::sin(a), std::cos(a));
        const eng::Vec2 p = name->getPosition() - kCentre;
        for (int cx = -1; cx <= 1; cx += 2)
            for (int cy = -1; cy <= 1; cy += 2)
            {
                // The signs -1 and 1 pick the four corners of the turned box, measured from the
                // wheel's centre.
                const eng::Vec2 q = p + along * (w * static_cast<float>(cx)) + up * (h * static_cast<float>(cy));
                EXPECT_LT(std::sqrt(q.x * q.x + q.y * q.y), 256.0f) << i;
                // With x passed first, the angle is measured clockwise from the top, the way the
                // sectors are laid out: a point straight to the right, (10, 0), gives 90 degrees.
                // Negative results for the left half are moved up by 360.
                float angle = std::atan2(q.x, q.y) * 180.0f / kPi;
                if (angle < 0.0f)
                    angle += 360.0f;
                // Holds because the wheel has not been turned in this test, so sector i begins at
                // share * i. The small allowance covers rounding.
                EXPECT_GE(angle, share * static_cast<float>(i) - 0.01f) << "name " << i << " leaves its sector";
                EXPECT_LE(angle, share * static_cast<float>(i + 1) + 0.01f) << "name " << i << " leaves its sector";
            }
        EXPECT_GT(h * 2.0f, 9.0f) << "names stay readable";
    }

    // Star mode: every star's name ink contrasts with the star it is on.
    Tap("ButtonChoose");
    int stars = 0;
    for (int k = 0; k < MxRouletteScene::STAR_COUNT; ++k)
    {
        eng::Node* star = m_driver->find("Star_" + std::to_string(k));
        // Stars without an item are transparent, not absent, so opacity decides which ones are
        // checked.
        if (!star || star->getOpacity() == 0)
            continue;
        ++stars;
        const eng::Node* ink = star->getChildByName("Name");
        ASSERT_TRUE(ink);
        const float l1 = Luminance(star->getColor()), l2 = Luminance(ink->getColor());
        // The guidelines' contrast ratio with the lighter colour on top: white on black gives 1.05
        // / 0.05 = 21, and 4.5 is their minimum for normal text.
        const float ratio = (std::max(l1, l2) + 0.05f) / (std::min(l1, l2) + 0.05f);
        EXPECT_GE(ratio, 4.5f) << "star " << k;
    }
    // Without this the loop could skip all the stars and pass without having compared anything.
    EXPECT_GT(stars, 0);
}

TEST_F(RouletteSceneTest, TheWheelIsRedrawnWithOneColouredSectorPerItem)
{
    MxRouletteScene* scene = Run();
    ASSERT_TRUE(scene);
    // Checks the wheel against a list of any length. With five items each sector fills 20 percent
    // and they start at 0, 72, 144, 216 and 288 degrees.
    auto checkWheel = [&](const Items& items) {
        const int n = static_cast<int>(items.size());
        // Inside a lambda a failed ASSERT leaves the lambda alone; the test goes on with its next
        // step.
        ASSERT_EQ(VisibleSectors(), n);
        for (int i = 0; i < n; ++i)
        {
            const std::string suffix = "_" + std::to_string(i);
            auto* sector = dynamic_cast<eng::ProgressTimer*>(m_driver->find("Sector" + suffix));
            ASSERT_TRUE(sector);
            EXPECT_NEAR(sector->getPercentage(), 100.0f / n, 1e-3f);
            EXPECT_NEAR(sector->getRotation(), 360.0f / n * i, 1e-3f);
            // The colour belongs to the place on the wheel and not to the item, so an insertion on
            // top gives the existing items new colours.
            EXPECT_EQ(sector->getColor(), MxRouletteScene::GetItemColor(i)) << "colour follows the place";
            EXPECT_EQ(Text("SectorName" + suffix), items[i]);
            EXPECT_TRUE(m_driver->find("SectorName" + suffix)->isVisible());
            EXPECT_TRUE(m_driver->find("SectorNameBack" + suffix)->isVisible());
        }
    };
    checkWheel(MxRouletteSetFile::DefaultList());

    // Inserting at the top shifts every colour; the list fills up to 36 and no further.
    for (int i = 6; i <= 36; ++i)
        Insert("n" + std::to_string(i));
    // The five default items and the 31 names from n6 to n36.
    EXPECT_EQ(ListTitles().size(), 36u);
    checkWheel(ListTitles());
    EXPECT_EQ(MxRouletteScene::GetItemColor(18), MxRouletteScene::GetItemColor(0)) << "18 colours, twice";
    Insert("one too many");
    EXPECT_EQ(ListTitles().size(), 36u);
    EXPECT_EQ(Text("SystemMessage"), Id("ID_STR_DISABLE_INSERT_ITEM"));
    // The refused item must not have reached the file either.
    EXPECT_EQ(StoredTab("tab1").size(), 36u);

    // Deleting goes down to two items and no further.
    while (ListTitles().size() > 2)
    {
        Tap("ListItem_0");
        Tap("ButtonDelete");
    }
    Tap("ListItem_0");
    Tap("ButtonDelete");
    // Deleting from the top leaves the last two default items. A further attempt is refused with a
    // message and changes nothing.
    EXPECT_EQ(ListTitles(), (Items{"item4", "item5"}));
    EXPECT_EQ(Text("SystemMessage"), Id("ID_STR_DISABLE_DELETE_ITEM"));
    checkWheel(ListTitles());

    // Two halves: the pointer's item by the wheel's turn.
    const struct
    {
        float rotation;
        // The item expected at the top. At 181 the first half starts 181 clockwise, and the top is
        // 179 into it, still inside its 180 degrees. At 179 the top would be 181 past that start,
        // so it belongs to the second half.
        int item;
    } cases[] = {{0.0f, 0}, {181.0f, 0}, {179.0f, 1}, {359.0f, 0}, {90.0f, 1}};
    for (const auto& c : cases)
    {
        m_driver->find("Wheel")->setRotation(c.rotation);
        // Setting the node's rotation does not go through the scene; choosing the tab makes it
        // work out the pointed item again.
        Tap("ButtonTab1");
        EXPECT_EQ(scene->GetPointedItem(), c.item) << c.rotation;
        EXPECT_EQ(m_driver->find("Pearl")->getColor(), MxRouletteScene::GetItemColor(c.item)) << c.rotation;
    }
}

TEST_F(RouletteSceneTest, ASpinLandsOnTheItemUnderThePointerAndReportsIt)
{
    MxRouletteScene* scene = Run();
    ASSERT_TRUE(scene);
    // Touches off the wheel show no gauge.
    m_driver->press(kCentre + eng::Vec2(0.0f, 262.0f));
    m_driver->frames(2);
    EXPECT_FALSE(m_driver->find("PowerGauge")->isVisible());
    m_driver->release(kCentre + eng::Vec2(0.0f, 262.0f));
    m_driver->frames(1);
    EXPECT_FALSE(scene->IsSpinning());

    const eng::Vec2 at = kCentre + eng::Vec2(60.0f, -80.0f);
    m_driver->press(at);
    m_driver->advance(1.0f);
    auto* gauge = dynamic_cast<eng::ProgressTimer*>(m_driver->find("PowerGauge"));
    ASSERT_TRUE(gauge && gauge->isVisible());
    // The gauge appears where the wheel is touched, not at a fixed place.
    EXPECT_EQ(gauge->getPosition(), at);
    EXPECT_NEAR(gauge->getPercentage(), 50.0f, 3.0f) << "the gauge fills in 2 s";
    // Cleared while the wheel is still held, so the counts below cover the release and the spin.
    m_driver->clearRecords();
    m_driver->release(at);
    m_driver->frames(1);
    ASSERT_TRUE(scene->IsSpinning());
    EXPECT_EQ(Played("sound/roulette_spin.mp3"), 1);
    auto* insert = dynamic_cast<eng::Button*>(m_driver->find("ButtonInsert"));
    ASSERT_TRUE(insert);
    EXPECT_FALSE(insert->isEnabled()) << "controls wait for the wheel";
    EXPECT_EQ(insert->getOpacity(), 150);
    // The previous result has to be gone while the wheel turns, or it could be taken for the new
    // one.
    EXPECT_EQ(Text("ResultLabel"), "");
    // Tapped on purpose while the controls are off: the mode must not change during a spin.
    Tap("ButtonChoose");
    EXPECT_EQ(scene->GetMode(), MxRouletteScene::MODE_ROULETTE);
    m_driver->advance(0.5f);
    EXPECT_NE(m_driver->find("Wheel")->getRotation(), 0.0f) << "the wheel turns";

    for (int i = 0; i < 40 && scene->IsSpinning(); ++i)
        m_driver->advance(0.5f);
    ASSERT_FALSE(scene->IsSpinning());
    const float rotation = m_driver->find("Wheel")->getRotation();
    // However many turns the wheel made, the resting angle is brought back into one full circle.
    EXPECT_GE(rotation, 0.0f);
    EXPECT_LT(rotation, 360.0f);
    // Five is the length of the default list; the expected item is worked out from the angle alone
    // and then compared with the scene's report, the label and the pearl.
    const int item = ItemAtTop(rotation, 5);
    EXPECT_EQ(scene->GetPointedItem(), item);
    EXPECT_EQ(Text("ResultLabel"), MxRouletteSetFile::DefaultList()[static_cast<size_t>(item)]);
    EXPECT_EQ(m_driver->find("Pearl")->getColor(), MxRouletteScene::GetItemColor(item));
    EXPECT_TRUE(insert->isEnabled());
    EXPECT_EQ(insert->getOpacity(), 255);
    EXPECT_EQ(Played("sound/roulette_stop.mp3"), 1);
    EXPECT_EQ(Text("SystemMessage"), Id("ID_STR_TOUCH_ROULETTE"));

    // Restart turns the wheel back to its start.
    Tap("ButtonRestart");
    EXPECT_EQ(m_driver->find("Wheel")->getRotation(), 0.0f);
    // With no rotation, the first sector begins exactly at the top.
    EXPECT_EQ(scene->GetPointedItem(), 0);
}

TEST_F(RouletteSceneTest, ASpunWheelAndOpenedStarsComeBackWhenTheRouletteIsContinued)
{
    const char autosave[] = "roulette_autosave.xml";
    MxRouletteScene* scene = Run();
    ASSERT_TRUE(scene);
    Tap("ButtonRestart");
    // Restarting an untouched wheel must not create an autosave, or the next visit would offer to
    // continue a game that never began.
    EXPECT_FALSE(MxSlotFile::IsExist(autosave)) << "nothing played yet";
    Spin(scene, 0.8f);
    ASSERT_TRUE(MxSlotFile::IsExist(autosave));
    // Both values are kept before the scene is replaced, because its nodes cannot be relied on
    // afterwards.
    const float rotation = m_driver->find("Wheel")->getRotation();
    const std::string result = Text("ResultLabel");
    ASSERT_NE(result, "");

    scene = Run();
    // The new scene asks whether to continue, and the saved state is expected back once the answer
    // is yes.
    ASSERT_TRUE(AnswerContinue(*m_driver, true));
    EXPECT_NEAR(m_driver->find("Wheel")->getRotation(), rotation, 1e-3f);
    EXPECT_EQ(Text("ResultLabel"), result);

    // The stars: their places and the one opened come back as they were.
    Tap("ButtonChoose");
    const eng::Vec2 first = m_driver->find("Star_0")->getPosition();
    m_driver->tap(first);
    m_driver->advance(0.6f);
    // The second star is not touched. It shows that places are restored for unopened stars too,
    // while their names stay hidden.
    const eng::Vec2 second = m_driver->find("Star_1")->getPosition();
    scene = Run();
    ASSERT_TRUE(AnswerContinue(*m_driver, true));
    EXPECT_EQ(scene->GetMode(), MxRouletteScene::MODE_CHOOSE);
    EXPECT_EQ(m_driver->find("Star_0")->getPosition(), first);
    EXPECT_EQ(m_driver->find("Star_1")->getPosition(), second);
    EXPECT_TRUE(m_driver->find("Star_0")->getChildByName("Name")->isVisible());
    EXPECT_FALSE(m_driver->find("Star_1")->getChildByName("Name")->isVisible());
}

TEST_F(RouletteSceneTest, TheStrongerTheGaugeTheFurtherTheWheelCreepsBackAtTheEnd)
{
    MxRouletteScene* scene = Run();
    ASSERT_TRUE(scene);
    // Runs from an almost full gauge, which takes 2 s to fill, through a half full one to a bare
    // touch.
    for (const float hold : {1.95f, 1.0f, 0.0f})
    {
        const eng::Vec2 at = kCentre + eng::Vec2(-90.0f, 40.0f);
        m_driver->press(at);
        m_driver->advance(hold);
        const auto* gauge = dynamic_cast<eng::ProgressTimer*>(m_driver->find("PowerGauge"));
        ASSERT_TRUE(gauge);
        // Read before the release and cut to a whole number, the value the expected creep is
        // calculated from.
        const int percentage = static_cast<int>(gauge->getPercentage());
        m_driver->release(at);
        // Follow the wheel frame by frame until it rests (the surprise, if any, waits 0.5 s).
        eng::Node* wheel = m_driver->find("Wheel");
        float last = wheel->getRotation();
        float back = 0.0f;
        int still = 0;
        // Ten frames in a row without movement count as rest, and the limit of 1000 frames ends
        // the loop if that never happens.
        for (int frame = 0; frame < 1000 && still < 10; ++frame)
        {
            m_driver->frames(1);
            float delta = wheel->getRotation() - last;
            last = wheel->getRotation();
            // Undoes the jump at the full circle: from 1 to 358 reads as 357 and becomes -3, and
            // from 359 to 2 reads as -357 and becomes 3.
            if (delta > 180.0f)
                delta -= 360.0f;
            if (delta < -180.0f)
                delta += 360.0f;
            // The creep is the run of backward frames just before the wheel rests.
            if (delta < 0.0f)
                back += delta;
            else if (delta > 0.0f)
                back = 0.0f;
            still = delta == 0.0f ? still + 1 : 0;
        }
        // The wheel creeps back half a degree for each gauge point, counted from 20 points up: 50
        // percent gives 35 degrees, and an empty gauge still gives 10.
        EXPECT_NEAR(back, -0.5f * static_cast<float>(percentage + 20), 0.01f) << "gauge " << percentage;
        // Lets a surprise that follows the rest finish, so the next hold starts with a free wheel.
        for (int i = 0; i < 40 && scene->IsSpinning(); ++i)
            m_driver->advance(0.5f);
        ASSERT_FALSE(scene->IsSpinning());
    }
}

TEST_F(RouletteSceneTest, ThunderAndBombJoltTheWheelAfterSomeSpins)
{
    MxRouletteScene* scene = Run();
    ASSERT_TRUE(scene);
    bool thunder = false, bomb = false;
    // A spin may bring thunder, a bomb or nothing, so the test spins until both have been seen, 24
    // times at most.
    for (int spin = 0; spin < 24 && !(thunder && bomb); ++spin)
    {
        // The records are cleared for each spin, since the sounds decide which surprise this one
        // had.
        m_driver->clearRecords();
        const eng::Vec2 at = kCentre + eng::Vec2(0.0f, -120.0f);
        m_driver->press(at);
        m_driver->advance(0.3f);
        m_driver->release(at);
        m_driver->frames(1);
        ASSERT_TRUE(scene->IsSpinning());
        // The motion takes a few seconds; the surprise (if any) comes 0.5 s after it.
        bool sawBomb = false, sawBlast = false;
        // Starts at the wheel's normal scale and keeps the largest value seen, because the shaking
        // is over by the time the spin ends.
        float grown = 1.0f;
        for (int i = 0; i < 400 && scene->IsSpinning(); ++i)
        {
            // Steps of 0.05 s are short enough to catch the falling bomb and the blast while they
            // show; 400 of them cover 20 s.
            m_driver->advance(0.05f);
            if (const eng::Node* model = m_driver->find("Bomb"); model && model->isVisible())
                sawBomb = true;
            if (m_driver->find("Explosion")->getOpacity() > 0)
                sawBlast = true;
            grown = std::max(grown, m_driver->find("Wheel")->getScale());
        }
        ASSERT_FALSE(scene->IsSpinning());
        const float rotation = m_driver->find("Wheel")->getRotation();
        if (Played("sound/thunder.mp3") > 0)
        {
            thunder = true;
            EXPECT_EQ(rotation, std::floor(rotation)) << "the jolt ends on a whole degree";
        }
        if (Played("sound/bomb.mp3") > 0)
        {
            bomb = true;
            EXPECT_EQ(Played("sound/bomb_drop.mp3"), 1);
            EXPECT_TRUE(sawBomb) << "the bomb falls first";
            EXPECT_TRUE(sawBlast);
            EXPECT_GT(grown, 1.3f) << "the blast shakes the wheel";
            EXPECT_EQ(rotation, std::floor(rotation));
            EXPECT_FALSE(m_driver->find("Bomb")->isVisible());
            // After the shaking the scale has to be back at its normal size, or the next spin
            // would start with an enlarged wheel.
            EXPECT_FLOAT_EQ(m_driver->find("Wheel")->getScale(), 1.0f);
        }
        EXPECT_LT(rotation, 360.0f);
        // Checked after each spin, with or without a surprise, because a jolt moves the wheel and
        // can bring another item under the pointer.
        EXPECT_EQ(scene->GetPointedItem(), ItemAtTop(rotation, 5)) << "spin " << spin;
        EXPECT_TRUE(dynamic_cast<eng::Button*>(m_driver->find("ButtonTab1"))->isEnabled());
        // One stop sound per spin, even when a jolt follows the first rest.
        EXPECT_EQ(Played("sound/roulette_stop.mp3"), 1);
    }
    EXPECT_TRUE(thunder);
    EXPECT_TRUE(bomb);
}

TEST_F(RouletteSceneTest, StarModeHidesTheNamesUntilAStarIsTouched)
{
    MxRouletteScene* scene = Run();
    ASSERT_TRUE(scene);
    Insert("Pizza");
    Tap("ButtonChoose");
    EXPECT_EQ(scene->GetMode(), MxRouletteScene::MODE_CHOOSE);
    EXPECT_EQ(Text("SystemMessage"), Id("ID_STR_TOUCH_STAR"));
    EXPECT_FALSE(m_driver->find("Wheel")->isVisible());
    EXPECT_FALSE(m_driver->find("Pointer")->isVisible());
    EXPECT_FALSE(m_driver->find("Pearl")->isVisible());

    const Items items = scene->GetItems();
    // The five default items and the inserted one.
    ASSERT_EQ(items.size(), 6u);
    // Positions as whole numbers; two stars on the same place would leave fewer entries than
    // stars.
    std::set<std::pair<int, int>> places;
    for (int k = 0; k < MxRouletteScene::STAR_COUNT; ++k)
    {
        eng::Node* star = m_driver->find("Star_" + std::to_string(k));
        ASSERT_TRUE(star);
        // The first six stars are shown and the others are transparent, though their nodes exist.
        EXPECT_EQ(star->getOpacity() > 0, k < 6) << k;
        EXPECT_FALSE(star->getChildByName("Name")->isVisible());
        if (k >= 6)
            continue;
        const eng::Vec2 p = star->getPosition();
        int place = -1;
        // Finds the grid place by comparing positions, because the star's number is that of its
        // item and says nothing about where it stands.
        for (int q = 0; q < MxRouletteScene::STAR_COUNT; ++q)
            if (MxRouletteScene::GetStarPlace(q) == p)
                place = q;
        ASSERT_GE(place, 0) << "a star stands on a place of the grid";
        // The colour follows the place on the grid and not the item, so it does not give away
        // which name is behind the star.
        EXPECT_EQ(star->getColor(), MxRouletteScene::GetItemColor(place));
        places.insert({static_cast<int>(p.x), static_cast<int>(p.y)});
    }
    EXPECT_EQ(places.size(), 6u) << "one star per place";

    // Touch the star of item 3 off its centre.
    m_driver->clearRecords();
    eng::Node* star = m_driver->find("Star_3");
    // About 15.6 from the star's centre, so the touch has to work on the star's area and not just
    // on its middle point.
    m_driver->tap(star->getPosition() + eng::Vec2(10.0f, -12.0f));
    eng::Node* name = star->getChildByName("Name");
    EXPECT_TRUE(name->isVisible());
    EXPECT_EQ(name->getDisplayedText(), items[3]);
    EXPECT_EQ(Text("SystemMessage"), items[3]);
    EXPECT_EQ(Played("sound/question.mp3"), 1);
    // The name shows at once, but the growing takes time: the star is larger after 0.3 s and back
    // to its normal size after 0.7 s.
    m_driver->advance(0.3f);
    EXPECT_GT(star->getScale(), 1.0f) << "the star grows";
    m_driver->advance(0.4f);
    EXPECT_FLOAT_EQ(star->getScale(), 1.0f);
    for (int k = 0; k < 6; ++k)
    {
        if (k == 3)
            continue;
        EXPECT_FALSE(m_driver->find("Star_" + std::to_string(k))->getChildByName("Name")->isVisible());
    }

    // A touch between the stars reveals nothing; restart hides the names again.
    m_driver->clearRecords();
    // About 57 away from the centre of the first place, which is too far to count as touching a
    // star.
    m_driver->tap(MxRouletteScene::GetStarPlace(0) + eng::Vec2(40.0f, 40.0f));
    EXPECT_EQ(Played("sound/question.mp3"), 0);
    Tap("ButtonRestart");
    // The node found before the restart is still used here, so restarting hides the name and keeps
    // the star.
    EXPECT_FALSE(name->isVisible());

    Tap("ButtonRoulette");
    EXPECT_EQ(scene->GetMode(), MxRouletteScene::MODE_ROULETTE);
    EXPECT_TRUE(m_driver->find("Wheel")->isVisible());
    EXPECT_TRUE(m_driver->find("Pointer")->isVisible());
    // Leaving star mode makes the stars transparent, which is why the tests look at their opacity
    // and not at their visibility.
    EXPECT_EQ(star->getOpacity(), 0);
}

TEST_F(RouletteSceneTest, SharedButtonsRuleMuteAndToMain)
{
    MxRouletteScene* scene = Run();
    ASSERT_TRUE(scene);
    Tap("ButtonRule");
    // Waits out the fade, so the opacity has reached its end value in either direction.
    m_driver->advance(1.1f);
    EXPECT_EQ(m_driver->find("RuleText")->getOpacity(), 255);
    EXPECT_NE(Text("RuleText").find("ROULETTE"), std::string::npos);
    Tap("ButtonRule");
    m_driver->advance(1.1f);
    EXPECT_EQ(m_driver->find("RuleText")->getOpacity(), 0);

    Tap("ButtonMute");
    EXPECT_TRUE(scene->IsMuted());
    EXPECT_EQ(eng::AudioEngine::instance().getEffectsVolume(), 0.0f);
    m_driver->clearRecords();
    Tap("ButtonChoose");
    EXPECT_TRUE(m_driver->getPlayedEffects().empty()) << "muted";
    Tap("ButtonMute");
    EXPECT_FALSE(scene->IsMuted());
    EXPECT_EQ(eng::AudioEngine::instance().getEffectsVolume(), 1.0f);
    // Muting works on the engine's volume; the stored option must stay the same, since it is what
    // the volume returns to.
    EXPECT_EQ(MxOption::GetInstance()->GetSoundVolume(), 1.0f) << "the settings stay";

    Tap("ButtonToMain");
    ASSERT_TRUE(m_driver->find("MxMessageBox"));
    EXPECT_EQ(Text("MsgText"), Id("ID_STR_TO_MAIN"));
    Tap("No");
    EXPECT_FALSE(m_driver->find("MxMessageBox"));
    // The back key has to ask the same question as the button, after the first box was closed with
    // no effect.
    m_driver->key(eng::KeyCode::Back);
    m_driver->frames(1);
    ASSERT_TRUE(m_driver->find("MxMessageBox"));
    Tap("Ok");
    EXPECT_TRUE(m_driver->wasPosted("notification", "goto_main_ok"));
    m_driver->frames(2);
    // A transition is the running scene for a while, and the roulette is gone once it has
    // finished.
    EXPECT_STREQ(m_driver->getScene()->typeName(), "TransitionShrinkGrow");
    m_driver->advance(1.2f);
    EXPECT_FALSE(m_driver->find("MxRouletteScene"));
}

TEST_F(RouletteSceneTest, ScreenshotsOfTheWheelASpinAndTheStars)
{
    // Replaces the driver made by SetUp with one that renders.
    Start(true);
    if (!m_driver->hasRenderer())
        GTEST_SKIP() << m_driver->getWindowError();
    MxRouletteScene* scene = Run();
    ASSERT_TRUE(scene);
    Insert(u8"맛집 가기");
    Insert("Pizza & Co");
    EXPECT_FALSE(Screenshot("roulette_wheel.png").empty());

    Spin(scene, 1.2f);
    m_driver->advance(1.0f);
    EXPECT_FALSE(Screenshot("roulette_spin.png").empty());
    // The colour just under the pointer is the colour of the reported item.
    const eng::Image image = m_driver->readPixels();
    ASSERT_FALSE(image.empty());
    // Scene heights count from the bottom and image rows from the top, so height 500, which is 200
    // above the wheel's centre, is row 600 - 1 - 500 = 99.
    const eng::Color4B under = image.pixel(512, 600 - 1 - 500);
    int nearest = -1;
    // Larger than any possible distance, which is at most 3 * 255 = 765, so the first colour is
    // always taken.
    int best = 1 << 30;
    // The five default items and the two inserted above.
    for (int i = 0; i < 7; ++i)
    {
        const eng::Color3B c = MxRouletteScene::GetItemColor(i);
        // The drawn pixel need not match a sector colour exactly, so the closest one by summed
        // channel differences is taken. On a tie the lower number stays.
        const int d = std::abs(c.r - under.r) + std::abs(c.g - under.g) + std::abs(c.b - under.b);
        if (d < best)
        {
            best = d;
            nearest = i;
        }
    }
    EXPECT_EQ(nearest, scene->GetPointedItem());

    Tap("ButtonChoose");
    // Opens one star, so the picture shows a revealed name next to hidden ones.
    m_driver->tap(m_driver->find("Star_1")->getPosition());
    m_driver->advance(0.6f);
    EXPECT_FALSE(Screenshot("roulette_stars.png").empty());
}

} // namespace
} // namespace mxtest
