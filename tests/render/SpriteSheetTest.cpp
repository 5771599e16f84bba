/*
 * Follows a sprite sheet from a plist and a PNG on disk to pixels on the screen. The fixture
 * writes both files before each test; the tests load the plist into the shared SpriteFrameCache,
 * look frames up by name and build sprites from them. Other tests cover a list whose picture is
 * missing or named by the caller, a picture of another size, and the sharing of textures. A frame
 * can be asked for only after its plist has been loaded.
 */
#include "RenderFixture.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include <filesystem>

using namespace eng;
using namespace rendertest;

namespace {

const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kYellow(255, 255, 0, 255);

// The name goes into the XML unescaped, so it must not contain characters such as & or <. Entries
// can be joined with + to make the frames argument of sheet.
std::string frameEntry(const std::string& name, int x, int y, int w, int h)
{
    return "<key>" + name + "</key><dict><key>x</key><integer>" + std::to_string(x) +
           "</integer><key>y</key><integer>" + std::to_string(y) + "</integer><key>width</key><integer>" +
           std::to_string(w) + "</integer><key>height</key><integer>" + std::to_string(h) + "</integer></dict>";
}

// The w and h written here are the picture size the frame rectangles were measured against. They
// matter when the real picture differs, as in the replacement test below.
std::string sheet(const std::string& frames, const std::string& texture, int w, int h)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<plist version=\"1.0\"><dict><key>frames</key><dict>" +
           frames + "</dict><key>metadata</key><dict><key>textureFileName</key><string>" + texture +
           "</string><key>width</key><integer>" + std::to_string(w) + "</integer><key>height</key><integer>" +
           std::to_string(h) + "</integer></dict></dict></plist>\n";
}

class SpriteSheet : public RenderTest
{
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        // A 64 x 64 sheet of four 32 x 32 frames, one colour each.
        writePng("sheet.png", quadrantImage(64, 64, kRed, kGreen, kBlue, kYellow));
        // wide.png overlaps blue.png: it starts at x 0, y 32 and runs the full 64 across, so its
        // left half is blue and its right half yellow. Yellow has no frame of its own.
        plist = writeText("sheet.plist", sheet(frameEntry("red.png", 0, 0, 32, 32) +
                                                   frameEntry("green.png", 32, 0, 32, 32) +
                                                   frameEntry("blue.png", 0, 32, 32, 32) +
                                                   frameEntry("wide.png", 0, 32, 64, 32),
                                               "sheet.png", 64, 64));
    }
    // Loading, querying and removing all pass this same string, since the cache is asked about the
    // list by its file path.
    std::string plist;
};

TEST_F(SpriteSheet, FramesAreRectanglesOfTheSheetPicture)
{
    SpriteFrameCache& cache = SpriteFrameCache::instance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile(plist));
    EXPECT_TRUE(cache.isSpriteFramesWithFileLoaded(plist));
    // A plain pointer into the cache's frames, used below only while the sheet is still loaded.
    SpriteFrame* green = cache.getSpriteFrameByName("green.png");
    ASSERT_NE(green, nullptr);
    EXPECT_EQ(green->getRect(), Rect(32, 0, 32, 32));
    EXPECT_EQ(cache.getSpriteFrameByName("wide.png")->getOriginalSize(), Size(64, 32));
    EXPECT_EQ(cache.getSpriteFrameByName("nothing.png"), nullptr);

    Ptr<Sprite> sprite = Sprite::createWithSpriteFrameName("wide.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(64, 32));
    EXPECT_TRUE(sprite->setSpriteFrame("green.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(32, 32));
    EXPECT_TRUE(sprite->isFrameDisplayed(green));
    // An unknown name must be refused without disturbing the sprite, so the green frame is still
    // the one displayed afterwards.
    EXPECT_FALSE(sprite->setSpriteFrame("nothing.png"));
    EXPECT_TRUE(sprite->isFrameDisplayed(green));
    // A frame name works where a file name is expected, and the other way round.
    EXPECT_TRUE(Sprite::create("red.png"));
    EXPECT_TRUE(Sprite::createWithSpriteFrameName(folder() + "sheet.png"));

    // Removal works by list, so the frame name and the loaded mark both have to go, and no new
    // sprite can be made from the name.
    cache.removeSpriteFramesFromFile(plist);
    EXPECT_EQ(cache.getSpriteFrameByName("green.png"), nullptr);
    EXPECT_FALSE(cache.isSpriteFramesWithFileLoaded(plist));
    EXPECT_FALSE(Sprite::createWithSpriteFrameName("green.png"));
    // The sprite made before keeps its frame.
    EXPECT_EQ(sprite->getContentSize(), Size(32, 32));
}

TEST_F(SpriteSheet, FramesDrawTheirOwnPartOfTheSheet)
{
    ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile(plist));
    Scene* scene = startScene();
    const char* names[] = {"red.png", "green.png", "blue.png"};
    const Color4B colours[] = {kRed, kGreen, kBlue};
    for (int i = 0; i < 3; ++i)
    {
        Ptr<Sprite> sprite = Sprite::createWithSpriteFrameName(names[i]);
        // The sprites stand 100 apart but are only 32 wide, so none covers a point probed for
        // another.
        sprite->setPosition(100.0f + 100.0f * i, 300);
        scene->addChild(sprite);
    }
    Ptr<Sprite> wide = Sprite::createWithSpriteFrameName("wide.png");
    wide->setPosition(500, 300);
    scene->addChild(wide);

    const Image shot = frame();
    keepShot("sheet.png", shot);
    for (int i = 0; i < 3; ++i)
    {
        // Well inside the frame, and at its edge: no bleeding from the neighbouring frame.
        EXPECT_TRUE(near(at(shot, {100.0f + 100.0f * i, 300}), colours[i])) << names[i];
        // A frame reaches 16 from its centre, so an offset of 15 is one unit inside the corner.
        // The red sprite spans x 84 to 116 and is probed at 115.
        EXPECT_TRUE(near(at(shot, {100.0f + 100.0f * i + 15, 300 + 15}), colours[i], 8)) << names[i];
    }
    // The wide sprite spans x 468 to 532. Its halves are probed at their middles, 484 for blue and
    // 516 for yellow, which also proves that the frame is not mirrored.
    EXPECT_TRUE(near(at(shot, {500 - 16, 300}), kBlue));
    EXPECT_TRUE(near(at(shot, {500 + 16, 300}), kYellow));
    // One sheet, one draw call.
    EXPECT_EQ(renderer().getLastFrameStats().drawCalls, 1u);
}

TEST_F(SpriteSheet, PictureNamedByTheCallerOrMissing)
{
    // The copy has a name that no list mentions, so finding it as the texture's path proves that
    // the caller's argument was used.
    std::filesystem::copy_file(folder() + "sheet.png", folder() + "other.png");
    const std::string noMeta = writeText("bare.plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                                                       "<key>frames</key><dict>" +
                                                           frameEntry("f.png", 32, 32, 32, 32) +
                                                           "</dict></dict></plist>");
    SpriteFrameCache& cache = SpriteFrameCache::instance();
    EXPECT_FALSE(cache.addSpriteFramesWithFile(noMeta)); // no picture named, none beside it
    // The same list loads straight after being refused, so a failed attempt must leave nothing
    // behind that blocks a second one.
    EXPECT_TRUE(cache.addSpriteFramesWithFile(noMeta, folder() + "other.png"));
    SpriteFrame* f = cache.getSpriteFrameByName("f.png");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getTexture()->getPath(), folder() + "other.png");

    // The list is well formed and only its picture is absent. No frame may be registered then, or
    // x.png would point at a texture that does not exist.
    const std::string lost = writeText("lost.plist", sheet(frameEntry("x.png", 0, 0, 8, 8), "gone.png", 64, 64));
    EXPECT_FALSE(cache.addSpriteFramesWithFile(lost));
    EXPECT_EQ(cache.getSpriteFrameByName("x.png"), nullptr);
    EXPECT_FALSE(cache.addSpriteFramesWithFile(folder() + "none.plist"));
    // The XML breaks off inside a key, and the parse error has to come back as a plain false.
    EXPECT_FALSE(cache.addSpriteFramesWithFile(writeText("junk.plist", "<plist><dict><key>frames")));
}

TEST_F(SpriteSheet, AReplacementPictureOfAnotherSizeScalesTheFrames)
{
    // The list was made for 64 x 64; an artist's picture at twice the size takes its place.
    writePng("sheet.png", quadrantImage(128, 128, kRed, kGreen, kBlue, kYellow));
    // Textures are shared by path, so one cached from the 64 x 64 file would hide the new picture.
    // Emptying the cache forces the file to be read again.
    TextureCache::instance().removeAllTextures();
    ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile(plist));
    // The picture is 128 / 64 = 2 times the listed size, so the green rectangle 32, 0, 32, 32
    // doubles in position and in size.
    EXPECT_EQ(SpriteFrameCache::instance().getSpriteFrameByName("green.png")->getRect(), Rect(64, 0, 64, 64));
}

TEST_F(SpriteSheet, TextureCacheSharesOneTexturePerFile)
{
    TextureCache& cache = TextureCache::instance();
    Ptr<Texture2D> a = cache.addImage(folder() + "sheet.png");
    Ptr<Texture2D> b = cache.addImage(folder() + "sheet.png");
    ASSERT_TRUE(a);
    // Comparing addresses shows that the second request returned the same object and not an equal
    // copy.
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(cache.getTextureForKey(folder() + "sheet.png").get(), a.get());
    EXPECT_FALSE(cache.addImage(folder() + "absent.png"));
    // Both references must go first, because a texture somebody still holds counts as used and
    // would stay in the cache.
    a.reset();
    b.reset();
    cache.removeUnusedTextures();
    EXPECT_FALSE(cache.getTextureForKey(folder() + "sheet.png"));
}

} // namespace
