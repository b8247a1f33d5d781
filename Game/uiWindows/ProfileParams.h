// The ids of the player profile parameters that the game windows read and write (the profile's
// parameter table, GameLogic/GameLogicEnums.cpp).
#pragma once

// The save and load windows' sort order: 0 by name, 1 by time; 0 ascending, 1 descending.
constexpr int kProfileParamSaveSortKey = 0;
constexpr int kProfileParamSaveSortDescending = 1;
// The frequency of radio replies, a float 0..1.
constexpr int kProfileParamNumRadioRepliesCoeff = 9;
// Automatic help on (1) or off (0).
constexpr int kProfileParamAutoHelpEnabled = 14;
// The difficulty level: an index of the global properties' difficulty levels.
constexpr int kProfileParamDifficultyLevel = 15;
