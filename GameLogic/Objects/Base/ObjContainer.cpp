/*
 * Keeps the game objects in three id tables, one of all objects, one of those being updated and
 * one of those with a server id, next to a map from names to ids. A new object comes from its
 * prototype, gets its id from the main table and is then entered in the other tables as its fields
 * ask. Deletions and update list changes are only queued by id or slot. DeleteMarkedObjects
 * carries out the deletions, detaching each object from its parent, and then applies the queued
 * update list changes, so callers should hold ids rather than pointers across it.
 */
#include "GameLogic/Objects/Base/ObjContainer.h"

#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Engine/ThreadChecks.h"
#include "Engine/tkxapp.h"
#include "GameLogic/Objects/Base/ContainerServices.h"
#include "GameLogic/Objects/Base/CriticalError.h"
#include "platform/Thread.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/ObjContainerScriptMethods.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "GameLogic/Objects/Base/PrototypeInfo.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"

namespace ai {

// Null until SetGlobal is called; the destructor resets it only if it still points to the
// container being destroyed.
ObjContainer* theObjects = nullptr;

tkx::Class ObjContainer::s_class = {"ObjContainer", sizeof(ObjContainer), tkx::CreateInstanceOf<ObjContainer>,
                                    &Object::StaticClass, -1, g_objContainerScriptMethods};

namespace {


// Does nothing while there is no application object.
void SendApplicationEvent(int type, int first = 0)
{
    if (tkx::APP0)
        tkx::APP0->SendEvent(type, first);
}

// The lookups call this and ignore the result, so a call from another thread is reported by the
// assertion but still carried out.
bool AssertLookupThread()
{
    return tkx::Assert(tkx::g_Kernel->GetMainThreadId() == platform::CurrentThreadId(),
                       "GetCurrentThreadId() == tkx::g_Kernel->GetMainThreadId() || gDynamicScene->bIsRenderingDebugInfo()");
}

}  // namespace

ObjContainer::ObjContainer()
{
    m_pendingAdd.reserve(1000);
    m_pendingRemove.reserve(1000);
    m_deferredDelete.reserve(1000);
    m_pendingPhysics.reserve(1000);
    m_movedNodes.reserve(1000);
}

ObjContainer::~ObjContainer()
{
    // Forced, so objects on their way to another map are removed too. The global pointer is reset
    // afterwards, so code run by the removals can still reach the container through it.
    Clear(true);
    if (theObjects == this)
        theObjects = nullptr;
}

Object* ObjContainer::Clone() const
{
    tkx::Assert(false, "!\"this class must not be copied\"");
    return nullptr;
}

void ObjContainer::SetGlobal()
{
    theObjects = this;
}

Obj* ObjContainer::GetEntityByObjId(ObjId id) const
{
    AssertLookupThread();
    return m_allObjects.Get(id);
}

// An empty, null or unknown name gives INVALID_ID.
ObjId ObjContainer::GetObjIdByName(const char* name) const
{
    AssertLookupThread();
    if (!name || !*name)
        return INVALID_ID;
    const auto entry = m_names.find(CStr(name));
    return entry == m_names.end() ? INVALID_ID : entry->second;
}

Obj* ObjContainer::GetEntityByObjName(const char* name) const
{
    if (!name || !*name)
        return nullptr;
    return GetEntityByObjId(GetObjIdByName(name));
}

// Names are not checked for duplicates: the object registered last under a name is the one found
// by it. Nameless objects stay out of the map.
void ObjContainer::RegisterName(Obj* obj)
{
    if (!obj->GetName().IsEmpty())
        m_names[obj->GetName()] = obj->m_id;
}

// For objects that have no id yet. The object keeps no id when the table refuses it, and ownership
// then stays with the caller.
ObjId ObjContainer::AddObject(Obj* obj)
{
    if (!tkx::Assert(obj != nullptr, "pObj") || !tkx::Assert(obj->GetId() == INVALID_ID, "pObj->GetId() == INVALID_ID"))
        return INVALID_ID;
    const ObjId id = m_allObjects.Add(obj);
    if (id == INVALID_ID)
        return INVALID_ID;
    obj->m_id = id;
    if (obj->m_isUpdating)
        obj->m_updateId = m_updatingObjects.Add(obj);
    RegisterName(obj);
    // Sent last, so a receiver can already find the object by id and by name.
    SendApplicationEvent(AE_OBJECT_ADDED, id);
    return id;
}

// The caller stores the wanted id in the object first. A false result does not by itself mean the
// object is unregistered: when only the server id is refused, the main table already holds it.
bool ObjContainer::AddObjectWithId(Obj* obj)
{
    tkx::AssertMainThread();
    if (!tkx::Assert(obj != nullptr, "pObj") || !m_allObjects.AddAt(obj, obj->m_id))
        return false;
    if (obj->m_serverId != INVALID_ID && !m_serverObjects.AddAt(obj, obj->m_serverId))
        return false;
    if (obj->m_isUpdating)
        obj->m_updateId = m_updatingObjects.Add(obj);
    RegisterName(obj);
    SendApplicationEvent(AE_OBJECT_ADDED, obj->m_id);
    return true;
}

ObjId ObjContainer::AddObjectUnderNewId(Obj* obj)
{
    if (!tkx::Assert(obj != nullptr, "pObj"))
        return INVALID_ID;
    // Both old ids must go first, because AddObject accepts only an object without an id.
    obj->m_id = INVALID_ID;
    obj->m_serverId = INVALID_ID;
    return AddObject(obj);
}

ObjId ObjContainer::AddServerObject(Obj* obj, int serverId)
{
    tkx::AssertMainThread();
    if (!tkx::Assert(obj != nullptr, "obj") ||
        !tkx::Assert(obj->GetServerId() == INVALID_ID, "obj->GetServerId() == INVALID_ID"))
        return INVALID_ID;
    // INVALID_ID lets the table choose the server id; any other value must be granted exactly or
    // the call fails.
    if (serverId == INVALID_ID)
        return obj->m_serverId = m_serverObjects.Add(obj);
    if (!m_serverObjects.AddAt(obj, serverId)) {
        tkx::Assert(false, "0");
        return INVALID_ID;
    }
    return obj->m_serverId = serverId;
}

// Makes and registers the object but neither calls OnCreate nor builds it; the two methods below
// add those steps. Without a wanted id the table picks one.
ObjId ObjContainer::CreateObject(int prototypeId, const char* name, ObjId parentId, ObjId wantedId)
{
    tkx::AssertMainThread();
    const PrototypeManager* prototypes = GetPrototypeManager();
    const PrototypeInfo* prototype = prototypes ? prototypes->GetPrototypeInfo(prototypeId) : nullptr;
    if (!prototype)
        return INVALID_ID;
    Obj* obj = prototype->CreateObject();
    if (!obj)
        return INVALID_ID;
    obj->SetName(CStr(name));
    if (parentId == INVALID_ID)
        obj->m_parentId = INVALID_ID;
    else
        obj->SetParent(parentId, false);
    obj->m_prototypeId = prototypeId;
    if (wantedId == INVALID_ID) {
        const ObjId id = AddObject(obj);
        if (id == INVALID_ID)
            delete obj;
        return id;
    }
    // AddObjectWithId reads the wanted id from the object, so it is set before the call.
    obj->m_id = wantedId;
    if (AddObjectWithId(obj))
        return wantedId;
    tkx::LogLine(tkx::LOG_ERROR, CStr("Error: Could not add object with own objId: ") + obj->Describe());
    tkx::Assert(false, kCriticalError);
    // The object may be in the main table despite the failure, and deleting it then would leave
    // the table with a dangling pointer.
    if (m_allObjects.Get(wantedId) == obj)
        return wantedId;
    // Not registered: nothing else owns it, and the id is another object's.
    delete obj;
    return INVALID_ID;
}

ObjId ObjContainer::CreateObjectWithBelong(int prototypeId, const char* name, ObjId parentId, int belong)
{
    const ObjId id = CreateObject(prototypeId, name, parentId);
    if (Obj* obj = m_allObjects.Get(id)) {
        // Written straight to the field, without SetBelong, and before OnCreate so that OnCreate
        // already sees the side.
        obj->m_belong = belong;
        obj->OnCreate();
    }
    return id;
}

ObjId ObjContainer::CreateNewObject(int prototypeId, const char* name, ObjId parentId, int belong)
{
    const ObjId id = CreateObjectWithBelong(prototypeId, name, parentId, belong);
    if (Obj* obj = m_allObjects.Get(id)) {
        // The build steps come after OnCreate, with the post-build last.
        obj->BuildIfNeeded();
        obj->PostBuildIfNeeded();
    }
    return id;
}

void ObjContainer::SetObjName(ObjId id, const CStr& name)
{
    Obj* obj = GetEntityByObjId(id);
    if (!obj || obj->GetName() == name)
        return;
    // The old entry is erased while the object still carries the old name, which is its key. An
    // empty new name leaves the object without an entry.
    if (!obj->GetName().IsEmpty())
        m_names.erase(obj->GetName());
    if (!name.IsEmpty())
        m_names[name] = id;
    obj->SetName(name);
}

void ObjContainer::MarkForDeletion(ObjId id)
{
    // Only the slot part of the id is queued; negative ids are ignored.
    if (id >= 0)
        m_deferredDelete.push_back(ObjIdSlot(id));
}

void ObjContainer::DeleteMarkedObjects()
{
    m_deleting = true;
    // Goes by index and reads the size anew each time, so objects marked during the pass, for
    // instance while a parent drops a child, are deleted in it as well.
    for (size_t i = 0; i < m_deferredDelete.size(); ++i) {
        const int32_t slot = m_deferredDelete[i];
        // Passes over a slot already freed by an earlier entry, as when an object was marked
        // twice.
        if (slot < 0 || slot >= MAX_OBJECTS || !m_allObjects.GetRecord(slot).used)
            continue;
        ObjIdTable::Record& record = m_allObjects.GetRecord(slot);
        Obj* obj = record.obj;
        if (Obj* parent = obj->GetParent()) {
            if (obj->m_isPart)
                parent->RemovePart(obj);
            else
                parent->RemoveChild(obj);
        } else {
            obj->m_parentId = INVALID_ID;
        }
        if (!obj->GetName().IsEmpty())
            m_names.erase(obj->GetName());
        // Copied out now because the object must not be touched once the main table has removed
        // it.
        const ObjId updateId = obj->m_updateId;
        const ObjId serverId = obj->m_serverId;
        m_allObjects.Remove(record, true);
        if (updateId >= 0)
            m_updatingObjects.Remove(m_updatingObjects.GetRecord(ObjIdSlot(updateId)), false);
        if (serverId >= 0) {
            m_serverObjects.Remove(m_serverObjects.GetRecord(ObjIdSlot(serverId)), false);
            if (void (*deleted)(int32_t) = GetContainerServices().serverObjectDeleted)
                deleted(serverId);
        }
    }
    m_deleting = false;
    m_deferredDelete.clear();
    // Comes after the deletions, so queued changes for objects just deleted find no object and are
    // dropped.
    ApplyUpdateListChanges();
}

void ObjContainer::AddToUpdateList(Obj* obj)
{
    tkx::AssertMainThread();
    if (!obj || obj->m_id == INVALID_ID)
        return;
    // Records the wish and queues the id; the table itself changes in ApplyUpdateListChanges.
    obj->m_wantsUpdating = true;
    m_pendingAdd.push_back(obj->m_id);
}

void ObjContainer::RemoveFromUpdateList(Obj* obj)
{
    tkx::AssertMainThread();
    if (!obj || obj->m_id == INVALID_ID)
        return;
    obj->m_wantsUpdating = false;
    m_pendingRemove.push_back(obj->m_id);
}

// The latest request wins, because both loops check the wanted state. An updating object that is
// removed and then added again before this runs matches neither loop and keeps its update id.
void ObjContainer::ApplyUpdateListChanges()
{
    for (ObjId id : m_pendingAdd) {
        Obj* obj = m_allObjects.Get(id);
        if (obj && obj->m_wantsUpdating && obj->m_updateId == INVALID_ID) {
            obj->m_updateId = m_updatingObjects.Add(obj);
            // Stays false when the table gave no update id.
            obj->m_isUpdating = obj->m_updateId != INVALID_ID;
        }
    }
    m_pendingAdd.clear();
    for (ObjId id : m_pendingRemove) {
        Obj* obj = m_allObjects.Get(id);
        if (obj && !obj->m_wantsUpdating && obj->m_updateId >= 0) {
            m_updatingObjects.Remove(m_updatingObjects.GetRecord(ObjIdSlot(obj->m_updateId)), false);
            obj->m_updateId = INVALID_ID;
            obj->m_isUpdating = false;
        }
    }
    m_pendingRemove.clear();
}

void ObjContainer::Clear(bool force)
{
    for (int32_t slot = m_allObjects.GetHead(); slot >= 0;) {
        const ObjIdTable::Record& record = m_allObjects.GetRecord(slot);
        // The next slot is read before Remove, which may change the record.
        slot = record.next;
        tkx::Assert(record.obj != nullptr, "*iter");
        tkx::Assert(m_allObjects.Get(m_allObjects.IdOf(record)) != nullptr,
                    "GetEntityByObjId( iter.m_nodeId + ( m_allObjects.m_records[ iter.m_nodeId ].m_totalObjects << BITS_IN_MAX_OBJECTS ) )");
        if (record.obj && (force || !record.obj->m_passingToAnotherMap))
            record.obj->Remove();
    }
    // Runs before the resets because it finds the marked objects through the tables.
    DeleteMarkedObjects();
    m_allObjects.Reset();
    m_updatingObjects.Reset();
    m_serverObjects.Reset();
    m_names.clear();
    m_fullNames.clear();
    m_pendingAdd.clear();
    m_pendingRemove.clear();
    m_deferredDelete.clear();
    m_pendingPhysics.clear();
    m_movedNodes.clear();
    SendApplicationEvent(AE_OBJECTS_CLEARED);
}

// Unlike Clear, this spares no object passing to another map and leaves tables and names in place;
// the event goes out before the deferred deletions are carried out here.
void ObjContainer::RemoveAll()
{
    for (int32_t slot = m_allObjects.GetHead(); slot >= 0;) {
        Obj* obj = m_allObjects.GetRecord(slot).obj;
        slot = m_allObjects.GetRecord(slot).next;
        if (obj)
            obj->Remove();
    }
    SendApplicationEvent(AE_OBJECTS_CLEARED);
}

void ObjContainer::DumpTable(const ObjIdTable& table) const
{
    for (const Obj* obj : ObjectsOf<const Obj>(table))
        tkx::LogLine(tkx::LOG_INFO, obj->Describe());
}

// The tables overlap, so an object that is updated or has a server id is logged again in that
// section.
void ObjContainer::Dump() const
{
    using tkx::LogLine;
    LogLine(tkx::LOG_INFO, "**************** Dumping all objects *************************************");
    LogLine(tkx::LOG_INFO, FormatStr("Total objects count: %d", m_allObjects.GetCount()));
    DumpTable(m_allObjects);
    LogLine(tkx::LOG_INFO, "**************** End dumping all objects *********************************");
    LogLine(tkx::LOG_INFO, "**************** Dumping updating objects ********************************");
    LogLine(tkx::LOG_INFO, FormatStr("Updating objects count: %d", m_updatingObjects.GetCount()));
    DumpTable(m_updatingObjects);
    LogLine(tkx::LOG_INFO, "**************** End dumping updating objects ****************************");
    LogLine(tkx::LOG_INFO, "**************** Dumping server objects ********************************");
    LogLine(tkx::LOG_INFO, FormatStr("Updating objects count: %d", m_serverObjects.GetCount()));
    DumpTable(m_serverObjects);
    LogLine(tkx::LOG_INFO, "**************** End dumping server objects ****************************");
}

}  // namespace ai
