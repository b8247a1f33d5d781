// The start of the game as the executable makes it: the game classes registered, the window
// icon, the configuration file data\config.cfg and the program's arguments joined into one
// command line. The acceptance test starts its application the same way.
#pragma once
#include "Core/stringtkx.h"

class CTessark3d;

// The arguments after the program's name, separated by blanks.
CStr JoinArguments(int argc, char** argv);
// The engine's start-up of the game; false when it failed (the game must not run).
bool InitGame(CTessark3d& game, int argc, char** argv);
