/*
 * Drives a role by a tactic that is made late: SetTarget drops the old one and sets a flag, and
 * the next Update makes the new one, when the vehicle that supplies the chaser id is at hand.
 * Update then passes the tactic's point to the vehicle before it calls Fire, so a kind's Fire can
 * rely on the new destination. The tactic and the flag are the state that these steps share, and
 * both go into the save.
 */
#include "GameLogic/Roles/VehicleRoleSimpleMotion.h"

#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Roles/ChaseTactics.h"

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

tkx::Class VehicleRoleSimpleMotion::s_class = {"VehicleRoleSimpleMotion", sizeof(VehicleRoleSimpleMotion),
                                               &CannotCreateDirectly, &VehicleRole::StaticClass};

namespace {

constexpr const char* kTacticsElement = "ChaseTactics";

}  // namespace

VehicleRoleSimpleMotion::VehicleRoleSimpleMotion(const VehicleRolePrototypeInfo* prototype) : VehicleRole(prototype) {}

// The destructor is pure virtual but still needs a body, because derived destructors call it.
// ChaseTactics is a complete type here, as unique_ptr needs in order to delete it.
VehicleRoleSimpleMotion::~VehicleRoleSimpleMotion() = default;

void VehicleRoleSimpleMotion::SetTarget(Obj* target)
{
    VehicleRole::SetTarget(target);
    // The old tactic was made with the former target's id, so it cannot be kept; a null target
    // makes no new request.
    m_tactics.reset();
    if (target)
        m_needCreateChaseTactics = true;
}

void VehicleRoleSimpleMotion::EnsureChaseTactics(const Vehicle& vehicle)
{
    if (!m_needCreateChaseTactics || m_tactics)
        return;
    m_tactics = CreateChaseTactics(vehicle.GetId());
    if (m_tactics)
        m_tactics->Init();
    // Cleared even when no tactic was made, so creation is not tried again each frame.
    m_needCreateChaseTactics = false;
}

CVector& VehicleRoleSimpleMotion::GetPointToMove(CVector& point, float dt)
{
    if (!m_tactics) {
        point = CVector(0.0f, 0.0f, 0.0f);
        return point;
    }
    m_tactics->AddChaseTime(dt);
    return m_tactics->ComputePointToMove(point, dt);
}

bool VehicleRoleSimpleMotion::Update(float dt)
{
    if (!VehicleRole::Update(dt))
        return false;
    Vehicle* vehicle = GetVehicle();
    if (!vehicle || !vehicle->IsAlive())
        return false;
    EnsureChaseTactics(*vehicle);
    CVector point;
    vehicle->SetDestination(GetPointToMove(point, dt));
    Fire(vehicle, dt);
    return true;
}

void VehicleRoleSimpleMotion::Build()
{
    VehicleRole::Build();
    if (m_tactics)
        m_tactics->Init();
}

void VehicleRoleSimpleMotion::DrawDebugGeoms(IDebugPrimitives& draw) const
{
    VehicleRole::DrawDebugGeoms(draw);
    if (m_tactics)
        m_tactics->DebugDraw();
}

void VehicleRoleSimpleMotion::SaveRuntimeToXml(XmlFile* file, XmlNode* runtime)
{
    VehicleRole::SaveRuntimeToXml(file, runtime);
    if (m_needCreateChaseTactics)
        runtime->SetAttribute("NeedCreateChaseTactics", "1");
    if (!m_tactics)
        return;
    ref_ptr<XmlNode> element = NewElement(file, kTacticsElement);
    m_tactics->SaveToXml(file, element.get());
    runtime->AppendChild(element.get());
}

void VehicleRoleSimpleMotion::LoadRuntimeFromXml(XmlFile* file, XmlNode* runtime)
{
    VehicleRole::LoadRuntimeFromXml(file, runtime);
    if (!runtime || runtime->IsNull())
        return;
    tkx::cmn::ReadXmlBool(m_needCreateChaseTactics, runtime, "NeedCreateChaseTactics");
    ref_ptr<XmlNode> element = FirstChildElement(file, runtime, kTacticsElement);
    if (element->IsNull())
        return;
    // No vehicle is passed to a load, so the tactic is made with INVALID_ID as its chaser and then
    // reads its saved state.
    m_tactics = CreateChaseTactics(INVALID_ID);
    if (m_tactics)
        m_tactics->LoadFromXml(file, element.get());
}

}  // namespace ai
