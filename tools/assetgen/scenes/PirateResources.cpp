#include "scenes/PirateResources.h"

#include "scenes/PirateLayout.h"
#include "scenes/PiratePictures.h"
#include "scenes/PirateSounds.h"

#include <string>

namespace assetgen {

// The doubloon tiles "graphic/common/pattern1.png", the wheel's disc "graphic/board/circle.png"
// and the effects "sound/question.mp3" and "sound/roulette.mp3" are shared with the roulette,
// whose generator draws them.
bool MakePirateResources(const OutputDir& out)
{
    bool ok = WriteText(out.Prepare("scene/pirate_scene.csb"), PirateSceneLayout());
    struct Entry {
        PirateButton kind;
        const char* name;
    };
    const Entry buttons[] = {{PirateButton::TurnLeft, "btn_turn_left"},
                             {PirateButton::TurnRight, "btn_turn_right"},
                             {PirateButton::Restart, "btn_restart"}};
    for (const Entry& b : buttons) {
        const std::string base = std::string("graphic/pirate/") + b.name;
        ok = DrawPirateButton(b.kind, false).WritePng(out.Prepare(base + ".png")) && ok;
        ok = DrawPirateButton(b.kind, true).WritePng(out.Prepare(base + "_press.png")) && ok;
    }
    ok = MakePirateSounds(out) && ok;
    return ok;
}

} // namespace assetgen
