/*
 * Finds each target anew on every call, testing each link from the global game or game logic down,
 * so a missing link gives null and callers must test the result before use.
 */
#include "Game/Natives/NativeTargets.h"

#include "Engine/world/WorldHolder.h"
#include "Game/Application/CTessark3d.h"
#include "GameLogic/GameLogic.h"

World* GetGameWorld()
{
    const CTessark3d* game = GetGame();
    const WorldHolder* holder = game ? game->GetWorldHolder() : nullptr;
    return holder ? holder->GetWorld() : nullptr;
}

ai::Obj* GetLocalPlayer()
{
    if (!ai::g_GameLogic || ai::g_GameLogic->GetPlayers().empty())
        return nullptr;
    return ai::g_GameLogic->GetPlayers()[0];
}

IUiManager* GetGameUiManager()
{
    const CTessark3d* game = GetGame();
    return game ? game->GetUiManager() : nullptr;
}
