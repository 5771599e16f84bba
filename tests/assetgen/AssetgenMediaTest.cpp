// The 3D models, frame animations and particle list assetgen writes: the glTF binaries are
// well formed and have the sizes the scenes place them by; the animation list names only
// frames its sheets hold.
#include "AssetgenRun.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <tinyxml2.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Reads the whole file at once. A file that cannot be opened gives an empty vector, not an error,
// so callers find out through their size checks.
std::vector<uint8_t> Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Builds the number from little-endian bytes: 02 00 00 00 gives 2. The top byte is cast before its
// shift, because as a plain int a value of 128 or more would be shifted into the sign bit. Nothing
// checks the range, so the caller must know that at + 3 lies inside b.
uint32_t U32(const std::vector<uint8_t>& b, size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

class AssetgenMedia : public ::testing::Test {
protected:
    // The first use of GeneratedResources() in the program runs the generator; after that this
    // only copies the stored folder and outcome.
    static void SetUpTestSuite()
    {
        s_root = GeneratedResources().root;
        s_ok = GeneratedResources().error.empty();
    }
    // A fatal failure here makes googletest skip the test body, so a failed run shows as one clear
    // message, not as many missing files.
    void SetUp() override { ASSERT_TRUE(s_ok) << "assetgen failed"; }

    static fs::path s_root;
    static bool s_ok;
};

fs::path AssetgenMedia::s_root;
bool AssetgenMedia::s_ok = false;

// A parsed glTF binary: its JSON and its binary chunk.
struct Glb {
    rapidjson::Document json;
    std::vector<uint8_t> bin;
};

::testing::AssertionResult ReadGlb(const fs::path& path, Glb& glb)
{
    const std::vector<uint8_t> b = Bytes(path);
    // 20 bytes are the 12-byte file header plus the 8-byte header of the first chunk. The size
    // test comes first so that the reads up to byte 19 stay inside the file.
    if (b.size() < 20 || std::memcmp(b.data(), "glTF", 4) != 0 || U32(b, 4) != 2)
        return ::testing::AssertionFailure() << path << " is not glTF 2.0 binary";
    if (U32(b, 8) != b.size())
        return ::testing::AssertionFailure() << path << ": header length " << U32(b, 8) << ", file " << b.size();
    const uint32_t jsonLength = U32(b, 12);
    // The chunk type is the bytes J, S, O, N read as a little-endian number. The length must be a
    // multiple of 4, since glTF pads its chunks to that boundary.
    if (U32(b, 16) != 0x4E4F534A || 20 + jsonLength > b.size() || jsonLength % 4 != 0)
        return ::testing::AssertionFailure() << path << ": bad JSON chunk";
    // Parse() needs a terminated string, and the chunk in the file has no terminator, so the text
    // is copied out first.
    const std::string text(b.begin() + 20, b.begin() + 20 + jsonLength);
    glb.json.Parse(text.c_str());
    if (glb.json.HasParseError() || !glb.json.IsObject())
        return ::testing::AssertionFailure() << path << ": JSON does not parse";
    // The binary chunk is optional. With fewer than 8 bytes left, bin stays empty and
    // AccessorBytes() later refuses a view that claims data.
    const size_t binAt = 20 + jsonLength;
    if (binAt + 8 <= b.size()) {
        const uint32_t binLength = U32(b, binAt);
        // The binary chunk must end exactly where the file ends. With 100 bytes of JSON, binAt is
        // 120; 80 bytes of data then start at 128 and the file must be 208 bytes long.
        if (U32(b, binAt + 4) != 0x004E4942 || binAt + 8 + binLength != b.size())
            return ::testing::AssertionFailure() << path << ": bad BIN chunk";
        glb.bin.assign(b.begin() + binAt + 8, b.end());
    }
    return ::testing::AssertionSuccess();
}

// Bytes of one accessor's data, checked to lie inside its view and the binary chunk.
::testing::AssertionResult AccessorBytes(const Glb& glb, int index, size_t elementSize, const uint8_t** data,
                                         size_t* count)
{
    // The data is taken from the start of the buffer view and as tightly packed, elementSize bytes
    // per element. The pointer handed back points into glb.bin, so it is valid only while glb
    // lives and bin is unchanged.
    const rapidjson::Value& accessor = glb.json["accessors"][index];
    const rapidjson::Value& view = glb.json["bufferViews"][accessor["bufferView"].GetInt()];
    const size_t offset = view["byteOffset"].GetUint(), length = view["byteLength"].GetUint();
    *count = accessor["count"].GetUint();
    // Two limits: the view must fit the binary chunk, and the elements must fit the view. Ten
    // positions of 12 bytes need a view of at least 120 bytes.
    if (offset + length > glb.bin.size() || *count * elementSize > length)
        return ::testing::AssertionFailure() << "accessor " << index << " runs past its data";
    *data = glb.bin.data() + offset;
    return ::testing::AssertionSuccess();
}

// What the model test compares: the counts, and the corners of the box around all positions,
// indexed x, y, z.
struct MeshFacts {
    size_t vertices = 0, triangles = 0;
    double min[3] = {0, 0, 0}, max[3] = {0, 0, 0};
};

// The one mesh of a model file: every index points at a vertex, and the positions' bounds.
::testing::AssertionResult ReadMesh(const fs::path& path, MeshFacts& facts)
{
    // Owns the bytes that positions and indices point into below, so neither pointer may leave
    // this function.
    Glb glb;
    if (auto r = ReadGlb(path, glb); !r)
        return r;
    if (!glb.json.HasMember("meshes") || glb.json["meshes"].Size() != 1)
        return ::testing::AssertionFailure() << path << " has no single mesh";
    const rapidjson::Value& primitive = glb.json["meshes"][0]["primitives"][0];
    const rapidjson::Value& attributes = primitive["attributes"];
    for (const char* attribute : {"POSITION", "NORMAL", "TEXCOORD_0"})
        if (!attributes.HasMember(attribute))
            return ::testing::AssertionFailure() << path << " lacks " << attribute;
    const uint8_t* positions = nullptr;
    if (auto r = AccessorBytes(glb, attributes["POSITION"].GetInt(), 12, &positions, &facts.vertices); !r)
        return r;
    // The bounds start beyond any expected coordinate so that the first vertex replaces them.
    // Starting from 0 would report a minimum of 0 for a mesh that spans 5 to 8.
    for (int k = 0; k < 3; ++k) {
        facts.min[k] = 1e30;
        facts.max[k] = -1e30;
    }
    for (size_t i = 0; i < facts.vertices; ++i)
        for (int k = 0; k < 3; ++k) {
            float v;
            // Copied rather than cast, since the bytes need not be aligned for a float. A position
            // is three floats, so y of vertex 2 sits at 12 * 2 + 4 * 1 = 28.
            std::memcpy(&v, positions + 12 * i + 4 * k, 4);
            // A NaN has to be caught here: it compares false with everything, so std::min and
            // std::max would keep the old bound and hide it.
            if (!std::isfinite(v))
                return ::testing::AssertionFailure() << path << ": position not finite";
            facts.min[k] = std::min(facts.min[k], static_cast<double>(v));
            facts.max[k] = std::max(facts.max[k], static_cast<double>(v));
        }
    const uint8_t* indices = nullptr;
    size_t indexCount = 0;
    if (auto r = AccessorBytes(glb, primitive["indices"].GetInt(), 2, &indices, &indexCount); !r)
        return r;
    // Every three indices form one triangle, so a remainder means a cut-off list.
    if (indexCount == 0 || indexCount % 3 != 0)
        return ::testing::AssertionFailure() << path << ": " << indexCount << " indices";
    for (size_t i = 0; i < indexCount; ++i) {
        // Indices are 16-bit little-endian, which matches the element size of 2 passed above.
        const uint16_t index = static_cast<uint16_t>(indices[2 * i] | (indices[2 * i + 1] << 8));
        if (index >= facts.vertices)
            return ::testing::AssertionFailure() << path << ": index " << index << " past " << facts.vertices;
    }
    facts.triangles = indexCount / 3;
    return ::testing::AssertionSuccess();
}

// A plist dict lists each key element followed by its value as the next sibling. Returns the value
// after the first matching key, or null. A null dict is accepted, so lookups can be nested without
// a check between them.
const tinyxml2::XMLElement* Value(const tinyxml2::XMLElement* dict, const std::string& key)
{
    for (const tinyxml2::XMLElement* k = dict ? dict->FirstChildElement("key") : nullptr; k;
         k = k->NextSiblingElement("key"))
        if (k->GetText() && key == k->GetText())
            return k->NextSiblingElement();
    return nullptr;
}

// The element returned belongs to doc, so the caller passes in a document that outlives its use.
// Null when the file does not load or has no plist dict.
const tinyxml2::XMLElement* TopDict(tinyxml2::XMLDocument& doc, const fs::path& path)
{
    if (doc.LoadFile(path.string().c_str()) != tinyxml2::XML_SUCCESS)
        return nullptr;
    const tinyxml2::XMLElement* plist = doc.FirstChildElement("plist");
    return plist ? plist->FirstChildElement("dict") : nullptr;
}

// The names are copied into the set, since doc and its elements end with this function. A missing
// or broken sheet gives an empty set, which the caller reports.
std::set<std::string> SheetFrames(const fs::path& plist)
{
    tinyxml2::XMLDocument doc;
    std::set<std::string> names;
    const tinyxml2::XMLElement* frames = Value(TopDict(doc, plist), "frames");
    for (const tinyxml2::XMLElement* k = frames ? frames->FirstChildElement("key") : nullptr; k;
         k = k->NextSiblingElement("key"))
        names.insert(k->GetText());
    return names;
}

} // namespace

TEST_F(AssetgenMedia, ModelsAreWellFormedAndSizedForTheirScenes)
{
    // The expected bounding box, with slack as the tolerance on each coordinate: with 0.3, a
    // minimum of -47.5 accepts -47.8 to -47.2.
    struct Expect {
        const char* file;
        const char* texture;
        double min[3], max[3];
        double slack;
    };
    const Expect models[] = {
        // Upright along z, holes at radius 47 (the scene's hit boxes at 150 / 3.2).
        {"3d/barrel.c3t", "3d/barrel.png", {-47.5, -47.5, 0}, {47.5, 47.5, 78}, 0.3},
        // Blade up to y = 11, pommel down to about -8.5 (the rack's touch area spans -7 .. 11 at scale 10).
        {"3d/sword.c3b", "3d/sword.png", {-2.55, -8.47, -0.55}, {2.55, 11, 0.55}, 0.1},
        {"3d/bomber/bomb.c3b", "3d/bomber/bomber.png", {-20, -20, -20}, {20, 33.5, 20}, 1.5},
        {"marble_land/earth.c3b", "marble_land/earth_d.png", {-1, -1, -1}, {1, 1, 1}, 0.01},
    };
    for (const Expect& e : models) {
        SCOPED_TRACE(e.file);
        MeshFacts facts;
        ASSERT_TRUE(ReadMesh(s_root / e.file, facts));
        // A plain box has 12 triangles, so this fails for a model that is only a crude block.
        EXPECT_GT(facts.triangles, 100u);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(facts.min[k], e.min[k], e.slack) << "axis " << k;
            EXPECT_NEAR(facts.max[k], e.max[k], e.slack) << "axis " << k;
        }
        const std::vector<uint8_t> png = Bytes(s_root / e.texture);
        // Must stop the test when it fails, because the comparison below reads bytes 1 to 3.
        ASSERT_GT(png.size(), 8u) << e.texture;
        EXPECT_EQ(std::memcmp(png.data() + 1, "PNG", 3), 0) << e.texture;
    }
}

TEST_F(AssetgenMedia, AnimationListNamesOnlyFramesOfItsSheets)
{
    tinyxml2::XMLDocument doc;
    const fs::path list = s_root / "animations/animations.plist";
    const tinyxml2::XMLElement* top = TopDict(doc, list);
    ASSERT_TRUE(top) << list;

    std::set<std::string> frames;
    const tinyxml2::XMLElement* sheets = Value(top, "spritesheets");
    ASSERT_TRUE(sheets && std::string(sheets->Name()) == "array");
    std::vector<std::string> sheetNames;
    // Sheet names are relative to the folder of the list. The frames of all sheets go into one
    // set, because an animation names a frame without saying which sheet holds it.
    for (const tinyxml2::XMLElement* s = sheets->FirstChildElement("string"); s; s = s->NextSiblingElement("string")) {
        sheetNames.push_back(s->GetText());
        const std::set<std::string> inSheet = SheetFrames(list.parent_path() / s->GetText());
        EXPECT_FALSE(inSheet.empty()) << s->GetText();
        frames.insert(inSheet.begin(), inSheet.end());
    }
    EXPECT_EQ(sheetNames, (std::vector<std::string>{"explode.plist", "stick.plist"}));

    const struct {
        const char* name;
        const char* prefix;
        int frames;
        bool restore;
    } expected[] = {{"ani_explode", "explode_", 9, true}, {"ani_stick", "stick_", 8, false}};
    const tinyxml2::XMLElement* animations = Value(top, "animations");
    ASSERT_TRUE(animations && std::string(animations->Name()) == "dict");
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        const tinyxml2::XMLElement* a = Value(animations, e.name);
        ASSERT_TRUE(a && std::string(a->Name()) == "dict");
        std::vector<std::string> names;
        const tinyxml2::XMLElement* list = Value(a, "frames");
        ASSERT_TRUE(list);
        for (const tinyxml2::XMLElement* f = list->FirstChildElement("string"); f; f = f->NextSiblingElement("string"))
            names.push_back(f->GetText());
        // Fatal on a mismatch, so names[i] stays in range in the loop below.
        ASSERT_EQ(names.size(), static_cast<size_t>(e.frames));
        for (int i = 0; i < e.frames; ++i) {
            char want[32];
            // Frames count from 1 with two digits, in playing order: explode_01.png to
            // explode_09.png.
            std::snprintf(want, sizeof want, "%s%02d.png", e.prefix, i + 1);
            EXPECT_EQ(names[i], want);
            EXPECT_EQ(frames.count(names[i]), 1u) << names[i] << " is in no sheet";
        }
        double delay = 0;
        ASSERT_TRUE(Value(a, "delayPerUnit"));
        EXPECT_EQ(Value(a, "delayPerUnit")->QueryDoubleText(&delay), tinyxml2::XML_SUCCESS);
        EXPECT_GT(delay, 0.02);
        // The whole run must stay under 1.5 seconds: for 9 frames the delay has to be below about
        // 0.167, for 8 frames below 0.1875.
        EXPECT_LT(delay * e.frames, 1.5) << "a blast or a turn change should not drag";
        int loops = 0;
        ASSERT_TRUE(Value(a, "loops"));
        EXPECT_EQ(Value(a, "loops")->QueryIntText(&loops), tinyxml2::XML_SUCCESS);
        EXPECT_EQ(loops, 1);
        ASSERT_TRUE(Value(a, "restoreOriginalFrame"));
        // A plist boolean has no text; the element's own name is the value, so Name() is compared.
        EXPECT_EQ(std::string(Value(a, "restoreOriginalFrame")->Name()), e.restore ? "true" : "false");
    }
}

TEST_F(AssetgenMedia, FireworkParticleListIsAnEmitterWithItsPicture)
{
    tinyxml2::XMLDocument doc;
    const fs::path list = s_root / "Particles/ExplodingRing.plist";
    const tinyxml2::XMLElement* top = TopDict(doc, list);
    ASSERT_TRUE(top) << list;
    // The values start at 0 and a failed query leaves them so, which makes the checks for more
    // than 0 also catch text that is not a number.
    int maxParticles = 0;
    double lifespan = 0, duration = 0;
    ASSERT_TRUE(Value(top, "maxParticles") && Value(top, "particleLifespan") && Value(top, "duration"));
    Value(top, "maxParticles")->QueryIntText(&maxParticles);
    Value(top, "particleLifespan")->QueryDoubleText(&lifespan);
    Value(top, "duration")->QueryDoubleText(&duration);
    EXPECT_GT(maxParticles, 0);
    EXPECT_GT(lifespan, 0);
    // A burst that ends, so the emitter removes itself and fireworks do not pile up.
    EXPECT_GT(duration, 0);
    // A particle born at the very end of the emission lives on for its lifespan, so the effect
    // lasts for the sum of the two.
    EXPECT_LT(duration + lifespan, 3.0);
    const tinyxml2::XMLElement* texture = Value(top, "textureFileName");
    ASSERT_TRUE(texture && texture->GetText());
    EXPECT_TRUE(fs::exists(list.parent_path() / texture->GetText())) << texture->GetText();
}
