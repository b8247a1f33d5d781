// Vehicle: the cargo grid, the wheels at the chassis' load points, the gearbox, the engine sounds,
// the shock absorbers, the probe boxes and the light states.
#include "Core/Log.h"
#include "Core/Random.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/world/World.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GeomRepository.h"
#include "GameLogic/IzvratRepository.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Basket.h"
#include "GameLogic/Objects/Cabin.h"
#include "GameLogic/Objects/PhysicBodies/Effects.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/BoxGeom.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/VehicleGearbox.h"
#include "GameLogic/Objects/VehiclePrototypeInfo.h"
#include "GameLogic/Objects/Wheel.h"

namespace ai {

namespace {

// The time of day of the weather at night.
constexpr int kNight = 3;

// The vehicle's events that the local player's radio voices for vehicles of other players.
constexpr int kRadioHears[] = {GE_NOTICE_SOMEONE, GE_UNDER_ATTACK, GE_RELATION_CHANGED};

// "LP_WHL" or "LP_SSP", "0", the axle number, the side letter.
CStr WheelLoadPointName(const char* prefix, int wheel)
{
    // Wheels are numbered in left and right pairs: index 0 gives "01L", 1 gives "01R", and 5 gives
    // "03R", since 5 / 2 + 1 is 3 and 5 is odd.
    return CStr(prefix) + FormatStr("0%d", wheel / 2 + 1) + (wheel % 2 == 0 ? "L" : "R");
}

// The sound node is returned even when there is no chassis node, but then it has no parent from
// here.
SgNode* CreateEngineSound(const CStr& name, ObjId owner, SgNode* chassisNode)
{
    SgNode* node = CreateEffect(name, owner, CVector(1.0f, 1.0f, 1.0f), owner, false);
    if (node && chassisNode)
        chassisNode->AddChild(node);
    return node;
}

}  // namespace

void Vehicle::OnCreate()
{
    ComplexPhysicObj::OnCreate();
    SetupCargoGrid();
}

// Fits the repository to the basket. The only failure is a basket without a prototype, which
// leaves the repository as it was.
bool Vehicle::SetupCargoGrid()
{
    if (Basket* basket = GetBasket()) {
        const BasketPrototypeInfo* prototype = basket->GetBasketPrototype();
        if (!prototype)
            return false;
        m_repository->SetSize(prototype->GetRepositoryWidth(), prototype->GetRepositoryHeight());
        // The slots lie in the cargo area, which the repository's cell map holds at an offset.
        const GridRect area = m_repository->GetArea();
        // A slot at cell (1, 2) with the area starting at (3, 0) blocks cells from (4, 2). Slots
        // with zero width or height block nothing.
        for (const auto& [name, position] : prototype->GetSlots()) {
            const GridRect bounds = prototype->GetSlotBounds(name, true);
            if (bounds.w != 0 && bounds.h != 0)
                m_repository->BlockCells({bounds.x + area.x, bounds.y + area.y, bounds.w, bounds.h});
        }
        return true;
    }
    // Without a basket there is no room for cargo. The items go to the ground repository first,
    // because after the resize the grid has no cells to hold them.
    m_repository->MoveAllItemsTo(m_groundRepository.get());
    m_repository->SetSize(0, 0);
    return true;
}

void Vehicle::ReportMissingChassis() const
{
    const VehiclePrototypeInfo* prototype = GetVehiclePrototype();
    tkx::LogLine(tkx::LOG_ERROR, CStr("Error: the vehicle with prototype '") + (prototype ? prototype->GetName() : CStr()) +
                                     "' haven't CHASSIS part");
}

// Needs a chassis, as the pointer is used unchecked. On failure position and rotation stay
// untouched, and both callers rely on this by filling them with fallback values beforehand.
bool Vehicle::FindChassisLoadPoint(const CStr& name, CVector& position, Quaternion& rotation) const
{
    const Chassis* chassis = GetChassis();
    const tkx::AnimatedModel* model = GetItemModel(GetModelItem(chassis->GetModelName()));
    CMatrix matrix;
    if (!model || !model->GetNodeMatrixByName(name.c_str(), matrix, false)) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: LoadPoint not found: ") + name + " for model '" +
                                         chassis->GetModelName() + "'");
        return false;
    }
    position = CVector(matrix.m41, matrix.m42, matrix.m43);
    rotation.FromMatrix(matrix);
    return true;
}

// May run again on a vehicle that already has its wheels and gearbox: both are created only when
// absent, while the driving state is reset each time.
void Vehicle::Build()
{
    ComplexPhysicObj::Build();
    m_repository->SetOwner(this);
    // A height that is already positive is kept. Otherwise a vehicle 2.0 high gets 3.0.
    if (m_cameraHeight <= 0.0f)
        m_cameraHeight = m_size.y + 1.0f;
    m_driving.cruisingSpeed = GetMaxSpeed();
    if (!GetChassis()) {
        ReportMissingChassis();
        return;
    }
    const CVector position = GetPosition();
    const Quaternion rotation = GetRotation();
    // Load points come from the chassis model's matrices, without the vehicle's own place in the
    // world. Wheels are therefore attached with the vehicle at the origin and unturned, and its
    // real pose is put back afterwards.
    SetPosition(CVector(0.0f, 0.0f, 0.0f));
    SetRotation(Quaternion(0.0f, 0.0f, 0.0f, 1.0f));
    // Must be read before CreateWheels fills the list. It tells AttachWheels whether to put the
    // wheels at their load points or to keep the pose they already have.
    const bool created = m_wheels.empty();
    if (created)
        CreateWheels();
    AttachWheels(created);
    SetPosition(position);
    SetRotation(rotation);
    m_driving.throttle = 0.0f;
    m_driving.autoBrake = true;
    m_driving.steer = 0.0f;
    if (!IsPlayerVehicle())
        PostRadioSubscriptions(GE_SUBSCRIBE, kRadioHears);
    if (!m_gearbox)
        m_gearbox = std::make_unique<VehicleGearbox>(this);
    UpdateRecollection();
}

void Vehicle::CreateWheels()
{
    if (!theObjects)
        return;
    for (const WheelDescription& description : GetVehiclePrototype()->GetKeys().wheels) {
        Obj* object = theObjects->GetEntityByObjId(
            theObjects->CreateNewObject(description.prototypeId, "", INVALID_ID, -1));
        Wheel* wheel = object && object->IsKindOf(Wheel::StaticClass()) ? static_cast<Wheel*>(object) : nullptr;
        if (!wheel) {
            if (object)
                object->Remove();
            tkx::LogLine(tkx::LOG_ERROR, CStr("Error: couldn't create wheel '") + description.prototypeName + "' for " +
                                             Describe());
            // An empty entry holds the place of the failed wheel, because the index selects both
            // the wheel description and the load point. If wheel 1 fails, wheel 2 still belongs to
            // "02L" and does not slip to "01R".
            m_wheels.push_back(WheelInfo{});
            continue;
        }
        wheel->SetSkin(GetSkin());
        m_wheels.push_back(WheelInfo{CVector(0.0f, 0.0f, 0.0f), Quaternion(0.0f, 0.0f, 0.0f, 1.0f), true, wheel});
    }
}

// Joins each present wheel to the vehicle. New wheels and those marked placeLost are moved to
// their load point, while the others keep their standing pose.
void Vehicle::AttachWheels(bool created)
{
    const VehicleKeys& keys = GetVehiclePrototype()->GetKeys();
    // Counted afresh on each call, or a second Build would add the same wheels again.
    m_driving.numDrivingWheels = 0;
    for (size_t i = 0; i < m_wheels.size() && i < keys.wheels.size(); ++i) {
        WheelInfo& info = m_wheels[i];
        Wheel* wheel = info.wheel;
        if (!info.present || !wheel)
            continue;
        wheel->SetDriving(true);
        wheel->SetSteering(keys.wheels[i].steering);
        const CStr loadPoint = WheelLoadPointName("LP_WHL", int(i));
        const bool placed = created || info.placeLost;
        // The wheel's current position serves as the anchor if the load point is missing. In that
        // case info.rotation also keeps its earlier value.
        CVector anchor = wheel->GetPosition();
        Quaternion turn;
        if (FindChassisLoadPoint(loadPoint, anchor, turn)) {
            info.rotation = turn;
            if (placed)
                wheel->SetRotation(turn);
        }
        // Lowers the anchor, found or fallback: a height of 0.5 with a hover of 0.1 becomes 0.4.
        anchor.y -= keys.additionalWheelsHover;
        info.position = anchor;
        info.placeLost = false;
        // A wheel that keeps its place is only shifted back by the vehicle's mass offset.
        if (placed)
            wheel->SetPosition(anchor);
        else
            wheel->SetPosition(wheel->GetPosition() - GetMassOffset());
        // The wheel is attached while it sits in its rest pose and then returned to where it
        // stood. Without this detour the attachment would be made in whatever pose the wheel had
        // at the moment, such as a displaced one.
        const CVector standing = wheel->GetPosition();
        const Quaternion standingRotation = wheel->GetRotation();
        wheel->SetRest(info.position, info.rotation);
        wheel->SetPosition(info.position);
        wheel->SetRotation(info.rotation);
        wheel->AttachToVehicle(this);
        wheel->SetPosition(standing);
        wheel->SetRotation(standingRotation);
        // Asks the wheel itself, so the count follows what it reports after SetDriving.
        if (wheel->IsDriving())
            ++m_driving.numDrivingWheels;
        if (GetOwnSpace())
            wheel->SetSpace(GetOwnSpace());
        // The wheel's place in the update list follows the vehicle's own active flag.
        if (GetFlags() & OF_ACTIVE)
            wheel->AddToUpdateList();
        else
            wheel->RemoveFromUpdateList();
        if (created)
            tkx::LogLine(tkx::LOG_INFO, CStr("Vehicle ") + Describe() + ": wheel " + wheel->Describe() + " at " + loadPoint);
    }
}

// Sizes and boxes are set even without a chassis. Sounds, suspension nodes, lights and the rest
// need one and are skipped by the early return.
void Vehicle::PostBuild()
{
    ComplexPhysicObj::PostBuild();
    m_size = GetBoundsMax() - GetBoundsMin();
    // For a vehicle 2.0 high and 5.0 long this gives (0, 0.4, 2.6), just beyond half the length.
    m_cameraPoint = CVector(0.0f, 0.2f * m_size.y, 0.5f * m_size.z + 0.1f);
    // Width and height scale with the vehicle, so 2.0 by 2.0 gives 3.0 by 10.0. The length is a
    // global setting and does not depend on the vehicle.
    m_lookBox->SetLengths(CVector(1.5f * m_size.x, 5.0f * m_size.y, g_GlobalProperties.m_defaultLookBoxLength));
    m_targetBox->SetLengths(CVector(1.5f * m_size.x, 5.0f * m_size.y, g_GlobalProperties.m_defaultTargetBoxLength));
    m_driving.maxSpeedLimited = false;
    m_driving.forcedMaxTorqueEnabled = false;
    if (!GetChassis()) {
        ReportMissingChassis();
        return;
    }
    CreateEngineSounds();
    const CVector position = GetPosition();
    const Quaternion rotation = GetRotation();
    // The same move to the origin as in Build, here for the suspension load points.
    SetPosition(CVector(0.0f, 0.0f, 0.0f));
    SetRotation(Quaternion(0.0f, 0.0f, 0.0f, 1.0f));
    AttachSuspensionNodes();
    SetPosition(position);
    SetRotation(rotation);
    for (const WheelInfo& info : m_wheels)
        if (info.present && info.wheel) {
            // Each wheel finishes its own building before its node and its suspension node are
            // brought up to date.
            info.wheel->PostBuildIfNeeded();
            info.wheel->UpdateNodeTransform();
            if (SgNode* suspension = info.wheel->GetSuspensionNode())
                suspension->Update(true, true);
        }
    for (const auto& [slot, part] : GetParts())
        part->UpdateNodeTransform();
    if (IsAlive())
        HandLightStatesToParts();
    if (IsHighlighted())
        SetHighlight(GetHighlightColor(), GetHighlightWidth());
    const bool savingGame = theObjects && theObjects->GetSaveMode() == SAVE_MODE_SAVED_GAME;
    // In the saved game mode the player's cabin skin and the headlights are left alone here.
    if (m_isPlayerVehicle && !savingGame) {
        GiveCabinSkinToPlayer(GetCabin() ? GetCabin()->GetSkin() : 0);
        const World* world = g_GameLogic ? g_GameLogic->GetWorld() : nullptr;
        // Without a world the headlights are switched off, as by day.
        SetHeadlights(world && world->GetTimeOfDay() == kNight);
    }
    UpdateSurroundings();
}

// Needs a cabin with a prototype. The idle sound is one fixed name, while the high sound is drawn
// from a list.
void Vehicle::CreateEngineSounds()
{
    const Cabin* cabin = GetCabin();
    const CabinPrototypeInfo* prototype = cabin ? static_cast<const CabinPrototypeInfo*>(cabin->GetPartPrototype()) : nullptr;
    if (!prototype)
        return;
    CreateEngineHighSound();
    if (!prototype->GetEngineIdleSound().IsEmpty())
        m_engineIdleSound = CreateEngineSound(prototype->GetEngineIdleSound(), GetId(),
                                              GetChassis() ? GetChassis()->GetNode() : nullptr);
}

void Vehicle::CreateEngineHighSound()
{
    const Cabin* cabin = GetCabin();
    const CabinPrototypeInfo* prototype = cabin ? static_cast<const CabinPrototypeInfo*>(cabin->GetPartPrototype()) : nullptr;
    const tkx::Vector<CStr>* high = prototype ? &prototype->GetEngineHighSounds() : nullptr;
    if (!high || high->empty())
        return;
    // With three sounds the index is 0, 1 or 2. The check for an empty list above keeps the draw
    // from having nothing to choose from.
    m_engineHighSound = CreateEngineSound((*high)[size_t(tkx::RandomBelow(int(high->size())))], GetId(),
                                          GetChassis() ? GetChassis()->GetNode() : nullptr);
}

void Vehicle::RemoveEngineSounds()
{
    if (SceneGraph* graph = GetSceneGraph()) {
        if (m_engineHighSound)
            graph->RemoveNode(&m_engineHighSound);
        if (m_engineIdleSound)
            graph->RemoveNode(&m_engineIdleSound);
    }
    // Cleared even when there is no scene graph, so neither pointer outlives this call.
    m_engineHighSound = nullptr;
    m_engineIdleSound = nullptr;
}

// The chassis must exist, which PostBuild checks before calling. Skipped wheels still use up their
// index, so the "LP_SSP" names stay in step with the wheels.
void Vehicle::AttachSuspensionNodes()
{
    SgNode* chassisNode = GetChassis()->GetNode();
    for (size_t i = 0; i < m_wheels.size(); ++i) {
        const WheelInfo& info = m_wheels[i];
        if (!info.present || !info.wheel)
            continue;
        info.wheel->CreateSuspensionNode();
        SgNode* node = info.wheel->GetSuspensionNode();
        if (!node)
            continue;
        if (chassisNode)
            chassisNode->AddChild(node);
        // These values remain if the load point is not found, which puts the node at its parent's
        // origin, unturned.
        CVector position(0.0f, 0.0f, 0.0f);
        Quaternion rotation(0.0f, 0.0f, 0.0f, 1.0f);
        FindChassisLoadPoint(WheelLoadPointName("LP_SSP", int(i)), position, rotation);
        node->SetOrigin(position);
        node->SetRotation(rotation);
        node->Update(true, true);
    }
}

// Only the basket and the cabin receive the states, and either may be missing. Both get the whole
// array, so a change to one entry is passed on together with the others.
void Vehicle::HandLightStatesToParts()
{
    VehiclePart* parts[] = {GetBasket(), GetCabin()};
    for (VehiclePart* part : parts)
        if (part)
            part->SetLightState(m_lightStates);
}

void Vehicle::SetHeadlights(bool on)
{
    const int32_t state = on ? LIGHT_HEADLIGHTS_ON : LIGHT_HEADLIGHTS_OFF;
    // Parts are told only when the state really changes. PostBuild hands the states over
    // separately, so a rebuilt part does not depend on a change here.
    if (m_lightStates[1] == state)
        return;
    m_lightStates[1] = state;
    HandLightStatesToParts();
}

}  // namespace ai
