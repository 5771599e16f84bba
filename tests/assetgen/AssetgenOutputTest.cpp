// Runs assetgen into a temporary folder and checks what the engine will load from it.
#include "AssetgenRun.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as empty, so the size checks in the tests are what reports
// it.
std::vector<uint8_t> ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// For the little-endian fields of a WAV header. The caller checks the size first; nothing here
// does. The cast keeps a top byte of 128 or more out of the sign bit.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t Le16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }
// PNG stores its numbers with the highest byte first, unlike WAV: 00 00 01 00 is 256.
uint32_t Be32(const std::vector<uint8_t>& b, size_t at)
{
    return (static_cast<uint32_t>(b[at]) << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
}

// Width and height from the IHDR chunk; false if the file is not a PNG.
bool PngSize(const fs::path& path, int* w, int* h)
{
    const std::vector<uint8_t> b = ReadBytes(path);
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 33 bytes are the 8-byte signature plus the whole IHDR chunk: 4 length, 4 type, 13 data and 4
    // checksum. That puts the type at 12, the width at 16 and the height at 20, all inside the
    // checked size. The outputs are untouched on failure.
    if (b.size() < 33 || !std::equal(kSignature, kSignature + 8, b.begin()) ||
        std::string(b.begin() + 12, b.begin() + 16) != "IHDR")
        return false;
    *w = static_cast<int>(Be32(b, 16));
    *h = static_cast<int>(Be32(b, 20));
    return true;
}

// A frame's place in its texture in pixels; x + w and y + h are one past its last column and row.
struct Rect {
    int x, y, w, h;
};

// One parsed sheet list: where each named frame lies, and the texture file and size its metadata
// claims. LoadSheet() only reads these; the tests compare them with the real picture.
struct Sheet {
    std::map<std::string, Rect> frames;
    std::string texture;
    int width = 0, height = 0;
};

// Reads one integer entry `key` of a plist dict.
bool DictInt(const tinyxml2::XMLElement* dict, const char* key, int* value)
{
    // Succeeds only if the value is an integer element, so a number stored as a string counts as
    // an error. A missing key leaves *value as it was.
    for (const tinyxml2::XMLElement* k = dict->FirstChildElement("key"); k; k = k->NextSiblingElement("key"))
        if (k->GetText() && std::string(k->GetText()) == key) {
            const tinyxml2::XMLElement* v = k->NextSiblingElement();
            return v && std::string(v->Name()) == "integer" && v->QueryIntText(value) == tinyxml2::XML_SUCCESS;
        }
    return false;
}

// The value is the element right after its key. Null means the key is absent; dict itself must not
// be null.
const tinyxml2::XMLElement* DictValue(const tinyxml2::XMLElement* dict, const char* key)
{
    for (const tinyxml2::XMLElement* k = dict->FirstChildElement("key"); k; k = k->NextSiblingElement("key"))
        if (k->GetText() && std::string(k->GetText()) == key)
            return k->NextSiblingElement();
    return nullptr;
}

::testing::AssertionResult LoadSheet(const fs::path& plist, Sheet* sheet)
{
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(plist.string().c_str()) != tinyxml2::XML_SUCCESS)
        return ::testing::AssertionFailure() << plist << " does not parse";
    const tinyxml2::XMLElement* root = doc.FirstChildElement("plist");
    const tinyxml2::XMLElement* top = root ? root->FirstChildElement("dict") : nullptr;
    // top is non-null only if root is, so the order of this condition is what makes reading root's
    // attribute possible. A missing version counts as an empty string and fails.
    if (!top || std::string(root->Attribute("version") ? root->Attribute("version") : "") != "1.0")
        return ::testing::AssertionFailure() << plist << " is not a plist 1.0 dict";
    const tinyxml2::XMLElement* frames = DictValue(top, "frames");
    const tinyxml2::XMLElement* meta = DictValue(top, "metadata");
    if (!frames || !meta || std::string(frames->Name()) != "dict" || std::string(meta->Name()) != "dict")
        return ::testing::AssertionFailure() << plist << " lacks frames or metadata";
    const tinyxml2::XMLElement* tex = DictValue(meta, "textureFileName");
    // The DictInt() calls write straight into *sheet, so after a failure the sheet may be half
    // filled and should not be used.
    if (!tex || !tex->GetText() || !DictInt(meta, "width", &sheet->width) || !DictInt(meta, "height", &sheet->height))
        return ::testing::AssertionFailure() << plist << " metadata incomplete";
    sheet->texture = tex->GetText();
    for (const tinyxml2::XMLElement* k = frames->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
        const tinyxml2::XMLElement* d = k->NextSiblingElement("dict");
        Rect r{};
        if (!d || !DictInt(d, "x", &r.x) || !DictInt(d, "y", &r.y) || !DictInt(d, "width", &r.w) ||
            !DictInt(d, "height", &r.h))
            return ::testing::AssertionFailure() << plist << " frame " << k->GetText() << " incomplete";
        // Keyed by name, so a name listed twice keeps only its last rectangle.
        sheet->frames[k->GetText()] = r;
    }
    return ::testing::AssertionSuccess();
}

// Most tests only read the shared output through Res(). s_root is a separate folder of this suite,
// named after the process id so that parallel runs do not collide.
class AssetgenOutput : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Only the second run of the byte-identity test writes here.
        s_root = fs::temp_directory_path() / ("assetgen_test_" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left, so that old files cannot
        // be taken for new ones.
        fs::remove_all(s_root);
        s_error = GeneratedResources().error;
    }
    static void TearDownTestSuite() { fs::remove_all(s_root); }
    void SetUp() override { ASSERT_TRUE(s_error.empty()) << s_error; }

    static fs::path Res() { return GeneratedResources().root; }

    static fs::path s_root;
    static std::string s_error;
};

fs::path AssetgenOutput::s_root;
std::string AssetgenOutput::s_error;

// Both ends are included and the number has two digits: ("tile", 1, 8) gives tile01.png to
// tile08.png.
std::vector<std::string> Numbered(const std::string& prefix, int from, int to)
{
    std::vector<std::string> names;
    for (int i = from; i <= to; ++i) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%s%02d.png", prefix.c_str(), i);
        names.push_back(buf);
    }
    return names;
}

} // namespace

TEST_F(AssetgenOutput, SheetsHoldTheirFramesInsideTheirTextures)
{
    struct Expect {
        const char* plist;
        std::vector<std::string> frames;
    };
    // 16 names in all: eight tiles and their eight shadows in the same sheet.
    std::vector<std::string> tiles = Numbered("tile", 1, 8), shadows = Numbered("tile_shadow", 1, 8);
    tiles.insert(tiles.end(), shadows.begin(), shadows.end());
    std::vector<std::string> common = Numbered("inform", 1, 6);
    for (const char* name : {"white_emblem_east.png", "black_emblem_east.png", "white_emblem.png", "black_emblem.png",
                             "shield.png", "win.png", "chess_win.png", "game_over.png", "locked.png", "movable.png",
                             "movable2.png", "movable3.png", "selected.png", "mark_check.png", "smoke.png",
                             "collision.png", "star.jpg", "Progress.png", "horus.png"})
        common.push_back(name);
    const Expect sheets[] = {
        {"graphic/tile_pattern.plist", tiles},
        {"graphic/stone.plist", {"black_stone.png", "white_stone.png"}},
        {"graphic/common/common.plist", common},
    };
    for (const Expect& e : sheets) {
        SCOPED_TRACE(e.plist);
        const fs::path plist = Res() / e.plist;
        Sheet sheet;
        ASSERT_TRUE(LoadSheet(plist, &sheet));
        int w = 0, h = 0;
        ASSERT_TRUE(PngSize(plist.parent_path() / sheet.texture, &w, &h)) << sheet.texture;
        EXPECT_EQ(w, sheet.width);
        EXPECT_EQ(h, sheet.height);
        // Only missing names fail. A frame beyond this list is allowed, but still has to pass the
        // geometry checks below.
        for (const std::string& name : e.frames)
            EXPECT_EQ(sheet.frames.count(name), 1u) << "missing frame " << name;
        // Copied into a vector so that pairs can be visited by index.
        std::vector<std::pair<std::string, Rect>> all(sheet.frames.begin(), sheet.frames.end());
        for (size_t i = 0; i < all.size(); ++i) {
            const Rect& r = all[i].second;
            EXPECT_TRUE(r.w > 0 && r.h > 0 && r.x >= 0 && r.y >= 0 && r.x + r.w <= w && r.y + r.h <= h)
                << all[i].first << " lies outside the texture";
            // Starting at i + 1 compares each pair once and never a frame with itself.
            for (size_t j = i + 1; j < all.size(); ++j) {
                const Rect& o = all[j].second;
                // Two rectangles are apart if one ends at or before the start of the other on
                // either axis. Touching is fine: x 0 with width 32 ends at 32, where a neighbour
                // may begin.
                const bool apart = r.x + r.w <= o.x || o.x + o.w <= r.x || r.y + r.h <= o.y || o.y + o.h <= r.y;
                EXPECT_TRUE(apart) << all[i].first << " overlaps " << all[j].first;
            }
        }
    }
}

TEST_F(AssetgenOutput, SharedSheetFramesHaveTheSizesScenesLayThemOutWith)
{
    Sheet tiles, stones;
    ASSERT_TRUE(LoadSheet(Res() / "graphic/tile_pattern.plist", &tiles));
    ASSERT_TRUE(LoadSheet(Res() / "graphic/stone.plist", &stones));
    // Dialog panels are laid from 32 x 32 tiles without gaps.
    for (const auto& [name, r] : tiles.frames) {
        EXPECT_EQ(r.w, 32) << name;
        EXPECT_EQ(r.h, 32) << name;
    }
    for (const auto& [name, r] : stones.frames) {
        EXPECT_EQ(r.w, 64) << name;
        EXPECT_EQ(r.h, 64) << name;
    }
}

TEST_F(AssetgenOutput, SoundsHaveValidHeaders)
{
    for (const char* name : {"sound/click.wav", "sound/tock.wav", "sound/lock.wav"}) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> b = ReadBytes(Res() / name);
        // 44 bytes is the header with a 16-byte format block and the data chunk right behind it.
        // The fixed offsets below rely on this check and on that layout.
        ASSERT_GE(b.size(), 44u);
        EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
        // The RIFF size leaves out the first 8 bytes, the tag and the size field itself.
        EXPECT_EQ(Le32(b, 4), b.size() - 8);
        EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
        EXPECT_EQ(Le16(b, 20), 1);     // PCM
        EXPECT_EQ(Le32(b, 24), 44100u);
        EXPECT_EQ(Le16(b, 34), 16);    // bits per sample
        // Bytes per second: rate times channels times 2 bytes per sample, so 88200 for mono.
        EXPECT_EQ(Le32(b, 28), 44100u * Le16(b, 22) * 2);
        EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
        const uint32_t data = Le32(b, 40);
        // The samples must run to the end of the file, with no further chunk behind them.
        EXPECT_EQ(data, b.size() - 44);
        // Bytes to seconds: 8820 bytes of mono are 4410 samples, which is 0.1 s.
        const double seconds = data / 2.0 / Le16(b, 22) / 44100.0;
        EXPECT_GT(seconds, 0.02);
        EXPECT_LT(seconds, 1.0);
        int peak = 0;
        // The cast to int16_t restores the sign before abs(); without it a small negative sample
        // would look like a very loud one.
        for (size_t i = 44; i + 1 < b.size(); i += 2)
            peak = std::max(peak, std::abs(static_cast<int16_t>(Le16(b, i))));
        EXPECT_GT(peak, 3000) << "silent";
        EXPECT_LT(peak, 32767) << "clipped";
    }
    for (const char* name : {"sound/nature.mp3", "sound/win.mp3"}) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> b = ReadBytes(Res() / name);
        // Fatal, because the reads of the first 200 bytes below need them to exist.
        ASSERT_GE(b.size(), 4096u);
        // MPEG-1 layer III frame sync, 44.1 kHz; the first frame carries the gapless tag.
        EXPECT_EQ(b[0], 0xFF);
        // The mask drops the lowest bit, which only tells whether a checksum follows, so both 0xFA
        // and 0xFB pass.
        EXPECT_EQ(b[1] & 0xFE, 0xFA);
        EXPECT_EQ((b[2] >> 2) & 3, 0);
        // The tag's offset depends on the channel mode, so it is searched for near the start, not
        // read at a fixed place.
        const std::string head(b.begin(), b.begin() + 200);
        EXPECT_TRUE(head.find("Info") != std::string::npos || head.find("Xing") != std::string::npos);
    }
}

TEST_F(AssetgenOutput, FontsMatchWhatTheScenesPass)
{
    // The font is compared by size with the installed Liberation Sans. file_size() throws if
    // either file is absent, so this test needs that font on the machine.
    EXPECT_EQ(fs::file_size(Res() / "fonts/arial.ttf"),
              fs::file_size("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"));

    // Character maps: 12 cells from '.' to '9'.
    const struct {
        const char* file;
        int cellW, cellH;
    } maps[] = {{"fonts/number.png", 20, 28}, {"fonts/number2.png", 26, 32}, {"fonts/number3.png", 26, 32},
                {"fonts/labelatlas.png", 16, 22}};
    for (const auto& m : maps) {
        int w = 0, h = 0;
        ASSERT_TRUE(PngSize(Res() / m.file, &w, &h)) << m.file;
        // '.' is 46 and '9' is 57, which makes 12 cells: number.png must be 20 * 12 = 240 pixels
        // wide.
        EXPECT_EQ(w, m.cellW * ('9' - '.' + 1)) << m.file;
        EXPECT_EQ(h, m.cellH) << m.file;
    }

    // The text form of a bitmap font: each line is a tag followed by key=value words. The common
    // line gives the texture size, page the picture and each char line one glyph.
    std::ifstream fnt(Res() / "fonts/boundsTestFont.fnt");
    ASSERT_TRUE(fnt.good());
    std::string line, page;
    int scaleW = 0, scaleH = 0;
    std::set<int> chars;
    while (std::getline(fnt, line)) {
        std::istringstream words(line);
        std::string tag, field;
        words >> tag;
        std::map<std::string, std::string> f;
        // Splits at the first '=' and skips words without one. A field that is absent later reads
        // as an empty string, on which std::stoi throws and the test fails.
        while (words >> field)
            if (auto eq = field.find('='); eq != std::string::npos)
                f[field.substr(0, eq)] = field.substr(eq + 1);
        if (tag == "common") {
            scaleW = std::stoi(f["scaleW"]);
            scaleH = std::stoi(f["scaleH"]);
        } else if (tag == "page") {
            page = f["file"];
        } else if (tag == "char") {
            const int x = std::stoi(f["x"]), y = std::stoi(f["y"]), w = std::stoi(f["width"]), h = std::stoi(f["height"]);
            // Uses the size from the common line, which therefore has to come before the glyphs;
            // until then both limits are 0.
            EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= scaleW && y + h <= scaleH) << line;
            EXPECT_GT(std::stoi(f["xadvance"]), 0) << line;
            chars.insert(std::stoi(f["id"]));
        }
    }
    // The printable ASCII range, from space to '~': 95 characters.
    for (int c = 32; c <= 126; ++c)
        EXPECT_EQ(chars.count(c), 1u) << "missing char " << c;
    // The file name is in quotes, which substr() strips below. With fewer than two characters,
    // size() - 2 would wrap around.
    ASSERT_GE(page.size(), 2u);
    int w = 0, h = 0;
    ASSERT_TRUE(PngSize(Res() / "fonts" / page.substr(1, page.size() - 2), &w, &h)) << page;
    EXPECT_EQ(w, scaleW);
    EXPECT_EQ(h, scaleH);
}

TEST_F(AssetgenOutput, RunsAreByteIdentical)
{
    const fs::path again = s_root / "b";
    // A second full run into another folder; whatever varies between runs, such as unseeded random
    // numbers or a written time, would show up as a difference.
    ASSERT_EQ(RunAssetgen(again), "");
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(Res())) {
        if (!entry.is_regular_file())
            continue;
        const fs::path twin = again / fs::relative(entry.path(), Res());
        // A missing twin reads as empty and so differs from a file with content. Comparing inside
        // EXPECT_TRUE keeps a mismatch from printing the bytes of both files.
        EXPECT_TRUE(ReadBytes(entry.path()) == ReadBytes(twin)) << twin << " differs";
        ++files;
    }
    // Without this, an empty output folder would pass, as the loop would compare nothing.
    EXPECT_GT(files, 0u);
}
