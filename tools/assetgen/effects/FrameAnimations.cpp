// The frame animations: two sprite sheets under "animations/" and the animation list that
// names their frames. The list loads its sheets itself ("spritesheets"), so a scene may load
// the sheets first or only the list.
#include "effects/Effects.h"
#include "effects/FramePictures.h"

#include "sheet/PlistWriter.h"
#include "sheet/SpriteSheet.h"

#include <cstdio>
#include <string>
#include <vector>
#include "core/MxSharedResources.h"

namespace assetgen {

namespace {

// Pads the number to two digits, so ("explode_", 3) gives "explode_03.png".
std::string Numbered(const char* prefix, int n)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s%02d.png", prefix, n);
    return buf;
}

// One entry of the animation list. The frames play in vector order, and each name must match a
// frame name in one of the listed sheets.
struct FrameAnimation {
    std::string name;
    std::vector<std::string> frames;
    double delayPerUnit;
    int loops;
    bool restoreOriginalFrame;
};

// Builds the plist text by appending in document order: one dict per animation under "animations",
// then the sheet names under "spritesheets". Names go through XmlEscape because they land in
// element text.
std::string FormatAnimationList(const std::vector<FrameAnimation>& animations, const std::vector<std::string>& sheets)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                      "<plist version=\"1.0\">\n<dict>\n  <key>animations</key>\n  <dict>\n";
    for (const FrameAnimation& a : animations) {
        char delay[32];
        // Four significant digits keep both delays exact: 0.5 / 8 is written as 0.0625 and 0.08 as
        // 0.08.
        std::snprintf(delay, sizeof delay, "%.4g", a.delayPerUnit);
        xml += "    <key>" + XmlEscape(a.name) + "</key>\n    <dict>\n";
        xml += "      <key>delayPerUnit</key><real>" + std::string(delay) + "</real>\n";
        xml += "      <key>frames</key>\n      <array>\n";
        for (const std::string& f : a.frames)
            xml += "        <string>" + XmlEscape(f) + "</string>\n";
        xml += "      </array>\n";
        xml += "      <key>loops</key><integer>" + std::to_string(a.loops) + "</integer>\n";
        xml += std::string("      <key>restoreOriginalFrame</key>") + (a.restoreOriginalFrame ? "<true/>" : "<false/>") +
               "\n    </dict>\n";
    }
    xml += "  </dict>\n  <key>spritesheets</key>\n  <array>\n";
    for (const std::string& s : sheets)
        xml += "    <string>" + XmlEscape(s) + "</string>\n";
    xml += "  </array>\n</dict>\n</plist>\n";
    return xml;
}

} // namespace

bool MakeFrameAnimations(const OutputDir& out)
{
    // Nine frames at 0.08 s make the explosion last 0.72 s.
    FrameAnimation explode{"ani_explode", {}, 0.08, 1, true};
    SpriteSheet explodeSheet;
    // Counts from 1 because DrawExplodeFrame clamps its argument to 1..kExplodeFrames; a frame 0
    // would repeat the first picture.
    for (int i = 1; i <= kExplodeFrames; ++i) {
        explode.frames.push_back(Numbered("explode_", i));
        // The sheet reuses the string just stored in the list, so the two names cannot drift
        // apart.
        explodeSheet.Add(explode.frames.back(), DrawExplodeFrame(i));
    }
    // One loop of the roller lasts as long as the scroll takes to unroll (0.5 s).
    FrameAnimation stick{"ani_stick", {}, 0.5 / kStickFrames, 1, false};
    SpriteSheet stickSheet;
    for (int i = 1; i <= kStickFrames; ++i) {
        stick.frames.push_back(Numbered("stick_", i));
        stickSheet.Add(stick.frames.back(), DrawStickFrame(i));
    }
    bool ok = explodeSheet.Write(out, MxRes::kSheetExplode, "explode.png");
    // The call stands before "&& ok" so that this sheet is still written when the previous one
    // failed; any failure still makes the result false.
    ok = stickSheet.Write(out, MxRes::kSheetStick, "stick.png") && ok;
    // The sheets are listed by bare file name, without the folder, and must match the names the
    // two sheets are written under.
    ok = WriteText(out.Prepare(MxRes::kAnimationList),
                   FormatAnimationList({explode, stick}, {"explode.plist", "stick.plist"})) &&
         ok;
    return ok;
}

} // namespace assetgen
