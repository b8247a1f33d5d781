// The object container owns every game object of the running level. It hands out object ids,
// finds objects by id, by unique name and by network server id, creates objects from
// prototypes, and destroys removed objects only at the safe points of the frame
// (DeleteMarkedObjects). The game logic makes one and publishes it as theObjects.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/Object.h"
#include "GameLogic/Objects/Base/GameTime.h"
#include "GameLogic/Objects/Base/ObjIdTable.h"

namespace ai {

class Obj;

// Application events of the container: an object was added (its id in the first word), the
// container was cleared.
constexpr int AE_OBJECT_ADDED = 66541;
constexpr int AE_OBJECTS_CLEARED = 66543;

class ObjContainer : public Object {
public:
    ObjContainer();
    ~ObjContainer() override;
    Object* Clone() const override;

    Obj* GetEntityByObjId(ObjId id) const;
    ObjId GetObjIdByName(const char* name) const;
    Obj* GetEntityByObjName(const char* name) const;

    ObjId AddObject(Obj* obj);
    bool AddObjectWithId(Obj* obj);
    ObjId AddServerObject(Obj* obj, int serverId);
    ObjId CreateObject(int prototypeId, const char* name, ObjId parentId, ObjId wantedId = INVALID_ID);
    ObjId CreateObjectWithBelong(int prototypeId, const char* name, ObjId parentId, int belong);
    ObjId CreateNewObject(int prototypeId, const char* name, ObjId parentId, int belong);
    void SetObjName(ObjId id, const CStr& name);

    void MarkForDeletion(ObjId id);
    void DeleteMarkedObjects();
    void Clear(bool force);
    void RemoveAll();
    void SetGlobal();

    // Queued changes of the updating list, applied at the end of DeleteMarkedObjects.
    void AddToUpdateList(Obj* obj);
    void RemoveFromUpdateList(Obj* obj);
    // Every object's description to the log.
    void Dump() const;

    // The frame passes (ObjContainerFrame.cpp). Update runs Obj::Update over the updating list
    // (objects active in cinematics only, when asked), advances the game clock unless paused and
    // feeds the level's time statistics; the client and server passes walk the server objects.
    void Update(float dt, int updateKind, bool cinematicOnly);
    void ClientUpdate(float dt);
    void ServerUpdate(float dt);
    // Physical objects queue themselves for ApplyPendingChanges; a queued object destroyed in
    // the meantime is skipped.
    void AddToPendingList(Obj* obj);
    void ApplyPendingChanges();
    // Objects whose scene node moved; ProcessQueuedIds relinks them.
    void QueueMovedNode(ObjId id);
    void ProcessQueuedIds();
    GameTime& GetGameTime() { return m_gameTime; }
    void PauseGameTime() { m_gameTimePaused = true; }
    void UnpauseGameTime() { m_gameTimePaused = false; }
    bool IsGameTimePaused() const { return m_gameTimePaused; }
    bool IsInNetworkPass() const { return m_inPass; }
    // The physics state of every physical object into an XML file.
    void DumpPhysicInfo(const char* fileName) const;

    int GetCount() const { return m_allObjects.GetCount(); }
    const ObjIdTable& GetAllObjects() const { return m_allObjects; }
    const ObjIdTable& GetUpdatingObjects() const { return m_updatingObjects; }
    const ObjIdTable& GetServerObjects() const { return m_serverObjects; }
    bool IsDeleting() const { return m_deleting; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    void RegisterName(Obj* obj);
    void ApplyUpdateListChanges();
    void DumpTable(const ObjIdTable& table) const;

    ObjIdTable m_allObjects;
    ObjIdTable m_updatingObjects;
    ObjIdTable m_serverObjects;
    tkx::Map<CStr, ObjId> m_names;
    tkx::Vector<ObjId> m_pendingAdd;
    tkx::Vector<ObjId> m_pendingRemove;
    tkx::Vector<int32_t> m_deferredDelete;
    bool m_deleting = false;
    tkx::Vector<ObjId> m_pendingPhysics;
    tkx::Vector<ObjId> m_movedNodes;
    GameTime m_gameTime;
    bool m_gameTimePaused = false;
    bool m_inPass = false;
};

// The container of the running game; null while there is none.
extern ObjContainer* theObjects;

}  // namespace ai
