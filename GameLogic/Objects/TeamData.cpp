// Team as data: the prototype record, the property RemoveWhenChildrenDead and the saved state.
#include "Core/Log.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/Ai/AIManager.h"
#include "GameLogic/Ai/DecisionMatrix.h"
#include "GameLogic/Formations/Formation.h"
#include "GameLogic/Map.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/PropertyRegistry.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Team.h"
#include "GameLogic/Objects/TeamPrototypeInfo.h"
#include "GameLogic/PathRequest.h"

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

namespace {

tkx::AIParam Flag(bool value)
{
    return tkx::AIParam(value ? 1 : 0);
}

}  // namespace

// Fails only if the base part fails. A missing matrix or Formation element is accepted and leaves
// the corresponding members as they were.
bool TeamPrototypeInfo::LoadFromXml(XmlFile* file, XmlNode* node)
{
    if (!PrototypeInfo::LoadFromXml(file, node))
        return false;
    CStr matrix;
    if (tkx::cmn::ReadXmlString(matrix, node, "DecisionMatrix") && !matrix.IsEmpty())
        if (AIManager* manager = AIManager::Instance()) {
            manager->GetMatrix(matrix.c_str());
            // The pointer is kept in the record and handed to the AI of each team in its
            // constructor.
            m_decisionMatrix = manager->FindMatrix(matrix.c_str());
        }
    tkx::cmn::ReadXmlBool(m_removeWhenChildrenDead, node, "RemoveWhenChildrenDead");
    ref_ptr<XmlNode> formation = FirstChildElement(file, node, "Formation");
    // The handle is tested by node type and not for null; a node that is not an element means
    // there is no Formation child.
    if (!formation->IsType(tkx::cmn::XML_ELEMENT))
        return true;
    tkx::cmn::ReadXmlString(m_formationPrototypeName, formation.get(), "Prototype");
    ref_ptr<tkx::cmn::XmlAttribute> attribute(formation->CreateAttributeHandle());
    m_distanceGiven = formation->FirstAttribute(attribute.get());
    if (m_distanceGiven)
        ReadFloatAttribute(m_distBetweenVehicles, formation.get(), "DistBetweenVehicles");
    return true;
}

// The formation is known by name until this point. Looking the id up here, apart from the reading
// of the record, needs the prototype manager to know that name already; without a manager the id
// is -1.
int TeamPrototypeInfo::ResolveParent()
{
    const int parentId = PrototypeInfo::ResolveParent();
    const PrototypeManager* prototypes = GetPrototypeManager();
    m_formationPrototypeId = prototypes ? prototypes->GetPrototypeId(m_formationPrototypeName) : -1;
    return parentId;
}

Obj* TeamPrototypeInfo::CreateObject() const
{
    return new Team(this);
}

// Built at first use and shared by all teams, with Obj's registry given to it as its base. This
// avoids depending on the order in which static objects are set up.
PropertyRegistry& Team::GetTeamPropertyRegistry()
{
    static PropertyRegistry registry(&Obj::GetObjPropertyRegistry());
    return registry;
}

// The team's registry is asked first and Obj answers for ids it does not know; the name and id
// lookups below follow the same order.
int Team::GetPropertyType(int id) const
{
    int kind = PK_SAVED_WHEN_CHANGED;
    return GetTeamPropertyRegistry().FindKind(id, kind) ? kind : Obj::GetPropertyType(id);
}

void Team::GetPropertyNames(tkx::Set<CStr>& names) const
{
    GetTeamPropertyRegistry().AddNames(names);
    Obj::GetPropertyNames(names);
}

void Team::GetPropertyIds(tkx::Set<int>& ids) const
{
    GetTeamPropertyRegistry().AddIds(ids);
    Obj::GetPropertyIds(ids);
}

int Team::GetPropertyId(const char* name) const
{
    const int id = GetTeamPropertyRegistry().FindId(name);
    // -1 is the registry's sign for an unknown name.
    return id != -1 ? id : Obj::GetPropertyId(name);
}

CStr Team::GetPropertyName(int id) const
{
    CStr name;
    return GetTeamPropertyRegistry().FindName(id, name) ? name : Obj::GetPropertyName(id);
}

bool Team::SetPropertyById(int id, const tkx::AIParam& value)
{
    if (id != kRemoveWhenChildrenDeadId)
        return Obj::SetPropertyById(id, value);
    // Any nonzero number sets the flag, so a value of 2 is read back as 1.
    m_removeWhenChildrenDead = value.AsInt() != 0;
    return true;
}

bool Team::GetPropertyByIndex(int id, tkx::AIParam& value) const
{
    if (id != kRemoveWhenChildrenDeadId)
        return Obj::GetPropertyByIndex(id, value);
    value = Flag(m_removeWhenChildrenDead);
    return true;
}

// The default is the prototype's value, which the constructor also copies, so a new team starts
// out equal to its default.
bool Team::GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const
{
    if (id != kRemoveWhenChildrenDeadId)
        return Obj::GetDefaultPropertyByIndex(id, value);
    value = Flag(Prototype().GetRemoveWhenChildrenDead());
    return true;
}

// A team with even one vehicle counts as changed, whatever its properties say.
bool Team::IsSameAsPrototype() const
{
    return Obj::IsSameAsPrototype() && m_vehicles.empty();
}

void Team::SaveToXml(XmlFile* file, XmlNode* element)
{
    Obj::SaveToXml(file, element);
    // An idle team without a route writes no AI element, and LoadFromXml then leaves its AI alone.
    if (m_path || IsAttacking()) {
        ref_ptr<XmlNode> ai = NewElement(file, "AI");
        m_ai.SaveToXml(file, ai.get());
        element->AppendChild(ai.get());
    }
    if (m_path) {
        ref_ptr<XmlNode> path = NewElement(file, "Path");
        m_path->SaveToXml(path.get());
        element->AppendChild(path.get());
    }
    if (Formation* formation = GetFormationObject()) {
        ref_ptr<XmlNode> saved = NewElement(file, "Formation");
        // The prototype's name goes onto the element because loading may have to make the
        // formation from it through the object loader.
        if (const PrototypeInfo* prototype = formation->GetPrototypeInfo())
            saved->SetAttribute("Prototype", prototype->GetName().c_str());
        formation->SaveToXml(file, saved.get());
        element->AppendChild(saved.get());
    }
}

void Team::SaveRuntimeToXml(XmlFile* file, XmlNode* runtime)
{
    Obj::SaveRuntimeToXml(file, runtime);
    runtime->SetAttribute("Frozen", m_frozen ? "1" : "0");
}

void Team::LoadRuntimeFromXml(XmlFile* file, XmlNode* runtime)
{
    Obj::LoadRuntimeFromXml(file, runtime);
    tkx::cmn::ReadXmlBool(m_frozen, runtime, "Frozen");
}

// Restores the AI, route and formation after the base part, and skips each one whose element is
// absent. A restored route is not given to the formation here; Build does that.
void Team::LoadFromXml(XmlFile* file, XmlNode* element)
{
    Obj::LoadFromXml(file, element);
    ref_ptr<XmlNode> ai = FirstChildElement(file, element, "AI");
    if (ai->IsType(tkx::cmn::XML_ELEMENT))
        m_ai.LoadFromXml(file, ai.get());
    ref_ptr<XmlNode> path = FirstChildElement(file, element, "Path");
    if (path->IsType(tkx::cmn::XML_ELEMENT)) {
        // Detaches an earlier route from the formation before the new request replaces and frees
        // it.
        DropPath();
        m_path = std::make_unique<PathRequest>();
        m_path->LoadFromXml(path.get(), g_CurrentMap);
    }
    ref_ptr<XmlNode> saved = FirstChildElement(file, element, "Formation");
    if (!saved->IsType(tkx::cmn::XML_ELEMENT))
        return;
    // If the team already has a formation, the saved state is read into it, so no second one is
    // made.
    if (Formation* formation = GetFormationObject()) {
        formation->LoadFromXml(file, saved.get());
        return;
    }
    IObjectLoader* loader = GetObjServices().objectLoader;
    // Without a loader or object container this is null, and the cast below turns that, or an
    // object of another class, into no formation.
    Obj* loaded = loader && theObjects ? theObjects->GetEntityByObjId(loader->LoadObject(file, saved.get())) : nullptr;
    if (auto* formation = dynamic_cast<Formation*>(loaded)) {
        // The id is stored before the parent is set, so the team can already find its formation if
        // SetParent calls back into it.
        m_formation = formation->GetId();
        formation->SetParent(GetId(), false);
    }
}

}  // namespace ai
