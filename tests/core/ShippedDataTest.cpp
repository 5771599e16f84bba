// The hand-written data files the core reads, checked against what the readers expect of them.
#include "CoreFixture.h"

#include "core/MxStringMgr.h"

#include <sstream>

namespace {

// Climbs two levels from the fixtures folder. The closing slash lets a bare file name be appended.
const std::string kDataFolder = std::string(MX_TEST_FIXTURES) + "/../../data/";

// Every text ID the scenes look up.
const char* const g_LookedUpIds[] = {
    "ID_2POINT", "ID_3POINT", "ID_4POINT", "ID_5POINT", "ID_6POINT", "ID_7POINT", "ID_8POINT", "ID_9POINT",
    "ID_ACCOUNTS", "ID_ACCOUNTS_INFO", "ID_ACCOUNTS_NO", "ID_ACCOUNTS_OK", "ID_BARRIER_COUNT",
    "ID_BARRIER_TYPE", "ID_CHECKER_FIRST_TURN", "ID_CHESS_FIRST_TURN", "ID_CTRL_5STONE_BLACK_3X3",
    "ID_CTRL_5STONE_BLACK_6ARRANGE", "ID_CTRL_5STONE_WHITE_3X3", "ID_CTRL_5STONE_WHITE_6ARRANGE",
    "ID_CTRL_BACK", "ID_CTRL_CANCEL", "ID_CTRL_CLOSE2", "ID_CTRL_DEVELOPER", "ID_CTRL_DISABLE",
    "ID_CTRL_ENABLE", "ID_CTRL_LOAD", "ID_CTRL_OPTION", "ID_CTRL_PASS", "ID_CTRL_RESTART", "ID_CTRL_ROTATION",
    "ID_CTRL_SAVE", "ID_CTRL_SCREEN_RATE_FIT_HEIGHT", "ID_CTRL_SCREEN_RATE_FIT_WIDTH", "ID_CTRL_START",
    "ID_DIAMOND_FIRST_TURN", "ID_DISABLE", "ID_DISABLE_MOVING", "ID_ERROR_SETTTING", "ID_FIVE_EA",
    "ID_FIVE_FINGER", "ID_FOUR_EA", "ID_GAME_BADUK", "ID_GAME_BULL", "ID_GAME_CHECKER", "ID_GAME_DIAMOND",
    "ID_GAME_FIVE", "ID_GAME_KOR", "ID_GAME_MARBLE_LAND", "ID_GAME_PIRATE", "ID_GAME_PUZZLE_CALCULATE",
    "ID_GAME_PUZZLE_INCREASE", "ID_GAME_REVERSI", "ID_GAME_ROULETTE", "ID_GAME_RUN_MAN", "ID_GAME_SNAKE_DICE",
    "ID_GAME_STONE_HIT", "ID_GAME_USA", "ID_HEIGHT", "ID_HOSUN", "ID_INFORM", "ID_JANGY_FIRST_TURN",
    "ID_JUNGSUN", "ID_LEAST_TWO_PLAYER", "ID_LIMIT_TIME_10MIN", "ID_LIMIT_TIME_30MIN", "ID_LIMIT_TIME_60MIN",
    "ID_LOAD_SLOT", "ID_MARBLE_LAND_START_INFO", "ID_MAX_BUILD", "ID_ML_CARD_ACCIDENT", "ID_ML_CARD_AIRPLANE",
    "ID_ML_CARD_AIRPLANE_FREE", "ID_ML_CARD_BACK_THREE", "ID_ML_CARD_BACK_TWO", "ID_ML_CARD_CONTRIBUTION",
    "ID_ML_CARD_DRIFT", "ID_ML_CARD_EARTH_QUAKE", "ID_ML_CARD_ESCAPE", "ID_ML_CARD_FREE1",
    "ID_ML_CARD_HALF_SALE", "ID_ML_CARD_HARVEST", "ID_ML_CARD_LOTTERY", "ID_ML_CARD_MOVE_THREE",
    "ID_ML_CARD_MOVE_TWO", "ID_ML_CARD_NOBEL_PRIZE", "ID_ML_CARD_PENALTY", "ID_ML_CARD_TAKE_PUND",
    "ID_ML_CARD_TAX", "ID_ML_CARD_TRAIN1", "ID_ML_CARD_TRAIN2", "ID_ML_CARD_TRAIN3", "ID_ML_CARD_TRAIN4",
    "ID_ML_CARD_TRAVEL", "ID_ML_CARD_TYPHOON", "ID_MSG_START_CLICK", "ID_NATION_CARD_STRING",
    "ID_NATION_COST_INFO", "ID_NOT_EXISR_PAYER", "ID_ONE_EA", "ID_PASSAGE_COST", "ID_RANDOM_EA",
    "ID_REVERSI_FIRST_TURN", "ID_RULE", "ID_SAVE_SLOT", "ID_SNAKE_DICE_START_INFO", "ID_STR_APP_CLOSE",
    "ID_STR_BUILD_SEASON", "ID_STR_COUNTDOWN", "ID_STR_COUNTDOWN_1", "ID_STR_COUNTDOWN_2",
    "ID_STR_COUNTDOWN_3", "ID_STR_DISABLE_DELETE_ITEM", "ID_STR_DISABLE_INSERT_ITEM", "ID_STR_DISABLE_PASS",
    "ID_STR_ENABLE_PLAYER_TURN", "ID_STR_EVENT_AIRPORT", "ID_STR_EVENT_ISLAND", "ID_STR_EVENT_START",
    "ID_STR_FREE_CARD_IS_USE", "ID_STR_FULL_BUILD", "ID_STR_GAME_OVER", "ID_STR_LACK_GOLD",
    "ID_STR_LIMIT_TIME", "ID_STR_NONE", "ID_STR_SELECT_NATION", "ID_STR_SIGN", "ID_STR_TOUCH_ROULETTE",
    "ID_STR_TOUCH_STAR", "ID_STR_TO_MAIN", "ID_STR_TURN_BLUE", "ID_STR_TURN_GREEN", "ID_STR_TURN_PURPLE",
    "ID_STR_TURN_SKY", "ID_STR_TURN_UNIT", "ID_STR_UESD_ISLAND_ESCAPE", "ID_STR_USED_FREE_CARD",
    "ID_STR_WALL_COUNT", "ID_STR_ZERO_COUNT", "ID_THREE_EA", "ID_TURN_IS_BLACK", "ID_TURN_IS_GREEN",
    "ID_TURN_IS_RED", "ID_TURN_IS_WHITE", "ID_TWO_EA", "ID_TYPE_CIRCLE", "ID_TYPE_RANDOM", "ID_TYPE_RECTANGLE",
    "ID_TYPE_TRIANGLE", "ID_UNLIMIT_TIME", "ID_WIDTH", "ID_ZERO_EA"
};

// Checks the raw rows first and only then loads the same text into the manager, so a badly split
// row is reported by its line number and not just as a failed lookup.
TEST(ShippedDataTest, StringTableRowsHaveEveryLanguage)
{
    const std::string text = mxtest::ReadFile(kDataFolder + "string_table.txt");
    // An empty text skips the test instead of failing it, so a checkout without the data still
    // passes.
    if (text.empty())
        GTEST_SKIP() << "no string table in data/";
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line))
    {
        // Counted before blank lines are skipped, so the number in a message is the one an editor
        // shows.
        ++number;
        if (line.empty())
            continue;
        int columns = 0;
        std::istringstream cells(line);
        std::string cell;
        // Splitting at single tabs yields an empty cell for each extra tab in a run. The row "ID",
        // tab, tab, "A", tab, "B" gives four cells, one of them empty, and counts as three
        // columns.
        while (std::getline(cells, cell, '\t'))
        {
            if (cell.empty())
                continue; // a run of tabs is one separator
            ++columns;
            // Relies on the check above, because back() on an empty string is undefined.
            EXPECT_NE(cell.back(), '\\') << "line " << number << ": a final backslash converts nothing";
        }
        // A non-fatal check, so one run lists all rows with a wrong column count.
        EXPECT_EQ(columns, MxStringMgr::COLUMN_COUNT) << "line " << number;
    }
    // Fatal, because the lookups below would say nothing about the table if the load had failed.
    ASSERT_TRUE(MxStringMgr::GetInstance()->LoadFromText(text));
    // EXPECT_STRNE compares the characters, not the pointers. The ID is streamed so that a failure
    // names the entry that is missing.
    for (const char* id : g_LookedUpIds)
        EXPECT_STRNE(MxStringMgr::GetInstance()->GetString(id, 2), "string not exist") << id;
    // The manager is a shared instance that outlives this test, so the shipped text is replaced
    // before other tests use it.
    MxStringMgr::GetInstance()->LoadFromText(std::string());
}

TEST(ShippedDataTest, RouletteMotionIsAListOfSteps)
{
    // Existence is tested apart from reading: an absent file skips the test, while a file that is
    // there but cannot be read as a value map fails it.
    if (!std::filesystem::exists(kDataFolder + "roulette_motion.xml"))
        GTEST_SKIP() << "no roulette motion in data/";
    eng::ValueMap map;
    ASSERT_TRUE(eng::FileUtils::instance().readValueMapFromFile(kDataFolder + "roulette_motion.xml", map));
    // Must be fatal, because at() below throws when the key is absent.
    ASSERT_EQ(map.count("motion"), 1u);
    const eng::ValueVector& steps = map.at("motion").asValueVector();
    // Step 100 is an index, so 101 entries are the least that contain it. A list of exactly 100
    // ends at index 99 and fails.
    EXPECT_GT(steps.size(), 100u) << "the spin offset is added at step 100";
    // Both number types pass, so a whole-numbered step may be stored as an integer. A text or a
    // nested list among the steps fails.
    for (const eng::Value& step : steps)
        EXPECT_TRUE(step.getType() == eng::Value::Type::Real || step.getType() == eng::Value::Type::Integer);
}

} // namespace
