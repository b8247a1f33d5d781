// A Trigger is a named piece of level logic: it waits for game events from named objects, from
// its own timers (GE_TIME_PERIOD every Pause seconds, GE_FRAMES_PASSED every FramesToPass updates)
// or from the player's cinematic camera, and on the next object update runs its Lua function
// trigger<Name>(trigger) once, with itself as the argument. Its definition (events and script)
// comes from a level's triggers file through LoadDefinition; its run-time state (state, counter,
// pause, variables, the ids that fired it) is saved with the live world (TriggerData.cpp), its
// side never.
// Nothing runs after the local player has lost its vehicle, nor in network games. Objects come
// only from "Trigger" prototypes.
#pragma once
#include "Core/AIParam.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/TriggerDefinition.h"

namespace ai {

enum TriggerState : int32_t {
    TS_EVENTWAIT = 0,
    TS_ACTION = 1,
    TS_OFF = 2,
};

struct TriggerEvent {
    int32_t eventId = 0;
    CStr objName;
};

class Trigger : public Obj, public ITriggerDefinition {
public:
    explicit Trigger(const PrototypeInfo* prototype);

    // Asserts "Object cannot be cloned" and gives null.
    Object* Clone() const override;
    bool ProcessEvent(const GameEvent& event) override;
    bool IsActiveInCinematic() const override { return true; }
    void Update(float dt, int updateKind) override;
    bool CanAddChild(const tkx::Class*) const override { return false; }
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime) override;
    // The trigger's own table ("Belong", never saved: a trigger belongs to no side), then Obj's.
    int GetPropertyType(int id) const override;
    void GetPropertyNames(tkx::Set<CStr>& names) const override;
    void GetPropertyIds(tkx::Set<int>& ids) const override;
    int GetPropertyId(const char* name) const override;
    CStr GetPropertyName(int id) const override;
    static void RegisterProperties();

    // ITriggerDefinition: the "active" attribute (unless a saved state came first), the event
    // elements and the script.
    void LoadDefinition(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void Start() override;

    // Subscribes to the named objects and starts the timers.
    void Activate();
    // Off: the counter reset and the subscriptions dropped; queued timer events die on arrival.
    void Deactivate();

    void AddEvent(const char* eventName, const char* objName);
    void DelEvent(const char* eventName);
    void DelEventObj(const char* eventName, const char* objName);
    int GetTriggeredObjectAmount() const { return static_cast<int>(m_triggeredObjectIds.size()); }
    // -1 outside the list.
    int GetTriggeredObjectID(int index) const;
    void AddTriggeredObjectID(ObjId id) { m_triggeredObjectIds.push_back(id); }
    int GetCount() const { return m_count; }
    int IncCount() { return ++m_count; }
    bool IsActivated() const { return m_state != TS_OFF; }
    // The name of the event that last fired the trigger, "Unknown" without one.
    const char* GetCallEventName() const;
    const CStr& GetCallObjName() const { return m_callObjName; }
    ObjId GetCallObjId() const { return m_callObjId; }
    // The variable, created undefined when the trigger does not hold it.
    const tkx::AIParam& Var(const char* name);
    void SetVar(const char* name, const tkx::AIParam& value);

    int GetState() const { return m_state; }
    float GetPause() const { return m_pause; }
    bool IsScriptCompiled() const { return m_scriptCompiled; }
    const tkx::Vector<TriggerEvent>& GetEvents() const { return m_events; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    void ReadEvent(tkx::cmn::XmlNode* element);
    // The script element's text wrapped as the global function trigger<Name>, run once.
    void CompileScript(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element);
    void QueueTimer(int eventId);
    void CollectIds(const GameEvent& event);
    bool Accepts(const GameEvent& event) const;
    void Fire(const GameEvent& event);
    void RunFunction();

    tkx::Map<CStr, tkx::AIParam> m_variables;
    int32_t m_state = TS_EVENTWAIT;
    bool m_stateLoaded = false;
    int32_t m_count = 0;
    float m_pause = 1.0f;
    uint32_t m_framesToPass = 0;
    CStr m_flyPath;
    int32_t m_idForCinema = -1;
    bool m_scriptCompiled = false;
    CStr m_functionName;
    tkx::Vector<ObjId> m_triggeredObjectIds;
    tkx::Vector<TriggerEvent> m_events;
    int32_t m_callEventId = 0;
    CStr m_callObjName;
    ObjId m_callObjId = INVALID_ID;
    bool m_canUpdate = false;
};

}  // namespace ai
