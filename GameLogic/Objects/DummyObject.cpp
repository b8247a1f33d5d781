// DummyObject: construction from its prototype, the model exchange and the adopted part node.
#include "GameLogic/Objects/DummyObject.h"

#include "Core/Log.h"
#include "Core/xml/XmlRead.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/DummyObjectPrototypeInfo.h"
#include "GameLogic/Objects/DummyObjectScriptMethods.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"

namespace ai {

tkx::Class DummyObject::s_class = {"DummyObject", sizeof(DummyObject), &CannotCreateDirectly,
                                   &SimplePhysicObj::StaticClass, -1, g_dummyObjectScriptMethods};

// A failed base load ends the read before either switch is touched.
bool DummyObjectPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!SimplePhysicObjPrototypeInfo::LoadFromXml(file, node))
        return false;
    tkx::cmn::ReadXmlBool(m_disablePhysics, node, "DisablePhysics");
    tkx::cmn::ReadXmlBool(m_disableGeometry, node, "DisableGeometry");
    // Set after the base load so that it overrides whatever value the record held by then; moving
    // it up would let the base have the last word.
    m_collisionTrimeshAllowed = m_disablePhysics;
    return true;
}

Obj* DummyObjectPrototypeInfo::CreateObject() const
{
    return new DummyObject(this);
}

DummyObject::DummyObject(const DummyObjectPrototypeInfo* prototype) : SimplePhysicObj(prototype)
{
    if (prototype->IsPhysicsDisabled()) {
        Deactivate();
        MaskTransformGeoms();
    }
    if (prototype->IsGeometryDisabled())
        SuspendCollision(true);
    m_modelName = GetPhysicBody()->GetModelName();
}

const DummyObjectPrototypeInfo* DummyObject::GetDummyPrototype() const
{
    return static_cast<const DummyObjectPrototypeInfo*>(GetPrototypeInfo());
}

bool DummyObject::IsKnownModel(const CStr& name) const
{
    if (GetModelItem(name) >= 0)
        return true;
    tkx::LogLine(tkx::LOG_ERROR, "Error: unknown model '" + name + "' for " + Describe());
    return false;
}

// An unknown name returns before anything is touched, so the dummy keeps its old model, geoms and
// mass.
void DummyObject::ChangeModel(const CStr& name)
{
    if (!IsKnownModel(name))
        return;
    m_modelName = name;
    SimplePhysicBody* body = GetPhysicBody();
    body->SetModel(name);
    TakeGeomDescriptionsFromBody();
    // The geoms have just been taken afresh from the body, so the states the dummy was in,
    // disabled here and masked below, must be put on them again.
    if (!IsEnabled())
        DisableGeoms();
    // The value stays the same; setting it again applies it to the new geoms.
    SetMass(GetMass());
    SetScale(GetNodeScale(), true);
    if (GetState() & PS_TRANSFORMS_MASKED)
        MaskTransformGeoms();
}

void DummyObject::AdoptPartNode(SgNode* node, const GeomDescription* description)
{
    SimplePhysicBody* body = GetPhysicBody();
    // A refused node ends the call before the model name or the geoms change.
    if (!body->SetNode(node))
        return;
    m_modelName = body->GetModelName();
    if (description) {
        if (body->GetNode())
            SetGeomDescriptions(GeomDescriptions{*description});
    } else {
        // Zero corners cover a body without a node: the box then has no size and sits at the
        // origin.
        CVector minimum(0.0f, 0.0f, 0.0f), maximum(0.0f, 0.0f, 0.0f);
        if (SgAnimatedModelNode* adopted = body->GetNode())
            adopted->ComputeLocalBounds(minimum, maximum);
        GeomDescription box;
        box.kind = GEOM_BOX;
        // The box is centred between the corners: bounds from (-1, 0, -2) to (3, 2, 2) give
        // position (1, 1, 0) and size (4, 2, 4).
        box.position = (minimum + maximum) * 0.5f;
        box.size = maximum - minimum;
        SetGeomDescriptions(GeomDescriptions{box});
    }
    // Comes last in both cases, because the descriptions set above are not yet scaled to the node.
    SetScale(GetNodeScale(), true);
}

}  // namespace ai
