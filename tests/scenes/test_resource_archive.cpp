// The resources read from one zip archive, as the Android package holds them: every resource
// loads, the text fonts come from the resources with no fontconfig look-up, a damaged archive is
// refused, and the collection draws the same picture as from the folder.

#include "core/MxAppDelegate.h"
#include "core/MxOption.h"
#include "core/MxRandomMgr.h"
#include "core/MxResourceCatalog.h"
#include "core/MxStringMgr.h"

#include "engine/base/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/ZipResourceSource.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/testing/ResourceCheck.h"
#include "engine/testing/TestDriver.h"
#include "engine/text/FontCache.h"
#include "engine/text/FontLocator.h"
#include "engine/text/Label.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using namespace eng;

namespace {

// Points the process-wide resource singletons at either the plain folder or one zip archive and
// checks that loading, fonts and drawing behave the same. A test names a root through
// UseResources, which empties the caches before switching, so what is checked afterwards has to
// come from that root. Comparisons then run through the catalogue, through labels, or through
// pixels read back by DrawMainMenu. Because the root, the search paths and the font locator
// outlive a test, TearDown puts them back.
const std::string kArchive = std::string(MX_TEST_RESOURCE_ROOT) + "/res.zip";

// The process id keeps test runs that share one temporary directory apart. Nothing separates it
// from the name: process 42 and "damaged.zip" give "mx-archive-42damaged.zip".
std::string TempPath(const char* name)
{
    return (std::filesystem::temp_directory_path() / (std::string("mx-archive-") + std::to_string(::getpid()) + name))
        .string();
}

// A small archive made here: one good entry and, optionally, one whose stored bytes are damaged.
std::string MakeArchive(const char* name, bool damageSecond)
{
    const std::string path = TempPath(name);
    std::remove(path.c_str());
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    EXPECT_NE(archive, nullptr);
    // The arrays are static because libzip does not copy a source buffer: it reads the bytes when
    // the archive is closed. The last argument 0 of zip_source_buffer leaves their ownership here,
    // and "sizeof - 1" drops the terminating zero.
    static const char kGood[] = "first entry";
    static const char kSecond[] = "second entry, stored without compression";
    static const char kClimb[] = "outside";
    zip_file_add(archive, "res/data/good.txt", zip_source_buffer(archive, kGood, sizeof kGood - 1, 0), 0);
    const zip_int64_t second =
        zip_file_add(archive, "res/data/second.txt", zip_source_buffer(archive, kSecond, sizeof kSecond - 1, 0), 0);
    // Without compression the text lies in the file byte for byte, which lets the damage below
    // find it by a plain search.
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(second), ZIP_CM_STORE, 0);
    // This entry's name really contains "..", so the archive itself offers a path that climbs out
    // of "res".
    zip_file_add(archive, "res/../climb.txt", zip_source_buffer(archive, kClimb, sizeof kClimb - 1, 0), 0);
    // Closing writes the archive to disk; before this there is no finished file to damage.
    EXPECT_EQ(zip_close(archive), 0);
    if (damageSecond)
    {
        // Flip one byte of the stored text: the entry's checksum no longer matches.
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // These words occur in the second entry's text and in no entry name or other text, so the
        // match is inside the stored data.
        const size_t at = bytes.find("stored without");
        EXPECT_NE(at, std::string::npos);
        file.clear();
        // A file stream needs a reposition between reading and writing; this seek also places the
        // write on the match.
        file.seekp(static_cast<std::streamoff>(at));
        // Replacing 's' by 'S' keeps the length, so the offsets in the zip directory stay right
        // and the archive still opens.
        file.put('S');
    }
    return path;
}

class ResourceArchiveTest : public ::testing::Test
{
protected:
    // The driver goes first, while the resources it was run with are still in place. Enabling the
    // locator here also covers a test that an ASSERT ended while it was switched off.
    void TearDown() override
    {
        driver.reset();
        FontLocator::setEnabled(true);
        UseResources(MX_TEST_RESOURCE_ROOT);
    }

    static void UseResources(const std::string& root)
    {
        // Fonts, frames and textures loaded from the previous root would otherwise stay in memory
        // and could hide a resource that the new root fails to deliver.
        FontCache::instance().clear();
        SpriteFrameCache::instance().removeAllSpriteFrames();
        TextureCache::instance().removeAllTextures();
        // On failure this ASSERT leaves just the helper, with the search paths not set; the
        // calling test carries on.
        ASSERT_TRUE(FileUtils::instance().setResourceRoot(root));
        FileUtils::instance().setSearchPaths({"res", "res/graphic", "res/scene"});
    }

    // Starts the application afresh with a fixed random seed, so that two calls with the same
    // language can be compared pixel by pixel. Returns an empty image when there is no renderer.
    Image DrawMainMenu(int language)
    {
        driver.reset();
        MxOption::GetInstance()->Reset();
        MxRandomMgr::GetInstance()->SetFixedSeed(2016);
        TestDriver::Options options;
        options.render = true;
        driver = std::make_unique<TestDriver>(options);
        if (!driver->hasRenderer())
            return Image();
        MxOption::GetInstance()->SetLanguage(language);
        EXPECT_TRUE(MxAppDelegate::GetInstance()->ApplicationDidFinishLaunching());
        // Set once more after launching, so the frames below use this language whatever launching
        // did to the option.
        MxOption::GetInstance()->SetLanguage(language);
        driver->frames(3);
        return driver->readPixels();
    }

    std::unique_ptr<TestDriver> driver;
};

TEST_F(ResourceArchiveTest, EveryResourceLoadsFromTheArchive)
{
    ASSERT_TRUE(std::filesystem::exists(kArchive)) << "the build packs res/ into " << kArchive;
    TestDriver headless;
    UseResources(kArchive);
    EXPECT_TRUE(FileUtils::instance().isResourceArchive());
    const auto problems = MxResourceCatalog::Check();
    // Reporting each problem as its own failure lets one run list them together instead of
    // stopping at the first.
    for (const auto& problem : problems)
        ADD_FAILURE() << problem.name << ": " << problem.reason;
    // Full paths of archived resources name the archive and the entry.
    EXPECT_EQ(FileUtils::instance().fullPathForFilename("data/string_table.txt"),
              kArchive + "/res/data/string_table.txt");
}

TEST_F(ResourceArchiveTest, ADamagedArchiveIsRefusedAndNothingIsServedFromOutsideIt)
{
    UseResources(MX_TEST_RESOURCE_ROOT);
    FileUtils& files = FileUtils::instance();
    const std::string garbage = TempPath("garbage.zip");
    // The temporary stream is destroyed at the end of the statement, so the text is flushed and
    // closed before the file is opened as a root.
    std::ofstream(garbage) << "this is not a zip archive";
    std::string error;
    EXPECT_FALSE(files.setResourceRoot(garbage, &error));
    EXPECT_NE(error.find(garbage), std::string::npos) << error;
    EXPECT_EQ(files.getResourceRoot(), MX_TEST_RESOURCE_ROOT) << "the old resources are kept";

    const std::string damaged = MakeArchive("damaged.zip", true);
    // Opening succeeds because the damage is in one entry's data; it shows up when that entry is
    // read.
    ASSERT_TRUE(files.setResourceRoot(damaged, &error)) << error;
    files.setSearchPaths({"res"});
    EXPECT_EQ(files.getStringFromFile("data/good.txt"), "first entry");
    EXPECT_TRUE(files.isFileExist("data/second.txt"));
    EXPECT_TRUE(files.getDataFromFile("data/second.txt").empty()) << "a checksum mismatch reads as nothing";
    // Joined to the search path "res", this spells exactly the name of the stored climbing entry,
    // and it still must not be found.
    EXPECT_FALSE(files.isFileExist("../climb.txt"));
    EXPECT_FALSE(files.isFileExist("climb.txt"));
    // The path would lead back to an existing entry, yet it resolves to nothing because it
    // contains "..".
    EXPECT_TRUE(files.fullPathForFilename("data/../data/good.txt").empty());
    std::remove(garbage.c_str());
    std::remove(damaged.c_str());
}

TEST_F(ResourceArchiveTest, EveryLanguageDrawsWithTheShippedFontsAndNoFontconfig)
{
    TestDriver headless;
    UseResources(kArchive);
    FontLocator::setEnabled(false);
    // The counter may already hold look-ups of earlier tests, so the difference is what counts.
    const int lookupsBefore = FontLocator::lookupCount();
    ASSERT_TRUE(MxStringMgr::GetInstance()->FileOpen("data/string_table.txt"));
    const char* const ids[] = {"ID_TURN_IS_BLACK", "ID_GAME_BADUK", "ID_GAME_MARBLE_LAND", "ID_SAVE_SLOT"};
    // Walks the enumerators by number, which needs the languages from Korean to Turkish to be
    // consecutive.
    for (int language = MxOption::LANGUAGE_KOREAN; language <= MxOption::LANGUAGE_TURKISH; ++language)
        for (const char* id : ids)
        {
            const std::string text = MxStringMgr::GetInstance()->GetString(id, language);
            auto label = Label::createWithTTF(text, "Arial", 24.0f);
            ASSERT_NE(label, nullptr);
            EXPECT_TRUE(label->allGlyphsFound()) << "language " << language << ": " << text;
            EXPECT_GT(label->getContentSize().width, 0.0f) << text;
        }
    EXPECT_EQ(FontLocator::lookupCount(), lookupsBefore) << "the shipped fonts needed fontconfig";
}

TEST_F(ResourceArchiveTest, TheMainMenuLooksTheSameFromTheArchiveAsFromTheFolder)
{
    for (int language : {MxOption::LANGUAGE_KOREAN, MxOption::LANGUAGE_JAPANESE, MxOption::LANGUAGE_RUSSIAN})
    {
        UseResources(MX_TEST_RESOURCE_ROOT);
        const Image folder = DrawMainMenu(language);
        if (folder.empty())
            GTEST_SKIP() << "no renderer";
        UseResources(kArchive);
        // Switched off for the archived picture alone, so equality also shows that its text needed
        // no system font.
        FontLocator::setEnabled(false);
        const Image archived = DrawMainMenu(language);
        FontLocator::setEnabled(true);
        // Equal sizes are required before the loop, which indexes both pixel buffers with the
        // folder picture's length.
        ASSERT_EQ(archived.width, folder.width);
        ASSERT_EQ(archived.height, folder.height);
        // Counts differing channel bytes rather than pixels; a single one fails the test.
        size_t differing = 0;
        for (size_t i = 0; i < folder.pixels.size(); ++i)
            differing += folder.pixels[i] != archived.pixels[i];
        EXPECT_EQ(differing, 0u) << "language " << language;
        // Not a blank picture: the menu's wood and captions cover the screen.
        size_t dark = 0;
        // A pixel has four bytes; it is dark when red, green and blue add up to less than 60, and
        // the fourth byte is ignored.
        for (size_t i = 0; i + 3 < archived.pixels.size(); i += 4)
            dark += archived.pixels[i] + archived.pixels[i + 1] + archived.pixels[i + 2] < 60;
        // Fewer than half the pixels may be dark: a picture of 1024 by 600 has 614400 pixels, so
        // the limit is 307200.
        EXPECT_LT(dark, archived.pixels.size() / 4 / 2) << "language " << language;
    }
}

} // namespace
