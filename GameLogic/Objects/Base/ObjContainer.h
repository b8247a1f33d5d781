// The object container owns every game object of the running level. It hands out object ids,
// finds objects by id, by unique name and by network server id, creates objects from
// prototypes, and destroys removed objects only at the safe points of the frame
// (DeleteMarkedObjects). The game logic makes one and publishes it as theObjects.
//
// Saving (ObjContainerPersistence.cpp): SaveToXml writes every top-level object as an "Object"
// element and, in save mode 1 (a saved game), the generations of the id slots in an
// "ObjContainerRuntime" element, so that ids handed out after a restore never repeat a saved
// one. The level's object names file gives objects their full names. A few operations are
// exported by name from the executable; scripts reach the container as g_ObjContainer.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/Object.h"
#include "GameLogic/Objects/Base/GameTime.h"
#include "GameLogic/Objects/Base/ObjIdTable.h"

namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

namespace ai {

class Obj;

// Save modes: 1 while a saved game is written or read (ids and runtime state are saved); 2 leaves
// the level triggers out; any other value (0 for a level's own files) neither.
constexpr int SAVE_MODE_LEVEL = 0;
constexpr int SAVE_MODE_SAVED_GAME = 1;
constexpr int SAVE_MODE_NO_TRIGGERS = 2;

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
    // Registers an object whose own ids are taken: its id and server id are dropped first.
    ObjId AddObjectUnderNewId(Obj* obj);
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

    // Persistence and the operations exported by name (ObjContainerPersistence.cpp).
    int GetSaveMode() const { return m_saveMode; }
    void SetSaveMode(int mode) { m_saveMode = mode; }
    // Ordinary play, cleared while the profile's stored objects are loaded into the container.
    bool IsInOrdinaryPlay() const { return m_ordinaryPlay; }
    void SetOrdinaryPlay(bool ordinary) { m_ordinaryPlay = ordinary; }
    // The live world's load brackets the creation of saved objects with these; nothing in the
    // container reads the count.
    [[gnu::visibility("default")]] void DenyCreation();
    [[gnu::visibility("default")]] void PermitCreation();
    int GetCreationDenyCount() const { return m_creationDenyCount; }
    void AllowSave(bool allow) { m_saveAllowed = allow; }
    [[gnu::visibility("default")]] bool IsSaveAllowed() const;
    // One "Node" (Id, TotalObjects) per slot whose generation is above 0, in slot order.
    [[gnu::visibility("default")]] void SaveNodeStatesToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) const;
    // Slots 0..16383 take generations 0..0x1FFFF; other entries are passed over without a message.
    [[gnu::visibility("default")]] void LoadNodeStatesFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node);
    // The runtime section (save mode 1), then one "Object" element per object that no parent,
    // repository or map passage writes (and no trigger in save mode 2).
    [[gnu::visibility("default")]] void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node);
    // Adds the full names of the file (root "ObjectNames") to those known; a failure is logged.
    [[gnu::visibility("default")]] void LoadObjectNamesFromXML(const CStr& path);
    // Empty when the name has no full name.
    CStr GetObjFullName(const CStr& name) const;
    void SetObjFullName(const CStr& name, const CStr& fullName) { m_fullNames[name] = fullName; }
    void EraseObjFullName(const CStr& name) { m_fullNames.erase(name); }

    // A map passage (ObjContainerPassage.cpp, GameLogic/PassageData.h): the start, which an
    // immediate passage follows with the departure at once, and the departure after the fade.
    [[gnu::visibility("default")]] void PassToMap(const CStr& mapName, const CStr& locationName, int angle,
                                                  bool immediate);
    [[gnu::visibility("default")]] void _PassToMapAfterFading();

    int GetCount() const { return m_allObjects.GetCount(); }
    // Objects marked for deletion that the next DeleteMarkedObjects removes.
    int GetPendingRemovalCount() const { return int(m_deferredDelete.size()); }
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
    int32_t m_saveMode = SAVE_MODE_LEVEL;
    bool m_ordinaryPlay = true;
    tkx::Map<CStr, CStr> m_fullNames;
    int32_t m_creationDenyCount = 0;
    tkx::Vector<ObjId> m_pendingAdd;
    tkx::Vector<ObjId> m_pendingRemove;
    tkx::Vector<int32_t> m_deferredDelete;
    bool m_deleting = false;
    tkx::Vector<ObjId> m_pendingPhysics;
    tkx::Vector<ObjId> m_movedNodes;
    GameTime m_gameTime;
    bool m_gameTimePaused = false;
    bool m_inPass = false;
    bool m_saveAllowed = true;
};

// The container of the running game; null while there is none.
extern ObjContainer* theObjects;

}  // namespace ai
