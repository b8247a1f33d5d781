/*
 * Hands out one process-wide table of function pointers and wraps some of its entries in calls
 * that work before anything is installed. Each wrapper tests the pointer before calling it and
 * otherwise gives false, null or 0.
 */
#include "GameLogic/LiveWorldServices.h"

namespace ai {

LiveWorldServices& GetLiveWorldServices()
{
    static LiveWorldServices services;
    return services;
}

bool IsLiveNetworkGame()
{
    const LiveWorldServices& services = GetLiveWorldServices();
    return services.isNetworkGame && services.isNetworkGame();
}

bool IsLiveNetworkClient()
{
    const LiveWorldServices& services = GetLiveWorldServices();
    // Without an isNetworkServer entry a running network game counts this process as a client.
    return IsLiveNetworkGame() && !(services.isNetworkServer && services.isNetworkServer());
}

Obj* GetLivePlayerVehicle()
{
    const LiveWorldServices& services = GetLiveWorldServices();
    return services.playerVehicle ? services.playerVehicle() : nullptr;
}

float GetLiveTerrainHeight(float x, float z)
{
    const LiveWorldServices& services = GetLiveWorldServices();
    return services.terrainHeight ? services.terrainHeight(x, z) : 0.0f;
}

float GetLiveWaterLevel(int column, int row)
{
    const LiveWorldServices& services = GetLiveWorldServices();
    return services.waterLevel ? services.waterLevel(column, row) : 0.0f;
}

}  // namespace ai
