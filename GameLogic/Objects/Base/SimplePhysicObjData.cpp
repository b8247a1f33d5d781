// SimplePhysicObj as data: the properties Mass and NodeScale and the runtime element of saved
// games.
#include "Core/AIParam.h"
#include "Core/Log.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PhysicsRange.h"
#include "GameLogic/Objects/Base/PropertyRegistry.h"
#include "GameLogic/Objects/Base/SimplePhysicObj.h"
#include "GameLogic/Objects/Base/SimplePhysicObjPrototypeInfo.h"
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"

#include <cmath>

namespace ai {
namespace {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

// These ids share one number range with PhysicObj's. The switches below look at them first, so a
// parent property with the same number could not be reached through this class.
enum SimplePhysicObjPropertyId : int32_t {
    PROP_MASS = 7,
    PROP_NODE_SCALE = 8,
};

}  // namespace

PropertyRegistry& SimplePhysicObj::GetSimplePhysicObjPropertyRegistry()
{
    // A local static is built at first use, so the parent's registry, fetched in its initializer,
    // exists by then whatever the order in which the source files are initialized.
    static PropertyRegistry registry(&PhysicObj::GetPhysicObjPropertyRegistry());
    return registry;
}

void SimplePhysicObj::RegisterProperties(IAIFunctionRegistry*)
{
    // No kind entries: the kind of both is the parent's.
    GetSimplePhysicObjPropertyRegistry().Register("Mass", PROP_MASS, PK_SAVED_WHEN_CHANGED);
    GetSimplePhysicObjPropertyRegistry().Register("NodeScale", PROP_NODE_SCALE, PK_SAVED_WHEN_CHANGED);
}

void SimplePhysicObj::GetPropertyNames(tkx::Set<CStr>& names) const
{
    GetSimplePhysicObjPropertyRegistry().AddNames(names);
    PhysicObj::GetPropertyNames(names);
}

void SimplePhysicObj::GetPropertyIds(tkx::Set<int>& ids) const
{
    GetSimplePhysicObjPropertyRegistry().AddIds(ids);
    PhysicObj::GetPropertyIds(ids);
}

int SimplePhysicObj::GetPropertyId(const char* name) const
{
    const int id = GetSimplePhysicObjPropertyRegistry().FindId(name);
    // -1 means the name is not registered at this level; the parent is asked only then, so a name
    // registered here hides the same name there.
    return id != -1 ? id : PhysicObj::GetPropertyId(name);
}

CStr SimplePhysicObj::GetPropertyName(int id) const
{
    CStr name;
    return GetSimplePhysicObjPropertyRegistry().FindName(id, name) ? name : PhysicObj::GetPropertyName(id);
}

bool SimplePhysicObj::SetPropertyById(int id, const tkx::AIParam& value)
{
    switch (id) {
    case PROP_MASS: SetMass(value.AsFloat()); return true;
    case PROP_NODE_SCALE: {
        const float scale = value.AsFloat();
        // Stored here because SetScale returns before storing anything while there is no node;
        // PostBuild then picks the value up. An invalid scale is not stored but still goes to
        // SetScale, which logs it.
        if (IsPhysicalScale(scale))
            m_nodeScale = scale;
        // With a node present this also changes the mass, so the order of the two properties
        // matters. Starting at scale 1, Mass 10 followed by NodeScale 2 ends at 80, while
        // NodeScale 2 followed by Mass 10 ends at 10.
        SetScale(scale, true);
        // True means that the id was recognised, not that the scale was accepted.
        return true;
    }
    default: return PhysicObj::SetPropertyById(id, value);
    }
}

bool SimplePhysicObj::GetPropertyByIndex(int id, tkx::AIParam& value) const
{
    switch (id) {
    case PROP_MASS: value.SetFloat(GetMass()); return true;
    case PROP_NODE_SCALE: value.SetFloat(m_nodeScale); return true;
    default: return PhysicObj::GetPropertyByIndex(id, value);
    }
}

bool SimplePhysicObj::GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const
{
    const SimplePhysicObjPrototypeInfo* prototype = GetSimplePrototype();
    switch (id) {
    case PROP_MASS: value.SetFloat(prototype ? prototype->GetMass() : 1.0f); return true;
    // The default is 1 whatever scale the prototype gives, so an untouched object of a prototype
    // with scale 2 already differs from its default.
    case PROP_NODE_SCALE: value.SetFloat(1.0f); return true;
    default: return PhysicObj::GetDefaultPropertyByIndex(id, value);
    }
}

void SimplePhysicObj::SaveRuntimeToXml(XmlFile* file, XmlNode* runtime)
{
    PhysicObj::SaveRuntimeToXml(file, runtime);
    // An object without a running timer writes none of the four attributes. Times are kept to
    // three decimals: 2.34567 is saved as 2.346.
    if (m_deadTimeActive) {
        runtime->SetAttribute("DeadTimeActive", "1");
        runtime->SetAttribute("DeadTimer", FormatStr("%.3f", double(m_deadTimer)).c_str());
        runtime->SetAttribute("TimeToCollideWithNpc", FormatStr("%.3f", double(m_timeToCollideWithNpc)).c_str());
        runtime->SetAttribute("TestVisibility", m_testVisibility ? "1" : "0");
    }
    ref_ptr<XmlNode> body = NewElement(file, "PhysicBody");
    m_body->SaveRuntimeToXml(file, body.get());
    runtime->AppendChild(body.get());
}

void SimplePhysicObj::LoadRuntimeFromXml(XmlFile* file, XmlNode* runtime)
{
    PhysicObj::LoadRuntimeFromXml(file, runtime);
    tkx::cmn::ReadXmlBool(m_deadTimeActive, runtime, "DeadTimeActive");
    if (m_deadTimeActive) {
        // The timer is restored without SetDeadTimer, so the object has to be put into the update
        // list here; otherwise the countdown would depend on something else updating it.
        if (theObjects)
            theObjects->AddToUpdateList(this);
        ReadFiniteFloat(m_deadTimer, runtime, "DeadTimer");
        ReadFiniteFloat(m_timeToCollideWithNpc, runtime, "TimeToCollideWithNpc");
        tkx::cmn::ReadXmlBool(m_testVisibility, runtime, "TestVisibility");
    }
    ref_ptr<XmlNode> body = FirstChildElement(file, runtime, "PhysicBody");
    // A runtime element without a PhysicBody child leaves the body as it was built.
    if (!body->IsNull())
        m_body->LoadRuntimeFromXml(file, body.get());
}

}  // namespace ai
