#include "GameLogic/LevelManagers.h"

#include "Engine/tkxapp.h"
#include "GameLogic/Placement.h"

#include <algorithm>

namespace ai {

namespace {

void ShowApplicationLoadingProgress(int percent)
{
    if (tkx::APP0)
        tkx::APP0->DrawLoadingScreen(percent, nullptr);
}

// The pass flag is a byte of the vehicle's prototype; every object stands in the way.
bool FindFreePositionWithPassFlag(const CVector& point, int passMapFlag, float radius, CVector& out,
                                  bool passMapTest)
{
    return FindFreePosition(point, uint8_t(std::clamp(passMapFlag, 0, 255)), radius, out, passMapTest);
}

}  // namespace

LevelServices& GetLevelServices()
{
    static LevelServices services = [] {
        LevelServices installed;
        installed.showLoadingProgress = &ShowApplicationLoadingProgress;
        installed.findFreePosition = &FindFreePositionWithPassFlag;
        return installed;
    }();
    return services;
}

}  // namespace ai
