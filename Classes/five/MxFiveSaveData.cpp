/*
 * Rebuilds a saved five-in-a-row game by playing its move list through a fresh rule and history,
 * then compares the result with the saved board. The reader collects the first failure and the
 * loops stop on it, so `error` names one cause. All work happens in a local object that is copied
 * over this one only at the end.
 */
#include "five/MxFiveSaveData.h"

#include "core/MxSaveData.h"

const char* const MxFiveSaveData::kOptionKeys[4] = {"black_33", "black_6arrange", "white_33", "white_6arrange"};

bool MxFiveSaveData::Read(const MxSaveData& data, std::string& error)
{
    MxSaveReader reader(data);
    MxFiveSaveData loaded;
    // A file without an option has the rule's default.
    const int defaults[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i)
        loaded.m_options[i] = static_cast<int>(reader.Int(kOptionKeys[i], 0, 1, defaults[i]));
    // The options go in before the replay, so each CheckWin below runs under the saved settings.
    loaded.m_rule.SetBlack3x3(loaded.m_options[0]);
    loaded.m_rule.SetBlack6Arrange(loaded.m_options[1]);
    loaded.m_rule.SetWhite3x3(loaded.m_options[2]);
    loaded.m_rule.SetWhite6Arrange(loaded.m_options[3]);
    const int points = MxFiveRule::POINT_COUNT;
    const std::vector<long long> tiles = reader.IntList("tile", points, points, 0, 2);
    const std::vector<long long> turns = reader.IntList("turn", 0, points, 0, 0xFFFF);
    if (!reader.Ok())
    {
        error = reader.GetError();
        return false;
    }
    for (size_t n = 0; n < turns.size() && reader.Ok(); ++n)
    {
        // Turn numbers in messages count from 0. The range test must come before the board lookup,
        // and the winner test sees the state left by the previous move, so a winning last move
        // passes.
        const MxFiveHistory::stElement entry = MxFiveHistory::stElement::FromInteger(static_cast<int>(turns[n]));
        const std::string what = "turn " + std::to_string(n) + ": ";
        const uint8_t colour = loaded.m_history.GetTurnColour();
        if (entry.colour != colour)
            reader.Fail(what + "not the colour on turn");
        else if (entry.point >= points)
            reader.Fail(what + "off the board");
        else if (loaded.m_rule.IsExistUnit(entry.point))
            reader.Fail(what + "a point already taken");
        else if (loaded.m_rule.GetWinner() != 0)
            reader.Fail(what + "a move after the win");
        else
        {
            loaded.m_rule.SetUnit(entry.point, colour);
            loaded.m_history.PushBackTurn(colour, entry.point);
            loaded.m_rule.CheckWin(entry.point);
        }
    }
    // Comparing all 225 points catches a stone missing from either side as well as a wrong colour.
    for (int p = 0; p < points && reader.Ok(); ++p)
        if (loaded.m_rule.GetUnit(p) != tiles[static_cast<size_t>(p)])
            reader.Fail("tile " + std::to_string(p) + ": the board and the move list disagree");
    if (!reader.Ok())
    {
        error = reader.GetError();
        return false;
    }
    *this = loaded;
    return true;
}
