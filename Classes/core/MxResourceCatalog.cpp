/*
 * Builds one flat list of (kind, name) pairs and hands it, with two content checks, to the
 * engine's resource checker. The list grows in a fixed order: the constant shared table, the
 * numbered frame names made from printf formats, then what each registered game's descriptor adds.
 * Repeated pairs are dropped at the end, so the sources may overlap freely. Nothing is cached:
 * each call builds the list again from the registry as it stands, so a game registered later
 * appears only in a later call.
 */
#include "core/MxResourceCatalog.h"

#include "core/MxGameRegistry.h"
#include "core/MxOption.h"
#include "core/MxRuleStringMgr.h"
#include "core/MxSharedResources.h"
#include "core/MxStringMgr.h"
#include "roulette/MxRouletteMotion.h"
#include "roulette/MxRouletteResources.h"

#include "engine/platform/FileUtils.h"

#include <cstdio>
#include <iterator>
#include <set>

namespace {

using eng::ResourceKind;

// What the start-up, the menus, the options and the shared scene machinery load, and the
// resources several games share; each game's own come from its descriptor.
const MxResourceCatalog::Entry kShared[] = {
    {ResourceKind::SpriteSheet, MxRes::kSheetTilePattern},
    {ResourceKind::Picture, MxRes::kPictureTilePattern},
    {ResourceKind::SpriteSheet, MxRes::kSheetStone},
    {ResourceKind::SpriteSheet, MxRes::kSheetCommon},
    {ResourceKind::Sound, MxRes::kSoundNature},
    {ResourceKind::DataFile, MxRes::kDataStringTable},
    {ResourceKind::Sound, MxRes::kSoundClick},
    {ResourceKind::Sound, MxRes::kSoundTock},
    {ResourceKind::Sound, MxRes::kSoundLock},
    {ResourceKind::Sound, MxRes::kSoundWin},
    {ResourceKind::TrueTypeFont, MxRes::kFontArial},
    {ResourceKind::BitmapFont, MxRes::kBitmapFontBoundsTestFont},
    {ResourceKind::Picture, MxRes::kPictureNumber3},
    {ResourceKind::Picture, MxRes::kPictureSaveload},
    {ResourceKind::Picture, MxRes::kPictureDialogButton},
    {ResourceKind::Picture, MxRes::kPictureSliderTrack},
    {ResourceKind::Picture, MxRes::kPictureSliderProgress},
    {ResourceKind::Picture, MxRes::kPictureSliderThumb},
    {ResourceKind::Picture, MxRes::kPictureOptionBack},
    {ResourceKind::TrueTypeFont, MxRes::kFontSchwarzwaldRegular},
    {ResourceKind::Layout, MxRes::kLayoutMainScene},
    {ResourceKind::Picture, MxRes::kPictureMainBack},
    {ResourceKind::Picture, MxRes::kPictureMainTitle},
    {ResourceKind::Picture, MxRes::kPictureDiceTray},
    {ResourceKind::Picture, MxRes::kPictureMenuBoard},
    {ResourceKind::Picture, MxRes::kPictureMenuButton},
    {ResourceKind::Picture, MxRes::kPictureMenuButtonPress},
    {ResourceKind::Picture, MxRes::kPictureDiceCount1},
    {ResourceKind::Picture, MxRes::kPictureDiceCount2},
    {ResourceKind::Picture, MxRes::kPictureDiceCount3},
    {ResourceKind::Picture, MxRes::kPictureDiceCount4},
    {ResourceKind::Picture, MxRes::kPictureDiceCount5},
    {ResourceKind::Picture, MxRes::kPictureIcon},
    {ResourceKind::Picture, MxRes::kPictureIconOther1},
    {ResourceKind::Picture, MxRes::kPictureIconOther2},
    {ResourceKind::DataFile, MxRes::kModelDice},
    {ResourceKind::Picture, MxRes::kPictureDice},
    {ResourceKind::Frame, MxRes::kFrameMarkCheck},
    {ResourceKind::Frame, MxRes::kFrameProgress},
    {ResourceKind::Sound, MxRes::kSoundDiceThrow},
    {ResourceKind::Sound, MxRes::kSoundDiceEnd},
    {ResourceKind::DataFile, MxRes::kDataOnlineDefaults},
    {ResourceKind::Picture, MxRes::kPictureRuleNormal},
    {ResourceKind::Picture, MxRes::kPictureRulePress},
    {ResourceKind::Picture, MxRes::kPictureToMainNormal},
    {ResourceKind::Picture, MxRes::kPictureToMainPress},
    {ResourceKind::Picture, MxRes::kPictureSaveNormal},
    {ResourceKind::Picture, MxRes::kPictureSavePress},
    {ResourceKind::Picture, MxRes::kPictureLoadNormal},
    {ResourceKind::Picture, MxRes::kPictureLoadPress},
    {ResourceKind::Picture, MxRes::kPictureMuteNormal},
    {ResourceKind::Picture, MxRes::kPictureMutePress},
    {ResourceKind::Picture, MxRes::kPictureTurnTextNormal},
    {ResourceKind::Picture, MxRes::kPictureTurnTextPress},
    {ResourceKind::PropertyList, MxRes::kParticleExplodingRing},
    {ResourceKind::Picture, MxRes::kPictureExplodingRing},
    {ResourceKind::SpriteSheet, MxRes::kSheetBoardTile},
    {ResourceKind::Sound, MxRes::kSoundAlert},
    {ResourceKind::Sound, MxRes::kSoundPunch},
    {ResourceKind::Sound, MxRes::kSoundVictory},
    {ResourceKind::Frame, MxRes::kFrameChessWin},
    {ResourceKind::Frame, MxRes::kFrameWhiteEmblem},
    {ResourceKind::Frame, MxRes::kFrameBlackEmblem},
    {ResourceKind::Frame, MxRes::kFrameMovable},
    {ResourceKind::Frame, MxRes::kFrameSelected},
    {ResourceKind::Frame, MxRes::kFrameSmoke},
    {ResourceKind::Frame, MxRes::kFrameCollision},
    {ResourceKind::Picture, MxRes::kPictureGreenLine},
    {ResourceKind::Picture, MxRes::kPictureMinimapTile},
    {ResourceKind::Picture, MxRes::kPictureMinimapCircle},
    {ResourceKind::Frame, MxRes::kFrameBlackStone},
    {ResourceKind::Frame, MxRes::kFrameWhiteStone},
    {ResourceKind::Frame, MxRes::kFrameMovable3},
    {ResourceKind::Frame, MxRes::kFrameStarJpg},
    {ResourceKind::Sound, MxRes::kSoundThrow},
    {ResourceKind::Sound, MxRes::kSoundSeagull},
    {ResourceKind::Picture, MxRes::kPictureCircle},
    {ResourceKind::Picture, MxRes::kPicturePattern1},
    {ResourceKind::Sound, MxRes::kSoundQuestion},
    {ResourceKind::Sound, MxRes::kSoundRoulette},
    {ResourceKind::Sound, MxRes::kSoundBomb},
    {ResourceKind::Frame, MxRes::kFrameHorus},
    {ResourceKind::Frame, MxRes::kFrameGameOver},
    {ResourceKind::Picture, MxRes::kPictureUnitGreen},
    {ResourceKind::Picture, MxRes::kPictureUnitBlue},
    {ResourceKind::Picture, MxRes::kPictureUnitPurple},
    {ResourceKind::Picture, MxRes::kPictureUnitSky},
    {ResourceKind::Picture, MxRes::kPictureUnitCpu},
    {ResourceKind::Picture, MxRes::kPictureUnitActive},
    {ResourceKind::Picture, MxRes::kPictureFlagGreen},
    {ResourceKind::Picture, MxRes::kPictureFlagBlue},
    {ResourceKind::Picture, MxRes::kPictureFlagPurple},
    {ResourceKind::Picture, MxRes::kPictureFlagSky},
    {ResourceKind::Picture, MxRes::kPictureFlagBoard},
    {ResourceKind::Sound, MxRes::kSoundJump},
    {ResourceKind::AnimationList, MxRes::kAnimationList},
    {ResourceKind::Sound, MxRes::kSoundIya},
    {ResourceKind::Sound, MxRes::kSoundAmbulance},
    {ResourceKind::Sound, MxRes::kSoundLeveldown},
    {ResourceKind::Sound, MxRes::kSoundLevelup},
    {ResourceKind::Sound, MxRes::kSoundQuestionMove},
    {ResourceKind::Sound, MxRes::kSoundBombFail},
    {ResourceKind::Sound, MxRes::kSoundShield},
    {ResourceKind::Frame, MxRes::kFrameInform01},
    {ResourceKind::Frame, MxRes::kFrameLocked},
    {ResourceKind::Frame, MxRes::kFrameWin},
    {ResourceKind::Frame, MxRes::kFrameShield},
    {ResourceKind::Frame, MxRes::kFrameWhiteEmblemEast},
    {ResourceKind::Frame, MxRes::kFrameBlackEmblemEast},
    {ResourceKind::Model, MxRes::kModelDice},
    {ResourceKind::SpriteSheet, MxRes::kSheetExplode},
    {ResourceKind::SpriteSheet, MxRes::kSheetStick},
    {ResourceKind::ParticleList, MxRes::kParticleExplodingRing},
};

// Appends one Frame entry for each number from 1 to `count`, made by putting the number into
// `format`. The format must hold exactly one conversion, and that for an int, because snprintf
// takes the argument types on faith. A count of 0 adds nothing.
void AddNumbered(std::vector<MxResourceCatalog::Entry>& all, const char* format, int count)
{
    // Frame numbers start at 1 and include `count`: a count of 3 gives the numbers 1, 2 and 3,
    // never 0.
    for (int i = 1; i <= count; ++i)
    {
        // Room for 63 characters and the ending zero. snprintf cuts a longer name without an
        // error, and the list would then hold a name that no frame has, so a longer format needs a
        // larger buffer.
        char name[64];
        std::snprintf(name, sizeof name, format, i);
        all.emplace_back(ResourceKind::Frame, name);
    }
}

} // namespace

// Gathers first and removes duplicates last, so the steps that add entries need not know of one
// another. The result keeps the order of first appearance: shared entries, numbered frames, then
// the games in registry order.
std::vector<MxResourceCatalog::Entry> MxResourceCatalog::GetAll()
{
    // Works on a copy of the table. Some names stand in it twice under different kinds, such as
    // kModelDice as DataFile and as Model; these are separate entries, and both stay in the
    // result.
    std::vector<Entry> all(std::begin(kShared), std::end(kShared));
    // The numbered frames come from a format and a count kept side by side in MxRes, so a longer
    // series needs only a new count there. A series with a new format needs its own call here.
    AddNumbered(all, MxRes::kFrameTileFormat, MxRes::kTileFrameCount);
    AddNumbered(all, MxRes::kFrameTileShadowFormat, MxRes::kTileShadowFrameCount);
    AddNumbered(all, MxRes::kFrameInformFormat, MxRes::kInformFrameCount);
    AddNumbered(all, MxRes::kFrameExplodeFormat, MxRes::kExplodeFrameCount);
    AddNumbered(all, MxRes::kFrameStickFormat, MxRes::kStickFrameCount);
    for (const stGameInfo& game : MxGameRegistry::GetInstance()->GetGames())
    {
        // Runs over the language numbers 1..9. For "data/baduk_rule.txt" this adds
        // "data/baduk_rule_ko.txt", then the English file itself, then "data/baduk_rule_zh.txt"
        // and so on to "_tr". The game falls back to the English text silently when a translation
        // is missing, so the list has to name each translation itself. A rule file without the
        // ".txt" ending gives the same name nine times, which the later step reduces to one.
        for (int language = MxOption::LANGUAGE_KOREAN; language <= MxOption::LANGUAGE_TURKISH; ++language)
            all.emplace_back(ResourceKind::DataFile, MxRuleStringMgr::GetLanguageFile(game.ruleFile, language));
        // Sheets and sounds are bare names in the descriptor; the kind is added here.
        for (const std::string& sheet : game.sheets)
            all.emplace_back(ResourceKind::SpriteSheet, sheet);
        for (const std::string& sound : game.sounds)
            all.emplace_back(ResourceKind::Sound, sound);
        // These already carry their kind, so a descriptor can name a resource of any kind here
        // without a change to this function.
        all.insert(all.end(), game.otherResources.begin(), game.otherResources.end());
    }
    // Several games name the same shared resource; each is checked once.
    std::set<Entry> seen;
    // The set only answers whether a pair was seen; it sorts its content, so the result is
    // collected in a separate vector to keep the order of the list.
    std::vector<Entry> unique;
    // insert copies the entry into the set and reports true only for a new pair. The set's copy is
    // independent, so the entry can then be moved out of `all`, which is not read again. Kind and
    // name are compared together: a sound listed by two games stays once, while one name under two
    // kinds stays twice.
    for (Entry& entry : all)
        if (seen.insert(entry).second)
            unique.push_back(std::move(entry));
    return unique;
}

// Maps a data file's name to a function that reads its content. A check returns an empty string
// when the content is good and the error text otherwise, so a reader that fails must fill in its
// error. The functions capture nothing and can be kept after this call.
std::map<std::string, eng::DataCheck> MxResourceCatalog::GetDataChecks()
{
    return {
        {MxRes::kDataStringTable,
         [](const std::string& name) {
             // CheckText works on the text, not on a file name, so the file is read here first.
             std::string error;
             return MxStringMgr::CheckText(eng::FileUtils::instance().getStringFromFile(name), error) ? std::string()
                                                                                                     : error;
         }},
        {MxRouletteRes::kDataRouletteMotion,
         [](const std::string& name) {
             // The steps are needed only to call the reader; they are thrown away, and just its
             // success or error counts.
             std::vector<float> steps;
             std::string error;
             return MxRouletteMotion::Read(name, steps, error) ? std::string() : error;
         }},
    };
}

// Joins the two halves: the list says what is looked at, the map how the content of certain data
// files is judged. The games must be registered before this runs, or their resources are not in
// the list.
std::vector<eng::ResourceProblem> MxResourceCatalog::Check()
{
    return eng::checkResources(GetAll(), GetDataChecks());
}
