// Vehicle: construction, removal, passage, destruction and the operations handed on to the
// wheels, the cargo and the trailer.
#include "GameLogic/Objects/Vehicle.h"

#include "Core/Assert.h"
#include "Core/math/MathUtil.h"
#include "Engine/scene/NodeWalk.h"
#include "Engine/scene/nodes/SoundSourceParams.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/GeomRepository.h"
#include "GameLogic/IzvratRepository.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/PathRequest.h"
#include "GameLogic/Objects/Cabin.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/BoxGeom.h"
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"
#include "GameLogic/Objects/TimeWindowSampler.h"
#include "GameLogic/Objects/VehicleGearbox.h"
#include "GameLogic/Objects/VehiclePrototypeInfo.h"
#include "GameLogic/Objects/VehicleScriptMethods.h"
#include "GameLogic/Objects/Wheel.h"
#include "Physics/Body.h"
#include "Physics/Geom.h"

#include <cmath>
#include <ode/ode.h>

namespace ai {

tkx::Class Vehicle::s_class = {"Vehicle", sizeof(Vehicle), &CannotCreateDirectly, &ComplexPhysicObj::StaticClass, -1,
                               g_vehicleScriptMethods};

namespace {

constexpr int kCargoWidth = 15;
constexpr int kCargoHeight = 35;
// Intersection spheres of another kind than 0 are probes: they meet only targets.
constexpr int kProbeSphere = 1;
// Below this the old own mass does not scale the wheels.
constexpr float kLeastScalingMass = 0.1f;
// A chassis of this health or less has nothing left.
constexpr float kDestroyedHealth = 0.001f;

// Links to other objects are held as ids and looked up at each use, so a target that is gone gives
// null instead of a dangling pointer. Callers have to test the result.
Obj* ObjectOf(ObjId id)
{
    return id != INVALID_ID && theObjects ? theObjects->GetEntityByObjId(id) : nullptr;
}

// The kind is checked before the static cast, so an id that now belongs to something other than a
// vehicle gives null.
Vehicle* VehicleOf(ObjId id)
{
    Obj* object = ObjectOf(id);
    return object && object->IsKindOf(Vehicle::StaticClass()) ? static_cast<Vehicle*>(object) : nullptr;
}

// The unit box has no body and starts disabled, so it takes no part in collision until it is
// enabled. The caller owns it; the destructor deletes both boxes.
BoxGeom* CreateProbeBox()
{
    BoxGeom* box = BoxGeom::Create(nullptr, CVector(1.0f, 1.0f, 1.0f), nullptr);
    tkx::Assert(box != nullptr, "0 != p");
    if (box)
        phys::GeomDisable(box->GetGeom());
    return box;
}

// Sets the playing parameter on the node and on all nodes below it. A null node is accepted
// because PassToAnotherMap clears the sound pointers.
void SetSoundPlaying(SgNode* node, bool playing)
{
    if (!node)
        return;
    const int32_t value = playing ? 1 : 0;
    node->SetParam(sound_source::kPlaying, &value);
    ForEachNodeBelow(node, [&value](SgNode* below) { below->SetParam(sound_source::kPlaying, &value); });
}

}  // namespace

// Copies the prototype's keys into the vehicle's own state, so later changes such as a speed limit
// stay with this vehicle, and creates the helpers it owns. Wheels, gearbox and trailer are not set
// up here, which is why the other methods test for them.
Vehicle::Vehicle(const VehiclePrototypeInfo* prototype)
    : ComplexPhysicObj(prototype), m_steerController(std::make_unique<TimeWindowSampler>())
{
    const VehicleKeys& keys = prototype->GetKeys();
    m_driving.diffRatio = keys.diffRatio;
    m_driving.maxEngineRpm = keys.maxEngineRpm;
    m_driving.lowGearShiftLimit = keys.lowGearShiftLimit;
    m_driving.highGearShiftLimit = keys.highGearShiftLimit;
    m_driftCoeff = keys.driftCoeff;
    m_motion.priority = keys.priority;
    m_cameraHeight = keys.cameraHeight;
    m_cameraMaxDist = keys.cameraMaxDist;
    m_lookBox = CreateProbeBox();
    m_targetBox = CreateProbeBox();
    if (const dBodyID body = GetBody())
        phys::BodySetPreStepCallback(body, &Vehicle::PreStepCallback);
    const int matrix = prototype->GetValidDecisionMatrix();
    // With -1 there is no valid matrix, and the AI keeps the one it has.
    if (matrix != -1)
        m_ai.SetDecisionMatrix(matrix);
    m_takingSphere = IntersectionSphere::Create(kProbeSphere, nullptr, keys.takingRadius);
    // Bound to the body, the sphere moves with the vehicle without being placed by hand.
    if (const dBodyID body = GetBody())
        dGeomSetBody(m_takingSphere->GetGeom(), body);
    m_repository = std::make_unique<IzvratRepository>();
    m_repository->SetSize(kCargoWidth, kCargoHeight);
    m_repository->EnableChangeEvents();
    m_groundRepository = std::make_unique<GeomRepository>(g_GlobalProperties.m_groundRepositorySize[0],
                                                          g_GlobalProperties.m_groundRepositorySize[1]);
    m_groundRepository->EnableChangeEvents();
    for (int i = 0; i < 4; ++i)
        m_damage.destroyEffects[i] = keys.destroyEffects[i];
    // This comes last, when the members the constructor sets are in place.
    if (keys.physicsDisabled)
        Deactivate();
}

Vehicle::~Vehicle()
{
    m_combat.horn = false;
    delete m_takingSphere;
    m_repository.reset();
    m_groundRepository.reset();
    m_gearbox.reset();
    m_steerController.reset();
    // Remove destroys the joint and clears the pointer, so a joint is left here only if the
    // vehicle is deleted without that call. Clearing it there prevents a second destruction.
    if (m_trailerJoint)
        phys::JointDestroy(m_trailerJoint);
    delete m_targetBox;
    delete m_lookBox;
}

const VehiclePrototypeInfo* Vehicle::GetVehiclePrototype() const
{
    return dynamic_cast<const VehiclePrototypeInfo*>(GetPrototypeInfo());
}

// Runs for the body before each physics step and pushes the vehicle using what the contacts left
// behind. The body's data pointer leads back to the object, which is checked to be a vehicle
// first.
void Vehicle::PreStepCallback(dBodyID body)
{
    auto* object = static_cast<Obj*>(phys::BodyGetData(body));
    if (!object || !object->IsKindOf(StaticClass()))
        return;
    VehicleDriving& driving = static_cast<Vehicle*>(object)->m_driving;
    // The flag tells whether contact sums were begun since the last step. If not, the sums are
    // left over from an earlier step and are cleared, so a vehicle in the air is not treated as
    // touching something.
    if (!driving.contactSumsStarted) {
        driving.contactCount = 0;
        driving.contactVelocitySum = CVector(0.0f, 0.0f, 0.0f);
    }
    // Lowered after each step, so the next one can tell new sums from old ones.
    driving.contactSumsStarted = false;
    // A removed vehicle's body may take a step before it is deleted: only a living one is pushed.
    auto* vehicle = static_cast<Vehicle*>(object);
    if (vehicle->IsAlive())
        vehicle->ApplyBodyForces();
    // Cleared only after the forces, so ApplyBodyForces still sees the wheel contacts gathered for
    // this step.
    driving.wheelContactCount = 0;
}

// Takes down what hangs on the vehicle before the vehicle itself: wheels, gadgets, trailer,
// recollection and role. The base's Remove comes last, so the links are still readable while they
// are followed.
void Vehicle::Remove()
{
    for (WheelInfo& info : m_wheels)
        if (info.wheel) {
            info.wheel->DetachFromVehicle();
            info.wheel->Remove();
        }
    // The loop runs over a copy of the map, so it stays valid even if a gadget's removal takes its
    // entry out of m_gadgets.
    for (const auto& [slot, gadget] : Gadgets(m_gadgets))
        gadget->Remove();
    // The joint goes before the trailer, so it never links to a trailer already removed.
    if (m_trailerJoint) {
        phys::JointDestroy(m_trailerJoint);
        m_trailerJoint = nullptr;
    }
    // The trailer runs this same method, so anything it tows is removed with it.
    if (Vehicle* trailer = VehicleOf(m_trailerId))
        trailer->Remove();
    m_trailerId = INVALID_ID;
    if (Obj* recollection = ObjectOf(m_combat.recollectionId))
        recollection->Remove();
    if (Obj* role = ObjectOf(m_combat.role))
        role->Remove();
    m_combat.keepRole = false;
    m_combat.role = INVALID_ID;
    m_combat.attackStatus = 0;
    ComplexPhysicObj::Remove();
}

// Drops state tied to the old map (path, sounds, role, objects in range) and passes on what
// travels along: cargo, wheels, gadgets, trailer and recollection. The vehicle is left braking
// with no throttle.
void Vehicle::PassToAnotherMap()
{
    m_motion.moveStatus = 0;
    m_motion.movingAlongExternalPath = false;
    m_motion.pathNum = -1;
    m_externalPath.reset();
    m_driving.throttle = 0.0f;
    m_driving.autoBrake = true;
    m_combat.horn = false;
    // The sound nodes are only forgotten here, not deleted. SetEngineSoundsPlaying does nothing
    // while the pointers are null.
    m_hornSound = nullptr;
    m_engineHighSound = nullptr;
    m_engineIdleSound = nullptr;
    ComplexPhysicObj::PassToAnotherMap();
    for (const GeomRepositoryItem& item : m_repository->GetItems())
        if (Obj* cargo = ObjectOf(item.GetObjectId()))
            cargo->PassToAnotherMap();
    for (const WheelInfo& info : m_wheels)
        if (info.wheel)
            info.wheel->PassToAnotherMap();
    for (const auto& [slot, gadget] : m_gadgets)
        gadget->PassToAnotherMap();
    if (Vehicle* trailer = VehicleOf(m_trailerId))
        trailer->PassToAnotherMap();
    if (Obj* recollection = ObjectOf(m_combat.recollectionId))
        recollection->PassToAnotherMap();
    // The role is forgotten but not removed, unlike in Remove.
    m_combat.role = INVALID_ID;
    m_taking.objectsInRange.clear();
    m_taking.prevObjectsInRange.clear();
    m_taking.pastTakingPos = CVector(0.0f, 0.0f, 0.0f);
    m_taking.prevTakenCount = 0;
    m_taking.takenCount = 0;
}

// Wheels and trailer take the same side as the vehicle. A trailer passes it on to its own wheels
// through this same method.
void Vehicle::SetBelong(int belong)
{
    ComplexPhysicObj::SetBelong(belong);
    for (const WheelInfo& info : m_wheels)
        if (info.wheel)
            info.wheel->SetBelong(belong);
    if (Vehicle* trailer = VehicleOf(m_trailerId))
        trailer->SetBelong(belong);
}

void Vehicle::SetLogo(int logo)
{
    ComplexPhysicObj::SetLogo(logo);
    if (Vehicle* trailer = VehicleOf(m_trailerId))
        trailer->SetLogo(logo);
}

// Mirrors RemoveFromUpdateList: updates, collision and engine sounds of the vehicle, its wheels
// and its trailer are switched together. A change to one of the two methods usually needs its
// counterpart in the other.
void Vehicle::AddToUpdateList()
{
    ComplexPhysicObj::AddToUpdateList();
    for (const WheelInfo& info : m_wheels)
        if (info.wheel)
            info.wheel->AddToUpdateList();
    ResumeCollision(true);
    if (Vehicle* trailer = VehicleOf(m_trailerId))
        trailer->AddToUpdateList();
    SetEngineSoundsPlaying(true);
}

void Vehicle::RemoveFromUpdateList()
{
    ComplexPhysicObj::RemoveFromUpdateList();
    for (const WheelInfo& info : m_wheels)
        if (info.wheel)
            info.wheel->RemoveFromUpdateList();
    SuspendCollision(true);
    if (Vehicle* trailer = VehicleOf(m_trailerId))
        trailer->RemoveFromUpdateList();
    SetEngineSoundsPlaying(false);
}

void Vehicle::SetUpdating(bool updating)
{
    // The present state is read from OF_ACTIVE, so asking for the state already held does nothing
    // and the lists are not entered or left twice.
    if (updating == ((GetFlags() & OF_ACTIVE) != 0))
        return;
    if (updating)
        AddToUpdateList();
    else
        RemoveFromUpdateList();
}

void Vehicle::SetEngineSoundsPlaying(bool playing)
{
    SetSoundPlaying(m_engineHighSound, playing);
    SetSoundPlaying(m_engineIdleSound, playing);
}

// Adds cargo and gadgets to the base's value, each scaled by the same provider. Cargo ids that no
// longer lead to an object count nothing.
int Vehicle::GetSchwarzScaled(const PriceCoeffProvider* provider) const
{
    int value = ComplexPhysicObj::GetSchwarzScaled(provider);
    for (const GeomRepositoryItem& item : m_repository->GetItems())
        if (const Obj* cargo = ObjectOf(item.GetObjectId()))
            value += cargo->GetSchwarzScaled(provider);
    for (const auto& [slot, gadget] : m_gadgets)
        value += gadget->GetSchwarzScaled(provider);
    return value;
}

int Vehicle::GetSchwarz() const
{
    // The null provider asks the base for its value without a price provider. The cargo part comes
    // from the repository's own total, not from a walk over the items as in GetSchwarzScaled.
    return ComplexPhysicObj::GetSchwarzScaled(nullptr) + m_repository->GetItemsValue();
}

int Vehicle::GetPrice() const
{
    return GetPartsPrototypePrice();
}

// Returns the base's clone once its cargo and wheels have been built, or null if the base gives no
// vehicle.
Obj* Vehicle::CloneObject()
{
    Obj* clone = ComplexPhysicObj::CloneObject();
    if (!clone || !clone->IsKindOf(StaticClass()))
        return nullptr;
    auto* vehicle = static_cast<Vehicle*>(clone);
    if (vehicle->m_repository) {
        for (const GeomRepositoryItem& item : vehicle->m_repository->GetItems())
            if (Obj* cargo = ObjectOf(item.GetObjectId())) {
                // Both build steps run for one object before the next is taken, first Build and
                // then PostBuild.
                cargo->BuildIfNeeded();
                cargo->PostBuildIfNeeded();
            }
        for (const WheelInfo& info : vehicle->m_wheels)
            if (info.wheel) {
                info.wheel->BuildIfNeeded();
                info.wheel->PostBuildIfNeeded();
            }
    }
    return clone;
}

void Vehicle::ResetSavedFlag()
{
    ComplexPhysicObj::ResetSavedFlag();
    for (const GeomRepositoryItem& item : m_repository->GetItems())
        if (Obj* cargo = ObjectOf(item.GetObjectId()))
            cargo->ResetSavedFlag();
    for (const WheelInfo& info : m_wheels)
        if (info.wheel)
            info.wheel->ResetSavedFlag();
    if (Vehicle* trailer = VehicleOf(m_trailerId))
        trailer->ResetSavedFlag();
}

// The vehicle's own mass plus that of its wheels. Cargo is not added here; GetPartsMass counts it.
float Vehicle::GetMass() const
{
    float mass = PhysicObj::GetMass();
    for (const WheelInfo& info : m_wheels)
        if (info.wheel)
            mass += info.wheel->GetMass();
    return mass;
}

// Sets the own mass, without wheels, and scales the wheels in proportion: going from 1000 to 1500
// gives a scale of 1.5, so a wheel of 40 becomes 60. GetMass therefore returns more than the value
// passed in.
void Vehicle::SetMass(float mass)
{
    // Read before the base overwrites it, since the ratio needs the old value.
    const float old = PhysicObj::GetMass();
    PhysicObj::SetMass(mass);
    const float scale = old > kLeastScalingMass ? mass / old : 1.0f;
    for (const WheelInfo& info : m_wheels)
        if (info.wheel)
            info.wheel->SetMass(info.wheel->GetMass() * scale);
}

void Vehicle::_SetPosition(const CVector& position)
{
    // Taken before the base moves the vehicle; afterwards the difference would be lost. Wheels and
    // trailer shift by the same amount, so they keep their places relative to the vehicle.
    const CVector delta = position - GetPosition();
    ComplexPhysicObj::_SetPosition(position);
    for (const WheelInfo& info : m_wheels)
        if (info.present && info.wheel)
            info.wheel->SetPosition(info.wheel->GetPosition() + delta);
    if (Vehicle* trailer = VehicleOf(m_trailerId))
        trailer->SetPosition(trailer->GetPosition() + delta);
    m_taking.allowInventoryMessage = true;
    // The last taking position jumps along with the vehicle, so a placement does not leave a
    // stretch between the old and the new place.
    if (m_takingSphere)
        m_taking.pastTakingPos = m_takingSphere->GetPosition();
}

// Turns wheels and trailer about the vehicle's position as one rigid group. Their offsets and
// rotations are recorded first, then the base turns, then each is placed from the record.
void Vehicle::_SetRotation(const Quaternion& rotation)
{
    // The base places the origin again, which moves the wheels by nothing or by the turned mass
    // offset: they are placed from their poses before.
    struct Carried {
        PhysicObj* object;
        CVector offset;
        Quaternion rotation;
    };
    const CVector pivot = GetPosition();
    tkx::Vector<Carried> carried;
    for (const WheelInfo& info : m_wheels)
        if (info.present && info.wheel)
            carried.push_back({info.wheel, info.wheel->GetPosition() - pivot, info.wheel->GetRotation()});
    if (Vehicle* trailer = VehicleOf(m_trailerId))
        carried.push_back({trailer, trailer->GetPosition() - pivot, trailer->GetRotation()});
    // The turn from the old rotation to the new one, so it must be computed before the base
    // changes the rotation. From a heading of 30 degrees to 90 about the same axis it is 60
    // degrees, and a wheel steered to 40 ends at 100.
    const Quaternion turn = rotation * GetRotation().GetInverse();
    ComplexPhysicObj::_SetRotation(rotation);
    for (const Carried& other : carried) {
        // The position is computed from the recorded pivot and not from the current one, so any
        // shift made by the base is overwritten instead of added.
        other.object->SetPosition(pivot + turn.Rotate(other.offset));
        other.object->SetRotation(turn * other.rotation);
    }
}

// Wheels marked present go to rest with the body. The trailer is not touched, and Activate is the
// exact reverse.
void Vehicle::Deactivate()
{
    ComplexPhysicObj::Deactivate();
    for (const WheelInfo& info : m_wheels)
        if (info.present && info.wheel)
            info.wheel->Deactivate();
}

void Vehicle::Activate()
{
    ComplexPhysicObj::Activate();
    for (const WheelInfo& info : m_wheels)
        if (info.present && info.wheel)
            info.wheel->Activate();
}

void Vehicle::SetSpace(dSpaceID space)
{
    ComplexPhysicObj::SetSpace(space);
    for (const WheelInfo& info : m_wheels)
        if (info.wheel)
            info.wheel->SetSpace(space);
}

void Vehicle::SelectLastSkin()
{
    ComplexPhysicObj::SelectLastSkin();
    for (const WheelInfo& info : m_wheels)
        if (info.wheel)
            info.wheel->SelectLastSkin();
}

void Vehicle::UpdateNotByODE(float dt)
{
    // The gearbox is updated after the base and only for a living vehicle, as the base's update
    // may have changed that state.
    ComplexPhysicObj::UpdateNotByODE(dt);
    if (IsAlive() && m_gearbox)
        m_gearbox->Update(dt);
}

void Vehicle::ShowContour(uint32_t color, float width)
{
    ComplexPhysicObj::ShowContour(color, width);
    for (const WheelInfo& info : m_wheels)
        if (info.wheel)
            info.wheel->ShowContour(color, width);
}

void Vehicle::HideContour()
{
    ComplexPhysicObj::HideContour();
    for (const WheelInfo& info : m_wheels)
        if (info.wheel)
            info.wheel->HideContour();
}

void Vehicle::SetTransparency(float alpha)
{
    ComplexPhysicObj::SetTransparency(alpha);
    for (const WheelInfo& info : m_wheels)
        if (info.wheel)
            info.wheel->GetPhysicBody()->SetNodeAlpha(alpha);
    if (Vehicle* trailer = VehicleOf(m_trailerId))
        trailer->SetTransparency(alpha);
}

void Vehicle::CollectGeomIds(tkx::Vector<Geom*>& shapes) const
{
    ComplexPhysicObj::CollectGeomIds(shapes);
    for (const WheelInfo& info : m_wheels)
        if (info.wheel)
            info.wheel->GetPhysicBody()->CollectShapes(shapes);
}

// Cargo counts towards the mass of the parts, so the result changes with the load.
float Vehicle::GetPartsMass() const
{
    return ComplexPhysicObj::GetPartsMass() + m_repository->GetItemsMass();
}

// Null when there is no such part or when the part is of another class. The part can be missing,
// so callers that cannot rule this out must test for it.
Chassis* Vehicle::GetChassis() const
{
    VehiclePart* part = FindPart("CHASSIS");
    return part && part->IsKindOf(Chassis::StaticClass()) ? static_cast<Chassis*>(part) : nullptr;
}

// A vehicle without a chassis counts as destroyed. The small threshold keeps a rounding remainder
// of health from counting as life.
bool Vehicle::IsDestroyed() const
{
    const Chassis* chassis = GetChassis();
    return !chassis || chassis->GetHealth().GetValue() <= kDestroyedHealth;
}

void Vehicle::GetIntersectingShapes(IntersectionResult& shapes) const
{
    // Emptied first, so without a look sphere the caller gets an empty result and not that of an
    // earlier query.
    shapes.clear();
    if (IntersectionSphere* sphere = GetLookSphere())
        IntersectionManager::CollectObjectsInSphere(shapes, sphere, ClassFilter(), false, false);
}

Cabin* Vehicle::GetCabin() const
{
    VehiclePart* part = FindPart("CABIN");
    return part && part->IsKindOf(Cabin::StaticClass()) ? static_cast<Cabin*>(part) : nullptr;
}

// Needs a chassis, since a reference cannot stand for a missing one. GetIntHealth and GetFuel can
// be called without one and then give 0.
RatedValue& Vehicle::GetHealthValue()
{
    return GetChassis()->GetHealth();
}

const RatedValue& Vehicle::GetHealthValue() const
{
    return GetChassis()->GetHealth();
}

RatedValue& Vehicle::GetFuelValue()
{
    return GetChassis()->GetFuel();
}

float Vehicle::GetFuel() const
{
    const Chassis* chassis = GetChassis();
    return chassis ? chassis->GetFuel().GetValue() : 0.0f;
}

int Vehicle::GetIntHealth() const
{
    const Chassis* chassis = GetChassis();
    // The small addition makes up for float error before the fraction is cut off: 99.9995 gives
    // 100, while 99.5 still gives 99.
    return chassis ? tkx::TruncateToInt(chassis->GetHealth().GetValue() + 0.001f) : 0;
}

int Vehicle::GetIntMaxHealth() const
{
    // Rounded to the nearest whole number, unlike the current health, which is cut off: a maximum
    // of 99.5 gives 100. A chassis is required.
    return tkx::TruncateToInt(std::round(GetChassis()->GetHealth().GetMax()));
}

// An index out of range gives null, and so does a slot that holds no wheel, so a valid index does
// not guarantee a wheel.
Wheel* Vehicle::GetWheel(int index) const
{
    return index >= 0 && index < GetNumWheels() ? m_wheels[size_t(index)].wheel : nullptr;
}

Wheel* Vehicle::GetFirstWheel() const
{
    for (const WheelInfo& info : m_wheels)
        if (info.present && info.wheel)
            return info.wheel;
    return nullptr;
}

void Vehicle::RepairWheels()
{
    for (const WheelInfo& info : m_wheels)
        if (info.present && info.wheel)
            info.wheel->Repair();
}

float Vehicle::GetMaxTorque() const
{
    // A forced torque takes precedence over the cabin's and applies even without a cabin.
    if (m_driving.forcedMaxTorqueEnabled)
        return m_driving.forcedMaxTorque;
    const Cabin* cabin = GetCabin();
    return cabin ? cabin->GetMaxTorque() : 0.0f;
}

// The first present wheel that steers speaks for the vehicle. Its steering factor also carries the
// sign: a factor of -1 and a wheel angle of -0.3 give 0.3. Without a steering wheel the angle is
// 0.
float Vehicle::GetSteeringAngle() const
{
    for (const WheelInfo& info : m_wheels)
        if (info.present && info.wheel && info.wheel->GetSteering() != 0)
            return float(info.wheel->GetSteering()) * info.wheel->GetCurAngle();
    return 0.0f;
}

float Vehicle::GetCabinMaxSpeed() const
{
    const Cabin* cabin = GetCabin();
    const float speed = cabin ? cabin->GetMaxSpeed() : 0.0f;
    // The multiplier itself is not reset when its time is up; the remaining time decides whether
    // it applies.
    return m_driving.speedMultiplierTimeLeft > 0.0f ? speed * m_driving.speedMultiplier : speed;
}

// The limit is applied after the multiplier, so a boost cannot exceed it: a cabin speed of 30
// times 1.5 is 45, and a limit of 40 leaves 40.
float Vehicle::GetMaxSpeed() const
{
    const float speed = GetCabinMaxSpeed();
    return m_driving.maxSpeedLimited ? std::min(speed, m_driving.maxSpeedLimit) : speed;
}

// Braking up to the prototype's self-braking coefficient does not count. With a coefficient of
// 0.2, a brake of 0.2 is false and 0.5 is true; the margin absorbs float error.
bool Vehicle::IsBraking() const
{
    const VehiclePrototypeInfo* prototype = GetVehiclePrototype();
    const float selfBraking = prototype ? prototype->GetKeys().selfBrakingCoeff : 0.0f;
    return m_driving.brake > selfBraking + 0.0001f;
}

void Vehicle::DecInSmokeScreenMode()
{
    // The mode is a counter, so it lasts until each entry has been taken back. It stops at zero,
    // so a surplus call cannot make it negative.
    if (m_combat.inSmokeScreenMode > 0)
        --m_combat.inSmokeScreenMode;
}

// Once the time has run out the factor is 1, whatever coefficient is still stored.
float Vehicle::GetQuodDamageCoeff() const
{
    return m_damage.quodDamageTimeLeft > 0.0f ? m_damage.quodDamageCoeff : 1.0f;
}

float Vehicle::GetQuodDamageTimeLeft() const
{
    return m_damage.quodDamageTimeLeft > 0.0f ? m_damage.quodDamageTimeLeft : 0.0f;
}

// A new call replaces the coefficient and the time instead of adding to them. A time of zero or
// less ends the effect at once, as GetQuodDamageCoeff tests for time left.
void Vehicle::SetQuodDamage(float coeff, float time)
{
    m_damage.quodDamageCoeff = coeff;
    m_damage.quodDamageTimeLeft = time;
}

// Replaces any running boost, and GetCabinMaxSpeed applies it while the time is above zero.
void Vehicle::SetSpeedMultiplier(float multiplier, float time)
{
    m_driving.speedMultiplier = multiplier;
    m_driving.speedMultiplierTimeLeft = time;
}

}  // namespace ai
