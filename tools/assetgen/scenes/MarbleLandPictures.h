#pragma once
// Pictures of Marble Land: tiles, nation flags, figures, cards, panels and buttons.
#include "core/Canvas.h"

#include <string>
#include <utility>
#include <vector>

namespace assetgen {

Canvas DrawMlTileBase();
Canvas DrawMlOwnerSign();
// A special tile: "start", "island", "fund", "question", "airplane" or "train" with its number.
Canvas DrawMlSpecialTile(const std::string& kind, int number);
// A nation's flag with its name, coloured from the name.
Canvas DrawMlNationFlag(const std::string& id, const std::string& name);
Canvas DrawMlIcon(const std::string& kind); // "city", "village", "event", "cpu", "sleep", "injury", "balloon"
Canvas DrawMlFigure(int seat);
Canvas DrawMlPlayerBoard();
Canvas DrawMlStamp(uint32_t colour, int width, int height);
Canvas DrawMlNationCardBg();
Canvas DrawMlCardBg();
Canvas DrawMlQuestionCard(const std::string& symbol, uint32_t colour);
Canvas DrawMlMiniCard(const std::string& symbol, uint32_t colour);
Canvas DrawMlDesign();
Canvas DrawMlSpace();
Canvas DrawMlCardButton(const std::string& text, uint32_t colour, bool pressed);
Canvas DrawMlRestartButton(bool pressed);

// The nation IDs (picture names) with their English names, read from the text table.
std::vector<std::pair<std::string, std::string>> ReadMlNationNames();

} // namespace assetgen
