// assetgen: draws, packs and synthesises the game's resources into one folder.
//   assetgen --out <build>/res
#include "Generators.h"
#include "board/BoardResources.h"
#include "board/BoardSounds.h"
#include "board/CheckerBoard.h"
#include "board/ChessBoard.h"
#include "board/DiamondBoard.h"
#include "board/FiveBoard.h"
#include "board/KorBoard.h"
#include "board/ReversiBoard.h"
#include "core/FontLibrary.h"
#include "effects/Effects.h"
#include "icons/AppIcon.h"
#include "layouts/MainMenu.h"
#include "menus/MenuResources.h"
#include "models/Models.h"
#include "scenes/HitStoneResources.h"
#include "scenes/MarbleLandResources.h"
#include "scenes/PirateResources.h"
#include "scenes/PuzzleCalcResources.h"
#include "scenes/PuzzleResources.h"
#include "scenes/RouletteResources.h"
#include "scenes/RunmanResources.h"
#include "scenes/SnakeDiceResources.h"
#include "scenes/YutResources.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Returns 2 so that main can end with "return Usage()" on bad arguments, which keeps them apart
// from exit code 1, a failed run.
int Usage()
{
    std::fprintf(stderr, "usage: assetgen --out <resource folder>\n"
                         "       assetgen --icons <folder> <name>   (the desktop icons, hicolor layout)\n");
    return 2;
}

} // namespace

// Reads the arguments, checks the fonts, then runs each step of the table against one output
// folder. The exit code is 0 when everything was written or help was asked for, 1 when something
// failed and 2 for wrong arguments.
int main(int argc, char** argv)
{
    std::string outDir;
    for (int i = 1; i < argc; ++i) {
        // An option counts only when its values follow it: a trailing "--out" fails the test on i
        // + 1 and ends in the usage text. If "--out" is repeated, the last folder wins. "--icons"
        // acts at once, so it needs neither an output folder nor the font check, and arguments
        // after its two values are not read.
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc)
            outDir = argv[++i];
        else if (std::strcmp(argv[i], "--icons") == 0 && i + 2 < argc)
            return assetgen::MakeAppIcons(argv[i + 1], argv[i + 2]) ? 0 : 1;
        else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            // Help that was asked for is no error, so the 2 from Usage is dropped.
            Usage();
            return 0;
        } else
            return Usage();
    }
    // Reached with no arguments at all, or with an empty folder name.
    if (outDir.empty())
        return Usage();

    // Checked before the first step, so a missing font ends the run with one message and no step
    // run.
    if (!assetgen::FontLibrary::Get().Ok()) {
        std::fprintf(stderr, "assetgen: cannot read %s or %s (package fonts-liberation)\n",
                     assetgen::kLiberationSansRegular, assetgen::kLiberationSansBold);
        return 1;
    }

    const assetgen::OutputDir out(outDir);
    struct Step {
        const char* name;
        bool (*run)(const assetgen::OutputDir&);
    };
    // A new generator joins the run by a row here. The name has to read well after "failed to
    // write the" in the message below.
    const Step steps[] = {
        {"start-up sprite sheets", assetgen::MakeStartupSheets},
        {"shared fonts", assetgen::MakeSharedFonts},
        {"background music", assetgen::MakeBackgroundMusic},
        {"shared sound effects", assetgen::MakeSharedEffects},
        {"3D models", assetgen::MakeModels},
        {"frame animations", assetgen::MakeFrameAnimations},
        {"menu pictures and fonts", assetgen::MakeMenuResources},
        {"board scene pictures and particles", assetgen::MakeBoardResources},
        {"five-in-a-row board", assetgen::MakeFiveBoardResources},
        {"8 x 8 board squares", assetgen::MakeBoardTileSheet},
        {"board game effects", assetgen::MakeBoardSounds},
        {"Korean chess board and pieces", assetgen::MakeKorBoardResources},
        {"chess squares and pieces", assetgen::MakeChessBoardResources},
        {"checkers pieces", assetgen::MakeCheckerBoardResources},
        {"diamond game board and pieces", assetgen::MakeDiamondBoardResources},
        {"main menu layout, pictures and dice sounds", assetgen::MakeMainMenu},
        {"pirate barrel layout and pictures", assetgen::MakePirateResources},
        {"roulette layout and pictures", assetgen::MakeRouletteResources},
        {"calculation puzzle layout and pictures", assetgen::MakePuzzleCalcResources},
        {"stone-flicking table and stones", assetgen::MakeHitStoneResources},
        {"wall race layout and pictures", assetgen::MakeRunmanResources},
        {"yut board and pieces", assetgen::MakeYutResources},
        {"snakes and ladders board and figures", assetgen::MakeSnakeDiceResources},
        {"Marble Land board and cards", assetgen::MakeMarbleLandResources},
        {"shape puzzle layout and pictures", assetgen::MakePuzzleResources},
    };
    int failures = 0;
    // A failed step is reported and counted but does not stop the loop, so one run shows every
    // step that fails.
    for (const Step& step : steps)
        if (!step.run(out)) {
            std::fprintf(stderr, "assetgen: failed to write the %s into %s\n", step.name, outDir.c_str());
            ++failures;
        }
    // Comes after the last step, since steps such as MakeSharedFonts draw with the fonts.
    assetgen::FontLibrary::Get().Shutdown();
    return failures == 0 ? 0 : 1;
}
