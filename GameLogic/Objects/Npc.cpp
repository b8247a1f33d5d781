// Npc: the prototype record, the properties, the spoken count's XML, the quest questions of a
// barman and the current person of the dialogue scripts.
#include "GameLogic/Objects/Npc.h"

#include "Core/AIParam.h"
#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/TextConvert.h"
#include "Core/xml/XmlNode.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PropertyRegistry.h"
#include "GameLogic/Objects/DynamicQuest.h"
#include "GameLogic/Objects/NpcScriptMethods.h"
#include "GameLogic/Objects/Town.h"

namespace ai {

tkx::Class Npc::s_class = {"Npc", sizeof(Npc), &CannotCreateDirectly, &Obj::StaticClass, -1, g_npcScriptMethods};

namespace {

constexpr const char* kCurrentNpcGlobal = "g_CurrentNpc";
constexpr const char* kDefaultModelName = "mask1";

// These ids link the names in RegisterProperties to the switches below; a new property needs an id
// here, a registration and a case in each switch.
constexpr int kModelNameId = 45;
constexpr int kSkinId = 46;
constexpr int kCfgId = 47;
constexpr int kHelloReplyNamesId = 48;
constexpr int kNpcTypeId = 49;

// Not owned. SetCurrentNpc keeps it in step with the script global, and the destructor clears it,
// so it does not outlive the person.
Npc* g_currentNpc = nullptr;

PropertyRegistry& NpcPropertyRegistry()
{
    // Built at the first call and chained to Obj's registry, so it does not depend on the order in
    // which static objects are initialized.
    static PropertyRegistry registry(&Obj::GetObjPropertyRegistry());
    return registry;
}

const Town* NearestTown(const Obj* obj)
{
    // The search starts at the parent, not at the object itself. Calling it with a town therefore
    // gives the next town further up, which HasNotTakenDynamicQuests uses to climb.
    for (const Obj* parent = obj->GetParent(); parent; parent = parent->GetParent())
        if (parent->IsKindOf(Town::StaticClass()))
            return static_cast<const Town*>(parent);
    return nullptr;
}

bool ListsNotTakenQuest(const Town& town)
{
    tkx::Vector<ObjId> quests;
    town.GetDynamicQuests(quests);
    for (const ObjId id : quests) {
        const auto* quest = dynamic_cast<const DynamicQuest*>(theObjects->GetEntityByObjId(id));
        // An id that resolves to no object, or to one of another class, gives null from the cast
        // and is passed over.
        if (quest && quest->GetStatus() == DQS_NOT_TAKEN)
            return true;
    }
    return false;
}

}  // namespace

Obj* NpcPrototypeInfo::CreateObject() const
{
    return new Npc(this);
}

// The model starts as the barman's from the global properties, whatever the person's kind; setting
// ModelName replaces it.
Npc::Npc(const NpcPrototypeInfo* prototype) : Obj(prototype), m_modelName(g_GlobalProperties.m_barmanModelName) {}

Npc::~Npc()
{
    // Only the current person withdraws the global. Without the test, the end of any other Npc
    // would cut off a running dialogue's g_CurrentNpc.
    if (g_currentNpc == this)
        SetCurrentNpc(nullptr);
}

Object* Npc::Clone() const
{
    tkx::Assert(false, "!\"Object cannot be cloned\"");
    return nullptr;
}

void Npc::RegisterProperties()
{
    PropertyRegistry& registry = NpcPropertyRegistry();
    registry.Register("ModelName", kModelNameId, PK_SAVED_WHEN_CHANGED);
    registry.Register("skin", kSkinId, PK_SAVED_WHEN_CHANGED);
    registry.Register("cfg", kCfgId, PK_SAVED_WHEN_CHANGED);
    registry.Register("helloReplyNames", kHelloReplyNamesId, PK_SAVED_WHEN_CHANGED);
    registry.Register("NpcType", kNpcTypeId, PK_SAVED_WHEN_CHANGED);
}

// The Npc's own registry is asked first and Obj answers for ids it does not know; the name and id
// lookups below follow the same order.
int Npc::GetPropertyType(int id) const
{
    int kind = PK_SAVED_WHEN_CHANGED;
    return NpcPropertyRegistry().FindKind(id, kind) ? kind : Obj::GetPropertyType(id);
}

void Npc::GetPropertyNames(tkx::Set<CStr>& names) const
{
    NpcPropertyRegistry().AddNames(names);
    Obj::GetPropertyNames(names);
}

void Npc::GetPropertyIds(tkx::Set<int>& ids) const
{
    NpcPropertyRegistry().AddIds(ids);
    Obj::GetPropertyIds(ids);
}

int Npc::GetPropertyId(const char* name) const
{
    // -1 is the registry's answer for an unknown name, so it must not be used as a property id.
    const int id = NpcPropertyRegistry().FindId(name);
    return id != -1 ? id : Obj::GetPropertyId(name);
}

CStr Npc::GetPropertyName(int id) const
{
    CStr name;
    return NpcPropertyRegistry().FindName(id, name) ? name : Obj::GetPropertyName(id);
}

bool Npc::SetPropertyById(int id, const tkx::AIParam& value)
{
    switch (id) {
    case kModelNameId:
        m_modelName = value.ToString();
        return true;
    case kSkinId:
        m_skin = value.AsInt();
        return true;
    case kCfgId:
        m_cfg = value.AsInt();
        return true;
    case kHelloReplyNamesId:
        // Takes the whole list as one string and splits it into names. Reading joins them again,
        // so a name that itself contains a separator comes back as several.
        tkx::SplitParamList(value.ToString().c_str(), m_helloReplyNames);
        return true;
    case kNpcTypeId:
        m_npcType = GetNpcTypeByName(value.ToString());
        return true;
    default:
        return Obj::SetPropertyById(id, value);
    }
}

bool Npc::GetPropertyByIndex(int id, tkx::AIParam& value) const
{
    switch (id) {
    case kModelNameId:
        value.SetString(m_modelName);
        return true;
    case kSkinId:
        // Numbers are handed out as text, like the other properties here, and SetPropertyById
        // turns them back with AsInt.
        value.SetString(CStr(unsigned(m_skin)));
        return true;
    case kCfgId:
        value.SetString(CStr(unsigned(m_cfg)));
        return true;
    case kHelloReplyNamesId:
        value.SetString(tkx::JoinStrings(m_helloReplyNames));
        return true;
    case kNpcTypeId:
        value.SetString(GetNpcTypeName(m_npcType));
        return true;
    default:
        return Obj::GetPropertyByIndex(id, value);
    }
}

// The values for skin, cfg, the reply names and the kind repeat the member initializers in the
// class, so a change to one of those must be made here too.
bool Npc::GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const
{
    switch (id) {
    case kModelNameId:
        value.SetString(CStr(kDefaultModelName));
        return true;
    case kSkinId:
    case kCfgId:
        value.SetString(CStr("0"));
        return true;
    case kHelloReplyNamesId:
        value.SetString(CStr());
        return true;
    case kNpcTypeId:
        value.SetString(GetNpcTypeName(NPC_CLIENT));
        return true;
    default:
        return Obj::GetDefaultPropertyByIndex(id, value);
    }
}

void Npc::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element)
{
    Obj::LoadFromXml(file, element);
    ReadIntAttribute(m_spokenCount, element, "SpokenCount");
}

void Npc::SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element)
{
    Obj::SaveToXml(file, element);
    element->SetAttribute("SpokenCount", CStr(m_spokenCount).c_str());
}

// Looks at the nearest town only and counts ids without resolving them, so a quest already taken
// still gives true.
bool Npc::HasDynamicQuests() const
{
    if (m_npcType != NPC_BARMAN)
        return false;
    const Town* town = NearestTown(this);
    if (!town)
        return false;
    tkx::Vector<ObjId> quests;
    town->GetDynamicQuests(quests);
    return !quests.empty();
}

bool Npc::HasNotTakenDynamicQuests() const
{
    if (m_npcType != NPC_BARMAN)
        return false;
    // Climbs through all towns above the barman and stops at the first with an open quest. If the
    // nearest town lists nothing but an outer one has an open quest, this gives true while
    // HasDynamicQuests gives false.
    for (const Town* town = NearestTown(this); town; town = NearestTown(town))
        if (ListsNotTakenQuest(*town))
            return true;
    return false;
}

void Npc::SetCurrentNpc(Npc* npc)
{
    // Withdrawn first in every case, so the name is free before it is bound again; with null it
    // simply stays withdrawn.
    tkx::g_Kernel->UnregisterGlobalObject(kCurrentNpcGlobal);
    g_currentNpc = npc;
    if (npc)
        tkx::g_Kernel->RegisterGlobalObject(npc, kCurrentNpcGlobal);
}

Npc* Npc::GetCurrentNpc()
{
    return g_currentNpc;
}

}  // namespace ai
