// PhysicBody as data: the runtime attributes of saved games, the physics dump, and the prototype
// record.
#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/rtClass.h"
#include "Core/xml/XmlRead.h"
#include "Core/xml/XmlWrite.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "GameLogic/Objects/Base/CriticalError.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/GeomCollider.h"
#include "GameLogic/Objects/PhysicBodies/PhysicBody.h"
#include "GameLogic/Objects/PhysicBodies/PhysicBodyPrototypeInfo.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

// The numeric and name attributes are first copied from the current member into a local, so the
// setter gets the present value back when a read leaves the local as it was. That matters because
// SaveRuntimeToXml leaves out zero values.
void PhysicBody::LoadRuntimeFromXml(XmlFile* file, XmlNode* runtime)
{
    Obj::LoadRuntimeFromXml(file, runtime);
    int value = m_animAction;
    ReadIntAttribute(value, runtime, "AnimAction");
    // The setters are used instead of plain assignments because they also pass the value to the
    // node when one exists. Without a node they just store it, and ReloadNode applies it later.
    SetAnimAction(value, true);
    value = m_effectAction;
    ReadIntAttribute(value, runtime, "EffectAction");
    SetEffectAction(value);
    CStr name = m_modelName;
    tkx::cmn::ReadXmlString(name, runtime, "ModelName");
    SetModelName(name);
    value = m_cfg;
    ReadIntAttribute(value, runtime, "Cfg");
    SetCfg(value);
    tkx::cmn::ReadXmlBool(m_animationIsStopped, runtime, "AnimationIsStopped");
    // The animation time and the skin are just stored here. PostBuild applies them once the node
    // has been created.
    ReadIntAttribute(m_curAnimTime, runtime, "CurAnimTime");
    ReadIntAttribute(m_skinNumber, runtime, "SkinNumber");
}

void PhysicBody::SaveRuntimeToXml(XmlFile* file, XmlNode* runtime)
{
    Obj::SaveRuntimeToXml(file, runtime);
    // Zero stands for the default and is left out. The model name below is written in every case.
    if (m_animAction != 0)
        tkx::cmn::WriteXmlAttrInt(runtime, "AnimAction", m_animAction);
    if (m_effectAction != 0)
        tkx::cmn::WriteXmlAttrInt(runtime, "EffectAction", m_effectAction);
    runtime->SetAttribute("ModelName", m_modelName.c_str());
    if (m_cfg != 0)
        tkx::cmn::WriteXmlAttrInt(runtime, "Cfg", m_cfg);
    if (m_animationIsStopped)
        runtime->SetAttribute("AnimationIsStopped", "1");
    // The time is taken from the node, not from m_curAnimTime. It is 0 when there is no node or
    // nothing is playing, and then the attribute is omitted.
    if (const int time = GetNodeAnimTime(m_node); time > 0)
        tkx::cmn::WriteXmlAttrInt(runtime, "CurAnimTime", time);
    if (m_skinNumber != 0)
        tkx::cmn::WriteXmlAttrInt(runtime, "SkinNumber", m_skinNumber);
}

void PhysicBody::WritePhysicInfo(XmlFile* file, XmlNode* element) const
{
    const CVector p = GetGeomPosition();
    const Quaternion q = GetGeomRotation();
    element->SetAttribute("Name", GetName().c_str());
    tkx::cmn::WriteXmlAttrInt(element, "Id", GetId());
    element->SetAttribute("Position", FormatStr("%.3f %.3f %.3f", double(p.x), double(p.y), double(p.z)).c_str());
    element->SetAttribute("Rotation",
                          FormatStr("%.4f %.4f %.4f %.4f", double(q.x), double(q.y), double(q.z), double(q.w)).c_str());
    element->SetAttribute("ModelName", m_modelName.c_str());
    tkx::cmn::WriteXmlAttrInt(element, "Owner", GetOwnerId());
    for (const GeomCollider* collider : m_geoms) {
        // The reference held here keeps the new element alive while the collider fills it and
        // until it is attached to the parent.
        ref_ptr<XmlNode> geom = NewElement(file, "Geom");
        collider->SaveToXml(file, geom.get());
        element->AppendChild(geom.get());
    }
}

bool PhysicBodyPrototypeInfo::LoadFromXml(XmlFile* file, XmlNode* node)
{
    if (!PrototypeInfo::LoadFromXml(file, node))
        return false;
    tkx::cmn::ReadXmlString(m_modelFile, node, "ModelFile");
    // A record whose m_class is null also needs a model file, since the exemption requires a known
    // class.
    if (m_modelFile.IsEmpty() && !(m_class && m_class->IsKindOfName("CompoundVehiclePart"))) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: no model file is provided for prototype '") + m_name + "'");
        tkx::Assert(false, kCriticalError);
    }
    tkx::cmn::ReadXmlBool(m_collisionTrimeshAllowed, node, "CollisionTrimeshAllowed");
    // The mass starts at 1.0 from the member's initializer, so the check below rejects a value
    // such as 0.0005 but not an attribute that left the default in place.
    ReadFloatAttribute(m_mass, node, "Mass");
    if (m_mass < 0.001f) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: mass is too low for '") + m_name + "'");
        tkx::Assert(false, kCriticalError);
    }
    return true;
}

void PhysicBodyPrototypeInfo::RefreshFromXml(XmlFile*, XmlNode*)
{
    // Without a models server the item is -1. The build then finds no model and, because the last
    // argument asks for a default box, still yields one box with sides of 0.1.
    m_modelId = GetModelItem(m_modelFile);
    BuildGeomDescriptions(m_modelId, m_descriptions, m_collisionTrimeshAllowed, false, &IsBodyPrimitive, true);
}

}  // namespace ai
