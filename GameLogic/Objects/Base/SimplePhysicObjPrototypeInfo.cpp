/*
 * Turns a prototype's attributes and model into what a simple object's body is made from, and
 * makes that body. LoadFromXml takes in the plain values first; RefreshFromXml needs the model
 * name from it to obtain geom descriptions and default dimensions. SetBodyType then replaces those
 * descriptions by a single one for the primitive types. CreatePhysicBody changes nothing in the
 * record: it picks the body class by m_bodyType and hands it the descriptions as they stand.
 */
#include "GameLogic/Objects/Base/SimplePhysicObjPrototypeInfo.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/xml/XmlRead.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/PhysicsRange.h"
#include "GameLogic/Objects/PhysicBodies/BoxyBody.h"
#include "GameLogic/Objects/PhysicBodies/GenericBody.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/BoxGeom.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/GeomCollider.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"
#include "GameLogic/Objects/PhysicBodies/RayBody.h"
#include "GameLogic/Objects/PhysicBodies/SphericBody.h"
#include "Physics/Geom.h"

#include <algorithm>
#include <numbers>

namespace ai {
namespace {

constexpr float kRayLength = 1000.0f;
// A quarter turn about Y.
constexpr float kHalfSqrt2 = std::numbers::sqrt2_v<float> * 0.5f;
// The components are the sine and cosine of half the angle: half of 90 degrees is 45, and both are
// about 0.7071 there.
constexpr Quaternion kQuarterTurnY(0.0f, kHalfSqrt2, 0.0f, kHalfSqrt2);

}  // namespace

bool SimplePhysicObjPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!PhysicObjPrototypeInfo::LoadFromXml(file, node))
        return false;
    ReadFloatAttribute(m_mass, node, "Mass");
    tkx::cmn::ReadXmlString(m_modelFile, node, "ModelFile");
    tkx::cmn::ReadXmlBool(m_collisionTrimeshAllowed, node, "CollisionTrimeshAllowed");
    ReadFiniteVector(m_nodeScale, node, "NodeScale");
    return true;
}

void SimplePhysicObjPrototypeInfo::RefreshFromXml(tkx::cmn::XmlFile*, tkx::cmn::XmlNode* node)
{
    const int modelId = GetModelItem(m_modelFile);
    const tkx::AnimatedModel* model = GetItemModel(modelId);
    // Without a model the size is zero, which sends the default radius below to its floor of 0.1.
    const CVector modelSize = model ? model->m_BoundsMax - model->m_BoundsMin : CVector(0.0f, 0.0f, 0.0f);
    BuildGeomDescriptions(modelId, m_descriptions, m_collisionTrimeshAllowed, false, &IsBodyPrimitive, true);
    // This needs at least one description in the list, and must run before SetBodyType below,
    // which may clear the model's descriptions.
    m_size = m_descriptions.front().size;
    // Size is read into a copy, so a refused value leaves the model's default in m_size.
    CVector size = m_size;
    if (ReadFiniteVector(size, node, "Size")) {
        if (IsPhysicalSize(size.x) && IsPhysicalSize(size.y) && IsPhysicalSize(size.z))
            m_size = size;
        else
            tkx::LogLine(tkx::LOG_ERROR, CStr("Error: invalid Size '") + node->GetAttribute("Size") + "' of prototype '" +
                                             m_name + "'");
    }
    // A model 3 high gives radius 1.5; one 0.1 high would give 0.05 and is raised to 0.1.
    m_radius = std::max(0.5f * modelSize.y, 0.1f);
    float radius = m_radius;
    if (ReadFloatAttribute(radius, node, "Radius")) {
        if (IsPhysicalSize(radius))
            m_radius = radius;
        else
            tkx::LogLine(tkx::LOG_ERROR, CStr("Error: invalid Radius '") + node->GetAttribute("Radius") + "' of prototype '" +
                                             m_name + "'");
    }
    // Repeats the type now that size and radius are final, because a description made during
    // loading holds older values. BODY_NONE is skipped, as setting it would clear the model's
    // descriptions.
    if (m_bodyType != BODY_NONE)
        SetBodyType(m_bodyType);
}

void SimplePhysicObjPrototypeInfo::SetBodyType(int type)
{
    m_bodyType = type;
    // Leaves before the clear, so the descriptions built from the model survive.
    if (type == BODY_MODEL)
        return;
    m_descriptions.clear();
    GeomDescription description;
    switch (type) {
    case BODY_BOX:
        description.kind = GEOM_BOX;
        description.size = m_size;
        break;
    case BODY_SPHERE:
        description.kind = GEOM_SPHERE;
        description.radius = m_radius;
        break;
    case BODY_CYLINDER:
    case BODY_CAPSULE:
        description.kind = type == BODY_CYLINDER ? GEOM_CYLINDER : GEOM_CAPSULE;
        description.radius = m_radius;
        // The length goes into the y component and equals the radius: radius 2 gives length 2.
        description.size = CVector(0.0f, m_radius, 0.0f);
        description.rotation = kQuarterTurnY;
        break;
    case BODY_OBSOLETE:
        tkx::Assert(false, "obsolete");
        return;
    default:
        return;
    }
    m_descriptions.push_back(description);
}

// The body comes from new and no pointer to it is kept here, so the caller takes charge of it.
SimplePhysicBody* SimplePhysicObjPrototypeInfo::CreatePhysicBody() const
{
    SimplePhysicBody* body = nullptr;
    switch (m_bodyType) {
    case BODY_BOX: body = new BoxyBody(m_descriptions, m_mass); break;
    case BODY_SPHERE: body = new SphericBody(m_descriptions, m_mass); break;
    case BODY_CYLINDER:
    case BODY_CAPSULE:
    case BODY_MODEL:
        body = new GenericBody(1.0f);
        body->SetCollisionTrimeshAllowed(m_collisionTrimeshAllowed);
        body->RebuildGeomsFrom(m_descriptions);
        body->SetMassTotal(m_mass);
        break;
    case BODY_RAY: body = new RayBody(kRayLength); break;
    // BODY_NONE and unknown types end up here; BODY_OBSOLETE raises both assertions.
    default:
        if (m_bodyType == BODY_OBSOLETE)
            tkx::Assert(false, "obsolete");
        tkx::Assert(false, "body");
        body = new BoxyBody(m_descriptions, m_mass);
        body->DisableGeoms();
        break;
    }
    if (body->GetNumGeoms() == 0) {
        GeomCollider* collider = GeomCollider::Create(g_MainCollisionSpace, &OnGeomMoved);
        collider->SetShape(BoxGeom::Create(nullptr, CVector(1.0f, 1.0f, 1.0f), nullptr));
        body->AddCollider(collider);
    }
    body->SetModelName(m_modelFile);
    for (int i = 0; i < body->GetNumGeoms(); ++i)
        phys::GeomSetData(body->GetGeom(i)->GetGeom(), static_cast<Object*>(body));
    return body;
}

}  // namespace ai
