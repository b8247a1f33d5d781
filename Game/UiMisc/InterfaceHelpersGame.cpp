// Interface helpers: the local player's vehicle and the level loaded in the world.
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Core/Kernel.h"
#include "Core/timer/Timer.h"

#include "Engine/level/Level.h"
#include "Engine/world/World.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Vehicle.h"

ai::Vehicle* GetPlayerVehicle()
{
    // Null before the game logic exists; the cast below passes null through and also gives null
    // for an object that is not a Vehicle.
    ai::Obj* vehicle = ai::g_GameLogic ? ai::g_GameLogic->GetPlayerVehicle() : nullptr;
    return dynamic_cast<ai::Vehicle*>(vehicle);
}

int GetPlayerVehicleId()
{
    const ai::Vehicle* vehicle = GetPlayerVehicle();
    return vehicle ? vehicle->GetId() : -1;
}

// The timer counts milliseconds, so 16 becomes 0.016. The kernel and its timer must already exist.
float GetRealFrameSeconds() { return float(tkx::g_Kernel->GetTimer()->GetRealFrameTime()) * 0.001f; }

CStr GetCurrentLevelName()
{
    const World* world = ai::g_GameLogic ? ai::g_GameLogic->GetWorld() : nullptr;
    return world ? world->GetLevel().m_levelName : CStr();
}
