#pragma once

#include <string>

class MxMarbleLandGame;
class MxSaveData;

// The saved keys of a Marble Land game: "turn", "season", "fund", "marble", "question_card",
// "nation_card" and "player", in the text formats files have always had.
class MxMarbleLandSavedGame
{
public:
    static void Write(const MxMarbleLandGame& game, MxSaveData& data);
    // Reads every key into `staged` and checks the board, the cards and the seats against each
    // other; false with `error` naming the first fault. `staged` is then only partly written and
    // must be thrown away.
    static bool Read(const MxSaveData& data, MxMarbleLandGame& staged, std::string& error);
};
