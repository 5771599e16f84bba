// File names read from resources (layouts, models, particle lists) stay inside the resource
// folder: a name that climbs out or is absolute makes the file refused, with the name given.
#include "test_widgets_fixture.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render3d/GltfLoader.h"
#include "engine/render3d/ModelData.h"
#include "engine/render3d/ObjLoader.h"
#include "engine/ui/LayoutLoader.h"

using namespace eng;

namespace {

TEST(ContainedNameTest, OnlyRelativeNamesThatStayInsideTheFolderPass)
{
    // A .. is refused as a whole path segment, even in graphic/.., which only leads back to the
    // top, while dots inside a name such as x..y pass. The backslash, drive, scheme and line break
    // forms are refused too.
    const struct
    {
        const char* name;
        bool contained;
    } cases[] = {
        {"a.png", true},
        {"graphic/button/save.png", true},
        {"x..y/..z.png", true},
        {"./a.png", true},
        {"", false},
        {"..", false},
        {"../a.png", false},
        {"graphic/../../a.png", false},
        {"graphic/..", false},
        {"/etc/passwd", false},
        {"C:/Windows/a.png", false},
        {"graphic\\..\\a.png", false},
        {"file:a.png", false},
        {"a\n.png", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileUtils::isContainedName(c.name), c.contained) << c.name;
}

class ContainedPathTest : public WidgetTest
{
};

TEST_F(ContainedPathTest, LayoutsNamingFilesOutsideTheResourceFolderAreRefused)
{
    // The picture exists, so a Button with this normal picture is refused for its other name and
    // not for a missing file.
    writePng("a.png", 4, 4, Color4B(255, 0, 0, 255));
    // Each row is one widget and the name the error has to quote. In the TextField row the raw
    // string holds two backslashes, which JSON reads as one; the ordinary literal beside it also
    // stands for one.
    const struct
    {
        const char* node;
        const char* named;
    } cases[] = {
        {R"({"type": "Sprite", "file": "../a.png"})", "../a.png"},
        {R"({"type": "Sprite", "file": "/tmp/a.png"})", "/tmp/a.png"},
        {R"({"type": "Button", "normal": "a.png", "pressed": "../../a.png"})", "../../a.png"},
        {R"({"type": "Button", "normal": "a.png", "titleFont": "/usr/share/fonts/x.ttf", "title": "t"})",
         "/usr/share/fonts/x.ttf"},
        {R"({"type": "Label", "text": "t", "font": "../fonts/x.ttf"})", "../fonts/x.ttf"},
        {R"({"type": "TextField", "font": "..\\x.ttf"})", "..\\x.ttf"},
    };
    for (const auto& c : cases)
    {
        const std::string layout = std::string(R"({"version": 1, "root": {"children": [)") + c.node + "]}}";
        EXPECT_FALSE(LayoutLoader::loadFromString(layout, "escape.csb")) << c.node;
        // Both the name and the fixed phrase are checked, so a layout refused for another reason,
        // such as a missing file, does not pass.
        EXPECT_NE(LayoutLoader::lastError().find(c.named), std::string::npos) << LayoutLoader::lastError();
        EXPECT_NE(LayoutLoader::lastError().find("leaves the resource folder"), std::string::npos)
            << LayoutLoader::lastError();
    }
    // Sheets are listed outside the node tree, and their names are checked as well, even with an
    // empty root.
    EXPECT_FALSE(LayoutLoader::loadFromString(R"({"version": 1, "spriteSheets": ["../s.plist"], "root": {}})"));
    EXPECT_NE(LayoutLoader::lastError().find("../s.plist"), std::string::npos) << LayoutLoader::lastError();
    // Frames are names in the sheet cache, not files.
    EXPECT_TRUE(LayoutLoader::loadFromString(
        R"({"version": 1, "root": {"children": [{"type": "Button", "source": "frame", "normal": "../odd.png"}]}})"))
        << LayoutLoader::lastError();
    // The same wrapper with a contained name loads, which shows that the refusals above come from
    // the names.
    EXPECT_TRUE(LayoutLoader::loadFromString(R"({"version": 1, "root": {"children": [{"type": "Sprite", "file": "a.png"}]}})"))
        << LayoutLoader::lastError();
}

TEST_F(ContainedPathTest, ModelsAndParticleListsNamingFilesOutsideAreRefused)
{
    const std::string triangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nf 1/1 2/1 3/1\n";
    // Three corners of a triangle, as an embedded buffer.
    const std::string positions = R"("buffers": [{"uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAA", "byteLength": 36}],)";
    // 36 bytes are 3 corners of 3 floats of 4 bytes. The text ends in a comma so that each case
    // can add its materials and close the object.
    const std::string mesh = R"("bufferViews": [{"buffer": 0, "byteLength": 36}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]}],
        "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "material": 0}]}], "nodes": [{"mesh": 0}],)";
    // This library lies in the folder itself; only the picture it names climbs out, so the check
    // has to reach names found in a second file.
    writeText("beside.mtl", "newmtl skin\nmap_Kd ../../etc/x.png\n");
    writeText("good.mtl", "newmtl skin\nmap_Kd a.png\n");
    // The rows cover a material library, a picture named inside one, a glTF buffer and a glTF
    // image. image.gltf embeds its buffer, so the image is its only outside name.
    const struct
    {
        const char* file;
        std::string text;
        const char* named;
    } cases[] = {
        {"escape.obj", "mtllib ../outside.mtl\n" + triangle, "../outside.mtl"},
        {"texture.obj", "mtllib beside.mtl\nusemtl skin\n" + triangle, "../../etc/x.png"},
        {"buffer.gltf",
         R"({"asset": {"version": "2.0"}, "buffers": [{"uri": "../b.bin", "byteLength": 36}],)" + mesh +
             R"("materials": [{}]})",
         "b.bin"},
        {"image.gltf",
         R"({"asset": {"version": "2.0"},)" + positions + mesh +
             R"("materials": [{"pbrMetallicRoughness": {"baseColorTexture": {"index": 0}}}],
                "textures": [{"source": 0}], "images": [{"uri": "/etc/x.png"}]})",
         "/etc/x.png"},
    };
    for (const auto& c : cases)
    {
        const std::string path = writeText(c.file, c.text);
        ModelData model;
        std::string error;
        // The extension picks the loader; both report through the same error string.
        const bool obj = std::string(c.file).find(".obj") != std::string::npos;
        EXPECT_FALSE(obj ? loadObj(path, model, error) : loadGltf(path, model, error)) << c.file;
        EXPECT_NE(error.find(c.named), std::string::npos) << c.file << ": " << error;
    }
    // The same models naming files beside them load.
    ModelData model;
    std::string error;
    // The OBJ model reaches a.png through good.mtl; the glTF one needs no other file, since its
    // buffer is embedded.
    EXPECT_TRUE(loadObj(writeText("fine.obj", "mtllib good.mtl\nusemtl skin\n" + triangle), model, error)) << error;
    EXPECT_TRUE(loadGltf(writeText("fine.gltf", R"({"asset": {"version": "2.0"},)" + positions + mesh +
                                                    R"("materials": [{}]})"),
                         model, error))
        << error;

    ASSERT_TRUE(FileUtils::instance().writeValueMapToFile(
        ValueMap{{"maxParticles", 10}, {"particleLifespan", 0.5}, {"textureFileName", "../../spark.png"}},
        folder + "escape.plist"));
    // The particle list itself is inside the folder; the texture name it holds is what gets
    // refused.
    EXPECT_FALSE(ParticleSystem::create("escape.plist"));
    EXPECT_NE(ParticleSystem::lastError().find("../../spark.png"), std::string::npos) << ParticleSystem::lastError();
}

} // namespace
