/*
 * Registers the game's classes, sets the window icon and only then runs the engine's init with the
 * configuration path and the joined arguments.
 */
#include "Game/Application/GameEntry.h"

#include "Game/Application/CTessark3d.h"
#include "Game/UiManager/BrakkUiManager.h"
#include "GameLogic/GameClasses.h"

namespace {

constexpr const char* kConfigPath = R"(data\config.cfg)";
constexpr const char* kIconPath = R"(data\icon.tga)";

}  // namespace

CStr JoinArguments(int argc, char** argv)
{
    CStr line;
    // Starts at 1 to skip the program's name; without further arguments the line stays empty.
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            line += " ";
        line += argv[i];
    }
    return line;
}

bool InitGame(CTessark3d& game, int argc, char** argv)
{
    ai::RegisterClasses();
    RegisterUiManagerClass();
    game.SetIconFile(kIconPath);
    return game.init(CStr(kConfigPath), nullptr, JoinArguments(argc, argv));
}
