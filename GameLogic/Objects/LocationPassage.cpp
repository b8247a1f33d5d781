/*
 * Sends the first player's vehicle to another map when it enters a passage location, and resolves
 * and checks the exits that locations name on their own map. A passage works from an address with
 * a map part and a location part, while an exit is a plain object name looked up in theObjects. No
 * state is kept here: the functions work from their arguments and the global game, container and
 * statistics objects, and where one of those is null the step that needs it is skipped or finds
 * nothing.
 */
#include "GameLogic/Objects/LocationPassage.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/rtClass.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameObjectInterfaces.h"
#include "GameLogic/Objects/Base/ContainerServices.h"
#include "GameLogic/Objects/Base/CriticalError.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/LocationKind.h"
#include "GameLogic/Objects/PassageAddress.h"
#include "GameLogic/Statistic/StatisticManager.h"

namespace ai {
namespace {

CStr PositionText(const CVector& position)
{
    return FormatStr("%.3f %.3f %.3f", position.x, position.y, position.z);
}

void LogMissingExit(const Obj& location, const CStr& exitName)
{
    tkx::LogLine(tkx::LOG_ERROR, CStr("Error: PassageLocation '") + exitName + "' does not exist for " +
                                     location.Describe());
}

}  // namespace

// Compares addresses, so only the very object the game holds as the player's vehicle matches;
// while g_GameLogic is null nothing does.
bool IsFirstPlayerVehicle(const Obj& obj)
{
    return g_GameLogic && g_GameLogic->GetPlayerVehicle() == &obj;
}

void RunPassageRule(const PhysicObj& location, const PassageSettings& passage, const PhysicObj& entered)
{
    if (passage.kind != LK_PASSAGE || !passage.active || !IsFirstPlayerVehicle(entered))
        return;
    const CStr mapName = GetPassageAddressMap(passage.address.c_str());
    const CStr locationName = GetPassageAddressLocation(passage.address.c_str());
    if (mapName.IsEmpty() || locationName.IsEmpty()) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: invalid pasageAddress: '") + passage.address + "' for location '" +
                                         location.GetName() + "'");
        return;
    }
    if (!entered.GetClass()->IsKindOfName("Vehicle")) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: seen obj is not a vehicle. Name = '") + entered.GetName() + "'");
        return;
    }
    const CVector vehiclePosition = entered.GetPosition();
    const CVector locationPosition = location.GetPosition();
    tkx::LogLine(tkx::LOG_INFO, entered.Describe() + " pos = " + PositionText(vehiclePosition) + " in location '" +
                                    location.GetName() + "' pos = " + PositionText(locationPosition) +
                                    FormatStr(" distance = %.3f", (vehiclePosition - locationPosition).Length()) +
                                    " caused passage to map '" + mapName + "' to location '" + locationName + "'");
    // The statistics are reset before the passage is requested, while the level name is still that
    // of the map being left.
    if (g_StatisticManager)
        g_StatisticManager->ResetLevelStatistics(GetContainerServices().levelName);
    if (theObjects)
        theObjects->PassToMap(mapName, locationName, -1, false);
}

Obj* FindPassageLocation(const Obj& location, const CStr& exitName)
{
    if (exitName.IsEmpty())
        return nullptr;
    Obj* exit = theObjects ? theObjects->GetEntityByObjName(exitName.c_str()) : nullptr;
    if (!exit) {
        LogMissingExit(location, exitName);
        return nullptr;
    }
    // The assert does not change the result, so a caller must check the type itself before using
    // the exit as a location.
    tkx::Assert(AsLocation(exit) != nullptr, "pObj->IsKindOf( RT_CLASS_LOCAL( Location ) )");
    return exit;
}

void CheckExitLocation(const Obj& location, const CStr& exitName, int kind)
{
    if (exitName.IsEmpty())
        return;
    Obj* exit = theObjects ? theObjects->GetEntityByObjName(exitName.c_str()) : nullptr;
    // A missing object and an object that is no location both fall through to the log below. A
    // teleport (kind 9) that names itself is logged and asserted here, while a passage (kind 6)
    // that names itself is accepted silently.
    if (exit && AsLocation(exit)) {
        if (exit == &location && kind == LK_MP_TELEPORT) {
            tkx::LogLine(tkx::LOG_ERROR, CStr("Source and destination are equal for teleport ") + location.Describe());
            tkx::Assert(false, kCriticalError);
        }
        return;
    }
    LogMissingExit(location, exitName);
    if (kind == LK_MP_TELEPORT)
        tkx::Assert(false, kCriticalError);
}

}  // namespace ai
