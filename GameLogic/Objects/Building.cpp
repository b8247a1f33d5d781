// Building: its prototype record, the NPC list and the removal with its NPCs.
#include "GameLogic/Objects/Building.h"

#include "Core/Assert.h"
#include "Core/xml/XmlNode.h"
#include "GameLogic/GameLogicEnums.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"

#include <algorithm>

namespace ai {

namespace {

// NPCs are recognised by class name, so this code needs no header of the NPC class.
constexpr const char* kNpcClassName = "Npc";

bool IsNpc(const Obj* obj)
{
    return obj && obj->GetClass()->IsKindOfName(kNpcClassName);
}

}  // namespace

tkx::Class Building::s_class = {"Building", sizeof(Building), &CannotCreateDirectly, &Obj::StaticClass};

bool BuildingPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!PrototypeInfo::LoadFromXml(file, node))
        return false;
    // Absent, the kind stays: unknown, or the parent prototype's.
    if (const char* type = node->GetAttribute("BuildingType"))
        m_buildingType = GetBuildingTypeByName(CStr(type));
    return true;
}

Obj* BuildingPrototypeInfo::CreateObject() const
{
    return new Building(this);
}

Building::Building(const BuildingPrototypeInfo* prototype) : Obj(prototype) {}

Object* Building::Clone() const
{
    tkx::Assert(false, "!\"Object cannot be cloned\"");
    return nullptr;
}

int Building::GetBuildingType() const
{
    // The cast gives null both for a missing prototype and for one of another type, and either
    // case yields BT_UNKNOWN.
    const auto* prototype = dynamic_cast<const BuildingPrototypeInfo*>(GetPrototypeInfo());
    return prototype ? prototype->GetBuildingType() : BT_UNKNOWN;
}

void Building::Remove()
{
    Obj::Remove();
    // The loop runs over a copy, because removing an NPC may call back into RemoveChild, which
    // erases from m_npcs and would invalidate the iteration.
    for (Obj* npc : tkx::Vector<Obj*>(m_npcs))
        npc->Remove();
}

bool Building::AddChild(Obj* child)
{
    const bool added = Obj::AddChild(child);
    // Children that are not NPCs are left entirely to the base class and never enter the list.
    if (!IsNpc(child))
        return added;
    // A parent set again would first drop the child it has just gained.
    if (child->GetParent() != this)
        child->SetParent(GetId(), false);
    // Listed only after the parent is settled, so that a removal set off by SetParent cannot take
    // the new entry out again.
    m_npcs.push_back(child);
    return added;
}

bool Building::CanAddChild(const tkx::Class* cl) const
{
    return Obj::CanAddChild(cl) || cl->IsKindOfName(kNpcClassName);
}

bool Building::RemoveChild(Obj* child)
{
    Obj::RemoveChild(child);
    if (IsNpc(child)) {
        const auto found = std::find(m_npcs.begin(), m_npcs.end(), child);
        // Erasing end() is undefined, so an NPC that is not listed is skipped. Erasing keeps the
        // order of the remaining NPCs.
        if (found != m_npcs.end())
            m_npcs.erase(found);
    }
    return false;
}

}  // namespace ai
