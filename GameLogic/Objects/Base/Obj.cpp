/*
 * Supplies what game objects have in common: death and removal, parent and child links, event
 * sending, deferred building, affixes and price. Objects refer to each other mostly by id and
 * resolve the ids through the global container. Prototype, container and services are looked up at
 * each use, and most methods have a fallback for when one is absent. Removal has two stages: Kill
 * announces the death, and Remove then marks the object for deletion by the container.
 */
#include "GameLogic/Objects/Base/Obj.h"

#include "Core/AIParam.h"
#include "Core/Assert.h"
#include "Core/Log.h"
#include "Engine/ThreadChecks.h"
#include "Engine/tkxapp.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjScriptMethods.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/PrototypeInfo.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Utils.h"

namespace ai {

tkx::Class Obj::s_class = {"Obj", sizeof(Obj), nullptr, &Object::StaticClass, -1, g_objScriptMethods};

Obj::Obj() = default;

Obj::Obj(const PrototypeInfo* prototype)
{
    if (prototype) {
        m_prototypeId = prototype->GetId();
        m_isUpdating = prototype->IsUpdating();
    }
}

Obj::~Obj() = default;

// Reaching this version is a programming error and asserts. The same holds for GetParam, the
// Object forms of AddChild and RemoveChild, and GetChild.
bool Obj::SetParam(int, const void*)
{
    tkx::Assert(false, "0");
    return true;
}

bool Obj::GetParam(int, void*)
{
    tkx::Assert(false, "0");
    return true;
}

bool Obj::AddChild(Object*)
{
    tkx::Assert(false, "0");
    return true;
}

bool Obj::RemoveChild(Object*)
{
    tkx::Assert(false, "0");
    return true;
}

tkx::Class* Obj::GetBaseClass() const
{
    return &s_class;
}

const PrototypeInfo* Obj::GetPrototypeInfo() const
{
    const PrototypeManager* prototypes = GetPrototypeManager();
    return prototypes ? prototypes->GetPrototypeInfo(m_prototypeId) : nullptr;
}

// Requests another PostBuild. Both flags hold until PostBuildIfNeeded has run it.
void Obj::PassToAnotherMap()
{
    m_passingToAnotherMap = true;
    m_postBuildPending = true;
}

void Obj::Kill()
{
    if (m_flags & OF_DEAD)
        return;
    // The flag is set before anything is sent, so a handler that calls Kill again returns at once
    // and the death is announced only once.
    m_flags |= OF_DEAD;
    // The id stands for the object in the event: a pointer does not fit its words, and the
    // receiver resolves the id while the object is still registered.
    if (tkx::APP0)
        tkx::APP0->SendEvent(AE_OBJECT_DIED, m_id);
    tkx::AIParam id;
    id.SetId(m_id);
    SendEvent(GE_OBJECT_DIE, 0.0f, id, tkx::AIParam());
}

void Obj::Remove()
{
    // Kill comes first so that its events go out before the object is marked. An object that is
    // already dead skips the events and is only marked.
    Kill();
    m_flags |= OF_REMOVED;
    if (m_id != INVALID_ID && theObjects)
        theObjects->MarkForDeletion(m_id);
}

// Both objects must be alive and active and belong to different sides. A relation of 1 or lower
// means enemies and 2 or higher does not; without a relation table nobody is an enemy.
bool Obj::IsEnemy(const Obj* other) const
{
    if (!other || !IsAlive() || !other->IsAlive() || !(m_flags & OF_ACTIVE) || !(other->m_flags & OF_ACTIVE))
        return false;
    if (m_belong == other->m_belong)
        return false;
    IRelationTable* relations = GetObjServices().relations;
    return relations && relations->GetRelation(m_belong, other->m_belong) <= 1;
}

void Obj::SetTimeout(float seconds)
{
    m_flags |= OF_TIMEOUT;
    m_timeout = seconds;
}

// The time is tested before the step is subtracted. A timeout of 0.5 with a step of 0.25 returns
// false twice, going to 0.25 and then 0, and true on the third call.
bool Obj::UpdateTimeout()
{
    if (m_timeout <= 0.0f) {
        m_flags &= ~OF_TIMEOUT;
        return true;
    }
    m_timeout -= GetObjServices().timeStep;
    return false;
}

// Recipients registered for this event id come first and the parent last. The parent needs no
// registration, and one that is also registered gets the event twice.
void Obj::SendEvent(int eventId, float timeOut, const tkx::AIParam& param1, const tkx::AIParam& param2)
{
    IGameEventQueue* queue = GetObjServices().events;
    if (!queue)
        return;
    GameEvent event;
    event.m_eventId = eventId;
    event.m_sender = m_id;
    event.m_timeOut = timeOut;
    event.m_frameDelay = 0;
    event.m_param1 = param1;
    event.m_param2 = param2;
    for (const EventRecipients& record : m_eventRecipients) {
        if (record.eventId != eventId)
            continue;
        for (ObjId recipient : record.recipients) {
            event.m_recipient = recipient;
            queue->AddEvent(event);
        }
    }
    event.m_recipient = m_parentId;
    queue->AddEvent(event);
}

// OF_ACTIVE is set even when the prototype does not update, so an active object is not necessarily
// in the update list. IsEnemy depends on the flag, not on the list.
void Obj::AddToUpdateList()
{
    const PrototypeInfo* prototype = GetPrototypeInfo();
    if ((!prototype || prototype->IsUpdating()) && theObjects)
        theObjects->AddToUpdateList(this);
    m_flags |= OF_ACTIVE;
}

void Obj::RemoveFromUpdateList()
{
    if (theObjects)
        theObjects->RemoveFromUpdateList(this);
    m_flags &= ~OF_ACTIVE;
}

Obj* Obj::GetChild(int)
{
    tkx::Assert(false, "0");
    return nullptr;
}

bool Obj::AddChild(Obj* child)
{
    if (!child) {
        tkx::LogLine(tkx::LOG_INFO, CStr("Warning: null object is added to ") + Describe());
        return false;
    }
    // Children are keyed by id, so a child needs its id before it is added. Adding the same id
    // again keeps the existing entry.
    if (CanAddChild(child->GetClass()))
        m_children.emplace(child->GetId(), child);
    return true;
}

bool Obj::RemoveChild(Obj* child)
{
    if (child)
        m_children.erase(child->GetId());
    return false;
}

Obj* Obj::GetParent() const
{
    return m_parentId == INVALID_ID || !theObjects ? nullptr : theObjects->GetEntityByObjId(m_parentId);
}

// The old link is undone while m_parentId and m_isPart still describe it, since m_isPart tells
// which of the parent's collections holds the object. The new parent passes on its belong and
// logo, but entering the object among its children is not done here. With no new parent, belong
// and logo stay as they were.
void Obj::SetParent(ObjId parentId, bool isPart)
{
    if (Obj* parent = GetParent()) {
        if (m_isPart)
            parent->RemovePart(this);
        else
            parent->RemoveChild(this);
    }
    m_parentId = parentId;
    m_isPart = isPart ? 1 : 0;
    if (Obj* parent = GetParent()) {
        SetBelong(parent->GetBelong());
        SetLogo(parent->GetLogo());
    }
}

// Moving from one repository to another has to go through null; a direct change asserts.
void Obj::SetParentRepository(GeomRepository* repository)
{
    tkx::Assert(!repository || !m_parentRepository || m_parentRepository == repository,
                "!parentRepository || !m_parentRepository || m_parentRepository == parentRepository");
    m_parentRepository = repository;
}

// The change runs down through all descendants, which relies on the child links having no cycle.
// SetLogo works the same way.
void Obj::SetBelong(int belong)
{
    m_belong = belong;
    for (auto& [id, child] : m_children)
        child->SetBelong(belong);
}

void Obj::SetLogo(int logo)
{
    m_logo = logo;
    for (auto& [id, child] : m_children)
        child->SetLogo(logo);
}

void Obj::BuildIfNeeded()
{
    if (!m_buildPending)
        return;
    Build();
    m_buildPending = false;
}

void Obj::PostBuildIfNeeded()
{
    if (!m_postBuildPending)
        return;
    PostBuild();
    m_postBuildPending = false;
    // Cleared only after PostBuild, so that PostBuild can still tell a map change from a first
    // build.
    m_passingToAnotherMap = false;
}

float Obj::GetPriceCoeff(const PriceCoeffProvider* provider) const
{
    return provider ? provider->GetPriceCoeff(this) : 1.0f;
}

int Obj::GetSchwarzScaled(const PriceCoeffProvider* provider) const
{
    const PrototypeInfo* prototype = GetPrototypeInfo();
    const float price = prototype ? static_cast<float>(static_cast<uint32_t>(prototype->GetPrice())) : 0.0f;
    return RoundToPositiveInt(price * GetPriceCoeff(provider));
}

int Obj::GetSchwarz() const
{
    return GetSchwarzScaled(nullptr);
}

int Obj::GetPrice() const
{
    const PrototypeInfo* prototype = GetPrototypeInfo();
    return prototype ? prototype->GetPrice() : GetSchwarz();
}

// An object without a prototype is not barred; the affix's own CanApplyTo then decides. Type 0 is
// recorded as a prefix and type 1 as a suffix, by id and in order of application.
bool Obj::ApplyAffix(const IAffix* affix)
{
    const PrototypeInfo* prototype = GetPrototypeInfo();
    if ((prototype && !prototype->GetApplyAffixes()) || !affix || !affix->CanApplyTo(this))
        return false;
    switch (affix->GetType()) {
    case 0:
        m_prefixes.push_back(affix->GetId());
        break;
    case 1:
        m_suffixes.push_back(affix->GetId());
        break;
    default:
        tkx::LogF(tkx::LOG_ERROR, "Error: invalid affix type: %d", affix->GetType());
        break;
    }
    return true;
}

bool Obj::ApplyAffixByName(const char* name)
{
    IAffixRegistry* affixes = GetObjServices().affixes;
    const PrototypeInfo* prototype = GetPrototypeInfo();
    if (!name || !*name || !affixes || !prototype)
        return false;
    // The name is looked up together with the prototype's resource type, so unlike ApplyAffix this
    // form cannot work without a prototype.
    IAffix* affix = affixes->GetAffix(affixes->FindAffixId(name, prototype->GetResourceType()));
    return affix ? ApplyAffix(affix) : false;
}

// Gives text such as "Obj id = 12 prototype = 'Crate' name = 'box1'". The server id, prototype and
// name are left out when they are not set.
CStr Obj::Describe() const
{
    CStr text = CStr(GetClassName()) + FormatStr(" id = %d", m_id);
    if (m_serverId != INVALID_ID)
        text += FormatStr(" serverId = %d", m_serverId);
    const PrototypeInfo* prototype = GetPrototypeInfo();
    if (prototype && !prototype->GetName().IsEmpty())
        text += CStr(" prototype = '") + prototype->GetName() + "'";
    if (!GetName().IsEmpty())
        text += CStr(" name = '") + GetName() + "'";
    return text;
}

const char* Obj::GetDescriptionText() const
{
    tkx::AssertMainThread();
    // One buffer serves all objects, so the returned pointer holds its text only until the next
    // call on any of them. Sharing it is also why the call is limited to the main thread.
    static CStr text;
    text = Describe();
    return text.c_str();
}

}  // namespace ai
