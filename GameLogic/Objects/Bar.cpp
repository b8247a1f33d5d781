// Bar: its prototype record, its barman made, kept, refused and lost.
#include "GameLogic/Objects/Bar.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Npc.h"

namespace ai {

tkx::Class Bar::s_class = {"Bar", sizeof(Bar), &CannotCreateDirectly, &Building::StaticClass};

namespace {

constexpr const char* kBarmanPrototype = "NPC";
constexpr const char* kBarmanSuffix = "_Barman";

// Null for any child that is not an Npc or not of the barman type, so the type must be set before
// the Npc is offered to AddChild.
Npc* AsBarman(Obj* obj)
{
    auto* npc = dynamic_cast<Npc*>(obj);
    return npc && npc->GetNpcType() == NPC_BARMAN ? npc : nullptr;
}

}  // namespace

bool BarPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!BuildingPrototypeInfo::LoadFromXml(file, node))
        return false;
    tkx::cmn::ReadXmlBool(m_withBarman, node, "WithBarman");
    return true;
}

Obj* BarPrototypeInfo::CreateObject() const
{
    return new Bar(this);
}

void BarPrototypeInfo::CopyFrom(const PrototypeInfo& parent)
{
    // A parent of another class, even a plain building, passes on just the PrototypeInfo fields;
    // the building type and the barman flag keep their present values.
    if (const auto* bar = dynamic_cast<const BarPrototypeInfo*>(&parent))
        *this = *bar;
    else
        PrototypeInfo::operator=(parent);
}

Bar::Bar(const BarPrototypeInfo* prototype) : Building(prototype) {}

Object* Bar::Clone() const
{
    tkx::Assert(false, "!\"Object cannot be cloned\"");
    return nullptr;
}

bool Bar::WithBarman() const
{
    const auto* prototype = dynamic_cast<const BarPrototypeInfo*>(GetPrototypeInfo());
    return prototype && prototype->WithBarman();
}

void Bar::Update(float dt, int updateKind)
{
    // Names Obj's update directly, so an override in Building would not run for a bar.
    Obj::Update(dt, updateKind);
    // Called on every running update, not just the first: CreateBarman returns at once while the
    // bar has a barman, and this is how a lost one is replaced.
    if (dt != 0.0f)
        CreateBarman();
}

bool Bar::AddChild(Obj* child)
{
    const bool added = Building::AddChild(child);
    Npc* barman = AsBarman(child);
    if (!barman)
        return added;
    // The first barman to arrive is recorded, whether it was made by CreateBarman or added from
    // elsewhere, and from then on CreateBarman makes none.
    if (m_barmanId == INVALID_ID) {
        m_barmanId = barman->GetId();
        return added;
    }
    tkx::LogLine(tkx::LOG_INFO, CStr("Bar::AddChild warning - the barman already exists; dublicate barman-npc ") +
                                    barman->GetName() + " would be deleted");
    barman->Remove();
    return added;
}

// The result tells whether the barman left, not whether a child was removed: the building's own
// result is dropped, and any other child gives false.
bool Bar::RemoveChild(Obj* child)
{
    Building::RemoveChild(child);
    if (!child || child->GetId() != m_barmanId)
        return false;
    // Clearing the id is what lets the next running update make a new barman.
    m_barmanId = INVALID_ID;
    return true;
}

void Bar::CreateBarman()
{
    const PrototypeManager* prototypes = GetPrototypeManager();
    if (!WithBarman() || m_barmanId != INVALID_ID || !theObjects || !prototypes)
        return;
    const int prototype = prototypes->FindPrototypeId(CStr(kBarmanPrototype));
    if (prototype < 0) {
        // The lookup is repeated on each running update while the prototype is missing; the flag
        // keeps the log to one line.
        if (!m_barmanPrototypeMissingLogged)
            tkx::LogLine(tkx::LOG_ERROR, CStr("Error: no prototype '") + kBarmanPrototype + "' for the barman of " +
                                             Describe());
        m_barmanPrototypeMissingLogged = true;
        return;
    }
    // The name is built from the bar's own, so a bar called "inn" gets "inn_Barman".
    const ObjId id = theObjects->CreateNewObject(prototype, (GetName() + kBarmanSuffix).c_str(), INVALID_ID, -1);
    auto* npc = dynamic_cast<Npc*>(theObjects->GetEntityByObjId(id));
    if (!npc)
        return;
    // The type comes before AddChild, which recognises a barman by it. The other way round, the id
    // would stay invalid and every running update would make one more Npc.
    npc->SetNpcType(NPC_BARMAN);
    AddChild(npc);
}

}  // namespace ai
