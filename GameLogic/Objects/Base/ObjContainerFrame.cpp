// The object container's frame passes: the object update, the network passes, pending physics
// changes, moved scene nodes, the game clock and the physics dump.
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/ref_ptr.h"
#include "Core/timer/Timer.h"
#include "Core/xml/WriteXmlFile.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Engine/tkxapp.h"
#include "GameLogic/Objects/Base/ContainerServices.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "GameLogic/Objects/Base/PhysicObj.h"

namespace ai {

namespace {

// Both names serve as keys: ResetFrameCounter looks the counter up by this text, so code that
// counts relinks must use the same spelling to reach the same entry.
constexpr const char* kNodeRelinksCounter = "node relinks in server";
constexpr const char* kCellRelinksCounter = "relinks to collision cells";

// Registers the counter by name on each call and zeroes the entry it gets, so no counter id has to
// be kept between frames. Without an application or an entry it does nothing.
void ResetFrameCounter(const char* name)
{
    if (!tkx::APP0)
        return;
    tkx::Counters& counters = tkx::APP0->GetCounters();
    if (tkx::CounterEntry* entry = counters.GetEntry(counters.Register(name, false))) {
        entry->kind = 1;
        entry->value = 0;
    }
}

// The key is the prefix with the level name joined on directly, so each level has its own figures.
// Without a statistics service the time is dropped.
void AddTimeStatistic(const char* prefix, int64_t milliseconds)
{
    ContainerServices& services = GetContainerServices();
    if (services.statistics)
        services.statistics->AddTime(CStr(prefix) + services.levelName, milliseconds);
}

void CheckMapPassage()
{
    IMapPassage* passage = GetContainerServices().passage;
    if (!passage || !passage->IsPassagePending() || !tkx::g_Kernel || !tkx::g_Kernel->GetTimer())
        return;
    // The difference is unsigned, so it stays right when the timer wraps past zero. A start at
    // 10000 and a timer at 12500 give 2500, which is 2.5 seconds to hold against
    // fadingTimeBeforeNextMap.
    const uint32_t elapsed = tkx::g_Kernel->GetTimer()->GetTime() - passage->GetPassageStartMs();
    if (static_cast<float>(elapsed) * 0.001f >= CVAR(fadingTimeBeforeNextMap).GetF())
        passage->PassToMapAfterFading();
}

}  // namespace

ContainerServices& GetContainerServices()
{
    static ContainerServices services;
    return services;
}

void ObjContainer::Update(float dt, int updateKind, bool cinematicOnly)
{
    ResetFrameCounter(kNodeRelinksCounter);
    ResetFrameCounter(kCellRelinksCounter);
    // The walk is live: objects added by an update are updated in the same pass.
    for (Obj* obj : ObjectsOf<Obj>(m_updatingObjects))
        if (!cinematicOnly || obj->IsActiveInCinematic())
            obj->Update(dt, updateKind);
    m_inPass = false;
    ContainerServices& services = GetContainerServices();
    if (services.quests)
        services.quests->Update(dt);
    // Game time stands still in cinematic passes and while paused, though the quests and RealTime
    // go on. With dt 0.5 and m_gameTimeMult 2 the clock advances 1000 ms while RealTime gets 500.
    if (!cinematicOnly && !m_gameTimePaused) {
        const auto gameMs = static_cast<int64_t>(g_GlobalProperties.m_gameTimeMult * dt * 1000.0f);
        m_gameTime.Advance(gameMs);
        AddTimeStatistic("GameTime", gameMs);
    }
    AddTimeStatistic("RealTime", static_cast<int64_t>(dt * 1000.0f));
    // Comes last, so that a departure whose fade has run out begins after the objects and quests
    // have had this frame's update.
    CheckMapPassage();
}

void ObjContainer::ClientUpdate(float dt)
{
    m_inPass = true;
    for (Obj* obj : ObjectsOf<Obj>(m_serverObjects))
        obj->UpdateOnClient(dt);
    m_inPass = false;
}

void ObjContainer::ServerUpdate(float dt)
{
    m_inPass = true;
    for (Obj* obj : ObjectsOf<Obj>(m_serverObjects))
        obj->UpdateOnServer(dt);
    m_inPass = false;
}

void ObjContainer::AddToPendingList(Obj* obj)
{
    // An object without an id could not be found again by the pass, so it is not queued. Repeats
    // are kept: an object queued twice is applied twice.
    if (obj && obj->GetId() != INVALID_ID)
        m_pendingPhysics.push_back(obj->GetId());
}

void ObjContainer::ApplyPendingChanges()
{
    // Entries queued by the calls wait for the next pass.
    const size_t count = m_pendingPhysics.size();
    // The loop goes by index because a call may append to this vector and move its storage. With 3
    // entries queued and 1 added on the way, the erase below drops the first 3 and leaves the new
    // one at the front.
    for (size_t i = 0; i < count; ++i)
        if (Obj* obj = m_allObjects.Get(m_pendingPhysics[i]))
            obj->ApplyPendingChanges();
    m_pendingPhysics.erase(m_pendingPhysics.begin(), m_pendingPhysics.begin() + static_cast<ptrdiff_t>(count));
}

void ObjContainer::QueueMovedNode(ObjId id)
{
    m_movedNodes.push_back(id);
}

void ObjContainer::ProcessQueuedIds()
{
    ResetFrameCounter(kNodeRelinksCounter);
    // The count is fixed as in ApplyPendingChanges, so nodes queued while relinking wait for the
    // next call.
    const size_t count = m_movedNodes.size();
    for (size_t i = 0; i < count; ++i)
        if (Obj* obj = m_allObjects.Get(m_movedNodes[i]))
            obj->RelinkNode();
    m_movedNodes.erase(m_movedNodes.begin(), m_movedNodes.begin() + static_cast<ptrdiff_t>(count));
}

void ObjContainer::DumpPhysicInfo(const char* fileName) const
{
    if (!tkx::g_Kernel || !fileName || !*fileName)
        return;
    ref_ptr<tkx::cmn::XmlFile> document(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<tkx::cmn::XmlNode> root = NewElement(document.get(), "Root");
    document->AppendChild(root.get());
    for (const Obj* obj : ObjectsOf<const Obj>(m_allObjects)) {
        // This class test is what makes the static_cast below valid.
        if (!obj->GetClass()->IsKindOf(PhysicObj::StaticClass()))
            continue;
        ref_ptr<tkx::cmn::XmlNode> element = NewElement(document.get(), "PhysicObj");
        static_cast<const PhysicObj*>(obj)->WritePhysicInfo(document.get(), element.get());
        root->AppendChild(element.get());
    }
    CStr error;
    if (!tkx::WriteXmlFile(fileName, document.get(), error))
        tkx::LogLine(tkx::LOG_ERROR, error);
}

}  // namespace ai
