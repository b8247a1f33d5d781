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

// The player's look in network games (the multiplayer setup's player page): the nickname (text),
// the paint mask (0 peace, 1 combat), the vehicle's three colours (a list of ARGB values), the
// logo's index in the logo table and the automatic change flag (0 or 1).
constexpr int kProfileParamNetNickname = 21;
constexpr int kProfileParamNetPlayerMask = 32;
constexpr int kProfileParamNetPlayerColours = 33;
constexpr int kProfileParamNetPlayerLogo = 34;
constexpr int kProfileParamNetAutoChange = 35;
