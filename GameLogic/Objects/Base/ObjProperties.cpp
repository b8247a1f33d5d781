// The base object's named properties, its modifier queue, its AI functions and the command-stack
// methods.
#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/math/MathUtil.h"
#include "GameLogic/Objects/Base/DamageInfo.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/ObjAI.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PropertyRegistry.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"

#include <iterator>

namespace ai {

namespace {

// These ids are the case labels of the getters and the setter below. A new one also needs a row in
// kObjProperties, or no name leads to it.
enum ObjPropertyId : int32_t {
    PROP_BELONG = 0,
    PROP_PROTOTYPE = 1,
    PROP_PROTOTYPE_ID = 2,
    PROP_NAME = 3,
    PROP_LOGO = 4,
};

struct PropertyEntry {
    const char* name;
    int id;
    int kind;
};
// Belong and Logo are saved only when changed, while Prototype is always saved. PrototypeId and
// Name are never saved.
constexpr PropertyEntry kObjProperties[] = {
    {"Belong", PROP_BELONG, PK_SAVED_WHEN_CHANGED}, {"Prototype", PROP_PROTOTYPE, PK_ALWAYS_SAVED},
    {"PrototypeId", PROP_PROTOTYPE_ID, PK_NEVER_SAVED}, {"Name", PROP_NAME, PK_NEVER_SAVED},
    {"Logo", PROP_LOGO, PK_SAVED_WHEN_CHANGED},
};

// The Belong that GetDefaultPropertyByIndex reports, whatever side the object is on now.
constexpr int kDefaultBelong = 1000;

// Gives "Unknown" while there is no prototype manager, so the Prototype property still reads as a
// string.
CStr PrototypeName(int prototypeId)
{
    const PrototypeManager* prototypes = GetPrototypeManager();
    return prototypes ? prototypes->GetPrototypeName(prototypeId) : CStr("Unknown");
}

tkx::AIParam IdParam(int id)
{
    tkx::AIParam value;
    value.SetId(id);
    return value;
}

// The member to read and its index are template arguments, so each instantiation is a plain
// function that fits the constexpr table below. A null object, or one without an AI, gives a
// default AIParam.
template <tkx::AIParam (AI::*read)(int) const, int index> tkx::AIParam ReadAI(Obj* obj)
{
    const AI* ai = obj ? obj->GetAI() : nullptr;
    return ai ? (ai->*read)(index) : tkx::AIParam();
}

tkx::AIParam GetParentId(Obj* obj)
{
    return obj ? IdParam(obj->GetParentId()) : tkx::AIParam();
}

// The topmost ancestor that still resolves: a parent id that names no object ends the walk.
tkx::AIParam GetOwnerId(Obj* obj)
{
    if (!obj)
        return tkx::AIParam();
    // The step limit ends the walk even if the parent links form a ring. An object without a
    // parent is its own owner; if 7 has parent 5 and 5 has none, both give 5.
    for (int steps = 0; steps < MAX_OBJECTS; ++steps) {
        Obj* parent = obj->GetParent();
        if (!parent)
            break;
        obj = parent;
    }
    return IdParam(obj->GetId());
}

struct AIFunctionEntry {
    const char* name;
    AIFunction function;
};
// The script names count parameters from 1 and the template indices from 0, so AIGetState2Param3
// reads index 2.
constexpr AIFunctionEntry kObjAIFunctions[] = {
    {"AIGetCmdParam1", ReadAI<&AI::GetCommandParam, 0>},   {"AIGetCmdParam2", ReadAI<&AI::GetCommandParam, 1>},
    {"AIGetCmdParam3", ReadAI<&AI::GetCommandParam, 2>},   {"AIGetState1Param1", ReadAI<&AI::GetState1Param, 0>},
    {"AIGetState1Param2", ReadAI<&AI::GetState1Param, 1>}, {"AIGetState1Param3", ReadAI<&AI::GetState1Param, 2>},
    {"AIGetState2Param1", ReadAI<&AI::GetState2Param, 0>}, {"AIGetState2Param2", ReadAI<&AI::GetState2Param, 1>},
    {"AIGetState2Param3", ReadAI<&AI::GetState2Param, 2>}, {"AIGetParentID", GetParentId},
    {"AIGetOwnerID", GetOwnerId},
};

}  // namespace

void RegisterObjAIFunctions(IAIFunctionRegistry* registry)
{
    if (registry)
        for (const AIFunctionEntry& entry : kObjAIFunctions)
            registry->RegisterFunction(entry.name, entry.function);
    // Outside the null test: the property names are registered even without a function registry,
    // and the name lookups of Obj depend on them.
    for (const PropertyEntry& entry : kObjProperties)
        Obj::GetObjPropertyRegistry().Register(entry.name, entry.id, entry.kind);
}

// One registry serves every Obj. It is built on the first call, so it does not depend on the order
// in which static objects are initialised.
PropertyRegistry& Obj::GetObjPropertyRegistry()
{
    static PropertyRegistry registry;
    return registry;
}

int Obj::GetPropertyType(int id) const
{
    // Preset because the result of FindKind is not checked: an id it fills nothing in for counts
    // as saved when changed.
    int kind = PK_SAVED_WHEN_CHANGED;
    GetObjPropertyRegistry().FindKind(id, kind);
    return kind;
}

void Obj::GetPropertyNames(tkx::Set<CStr>& names) const
{
    GetObjPropertyRegistry().AddNames(names);
}

void Obj::GetPropertyIds(tkx::Set<int>& ids) const
{
    GetObjPropertyRegistry().AddIds(ids);
}

int Obj::GetPropertyId(const char* name) const
{
    return GetObjPropertyRegistry().FindId(name);
}

CStr Obj::GetPropertyName(int id) const
{
    CStr name;
    GetObjPropertyRegistry().FindName(id, name);
    return name;
}

// Belong, PrototypeId and Logo are given as ids, Prototype and Name as strings. An unknown id is
// logged and leaves value untouched, so callers must check the result.
bool Obj::GetPropertyByIndex(int id, tkx::AIParam& value) const
{
    switch (id) {
    case PROP_BELONG: value.SetId(m_belong); return true;
    case PROP_PROTOTYPE: value.SetString(PrototypeName(m_prototypeId)); return true;
    case PROP_PROTOTYPE_ID: value.SetId(m_prototypeId); return true;
    case PROP_NAME: value.SetString(GetName()); return true;
    case PROP_LOGO: value.SetId(m_logo); return true;
    default:
        tkx::LogLine(tkx::LOG_ERROR, FormatStr("Error: getting invalid property %d of ", id) + Describe());
        return false;
    }
}

// The defaults are constants except for Prototype, whose default is the object's own prototype
// name, or a cleared value when the prototype id is -1.
bool Obj::GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const
{
    switch (id) {
    case PROP_BELONG: value.SetId(kDefaultBelong); return true;
    case PROP_PROTOTYPE:
        if (m_prototypeId == -1)
            value.Clear();
        else
            value.SetString(PrototypeName(m_prototypeId));
        return true;
    case PROP_PROTOTYPE_ID: value.SetId(-1); return true;
    case PROP_NAME: value.Clear(); return true;
    case PROP_LOGO: value.SetId(-1); return true;
    default:
        tkx::LogLine(tkx::LOG_ERROR, FormatStr("Error: getting invalid default property %d of ", id) + Describe());
        return false;
    }
}

// Prototype and PrototypeId have no case here: they can be read, but setting them is logged as an
// error and returns false.
bool Obj::SetPropertyById(int id, const tkx::AIParam& value)
{
    switch (id) {
    case PROP_BELONG: SetBelong(value.AsInt()); return true;
    case PROP_LOGO: SetLogo(value.AsInt()); return true;
    case PROP_NAME:
        // An object outside the container has no name registration to keep up to date.
        if (theObjects && theObjects->GetEntityByObjId(m_id) == this)
            theObjects->SetObjName(m_id, value.ToString());
        else
            SetName(value.ToString());
        return true;
    default:
        tkx::LogLine(tkx::LOG_ERROR, FormatStr("Error: setting invalid property %d to ", id) + Describe());
        return false;
    }
}

tkx::AIParam Obj::GetPropertyById(int id) const
{
    tkx::AIParam value;
    if (!GetPropertyByIndex(id, value))
        value.Clear();
    return value;
}

tkx::AIParam Obj::GetDefaultPropertyById(int id) const
{
    tkx::AIParam value;
    if (!GetDefaultPropertyByIndex(id, value))
        value.Clear();
    return value;
}

// An unknown name is not caught here; its id falls into the default case of GetPropertyByIndex,
// which logs it, and the result is a cleared value.
tkx::AIParam Obj::GetProperty(const char* name) const
{
    return GetPropertyById(GetPropertyId(name));
}

tkx::AIParam Obj::GetDefaultProperty(const char* name) const
{
    return GetDefaultPropertyById(GetPropertyId(name));
}

void Obj::SetProperty(const char* name, const tkx::AIParam& value)
{
    const int id = GetPropertyId(name);
    // Unlike GetProperty, an unknown name is dropped here without a log line.
    if (id != -1)
        SetPropertyById(id, value);
}

// Queues only. The change takes effect when ApplyQueuedModifiers next runs, in the order of
// pushing.
void Obj::PushModifier(const Modifier& modifier)
{
    m_modifiers.push_back(modifier);
}

void Obj::AddModifier(const char* propertyName, const char* modification)
{
    Modifier modifier;
    // MO_ADD with an empty value is just the starting state; ParseOperation then reads the
    // operation from the text.
    modifier.Init(propertyName, MO_ADD, tkx::AIParam());
    modifier.ParseOperation(modification);
    PushModifier(modifier);
}

// The modifier goes into the receiver's queue and carries this object's id as sender, so it takes
// effect at the receiver's update, not at this object's. A null receiver is ignored.
void Obj::Send(Obj* receiver, const char* propertyName, const char* modification)
{
    if (!receiver)
        return;
    Modifier modifier;
    modifier.Init(propertyName, MO_ADD, tkx::AIParam());
    modifier.SetSenderId(m_id);
    modifier.ParseOperation(modification);
    receiver->PushModifier(modifier);
}

// The base class knows only "belong" and returns false for other names, which tells an override
// that the modifier was not handled. The sum is done in float and cut to an integer: a result of
// 1003.7 sets 1003. SetBelong is called only when the integer differs.
bool Obj::ApplyModifier(const Modifier& modifier)
{
    if (modifier.GetPropertyName() != "belong")
        return false;
    float belong = static_cast<float>(m_belong);
    modifier.Apply(belong, static_cast<float>(m_belong));
    const int changed = tkx::TruncateToInt(belong);
    if (changed != m_belong)
        SetBelong(changed);
    return true;
}

// Health does not change here: the loss is queued as a subtraction from "hp", which the base
// ApplyModifier does not handle, so a class with health must do so. The source of the damage is
// recorded at once, before the modifier is applied.
void Obj::TakeDamage(const DamageInfo& damage)
{
    Modifier modifier;
    modifier.Init("hp", MO_SUB, tkx::AIParam(damage.damage));
    modifier.SetSenderId(damage.source);
    PushModifier(modifier);
    m_lastDamageSource = damage.source;
}

void Obj::Update(float, int)
{
    ApplyQueuedModifiers();
}

void Obj::ApplyQueuedModifiers()
{
    if (m_modifiers.empty())
        return;
    // Applied from a moved-out queue: a modifier that an apply queues on this object is kept for
    // the next update.
    tkx::Vector<Modifier> queue;
    queue.swap(m_modifiers);
    for (const Modifier& modifier : queue)
        ApplyModifier(modifier);
}

// Like StackClose and StackLoop, this does nothing for an object without an AI.
void Obj::StackOpen()
{
    if (AI* ai = GetAI())
        ai->OpenStack();
}

void Obj::StackClose()
{
    if (AI* ai = GetAI())
        ai->CloseStack();
}

// The loop is given as an ordinary command with three empty parameters, unlike opening and
// closing, which have AI methods of their own.
void Obj::StackLoop()
{
    if (AI* ai = GetAI())
        ai->SetCommand(AI_COMMAND_LOOP, tkx::AIParam(), tkx::AIParam(), tkx::AIParam());
}

}  // namespace ai
