/*
 * Checks text labels at two levels. Some tests read the label's own measures, glyph report and
 * texture, while others put the label in a scene, render a frame and compare pixels at computed
 * places. The tests cover TrueType text with font fallback, wrapping and alignment, and then
 * bitmap fonts and character maps built from small pictures made on the spot. The font cache is
 * shared by the tests, so one that changes its preferred style has to put the old one back.
 */
#include "RenderFixture.h"

#include "engine/render/LayerColor.h"
#include "engine/text/FontCache.h"
#include "engine/text/Label.h"

using namespace eng;
using namespace rendertest;

namespace {

using LabelTest = RenderTest;

// Columns of a label's picture that hold ink, as [first, last]; -1 when none.
std::pair<int, int> inkColumns(const Texture2D* texture, int row0 = 0, int row1 = -1)
{
    // Rows run from row0 up to but not including row1, and a negative row1 stands for the full
    // height. An alpha of 128 or less does not count, which leaves out faint smoothed edges.
    const Image& image = texture->getImage();
    if (row1 < 0)
        row1 = image.height;
    int first = -1, last = -1;
    for (int x = 0; x < image.width; ++x)
        for (int y = row0; y < row1; ++y)
            if (image.pixel(x, y).a > 128)
            {
                // first is set once and last moves on with each column that has ink: ink in
                // columns 3 and 7 gives {3, 7}. The break ends the scan of this column, as one
                // inked pixel is enough.
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

TEST_F(LabelTest, EveryScriptOfTheStringTableIsFound)
{
    struct Case
    {
        const char* language;
        const char* text;
    };
    const Case cases[] = {
        {"Korean", u8"흑의 차례입니다"},
        {"Japanese", u8"黒の番です。カタカナ"},
        {"Chinese", u8"轮到黑方了"},
        {"Russian", u8"Ход чёрных"},
        {"German", u8"Schwarz ist am Zug: Größe"},
        {"French", u8"Aux noirs de jouer : élève"},
        {"Turkish", u8"Sıra siyahta: ğüşİı"},
        {"mixed", u8"Go 바둑 囲碁 Го"},
    };
    for (const Case& c : cases)
    {
        // The same font name is asked for in each case, so the glyphs it lacks have to come from
        // other fonts in its chain.
        Ptr<Label> label = Label::createWithTTF(c.text, "Arial", 24);
        EXPECT_TRUE(label->allGlyphsFound()) << c.language;
        EXPECT_GT(label->getContentSize().width, 24.0f) << c.language;
        EXPECT_EQ(label->getStringNumLines(), 1) << c.language;
    }
    // A private-use character is in no font.
    Ptr<Label> missing = Label::createWithTTF(u8"A\U000F0001B", "Arial", 24);
    EXPECT_FALSE(missing->allGlyphsFound());
}

TEST_F(LabelTest, HanOnlyTextFollowsThePreferredStyleButKanaAndHangulDecide)
{
    FontCache& fonts = FontCache::instance();
    // The preferred style belongs to the shared cache. It is saved here and restored at the end,
    // and the checks between are EXPECT, which do not leave the test early, so the restore is
    // reached when one fails.
    const CjkStyle saved = fonts.getPreferredCjkStyle();
    fonts.setPreferredCjkStyle(CjkStyle::SimplifiedChinese);
    EXPECT_EQ(fonts.styleForText(U"黑方"), CjkStyle::SimplifiedChinese);
    EXPECT_EQ(fonts.styleForText(U"黒の番"), CjkStyle::Japanese);
    EXPECT_EQ(fonts.styleForText(U"흑 黑"), CjkStyle::Korean);
    fonts.setPreferredCjkStyle(saved);
}

TEST_F(LabelTest, ALabelCanAskForItsOwnGlyphFormsOfHanCharacters)
{
    // The same character has different shapes in Japanese and in simplified Chinese.
    Ptr<Label> japanese = Label::createWithTTF(u8"直", "Arial", 40);
    japanese->setCjkStyle(CjkStyle::Japanese);
    Ptr<Label> chinese = Label::createWithTTF(u8"直", "Arial", 40);
    chinese->setCjkStyle(CjkStyle::SimplifiedChinese);
    ASSERT_TRUE(japanese->getTexture() && chinese->getTexture());
    EXPECT_NE(japanese->getTexture()->getImage().pixels, chinese->getTexture()->getImage().pixels);
}

TEST_F(LabelTest, EmojiAreDrawnInColourWhereTheColourFaceExists)
{
    bool colourFace = false;
    for (const auto& entry : FontCache::instance().chainFor("Arial").entries)
        colourFace = colourFace || entry.colorEmoji;
    // The colour font is optional on a machine, so the test is skipped without it instead of
    // failing.
    if (!colourFace)
        GTEST_SKIP() << "no colour emoji font (fonts-noto-color-emoji)";
    Ptr<Label> plain = Label::createWithTTF("Party", "Arial", 24);
    Ptr<Label> label = Label::createWithTTF(u8"Party \U0001F389\U0001F600\uFE0F", "Arial", 24);
    EXPECT_TRUE(label->allGlyphsFound());
    EXPECT_EQ(plain->getColorTexture(), nullptr);
    ASSERT_NE(label->getColorTexture(), nullptr);
    // Two emoji of about a line's height after the word, in colours of their own.
    const float emojiWidth = label->getContentSize().width - plain->getContentSize().width;
    // The difference also contains the space after the word. At size 24 the space and two emoji
    // must take between 40 and 80.
    EXPECT_GT(emojiWidth, 2 * 20.0f);
    EXPECT_LT(emojiWidth, 2 * 40.0f);
    EXPECT_LT(label->getContentSize().height, 1.5f * 24.0f * 1.4f);
    const Image& colour = label->getColorTexture()->getImage();
    int coloured = 0;
    for (int y = 0; y < colour.height; ++y)
        for (int x = 0; x < colour.width; ++x)
        {
            const Color4B p = colour.pixel(x, y);
            // Counts pixels that are mostly opaque and not grey, since grey has three equal
            // channels. Emoji drawn as plain white or black shapes would give 0.
            coloured += p.a > 128 && (p.r != p.g || p.g != p.b) ? 1 : 0;
        }
    EXPECT_GT(coloured, 100);
    // The word stays in the tinted text picture, the emoji only in the colour one.
    const auto word = inkColumns(label->getTexture());
    EXPECT_GE(word.first, 0);
    EXPECT_LT(word.second, static_cast<int>(plain->getContentSize().width) + 2);
}

TEST_F(LabelTest, LinesBreakAtNewlinesAndWrapToTheWidth)
{
    Ptr<Label> twoLines = Label::createWithTTF("first\nsecond line", "Liberation Sans", 20);
    EXPECT_EQ(twoLines->getStringNumLines(), 2);
    Ptr<Label> oneLine = Label::createWithTTF("first", "Liberation Sans", 20);
    // Two lines must be twice as high as one, with 2 units left for rounding.
    EXPECT_NEAR(twoLines->getContentSize().height, 2 * oneLine->getContentSize().height, 2.0f);

    const std::string text = "The quick brown fox jumps over the lazy dog again and again";
    Ptr<Label> wrapped = Label::createWithTTF(text, "Liberation Sans", 20, Size(200, 0));
    EXPECT_GE(wrapped->getStringNumLines(), 3);
    // The rendered size is measured on the lines as they came out, while the content size keeps
    // the requested width of 200. The stored string stays as it was given, without the line breaks
    // from wrapping.
    EXPECT_LE(wrapped->getRenderedSize().width, 200.0f);
    EXPECT_EQ(wrapped->getContentSize().width, 200.0f);
    EXPECT_EQ(wrapped->getString(), text);

    // CJK text has no spaces and still wraps, between characters.
    Ptr<Label> cjk = Label::createWithTTF(u8"囲碁は二人で交互に石を置いて陣地を争うゲームです", "Arial", 20, Size(120, 0));
    // The text has 24 characters about 20 wide, some 480 in all, so a width of 120 needs around
    // four lines.
    EXPECT_GE(cjk->getStringNumLines(), 3);
    EXPECT_LE(cjk->getRenderedSize().width, 120.0f);

    // One word longer than the line is cut rather than overflowing.
    Ptr<Label> longWord = Label::createWithTTF("Supercalifragilistic", "Liberation Sans", 20, Size(60, 0));
    EXPECT_GE(longWord->getStringNumLines(), 3);
    EXPECT_LE(longWord->getRenderedSize().width, 60.0f);
}

TEST_F(LabelTest, AlignmentPlacesInkInsideTheDimensions)
{
    const Size box(300, 100);
    struct Case
    {
        TextHAlignment h;
        int minFirst, maxLast; // where the ink of "Hi" may lie
    } cases[] = {
        {TextHAlignment::Left, 0, 60},
        {TextHAlignment::Center, 120, 180},
        {TextHAlignment::Right, 240, 300},
    };
    // The box is 300 wide with its middle at 150, so centred ink has to lie between 120 and 180.
    for (const Case& c : cases)
    {
        Ptr<Label> label = Label::createWithTTF("Hi", "Liberation Sans", 24, box, c.h, TextVAlignment::Center);
        EXPECT_EQ(label->getContentSize(), box);
        ASSERT_TRUE(label->getTexture());
        const auto [first, last] = inkColumns(label->getTexture());
        // A label without ink gives -1 here, which is below each of the lower limits, so an empty
        // picture fails too.
        EXPECT_GE(first, c.minFirst) << static_cast<int>(c.h);
        EXPECT_LE(last, c.maxLast) << static_cast<int>(c.h);
    }
    // Vertical: with Bottom, the top half of the box is empty.
    Ptr<Label> bottom = Label::createWithTTF("Hi", "Liberation Sans", 24, box, TextHAlignment::Left,
                                             TextVAlignment::Bottom);
    // The box is 100 high: rows 0 to 49 must be empty and rows 50 to 99 must hold the ink.
    EXPECT_EQ(inkColumns(bottom->getTexture(), 0, 50).first, -1);
    EXPECT_NE(inkColumns(bottom->getTexture(), 50, 100).first, -1);
}

TEST_F(LabelTest, SetStringRendersOnceAndEmptyTextDrawsNothing)
{
    Ptr<Label> label = Label::createWithTTF("12:00", "Liberation Sans", 20);
    const Size before = label->getContentSize();
    label->setString("12:00:59 long");
    EXPECT_GT(label->getContentSize().width, before.width);
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size());
    EXPECT_FALSE(label->getTexture());
    // Empty text has no glyph that could be missing, so the answer is true although there is no
    // texture.
    EXPECT_TRUE(label->allGlyphsFound());
}

TEST_F(LabelTest, TextColourAndNodeColourMultiplyOnScreen)
{
    Scene* scene = startScene();
    // The full block character fills its cell, so the sampled middle is solid colour and not a
    // smoothed edge.
    Ptr<Label> label = Label::createWithTTF(u8"\u2588\u2588\u2588", "DejaVu Sans", 40);
    label->setTextColor(Color4B(255, 255, 0, 255));
    label->setColor(Color3B(255, 128, 255));
    label->setPosition(512, 300);
    scene->addChild(label);
    const Image shot = frame();
    // Channel by channel: 255 * 255 / 255 = 255, 255 * 128 / 255 = 128 and 0 * 255 / 255 = 0. The
    // 4 is the tolerance for rounding.
    EXPECT_TRUE(near(at(shot, {512, 300}), Color4B(255, 128, 0, 255), 4));
}

TEST_F(LabelTest, AWrappedParagraphStaysInsideItsBoxOnScreen)
{
    Scene* scene = startScene();
    Ptr<Label> rules = Label::createWithTTF(
        u8"바둑은 두 사람이 번갈아 돌을 놓아 집을 다투는 놀이입니다.\n"
        u8"囲碁は二人で交互に石を置いて陣地を争うゲームです。\n"
        u8"Го — настольная игра для двух игроков. Black moves first.",
        "Arial", 22, Size(360, 0), TextHAlignment::Center);
    rules->setTextColor(Color4B(255, 255, 0, 255));
    rules->setPosition(512, 300);
    scene->addChild(rules);
    EXPECT_TRUE(rules->allGlyphsFound());
    EXPECT_GE(rules->getStringNumLines(), 6);
    const Image shot = frame();
    keepShot("paragraph.png", shot);
    int inside = 0, outside = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
        {
            const Color4B c = shot.pixel(x, y);
            // The text is yellow, so a pixel with little red is taken as background. The others
            // are counted by column: the box is 360 wide around 512, which makes columns 332 to
            // 691 the inside.
            if (c.r < 100)
                continue;
            (x >= 512 - 180 && x < 512 + 180 ? inside : outside) += 1;
        }
    EXPECT_GT(inside, 1000);
    EXPECT_EQ(outside, 0);
}

TEST_F(LabelTest, BitmapFontLabelsDrawTheirGlyphCells)
{
    // Two glyphs in a 16 x 8 page: 'A' red on the left, 'B' green on the right.
    Image page(16, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            page.setPixel(x, y, x < 8 ? Color4B(255, 0, 0, 255) : Color4B(0, 255, 0, 255));
    writePng("page.png", page);
    const std::string fnt = writeText("digits.fnt",
                                      "info face=\"test\" size=8\n"
                                      "common lineHeight=10 base=8 scaleW=16 scaleH=8 pages=1\n"
                                      "page id=0 file=\"page.png\"\n"
                                      "chars count=2\n"
                                      "char id=65 x=0 y=0 width=8 height=8 xoffset=0 yoffset=1 xadvance=9 page=0\n"
                                      "char id=66 x=8 y=0 width=8 height=8 xoffset=0 yoffset=1 xadvance=9 page=0\n"
                                      "kerning first=65 second=66 amount=-1\n");
    Ptr<Label> label = Label::createWithBMFont(fnt, "AB\nBA");
    ASSERT_TRUE(label);
    EXPECT_TRUE(label->allGlyphsFound());
    EXPECT_EQ(label->getStringNumLines(), 2);
    // "AB" is 9 + 9 - 1 = 17 wide because of its kerning pair, and "BA" has no pair and is 18. The
    // wider line gives 18, and two lines of 10 give 20.
    EXPECT_EQ(label->getContentSize(), Size(18, 20));
    label->setString("AC");
    EXPECT_FALSE(label->allGlyphsFound());

    // No label is made when the font file is missing, nor when the file is there but its page
    // picture is not.
    EXPECT_FALSE(Label::createWithBMFont(folder() + "none.fnt", "x"));
    EXPECT_FALSE(Label::createWithBMFont(writeText("bad.fnt", "common lineHeight=10\npage id=0 file=\"gone.png\"\n"), "x"));

    Scene* scene = startScene();
    label->setString("AB");
    label->setScale(4.0f);
    label->setPosition(512, 300);
    scene->addChild(label);
    const Image shot = frame();
    keepShot("bmfont.png", shot);
    // Content 17 x 10 at scale 4, centred: 'A' on the left, 'B' right of it.
    EXPECT_TRUE(near(at(shot, {512 - 20, 300}), Color4B(255, 0, 0, 255), 8));
    // The scaled text is 68 wide and starts at 478. 'A' covers 478 to 510 and 'B', pulled back by
    // the kerning, 510 to 542, so 492 and 528 lie well inside them.
    EXPECT_TRUE(near(at(shot, {512 + 16, 300}), Color4B(0, 255, 0, 255), 8));
}

TEST_F(LabelTest, CharMapLabelsUseCellsInCodeOrder)
{
    // Glyphs '.', '/', '0' as 4 x 4 cells in one row, coloured 10, 20, 30 in red.
    Image map(12, 4);
    // Integer division gives the cell number: columns 0 to 3 become 10, 4 to 7 become 20 and 8 to
    // 11 become 30.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 12; ++x)
            map.setPixel(x, y, Color4B(static_cast<uint8_t>(10 * (x / 4 + 1)), 0, 0, 255));
    const std::string png = writePng("number.png", map);
    Ptr<Label> label = Label::createWithCharMap(png, 4, 4, '.');
    ASSERT_TRUE(label);
    label->setString("0./");
    EXPECT_TRUE(label->allGlyphsFound());
    EXPECT_EQ(label->getContentSize(), Size(12, 4));
    // '1' is three codes after '.', so it would need cell 3, and the picture has cells 0 to 2.
    label->setString("01");
    EXPECT_FALSE(label->allGlyphsFound());
    EXPECT_FALSE(Label::createWithCharMap(png, 0, 4, '.'));

    Scene* scene = startScene();
    label->setString("0./");
    label->setScale(10.0f);
    label->setPosition(512, 300);
    scene->addChild(label);
    const Image shot = frame();
    // Cells are 40 wide at this scale, so their middles lie 40 apart around 512. "0./" takes cells
    // 2, 0 and 1, hence the reds 30, 10 and 20.
    EXPECT_TRUE(near(at(shot, {512 - 40, 300}), Color4B(30, 0, 0, 255), 2));
    EXPECT_TRUE(near(at(shot, {512, 300}), Color4B(10, 0, 0, 255), 2));
    EXPECT_TRUE(near(at(shot, {512 + 40, 300}), Color4B(20, 0, 0, 255), 2));
}

} // namespace
