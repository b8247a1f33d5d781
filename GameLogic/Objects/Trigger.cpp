// Trigger: the definition, activation, event filters and the run of the Lua function.
#include "GameLogic/Objects/Trigger.h"

#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/script/ScriptServer.h"
#include "Core/script/sArgStack.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/ProcessManager.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/TriggerPrototypeInfo.h"
#include "GameLogic/Objects/TriggerScriptMethods.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace ai {

// Refuses direct creation by class; triggers are made by TriggerPrototypeInfo::CreateObject, which
// gives them their prototype.
tkx::Class Trigger::s_class = {"Trigger", sizeof(Trigger), &CannotCreateDirectly, &Obj::StaticClass, -1,
                               g_triggerScriptMethods};

namespace {

constexpr const char* kTriggerErrorBanner = "***************** TRIGGER ERROR *******************";
// The first update longer than this lets triggers run their functions; see Update.
constexpr float kShortestTriggerFrame = 0.001f;
// The error code of a call refused in a network game: a run-time script error.
constexpr int kTriggerRunTimeError = 3;

// Looks up the name's id and then the object. An empty name gives null without a lookup.
Obj* TriggerSourceNamed(const CStr& name)
{
    if (!theObjects || name.IsEmpty())
        return nullptr;
    return theObjects->GetEntityByObjId(theObjects->GetObjIdByName(name.c_str()));
}

// GE_UNKNOWN for a null name or without a process manager; callers take it as a sign to do
// nothing.
int TriggerEventIdByName(const char* name)
{
    return theProcessManager && name ? theProcessManager->GetEventIdByName(name) : GE_UNKNOWN;
}

// Without a script server there is no text for the code, and only the banner is written.
void LogTriggerError(const ScriptServer* scripts, int code)
{
    tkx::LogLine(tkx::LOG_ERROR, kTriggerErrorBanner);
    if (scripts)
        tkx::LogLine(tkx::LOG_ERROR, scripts->GetErrorText(code));
}

// A Lua identifier: the function name is pasted into the chunk.
bool IsIdentifier(const CStr& name)
{
    // The casts matter: a negative char passed to isalpha or isalnum is undefined behaviour.
    // "gate_7" passes, while "7gate" and "gate-7" fail.
    const char* text = name.c_str();
    if (!text || !*text || !(std::isalpha(static_cast<unsigned char>(*text)) || *text == '_'))
        return false;
    for (; *text; ++text)
        if (!(std::isalnum(static_cast<unsigned char>(*text)) || *text == '_'))
            return false;
    return true;
}

// False if there is no local player, so a missing player doesn't hold triggers back.
bool LocalPlayerLostVehicle()
{
    Obj* (*localPlayer)() = GetLiveWorldServices().localPlayer;
    Obj* player = localPlayer ? localPlayer() : nullptr;
    if (!player || !player->IsKindOf(Player::StaticClass()))
        return false;
    return static_cast<const Player*>(player)->IsVehicleDestroyed();
}

}  // namespace

Obj* TriggerPrototypeInfo::CreateObject() const
{
    return new Trigger(this);
}

Trigger::Trigger(const PrototypeInfo* prototype) : Obj(prototype) {}

// Triggers are unique by name, as the name also forms the Lua function's name; a call asserts and
// gives null.
Object* Trigger::Clone() const
{
    tkx::Assert(false, "Object cannot be cloned");
    return nullptr;
}

// Reads the starting state, the events and the script, and leaves subscribing to Activate.
void Trigger::LoadDefinition(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element)
{
    CStr active;
    // A state loaded from a save takes precedence over the definition. Only the exact text "0"
    // switches the trigger off.
    if (!m_stateLoaded && tkx::cmn::ReadXmlString(active, element, "active") && active == "0")
        m_state = TS_OFF;
    ForEachChildElement(file, element, "event", [&](tkx::cmn::XmlNode* event) { ReadEvent(event); });
    CompileScript(file, element);
}

// Adds one event record. The settings of timers and cinematics are kept in the trigger, not in the
// record, so two events of the same kind share one value and the later one read wins.
void Trigger::ReadEvent(tkx::cmn::XmlNode* element)
{
    CStr name;
    tkx::cmn::ReadXmlString(name, element, "eventid");
    const int eventId = TriggerEventIdByName(name.c_str());
    if (eventId != GE_UNKNOWN) {
        TriggerEvent event;
        event.eventId = eventId;
        tkx::cmn::ReadXmlString(event.objName, element, "ObjName");
        m_events.push_back(event);
        if (eventId == GE_TIME_PERIOD)
            ReadFloatAttribute(m_pause, element, "timeout");
        else if (eventId == GE_FRAMES_PASSED)
            ReadCountAttribute(m_framesToPass, element, "numframes");
        else if (eventId == GE_START_CINEMATIC_MSG)
            ReadIntAttribute(m_idForCinema, element, "msgid");
        else if (eventId == GE_START_CINEMATIC_FLY)
            tkx::cmn::ReadXmlString(m_flyPath, element, "flypath");
    }
    // Runs even if the event was unknown. A negative pause becomes 0 and a frame count of 0
    // becomes 1, so QueueTimer gets usable values.
    m_pause = std::max(m_pause, 0.0f);
    if (m_framesToPass == 0)
        m_framesToPass = 1;
}

// Wraps the script's text in a Lua function named after the trigger and has the server define it.
// Any failure leaves m_scriptCompiled unset, and Update then never calls the function.
void Trigger::CompileScript(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element)
{
    ref_ptr<tkx::cmn::XmlNode> script = FirstChildElement(file, element, "script");
    if (!script->IsType(tkx::cmn::XML_ELEMENT))
        return;
    // Set before the body is checked, because Start switches off only triggers without a function
    // name.
    m_functionName = CStr("trigger") + GetName();
    ref_ptr<tkx::cmn::XmlNode> body(file->CreateNode(tkx::cmn::XML_EMPTY));
    if (!script->FirstChild(body.get()))
        return;
    ScriptServer* scripts = tkx::g_Kernel ? tkx::g_Kernel->GetScriptServer() : nullptr;
    // Checked before the server, so a bad name is logged even when no server exists.
    if (!IsIdentifier(GetName())) {
        tkx::LogLine(tkx::LOG_ERROR, kTriggerErrorBanner);
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: trigger name ") + GetName() + " is not a Lua name");
        return;
    }
    if (!scripts)
        return;
    // For a trigger "gate" the chunk begins with "function triggergate( trigger )". The line break
    // before "end" keeps a Lua comment on the body's last line from swallowing it.
    const CStr text = CStr("function ") + m_functionName + "( trigger )\n" + body->GetValue() + "\nend";
    // This only defines the function; RunFunction calls it by name later.
    const int result = scripts->Execute(text.c_str(), m_functionName.c_str());
    if (result == 0)
        m_scriptCompiled = true;
    else
        LogTriggerError(scripts, result);
}

// A trigger without a script has nothing to run and is switched off, whatever state was read or
// loaded.
void Trigger::Start()
{
    if (m_functionName.IsEmpty())
        m_state = TS_OFF;
    if (m_state != TS_OFF)
        Activate();
}

// Sends the trigger an event from itself. A time period waits by m_timeOut with a delay of one
// frame; a frame count waits by m_frameDelay, with a timeout of -1.
void Trigger::QueueTimer(int eventId)
{
    IGameEventQueue* queue = GetObjServices().events;
    if (!queue)
        return;
    GameEvent event;
    event.m_eventId = eventId;
    event.m_recipient = GetId();
    event.m_sender = GetId();
    if (eventId == GE_TIME_PERIOD) {
        event.m_timeOut = m_pause;
        event.m_frameDelay = 1;
    } else {
        event.m_timeOut = -1.0f;
        // The count is unsigned and the delay signed: 4000000000 would turn negative and is held
        // at 2147483647.
        event.m_frameDelay = static_cast<int32_t>(std::min<uint32_t>(m_framesToPass, INT32_MAX));
    }
    queue->AddEvent(event);
}

// Starts waiting: timers are queued, and for other events the trigger registers with the named
// source object, which must exist by now. A missing source is logged and the remaining events are
// still set up.
void Trigger::Activate()
{
    m_state = TS_EVENTWAIT;
    for (const TriggerEvent& record : m_events) {
        if (record.eventId == GE_TIME_PERIOD || record.eventId == GE_FRAMES_PASSED) {
            QueueTimer(record.eventId);
        } else if (Obj* source = TriggerSourceNamed(record.objName)) {
            source->AddEventRecipient(record.eventId, GetId());
        } else {
            tkx::LogLine(tkx::LOG_ERROR, kTriggerErrorBanner);
            tkx::LogLine(tkx::LOG_ERROR, CStr("Error: object ") + record.objName + " not found. Trigger " +
                                             GetName() + " can't subscribe for " +
                                             (theProcessManager ? theProcessManager->GetEventNameById(record.eventId)
                                                                : "Unknown"));
        }
    }
    SendEvent(GE_OBJECT_ACTIVATED, 0.0f, tkx::AIParam(), tkx::AIParam());
}

// Unsubscribes from the sources but leaves queued timers in the queue. One that arrives while the
// trigger is off is refused by Accepts and not queued again.
void Trigger::Deactivate()
{
    m_count = 0;
    m_state = TS_OFF;
    for (const TriggerEvent& record : m_events)
        if (record.eventId != GE_TIME_PERIOD)
            if (Obj* source = TriggerSourceNamed(record.objName))
                source->RemoveEventRecipient(record.eventId, GetId());
    SendEvent(GE_OBJECT_DEACTIVATED, 0.0f, tkx::AIParam(), tkx::AIParam());
}

// Only records the event; Activate does the subscribing. Unknown event names are ignored.
void Trigger::AddEvent(const char* eventName, const char* objName)
{
    const int eventId = TriggerEventIdByName(eventName);
    if (eventId == GE_UNKNOWN)
        return;
    m_events.push_back({eventId, CStr(objName ? objName : "")});
    if (eventId == GE_TIME_PERIOD) {
        // For a time period objName carries the pause as text: "2.5" sets 2.5 and "-1" sets 0. A
        // value that isn't finite leaves the old pause.
        const float pause = tkx::AIParam(CStr(objName ? objName : "")).AsFloat();
        if (std::isfinite(pause))
            m_pause = std::max(pause, 0.0f);
    }
}

// Drops all records of the event, whatever object they name.
void Trigger::DelEvent(const char* eventName)
{
    const int eventId = TriggerEventIdByName(eventName);
    if (eventId == GE_UNKNOWN)
        return;
    std::erase_if(m_events, [&](const TriggerEvent& record) { return record.eventId == eventId; });
}

void Trigger::DelEventObj(const char* eventName, const char* objName)
{
    const int eventId = TriggerEventIdByName(eventName);
    if (eventId == GE_UNKNOWN)
        return;
    const CStr name(objName ? objName : "");
    // The name is not compared for a time period, as it held the pause and not an object.
    std::erase_if(m_events, [&](const TriggerEvent& record) {
        return record.eventId == eventId && (eventId == GE_TIME_PERIOD || record.objName == name);
    });
    Obj* source = TriggerSourceNamed(name);
    IGameEventQueue* queue = GetObjServices().events;
    if (!source || !queue)
        return;
    // The source is told through the queue, with the event to drop in the first parameter. An
    // empty or unknown name leaves nobody to tell, and only the records go.
    GameEvent event;
    event.m_eventId = GE_UNSUBSCRIBE;
    event.m_recipient = source->GetId();
    event.m_sender = GetId();
    event.m_param1.SetId(eventId);
    queue->AddEvent(event);
}

// INVALID_ID for an index out of range, so scripts may ask past the end.
int Trigger::GetTriggeredObjectID(int index) const
{
    if (index < 0 || index >= GetTriggeredObjectAmount())
        return INVALID_ID;
    return m_triggeredObjectIds[static_cast<size_t>(index)];
}

const char* Trigger::GetCallEventName() const
{
    return theProcessManager ? theProcessManager->GetEventNameById(m_callEventId) : "Unknown";
}

// Reading a name not yet set adds an empty entry for it, which is why this isn't const. A null
// name stands for the empty one.
const tkx::AIParam& Trigger::Var(const char* name)
{
    return m_variables[CStr(name ? name : "")];
}

void Trigger::SetVar(const char* name, const tkx::AIParam& value)
{
    m_variables[CStr(name ? name : "")] = value;
}

// Gathers the objects an event concerns for the trigger's function to read. Where the id is found
// depends on the event: the first parameter for locations, the sender for deaths and reached
// targets, and none for timers and cinematics.
void Trigger::CollectIds(const GameEvent& event)
{
    auto addOnce = [this](ObjId id) {
        if (std::find(m_triggeredObjectIds.begin(), m_triggeredObjectIds.end(), id) == m_triggeredObjectIds.end())
            m_triggeredObjectIds.push_back(id);
    };
    switch (event.m_eventId) {
    case GE_OBJECT_ENTERS_LOCATION:
    case GE_OBJECT_LEAVES_LOCATION: addOnce(event.m_param1.AsInt()); break;
    case GE_OBJECT_DIE:
    case GE_OBJECT_DIE_SENSE:
    case GE_TARGET_REACHED: addOnce(event.m_sender); break;
    case GE_TIME_PERIOD:
    case GE_FRAMES_PASSED:
    case GE_START_CINEMATIC_MSG:
    case GE_START_CINEMATIC_FLY: break;
    default:
        // Other events may carry ids in either parameter. These are added without the check for
        // duplicates, so an object can appear twice.
        if (!event.m_param1.IsUndefined())
            m_triggeredObjectIds.push_back(event.m_param1.AsInt());
        if (!event.m_param2.IsUndefined())
            m_triggeredObjectIds.push_back(event.m_param2.AsInt());
    }
}

// Refuses everything unless the trigger is waiting, so events that come between Fire and the next
// run don't replace the recorded caller. Cinematic events must also match the id or path read by
// ReadEvent.
bool Trigger::Accepts(const GameEvent& event) const
{
    if (m_state != TS_EVENTWAIT)
        return false;
    if (event.m_eventId == GE_START_CINEMATIC_MSG)
        return event.m_param1.AsInt() == m_idForCinema;
    if (event.m_eventId == GE_START_CINEMATIC_FLY)
        return event.m_param1.AsString() == m_flyPath;
    return true;
}

bool Trigger::ProcessEvent(const GameEvent& event)
{
    Obj::ProcessEvent(event);
    // Comes before the test, so objects of events that arrive while a run is pending are gathered
    // for it as well.
    CollectIds(event);
    if (!Accepts(event))
        return true;
    // A queued timer arrives once, so it is queued again here to make it periodic.
    if (event.m_eventId == GE_TIME_PERIOD || event.m_eventId == GE_FRAMES_PASSED)
        QueueTimer(event.m_eventId);
    Fire(event);
    return true;
}

// Records who called and marks the run as due; the function itself runs in Update, not during
// event delivery. A sender that no longer exists is reported as "Unknown" with INVALID_ID.
void Trigger::Fire(const GameEvent& event)
{
    m_state = TS_ACTION;
    m_callEventId = event.m_eventId;
    const Obj* sender = theObjects ? theObjects->GetEntityByObjId(event.m_sender) : nullptr;
    m_callObjName = sender ? sender->GetName() : CStr("Unknown");
    m_callObjId = sender ? event.m_sender : INVALID_ID;
}

void Trigger::Update(float dt, int updateKind)
{
    Obj::Update(dt, updateKind);
    // Stays set once a long enough frame has passed, so later short frames don't stop the trigger.
    if (dt > kShortestTriggerFrame)
        m_canUpdate = true;
    // A pending run isn't lost here: the state stays TS_ACTION until the player has a vehicle
    // again.
    if (!m_canUpdate || LocalPlayerLostVehicle())
        return;
    if (m_state != TS_ACTION || !m_scriptCompiled)
        return;
    // Set before the call, so that a function which deactivates its own trigger isn't overruled
    // afterwards. The ids are cleared only after the call, because the function may read them.
    m_state = TS_EVENTWAIT;
    RunFunction();
    m_triggeredObjectIds.clear();
}

void Trigger::RunFunction()
{
    ScriptServer* scripts = tkx::g_Kernel ? tkx::g_Kernel->GetScriptServer() : nullptr;
    sArgStack arguments;
    // Fills the one parameter, "trigger", that CompileScript declares.
    arguments.PushIn().SetObject(this);
    // Starts as an error, so a call refused in a live network game or for lack of a server is
    // handled like a failed one.
    int result = kTriggerRunTimeError;
    if (!IsLiveNetworkGame() && scripts)
        result = scripts->CallFunction(m_functionName.c_str(), arguments, 0);
    if (result == 0)
        return;
    LogTriggerError(scripts, result);
    // A function that failed isn't called again, which keeps one broken script from logging an
    // error on each event.
    m_scriptCompiled = false;
}

}  // namespace ai
