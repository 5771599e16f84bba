#include "core/MxResourceCatalog.h"

#include <cstdio>

namespace {

using eng::ResourceKind;

const char* const kRuleFiles[] = {
    "data/baduk_rule.txt",      "data/bull_rule.txt",       "data/checker_rule.txt",   "data/chess_rule.txt",
    "data/diamond_rule.txt",    "data/five_rule.txt",       "data/hit_stone_rule.txt", "data/jangy_rule.txt",
    "data/marble_land_rule.txt", "data/pirate_rule.txt",    "data/puzzle_calc_rule.txt", "data/puzzle_rule.txt",
    "data/reversi_rule.txt",    "data/roulette_rule.txt",   "data/runman_rule.txt",    "data/snake_dice_rule.txt",
};

} // namespace

std::vector<MxResourceCatalog::Entry> MxResourceCatalog::GetAll()
{
    std::vector<Entry> all = {
        // start-up
        {ResourceKind::SpriteSheet, "tile_pattern.plist"},
        {ResourceKind::Picture, "tile_pattern.png"},
        {ResourceKind::SpriteSheet, "stone.plist"},
        {ResourceKind::SpriteSheet, "common/common.plist"},
        {ResourceKind::Sound, "sound/nature.mp3"},
        {ResourceKind::DataFile, "data/string_table.txt"},
        // shared effects
        {ResourceKind::Sound, "sound/click.wav"},
        {ResourceKind::Sound, "sound/tock.wav"},
        {ResourceKind::Sound, "sound/lock.wav"},
        {ResourceKind::Sound, "sound/win.mp3"},
        // fonts
        {ResourceKind::TrueTypeFont, "fonts/arial.ttf"},
        {ResourceKind::BitmapFont, "fonts/boundsTestFont.fnt"},
        {ResourceKind::Picture, "fonts/number.png"},
        {ResourceKind::Picture, "fonts/number2.png"},
        {ResourceKind::Picture, "fonts/number3.png"},
        {ResourceKind::Picture, "fonts/labelatlas.png"},
        // dialogs and options
        {ResourceKind::Picture, "saveload.png"},
        {ResourceKind::Picture, "button/dialog_button.png"},
        {ResourceKind::Picture, "extensions/sliderTrack.png"},
        {ResourceKind::Picture, "extensions/sliderProgress.png"},
        {ResourceKind::Picture, "extensions/sliderThumb.png"},
        {ResourceKind::Picture, "option/option_back.png"},
        {ResourceKind::TrueTypeFont, "fonts/Schwarzwald Regular.ttf"},
        // shared frames
        {ResourceKind::Frame, "locked.png"},
        {ResourceKind::Frame, "win.png"},
        {ResourceKind::Frame, "shield.png"},
        {ResourceKind::Frame, "white_emblem_east.png"},
        {ResourceKind::Frame, "black_emblem_east.png"},
    };
    for (int i = 1; i <= 8; ++i)
    {
        char name[32];
        std::snprintf(name, sizeof name, "tile%02d.png", i);
        all.emplace_back(ResourceKind::Frame, name);
        std::snprintf(name, sizeof name, "tile_shadow%02d.png", i);
        all.emplace_back(ResourceKind::Frame, name);
    }
    for (int i = 1; i <= 6; ++i)
    {
        char name[32];
        std::snprintf(name, sizeof name, "inform%02d.png", i);
        all.emplace_back(ResourceKind::Frame, name);
    }
    for (const char* rule : kRuleFiles)
        all.emplace_back(ResourceKind::DataFile, rule);
    all.emplace_back(ResourceKind::DataFile, "data/roulette_motion.xml");
    return all;
}
