// The start and the departure of a map passage (GameLogic/PassageData.h).
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/timer/Timer.h"
#include "Engine/tkxapp.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameObjectInterfaces.h"
#include "GameLogic/LevelManagers.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/PassageData.h"

namespace ai {

namespace {

IPassingVehicle* PassingPlayerVehicle()
{
    Obj* vehicle = g_GameLogic ? g_GameLogic->GetPlayerVehicle() : nullptr;
    return vehicle ? AsPassingVehicle(vehicle) : nullptr;
}

uint32_t TimerMilliseconds()
{
    tkx::Timer* timer = tkx::g_Kernel->GetTimer();
    return timer ? timer->GetTime() : 0;
}

void PostApplicationEvent(int type)
{
    if (tkx::APP0)
        tkx::APP0->PostEvent(type);
}

}  // namespace

void ObjContainer::PassToMap(const CStr& mapName, const CStr& locationName, int angle, bool immediate)
{
    // Any earlier passage is discarded before g_PassageData, a raw pointer, receives the new one.
    // The start time stored with it is what the fade is measured from.
    DiscardPendingPassage();
    g_PassageData = new PassageData(mapName, locationName, angle, TimerMilliseconds());
    tkx::LogLine(tkx::LOG_INFO, CStr("Passing to map '") + mapName + "', location '" + locationName +
                                    "', angle = " + FormatStr("%d", angle) + ", immediate = " + (immediate ? "1" : "0"));
    // The departure happens within this call, so god mode is not switched on and
    // AE_MAP_PASSAGE_STARTED is not posted.
    if (immediate) {
        _PassToMapAfterFading();
        return;
    }
    if (IPassingVehicle* vehicle = PassingPlayerVehicle()) {
        vehicle->SetGodMode(true);
        PostApplicationEvent(AE_MAP_PASSAGE_STARTED);
    }
}

void ObjContainer::_PassToMapAfterFading()
{
    PassageData* passage = g_PassageData;
    // A passage departs once: a second call, or one without a passage, changes nothing.
    if (!passage || passage->HasDeparted())
        return;
    if (IPassingVehicle* vehicle = PassingPlayerVehicle())
        vehicle->SetGodMode(false);
    // God mode has been taken off the player's vehicle by now, so it is not in force while the
    // objects are collected. The quests are checked next, and AE_NEXT_MAP is posted only after the
    // passage is marked as departed.
    passage->CollectPassedObjects();
    if (g_GameLogic)
        if (IQuestPassageCheck* quests = ManagerAs<IQuestPassageCheck>(g_GameLogic->GetQuestStateManager()))
            quests->CheckPassage(passage->GetMapName());
    passage->MarkDeparted();
    PostApplicationEvent(AE_NEXT_MAP);
}

}  // namespace ai
