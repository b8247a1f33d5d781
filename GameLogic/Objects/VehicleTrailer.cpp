// Vehicle: making, hitching, detaching and finding the trailer. The hitch is a universal joint
// at LP_TRAIL01 of the towing vehicle's basket, which swings the trailer up to a quarter turn
// about the towing vehicle's up axis and its cross axis; a light towing vehicle gets a softer
// joint.
#include "Core/Assert.h"
#include "Core/Log.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Basket.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"
#include "GameLogic/Objects/Vehicle.h"
#include "Physics/Body.h"

#include <ode/ode.h>

namespace ai {

namespace {

const char* const kHitchPoint = "LP_TRAIL01";
// This is pi/4, or 45 degrees; with stops at minus and plus this value, the swing about each axis
// spans 90 degrees in total.
constexpr dReal kQuarterTurn = 0.7853982;
// Above this mass (with the wheels) the towing vehicle gets the stiff joint.
constexpr float kLightTowingMass = 100.0f;
constexpr dReal kStiffCfm = 1e-5;
// CFM is the give ODE allows in a constraint: a larger value yields more under load, here a
// hundred times the stiff one.
constexpr dReal kSoftCfm = 0.001;
constexpr dReal kStopErp = 0.9;
constexpr dReal kFudgeFactor = 0.001;

// The hitch point's place on the part's model; (0, 0, 0) with the error line when the model
// lacks it.
CVector HitchPointOn(const VehiclePart& part, const char* role)
{
    const tkx::AnimatedModel* model = GetItemModel(GetModelItem(part.GetModelName()));
    CMatrix matrix;
    if (model && model->GetNodeMatrixByName(kHitchPoint, matrix, false))
        return CVector(matrix.m41, matrix.m42, matrix.m43);
    tkx::LogLine(tkx::LOG_ERROR, CStr("Error: LoadPoint not found: ") + kHitchPoint + " on " + role + " " +
                                     part.GetModelName());
    // The hitch still goes ahead, using the part's own origin as the point.
    return CVector(0.0f, 0.0f, 0.0f);
}

// Row i of the parameters takes value i, so the two arrays must keep the same order. Each row
// names the parameter for the first and the second axis; row 3, for example, gives both stop CFMs
// the cfm argument.
void SetUniversalParams(dJointID joint, dReal cfm)
{
    const int parameters[][2] = {{dParamLoStop, dParamLoStop2},       {dParamHiStop, dParamHiStop2},
                                 {dParamCFM, dParamCFM2},             {dParamStopCFM, dParamStopCFM2},
                                 {dParamBounce, dParamBounce2},       {dParamStopERP, dParamStopERP2},
                                 {dParamFudgeFactor, dParamFudgeFactor2}};
    const dReal values[] = {-kQuarterTurn, kQuarterTurn, cfm, cfm, 0.0, kStopErp, kFudgeFactor};
    for (size_t i = 0; i < std::size(values); ++i)
        for (int parameter : parameters[i])
            dJointSetUniversalParam(joint, parameter, values[i]);
}

}  // namespace

CStr Vehicle::GetTrailerName() const
{
    tkx::Assert(!GetName().IsEmpty(), "!CStr( GetName() ).empty()");
    return GetName() + "_Trailer";
}

// The id alone is not enough, as it can remain set after its object has gone; the object must
// still be found.
bool Vehicle::TrailerExists() const
{
    return m_trailerId != INVALID_ID && theObjects && theObjects->GetEntityByObjId(m_trailerId);
}

Vehicle* Vehicle::GetTrailer() const
{
    Obj* object = TrailerExists() ? theObjects->GetEntityByObjId(m_trailerId) : nullptr;
    return object && object->IsKindOf(StaticClass()) ? static_cast<Vehicle*>(object) : nullptr;
}

// Creates the trailer from its prototype and hitches it in place. An object that turns out not to
// be a vehicle, or that cannot be hitched, is removed again so it does not stay in the world.
void Vehicle::AttachTrailer(const CStr& prototypeName)
{
    // A second trailer could only stand unhitched in the world.
    if (m_trailerId != INVALID_ID) {
        tkx::LogLine(tkx::LOG_INFO, CStr("Warning: attaching trailer twice to ") + Describe());
        return;
    }
    const PrototypeManager* prototypes = GetPrototypeManager();
    const int prototypeId = prototypes ? prototypes->GetPrototypeId(prototypeName) : -1;
    Obj* object = theObjects && prototypeId != -1
                      ? theObjects->GetEntityByObjId(
                            theObjects->CreateNewObject(prototypeId, GetTrailerName().c_str(), INVALID_ID, -1))
                      : nullptr;
    if (!object || !object->IsKindOf(StaticClass())) {
        if (object)
            object->Remove();
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: attaching invalid trailer to ") + Describe());
        return;
    }
    auto* trailer = static_cast<Vehicle*>(object);
    if (!HitchTrailer(trailer, true))
        trailer->Remove();
}

// Fills both points only on success. The hitch is the basket's node carried into the towing
// vehicle's frame: with the basket unrotated at (0, 1, -2), the node at (0, 0, -1) and no mass
// offset, it is (0, 1, -3).
bool Vehicle::FindHitchPoints(const Vehicle& trailer, CVector& hitch, CVector& load) const
{
    const Basket* basket = GetBasket();
    const Chassis* chassis = trailer.GetChassis();
    if (!basket || !chassis) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: cannot hitch trailer ") + trailer.Describe() + " to " + Describe() +
                                         (basket ? ": the trailer has no CHASSIS" : ": no BASKET"));
        return false;
    }
    hitch = basket->GetRelativePosition() + basket->GetRelativeRotation().Rotate(HitchPointOn(*basket, "basket")) +
            GetMassOffset();
    load = HitchPointOn(*chassis, "trailer");
    return true;
}

// Builds the joint in a temporary pose, the towing vehicle at the origin and both unrotated, so
// that local points serve as world points and the joint's zero angles mean a straight trailer. The
// towing vehicle's own pose is put back afterwards.
bool Vehicle::HitchTrailer(Vehicle* trailer, bool placeTrailer)
{
    if (!trailer)
        return false;
    if (m_trailerId != INVALID_ID) {
        tkx::LogLine(tkx::LOG_INFO, CStr("Warning: attaching trailer twice to ") + Describe());
        return false;
    }
    CVector hitch, load;
    // Done before anything is changed, so a failure leaves both vehicles as they were.
    if (!FindHitchPoints(*trailer, hitch, load))
        return false;
    m_trailerId = trailer->GetId();
    const CVector position = GetPosition();
    const Quaternion rotation = GetRotation();
    const CVector trailerPosition = trailer->GetPosition();
    const Quaternion trailerRotation = trailer->GetRotation();
    const Quaternion identity(0.0f, 0.0f, 0.0f, 1.0f);
    SetPosition(CVector(0.0f, 0.0f, 0.0f));
    SetRotation(identity);
    trailer->m_isTrailer = true;
    trailer->SetParent(GetId(), false);
    m_trailerHitchPoint = hitch;
    m_trailerLoadPoint = load;
    // Puts the load point exactly on the hitch: hitch (0, 1, -3) and load (0, 1, 2) place the
    // trailer at (0, 0, -5).
    trailer->SetPosition(hitch - load);
    trailer->SetRotation(identity);
    CreateTrailerJoint(*trailer);
    SetPosition(position);
    SetRotation(rotation);
    // Without placement the trailer goes back to where it stood, and the joint keeps the anchors
    // and axes taken in the temporary pose.
    if (!placeTrailer) {
        trailer->SetPosition(trailerPosition);
        trailer->SetRotation(trailerRotation);
    }
    return true;
}

// ODE takes the anchor and axes in world coordinates and derives the body-relative ones from the
// current poses, so both bodies must already be posed and attached before these are set.
void Vehicle::CreateTrailerJoint(const Vehicle& trailer)
{
    m_trailerJoint = dJointCreateUniversal(g_World, nullptr);
    dJointAttach(m_trailerJoint, GetBody(), trailer.GetBody());
    dJointSetUniversalAnchor(m_trailerJoint, m_trailerHitchPoint.x, m_trailerHitchPoint.y, m_trailerHitchPoint.z);
    dJointSetUniversalAxis1(m_trailerJoint, 0.0, 1.0, 0.0);
    dJointSetUniversalAxis2(m_trailerJoint, 1.0, 0.0, 0.0);
    // A mass of exactly 100 still gets the soft joint.
    SetUniversalParams(m_trailerJoint, GetMass() > kLightTowingMass ? kStiffCfm : kSoftCfm);
}

void Vehicle::DetachTrailer()
{
    Vehicle* trailer = GetTrailer();
    if (!trailer)
        return;
    // The joint goes first, since it is bound to the body of the trailer about to be removed.
    if (m_trailerJoint) {
        phys::JointDestroy(m_trailerJoint);
        m_trailerJoint = nullptr;
    }
    trailer->Remove();
    m_trailerId = INVALID_ID;
}

}  // namespace ai
