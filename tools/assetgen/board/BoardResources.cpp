/*
 * Writes the board scenes' button pictures, the fireworks particle list with its spark, and the
 * board and magnifier pictures to the output directory. The drawing is done elsewhere; here each
 * canvas is paired with a path and saved at once. The results are gathered into one flag, so a
 * failed file does not stop the later ones.
 */
#include "board/BoardResources.h"

#include "board/BoardPictures.h"

#include <string>
#include "baduk/MxBadukResources.h"
#include "core/MxSharedResources.h"

namespace assetgen {

namespace {

// One bright ring bursting outwards and fading, for the win fireworks.
const char* const kExplodingRing = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>maxParticles</key><integer>120</integer>
  <key>duration</key><real>0.12</real>
  <key>particleLifespan</key><real>1.0</real>
  <key>particleLifespanVariance</key><real>0.25</real>
  <key>emitterType</key><integer>0</integer>
  <key>angle</key><real>90</real>
  <key>angleVariance</key><real>180</real>
  <key>speed</key><real>170</real>
  <key>speedVariance</key><real>18</real>
  <key>gravityx</key><real>0</real>
  <key>gravityy</key><real>-60</real>
  <key>radialAcceleration</key><real>-40</real>
  <key>tangentialAcceleration</key><real>0</real>
  <key>startColorRed</key><real>1.0</real>
  <key>startColorGreen</key><real>0.78</real>
  <key>startColorBlue</key><real>0.3</real>
  <key>startColorAlpha</key><real>1.0</real>
  <key>startColorVarianceRed</key><real>0.0</real>
  <key>startColorVarianceGreen</key><real>0.2</real>
  <key>startColorVarianceBlue</key><real>0.3</real>
  <key>startColorVarianceAlpha</key><real>0.0</real>
  <key>finishColorRed</key><real>1.0</real>
  <key>finishColorGreen</key><real>0.25</real>
  <key>finishColorBlue</key><real>0.45</real>
  <key>finishColorAlpha</key><real>0.0</real>
  <key>startParticleSize</key><real>22</real>
  <key>startParticleSizeVariance</key><real>6</real>
  <key>finishParticleSize</key><real>6</real>
  <key>rotationStart</key><real>0</real>
  <key>rotationStartVariance</key><real>180</real>
  <key>rotationEnd</key><real>0</real>
  <key>rotationEndVariance</key><real>180</real>
  <key>blendFuncSource</key><integer>770</integer>
  <key>blendFuncDestination</key><integer>1</integer>
  <key>textureFileName</key><string>ExplodingRing.png</string>
</dict>
</plist>
)";

} // namespace

// Returns true when all writes succeed. On a failure the files already written stay in place and
// the remaining ones are still attempted.
bool MakeBoardResources(const OutputDir& out)
{
    bool ok = true;
    // These strings serve twice: as the key that selects tone and icon in DrawBoardButton, and as
    // the stem of the file name. "rule" gives rule_normal.png and rule_press.png.
    for (const char* kind : {"rule", "to_main", "save", "load", "mute", "turn_text"}) {
        const std::string base = std::string("graphic/button/") + kind;
        // The write stands to the left of && ok on purpose. With ok first, short-circuiting would
        // skip every write after the first failure.
        ok = DrawBoardButton(kind, false).WritePng(out.Prepare(base + "_normal.png")) && ok;
        ok = DrawBoardButton(kind, true).WritePng(out.Prepare(base + "_press.png")) && ok;
    }
    // The list refers to its texture by the file name ExplodingRing.png, so renaming the picture
    // means changing the list's text as well.
    ok = WriteText(out.Prepare(MxRes::kParticleExplodingRing), kExplodingRing) && ok;
    ok = DrawFireworkSpark().WritePng(out.Prepare(MxRes::kPictureExplodingRing)) && ok;
    // This constant and the ones below are joined to "graphic/" here, while the two fireworks
    // constants above are passed as they are.
    ok = DrawBadukBoardQuarter().WritePng(out.Prepare(std::string("graphic/") + MxBadukRes::kPictureBadukBoard)) && ok;
    ok = DrawGreenLine().WritePng(out.Prepare(std::string("graphic/") + MxRes::kPictureGreenLine)) && ok;
    ok = DrawMiniMapTile().WritePng(out.Prepare(std::string("graphic/") + MxRes::kPictureMinimapTile)) && ok;
    ok = DrawMiniMapCircle().WritePng(out.Prepare(std::string("graphic/") + MxRes::kPictureMinimapCircle)) && ok;
    ok = DrawDeadSign().WritePng(out.Prepare(std::string("graphic/") + MxBadukRes::kPictureHanzaSa)) && ok;
    return ok;
}

} // namespace assetgen
