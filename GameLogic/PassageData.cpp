// The passage record, the carried objects at departure and arrival, and the services through
// which the container and the live world reach the pending passage.
#include "GameLogic/PassageData.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Engine/tkxapp.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameObjectInterfaces.h"
#include "GameLogic/LevelManagers.h"
#include "GameLogic/Objects/Base/ContainerServices.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"

#include <cstring>

namespace ai {

PassageData* g_PassageData = nullptr;

namespace {

Obj* PassingFirstPlayer()
{
    if (!g_GameLogic || g_GameLogic->GetPlayers().empty())
        return nullptr;
    return g_GameLogic->GetPlayers()[0];
}

// Compares the class name itself, so an object of a class derived from Player does not match.
bool IsExactlyPlayer(const Obj* obj)
{
    return std::strcmp(obj->GetClass()->m_name, "Player") == 0;
}

// The passage as the container's fade check and the live world's load see it.
class PendingPassage final : public IMapPassage, public IPassageLoad {
public:
    // Pending lasts from the start until MarkDeparted, in progress from then until the passage is
    // discarded; the two are never true together.
    bool IsPassagePending() const override { return g_PassageData && !g_PassageData->HasDeparted(); }
    uint32_t GetPassageStartMs() const override { return g_PassageData ? g_PassageData->GetStartTime() : 0; }
    void PassToMapAfterFading() override
    {
        if (theObjects)
            theObjects->_PassToMapAfterFading();
    }
    bool IsPassageInProgress() const override { return g_PassageData && g_PassageData->HasDeparted(); }
    // This and AfterLoad use g_PassageData without a null test, so they may be called only while
    // IsPassageInProgress is true.
    void BeforeLoad() override { g_PassageData->RestorePassedObjects(); }
    void AfterLoad() override { g_PassageData->PlacePassedVehicle(); }
    void Discard() override { DiscardPendingPassage(); }
};

// One object serves both service tables, each through its own interface.
PendingPassage g_pendingPassage;

}  // namespace

PassageData::PassageData(const CStr& mapName, const CStr& locationName, int angle, uint32_t startTime)
    : m_mapName(mapName), m_locationName(locationName), m_angle(angle), m_startTime(startTime)
{
}

PassageData::PassageData(const CStr& locationName, int angle) : PassageData(CStr(), locationName, angle, 0) {}

// Ends the pending phase, so the fade check no longer sees this passage and the next level's load
// does.
void PassageData::MarkDeparted()
{
    m_startTime = 0;
    m_departed = true;
}

// The order matters: flags are gathered in the last walk, after the player and all controllers
// have had their say, because one object can flag another, such as its vehicle. A single walk
// would miss those that come earlier in the container.
void PassageData::CollectPassedObjects()
{
    m_passedObjects.clear();
    if (!theObjects)
        return;
    for (Obj* obj : ObjectsOf<Obj>())
        if (IDynamicQuest* quest = AsDynamicQuest(obj))
            quest->Abandon();
    if (Obj* player = PassingFirstPlayer())
        player->PassToAnotherMap();
    for (Obj* obj : ObjectsOf<Obj>())
        if (AsMotionController(obj))
            obj->PassToAnotherMap();
    for (Obj* obj : ObjectsOf<Obj>())
        if (obj->IsPassingToAnotherMap())
            m_passedObjects.push_back(obj);
}

void PassageData::RestorePassedObjects()
{
    if (!theObjects)
        return;
    tkx::Assert(theObjects->GetCount() == 0, "theObjects->empty()");
    for (Obj* obj : m_passedObjects) {
        if (!theObjects->AddObjectWithId(obj)) {
            tkx::LogLine(tkx::LOG_ERROR, CStr("Error: Object '") + obj->GetName() + "' could not pass to new map");
            tkx::Assert(false, "!\"Error in passing to another map, see log\"");
            // Alive and outside every table it would never be updated nor freed.
            if (theObjects->GetEntityByObjId(obj->GetId()) != obj)
                theObjects->AddObjectUnderNewId(obj);
        }
        // The list is emptied first so that the carried player gets index 0, where
        // PassingFirstPlayer looks for it.
        if (IsExactlyPlayer(obj) && g_GameLogic) {
            g_GameLogic->ClearPlayers();
            g_GameLogic->AddPlayer(obj);
        }
    }
    // Sent after the whole loop, so receivers find all the carried objects handled.
    if (tkx::APP0)
        tkx::APP0->SendEvent(AE_PASSED_OBJECTS_RESTORED);
}

// An object that the container holds belongs to the container and is left alone; the others are
// freed here, as nothing else owns them.
void DiscardPendingPassage()
{
    if (!g_PassageData)
        return;
    // Carried objects that left the old map and never arrived belong to no table any more.
    for (Obj* obj : g_PassageData->GetPassedObjects())
        if (!theObjects || theObjects->GetEntityByObjId(obj->GetId()) != obj)
            delete obj;
    delete g_PassageData;
    g_PassageData = nullptr;
}

void InstallPassageServices()
{
    GetContainerServices().passage = &g_pendingPassage;
    GetLevelServices().passage = &g_pendingPassage;
}

// Takes back only entries that still point to this service, then frees the passage, which nobody
// could reach through the tables any more.
void RemovePassageServices()
{
    if (GetContainerServices().passage == &g_pendingPassage)
        GetContainerServices().passage = nullptr;
    if (GetLevelServices().passage == &g_pendingPassage)
        GetLevelServices().passage = nullptr;
    DiscardPendingPassage();
}

}  // namespace ai
