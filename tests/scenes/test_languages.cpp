// Every screen a player meets, in each of the nine languages: the main menu with its sub-menus,
// the options, a message box, the save/load dialog, every set-up dialog and every game scene.
// Each label's words are the language's own (a word of Latin letters must be one the table uses
// in that language, so a word left in English shows up), every character has a glyph, and each
// label lies inside the screen and inside its button, plate or panel. With the renderer, the main
// texts' colours are measured against the pixels drawn behind them.

#include "scene_test_setup.h"

#include "core/MxGameRegistry.h"
#include "core/MxOption.h"
#include "core/MxSceneRegistry.h"
#include "core/MxSlotFile.h"
#include "core/MxStringMgr.h"
#include "scene/MxMessageBox.h"
#include "scene/MxReadableInk.h"
#include "scene/MxSaveLoadDlg.h"
#include "scene/MxStartDlgBase.h"

#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Layer.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItem.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace mxtest {
namespace {

const char* const kLanguageNames[] = {"Korean", "English", "Chinese", "Japanese", "Russian",
                                      "German", "French",  "Spanish", "Turkish"};

std::string Lower(std::string word)
{
    for (char& c : word)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return word;
}

// The words of Latin letters in a text; addresses and mail addresses are not words.
std::vector<std::string> LatinWords(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream tokens(text);
    std::string token;
    while (tokens >> token)
    {
        if (token.find('@') != std::string::npos || token.find("://") != std::string::npos)
            continue;
        std::string word;
        for (size_t i = 0; i <= token.size(); ++i)
        {
            // Bytes of other letters (é, ß, ç) belong to the word they stand in.
            const unsigned char c = i < token.size() ? static_cast<unsigned char>(token[i]) : ' ';
            if (std::isalpha(c) || c >= 0x80)
                word += static_cast<char>(c);
            else
            {
                const auto latin = std::count_if(word.begin(), word.end(),
                                                 [](char ch) { return std::isalpha(static_cast<unsigned char>(ch)); });
                if (latin >= 2)
                    words.push_back(Lower(word));
                word.clear();
            }
        }
    }
    return words;
}

// Every word of Latin letters the string table uses in one language's column.
std::set<std::string> Vocabulary(int language)
{
    const std::string table = eng::FileUtils::instance().getStringFromFile("data/string_table.txt");
    std::set<std::string> words;
    std::istringstream lines(table);
    std::string line;
    while (std::getline(lines, line))
    {
        std::vector<std::string> columns;
        std::istringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, '\t'))
            if (!cell.empty())
                columns.push_back(cell);
        if (static_cast<int>(columns.size()) > language)
            for (const std::string& word : LatinWords(columns[static_cast<size_t>(language)]))
                words.insert(word);
    }
    return words;
}

eng::Rect WorldBox(const eng::Node* node)
{
    const eng::Size size = node->getContentSize();
    const eng::Vec2 a = node->convertToWorldSpace(eng::Vec2(0.0f, 0.0f));
    const eng::Vec2 b = node->convertToWorldSpace(eng::Vec2(size.width, size.height));
    return eng::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

bool Inside(const eng::Rect& inner, const eng::Rect& outer, float slack = 1.0f)
{
    return inner.minX() >= outer.minX() - slack && inner.maxX() <= outer.maxX() + slack &&
           inner.minY() >= outer.minY() - slack && inner.maxY() <= outer.maxY() + slack;
}

std::string PathOf(const eng::Node* node)
{
    std::string path;
    for (; node; node = node->getParent())
        path = (node->getName().empty() ? std::string(node->typeName()) : node->getName()) +
               (path.empty() ? "" : "/" + path);
    return path;
}

// The union of a node's direct picture children: the tiles of a panel, the frame of a dialog.
eng::Rect PanelOf(const eng::Node* dialog)
{
    bool any = false;
    eng::Rect box;
    for (const auto& child : dialog->getChildren())
        if (dynamic_cast<const eng::Sprite*>(child.get()) && child->isVisible())
        {
            const eng::Rect r = WorldBox(child.get());
            if (!any)
                box = r;
            else
            {
                const float x0 = std::min(box.minX(), r.minX()), y0 = std::min(box.minY(), r.minY());
                const float x1 = std::max(box.maxX(), r.maxX()), y1 = std::max(box.maxY(), r.maxY());
                box = eng::Rect(x0, y0, x1 - x0, y1 - y0);
            }
            any = true;
        }
    return any ? box : eng::Rect();
}

// The box a label must stay in, if it has one: the plate of its button, the picture it is
// written on, or the panel of the dialog it belongs to.
bool BoxOf(const eng::Label* label, eng::Rect& box)
{
    const eng::Node* parent = label->getParent();
    if (auto* item = dynamic_cast<const eng::MenuItemLabel*>(parent))
        for (const auto& child : item->getChildren())
            if (dynamic_cast<const eng::Sprite*>(child.get()))
            {
                box = WorldBox(item);
                return true;
            }
    if (dynamic_cast<const eng::Sprite*>(parent))
    {
        box = WorldBox(parent);
        return true;
    }
    for (const eng::Node* up = parent; up; up = up->getParent())
        if (dynamic_cast<const MxStartDlgBase*>(up) || dynamic_cast<const MxMessageBox*>(up))
        {
            box = PanelOf(up);
            return box.size.width > 0.0f;
        }
    return false;
}

// The rule panel's text has tests of its own; the language list names each language in its
// own words.
bool IsLeftOut(const eng::Node* node)
{
    return node->getName() == "RulePanel" || node->getName() == "LanguageMenu";
}

void CollectLabels(eng::Node* node, std::vector<eng::Label*>& out)
{
    if (!node->isVisible() || IsLeftOut(node))
        return;
    if (auto* label = dynamic_cast<eng::Label*>(node))
        if (!label->getString().empty())
            out.push_back(label);
    for (const auto& child : node->getChildren())
        CollectLabels(child.get(), out);
}

class LanguageTest : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        StartSceneTest(m_driver, false);
        MxOption::GetInstance()->SetLanguage(GetParam());
        m_words = Vocabulary(GetParam());
    }
    void TearDown() override { m_driver.reset(); }

    // Checks every label now on the screen; `where` names the screen in failures.
    void CheckScreen(const std::string& where)
    {
        std::vector<eng::Label*> labels;
        CollectLabels(m_driver->getScene(), labels);
        EXPECT_FALSE(labels.empty()) << where;
        const eng::Rect screen(0.0f, 0.0f, 1024.0f, 600.0f);
        for (eng::Label* label : labels)
        {
            const std::string text = label->getString();
            const std::string at = where + ": " + PathOf(label) + " \"" + text + "\"";
            // "vs" between two scores reads the same in every language.
            for (const std::string& word : LatinWords(text))
            {
                EXPECT_TRUE(m_words.count(word) || word == "vs")
                    << "not a word of this language: \"" << word << "\" in " << at;
            }
            EXPECT_TRUE(label->allGlyphsFound()) << "a character without a glyph in " << at;
            const eng::Rect box = WorldBox(label);
            // A transparent label waits out of sight until it is shown.
            if (label->getDisplayedOpacity() > 0)
            {
                EXPECT_TRUE(Inside(box, screen)) << "off the screen: " << at << " at " << box.minX() << ".."
                                                 << box.maxX() << ", " << box.minY() << ".." << box.maxY();
            }
            eng::Rect frame;
            if (BoxOf(label, frame))
            {
                EXPECT_TRUE(Inside(box, frame)) << "outside its box (" << frame.minX() << ".." << frame.maxX()
                                                << ", " << frame.minY() << ".." << frame.maxY() << "): " << at
                                                << " at " << box.minX() << ".." << box.maxX() << ", "
                                                << box.minY() << ".." << box.maxY();
            }
        }
    }

    void Run(const std::string& sceneClass, int frames = 2)
    {
        eng::Ptr<eng::Scene> scene = MxSceneRegistry::GetInstance()->Create(sceneClass);
        ASSERT_TRUE(scene) << sceneClass;
        m_driver->runScene(scene);
        m_driver->frames(frames);
    }

    std::unique_ptr<eng::TestDriver> m_driver;
    std::set<std::string> m_words;
};

TEST_P(LanguageTest, MenusAndDialogsAreInTheLanguageWithEveryGlyphInsideTheirBoxes)
{
    Run("MxMainScene");
    CheckScreen("main menu");
    // The game list: one size for every entry, the right column clear of the board's ornaments.
    const eng::Node* list = m_driver->find("GameMenu");
    ASSERT_NE(list, nullptr);
    const eng::Rect board = WorldBox(m_driver->find("MenuBoard"));
    for (const auto& entry : list->getChildren())
    {
        EXPECT_FLOAT_EQ(entry->getScale(), list->getChildren().front()->getScale()) << entry->getName();
        EXPECT_LE(WorldBox(entry.get()).maxX(), board.maxX() - 28.0f) << entry->getName();
    }
    for (const char* caption : {"Game", "Option", "Info", "Exit"})
        EXPECT_TRUE(Inside(WorldBox(m_driver->find(std::string("Text") + caption)),
                           WorldBox(m_driver->find(std::string("Button") + caption))))
            << caption;
    // The info menu's entries and the close question.
    m_driver->key(eng::KeyCode::Back);
    m_driver->frames(1);
    ASSERT_NE(m_driver->find("MxMessageBox"), nullptr);
    CheckScreen("close question");

    Run("MxOptionScene");
    CheckScreen("options");

    eng::Ptr<eng::Scene> scene = eng::Scene::create();
    eng::Ptr<eng::Layer> owner = eng::Layer::create();
    scene->addChild(owner);
    m_driver->runScene(scene);
    for (bool save : {true, false})
    {
        eng::Ptr<MxSaveLoadDlg> dialog = MxSaveLoadDlg::create(owner.get(), save, "save_language_slot");
        ASSERT_TRUE(dialog);
        owner->addChild(dialog, MxSaveLoadDlg::Z_ORDER);
        m_driver->frames(1);
        CheckScreen(save ? "save dialog" : "load dialog");
        dialog->DoClose();
        m_driver->frames(1);
    }
}

// Words written over pictures drawn without them, and the part of the picture each must keep
// to (in the picture's own pixels, from its bottom left): between two drawn names, inside a line.
struct stPictureWords
{
    const char* sceneClass;
    const char* picture;
    const char* label;
    const char* textId;
    eng::Rect room;
};

const stPictureWords g_PictureWords[] = {
    {"MxKorScene", "Picture01", "VersusWords", "ID_KOR_VS", eng::Rect(148.0f, 22.0f, 144.0f, 156.0f)},
    {"MxSnakeDiceScene", "DiceZone", "DiceZoneWords", "ID_SNAKE_DICE_ZONE", eng::Rect(14.0f, 4.0f, 152.0f, 40.0f)},
    {"MxSnakeDiceScene", "FirstMark", "FirstWords", "ID_RANK_1", eng::Rect(0.0f, 0.0f, 96.0f, 40.0f)},
    {"MxMarbleLandScene", "Insolvency_0", "StampWords", "ID_ML_STAMP_BANKRUPT", eng::Rect(6.0f, 6.0f, 118.0f, 38.0f)},
    {"MxMarbleLandScene", "Disaster_0", "StampWords", "ID_ML_STAMP_QUAKE", eng::Rect(6.0f, 6.0f, 98.0f, 28.0f)},
    {"MxMarbleLandScene", "Design", "DesignWords", "ID_GAME_MARBLE_LAND", eng::Rect(0.0f, 0.0f, 320.0f, 50.0f)},
    {"MxMarbleLandScene", "CpuMark_0", "ComputerWord", "ID_CPU_MARK", eng::Rect(1.0f, 6.0f, 46.0f, 20.0f)},
    {"MxMarbleLandScene", "QuestionCardPicture", "QuestionCardTitle", "ID_ML_TITLE_ACCIDENT", eng::Rect(12.0f, 20.0f, 176.0f, 64.0f)},
    {"MxRunmanScene", "CpuMark_0", "ComputerWord", "ID_CPU_MARK", eng::Rect(2.0f, 2.0f, 44.0f, 26.0f)},
};

TEST_P(LanguageTest, EveryGameSceneAndItsSetUpDialogAreInTheLanguage)
{
    for (const stGameInfo& game : MxGameRegistry::GetInstance()->GetGames())
    {
        if (!MxSceneRegistry::GetInstance()->IsRegistered(game.sceneClass))
            continue;
        Run(game.sceneClass);
        CheckScreen(game.sceneClass);
        for (const stPictureWords& words : g_PictureWords)
        {
            if (game.sceneClass != words.sceneClass)
                continue;
            const eng::Node* picture = m_driver->find(words.picture);
            ASSERT_NE(picture, nullptr) << words.picture;
            const eng::Node* label = picture->findDescendantByName(words.label);
            ASSERT_NE(label, nullptr) << words.label;
            EXPECT_EQ(static_cast<const eng::Label*>(label)->getString(),
                      MxStringMgr::GetInstance()->GetString(words.textId))
                << words.label;
            const eng::Vec2 a = picture->convertToWorldSpace(words.room.origin);
            const eng::Vec2 b = picture->convertToWorldSpace(words.room.origin + eng::Vec2(words.room.size.width,
                                                                                            words.room.size.height));
            const eng::Rect room(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
            const eng::Rect box = WorldBox(label);
            EXPECT_TRUE(Inside(box, room)) << words.label << " at " << box.minX() << ".." << box.maxX() << ", "
                                           << box.minY() << ".." << box.maxY();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(NineLanguages, LanguageTest, ::testing::Range(1, 10),
                         [](const ::testing::TestParamInfo<int>& info) { return kLanguageNames[info.param - 1]; });

} // namespace
} // namespace mxtest

namespace mxtest {
namespace {

// The contrast of a label with what is drawn behind it, from two frames: with the label and
// without it. The ink is the average of the pixels the label changes most, the background the
// average of the same box drawn without it.
float MeasuredContrast(eng::TestDriver& driver, eng::Node* label)
{
    const eng::Rect box = WorldBox(label);
    const eng::Image with = driver.readPixels();
    label->setVisible(false);
    driver.frames(1);
    const eng::Image without = driver.readPixels();
    label->setVisible(true);
    driver.frames(1);
    struct stSample
    {
        int diff;
        eng::Color4B ink;
    };
    std::vector<stSample> samples;
    double back[3] = {0, 0, 0};
    int count = 0;
    for (int y = static_cast<int>(box.minY()); y < static_cast<int>(box.maxY()); ++y)
        for (int x = static_cast<int>(box.minX()); x < static_cast<int>(box.maxX()); ++x)
        {
            const int row = with.height - 1 - y;
            if (x < 0 || row < 0 || x >= with.width || row >= with.height)
                continue;
            const eng::Color4B a = with.pixel(x, row), b = without.pixel(x, row);
            back[0] += b.r;
            back[1] += b.g;
            back[2] += b.b;
            ++count;
            const int diff = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            if (diff > 60)
                samples.push_back({diff, a});
        }
    if (count == 0 || samples.empty())
        return 0.0f;
    std::sort(samples.begin(), samples.end(), [](const stSample& p, const stSample& q) { return p.diff > q.diff; });
    const size_t core = std::max<size_t>(1, samples.size() / 4);
    double ink[3] = {0, 0, 0};
    for (size_t i = 0; i < core; ++i)
    {
        ink[0] += samples[i].ink.r;
        ink[1] += samples[i].ink.g;
        ink[2] += samples[i].ink.b;
    }
    auto colour = [](const double* sum, double n) {
        return eng::Color3B(static_cast<uint8_t>(sum[0] / n), static_cast<uint8_t>(sum[1] / n),
                            static_cast<uint8_t>(sum[2] / n));
    };
    return MxReadableInk::GetContrast(colour(ink, static_cast<double>(core)), colour(back, count));
}

TEST(LanguageContrastTest, MainTextsReadAgainstWhatIsDrawnBehindThem)
{
    std::unique_ptr<eng::TestDriver> driver;
    StartSceneTest(driver, true);
    if (!driver->hasRenderer())
        GTEST_SKIP() << driver->getWindowError();
    auto expectReadable = [&driver](const std::string& where, const char* name) {
        eng::Node* node = driver->find(name);
        ASSERT_NE(node, nullptr) << where << " " << name;
        if (auto* item = dynamic_cast<eng::MenuItemLabel*>(node))
            node = item->getLabel();
        EXPECT_GE(MeasuredContrast(*driver, node), MxReadableInk::kBodyContrast) << where << ": " << name;
    };
    eng::Ptr<eng::Scene> shown;
    auto run = [&driver, &shown](const char* sceneClass) {
        shown = MxSceneRegistry::GetInstance()->Create(sceneClass);
        driver->runScene(shown.get());
        driver->frames(3);
    };

    run("MxMainScene");
    for (const char* name : {"TextGame", "TextOption", "TitleName", "ID_GAME_KOR", "ID_GAME_PIRATE"})
        expectReadable("main menu", name);
    driver->key(eng::KeyCode::Back);
    driver->frames(2);
    expectReadable("message box", "MsgText");
    expectReadable("message box", "MsgTitle");

    run("MxOptionScene");
    for (const char* name : {"ID_OPT_LANGUAGE", "ID_OPT_SOUND_VOLUME", "ID_OPT_GRID", "Resolution", "ENGLISH"})
        expectReadable("options", name);

    run("MxBullScene");
    for (const char* name : {"RowCaption0", "RowCaption1", "RowCaption2", "RowCaption3", "RowToggle0"})
        expectReadable("set-up dialog", name);

    // The slot list over a game, a saved slot's date under its caption.
    eng::ValueMap saved{{"time", eng::Value("2024-05-06 07:08:09")}};
    std::string file;
    ASSERT_TRUE(MxSlotFile::MakeFileName("save_contrast_slot", 0, file));
    ASSERT_TRUE(MxSlotFile::Write(file, saved));
    eng::Ptr<MxSaveLoadDlg> dialog = MxSaveLoadDlg::create(shown.get(), true, "save_contrast_slot");
    ASSERT_TRUE(dialog);
    shown->addChild(dialog, MxSaveLoadDlg::Z_ORDER);
    driver->frames(2);
    for (const char* name : {"SLOT 00", "SLOT 00 time", "SLOT 13", "SaveLoadTitle"})
        expectReadable("save dialog", name);
}

} // namespace
} // namespace mxtest
