#pragma once
// Pictures of the main menu: the table it is laid on, the title, the dice tray, the menu board
// with its tab buttons, the dice-count buttons and the three store icons.
#include "core/Canvas.h"

namespace assetgen {

// 1280 x 800: dark walnut planks, larger than the design screen so wide and tall screens
// see wood to their edges.
Canvas DrawMainBackground();
// 330 x 150: "Board Games" in gold with a subtitle and a rule.
Canvas DrawMainTitle();
// 324 x 324: green felt of 300 x 300 (the dice area) in a 12-pixel oak frame.
Canvas DrawDiceTray();
// 516 x 416: the dark board the game, option and info menus are written on.
Canvas DrawMenuBoard();
// 140 x 56: an amber plate with a gold rim; pressed it is darker and sunk.
Canvas DrawMenuButton(bool pressed);
// 44 x 44: an ivory tile with the number 1..5 of dice it selects.
Canvas DrawDiceCountButton(int count);
// 60 x 60 store icons: this collection, the card games and the dominoes.
Canvas DrawCollectionIcon();
Canvas DrawCardsIcon();
Canvas DrawDominoIcon();

} // namespace assetgen
