#include "GameLogic/LevelManagers.h"

#include "Engine/tkxapp.h"

namespace ai {

namespace {

void ShowApplicationLoadingProgress(int percent)
{
    if (tkx::APP0)
        tkx::APP0->DrawLoadingScreen(percent, nullptr);
}

}  // namespace

LevelServices& GetLevelServices()
{
    static LevelServices services = [] {
        LevelServices installed;
        installed.showLoadingProgress = &ShowApplicationLoadingProgress;
        return installed;
    }();
    return services;
}

}  // namespace ai
