// Gun: construction, the cinematic fade, building, map passage and the barrel node.
#include "GameLogic/Objects/Guns/Gun.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Guns/GunPrototypeInfo.h"
#include "GameLogic/Objects/Guns/GunScriptMethods.h"
#include "GameLogic/Objects/PhysicBodies/Effects.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"

namespace ai {

// The class cannot be instantiated, since Fire is pure, so its creation entry is
// CannotCreateDirectly. The script methods are attached here, at the base of the launchers.
tkx::Class Gun::s_class = {"Gun", sizeof(Gun), &CannotCreateDirectly, &VehiclePart::StaticClass, -1,
                           g_gunScriptMethods};

namespace {

// A barrel whose pitch stops lie closer than this cannot pitch.
constexpr float kFixedPitch = 0.01f;

}  // namespace

// The prototype is read without a test and must not be null. The figures are copied so that
// properties and modifiers can change this gun without touching others of the same prototype.
// Charge and pool both start full: a charge of 30 with a pool of 90 gives 120 shells. No
// initializer reads another member, so the declaration order does not matter.
Gun::Gun(const GunPrototypeInfo* prototype)
    : VehiclePart(prototype),
      m_pitchLowStop(prototype->GetPitchLowStop()),
      m_pitchHighStop(prototype->GetPitchHighStop()),
      m_damage(prototype->GetDamage()),
      m_shellPrototypeId(prototype->GetShellPrototypeId()),
      m_damageType(prototype->GetDamageType()),
      m_firingRate(prototype->GetFiringRate()),
      m_firingRange(prototype->GetFiringRange()),
      m_recoilForce(prototype->GetRecoilForce()),
      m_turningSpeed(prototype->GetTurningSpeed()),
      m_chargeSize(prototype->GetChargeSize()),
      m_rechargingTime(prototype->GetRechargingTime()),
      m_rechargingTimePerShell(prototype->GetRechargingTimePerShell()),
      m_shellsInPool(prototype->GetShellsPoolSize()),
      m_shellsInCurrentCharge(prototype->GetChargeSize())
{
}

// A pure virtual destructor still needs a body, because the destructors of the launchers call it.
Gun::~Gun() = default;

const GunPrototypeInfo* Gun::GetGunPrototype() const
{
    // The cast is unchecked and rests on the constructor, which accepts gun prototypes only.
    return static_cast<const GunPrototypeInfo*>(GetPrototypeInfo());
}

bool Gun::IsFastFiring() const
{
    // The comparison is strict against 299.9, so a rate of 300, a shot every 0.2 seconds, counts
    // as fast and 299 does not.
    return m_firingRate > kFastFiringRate;
}

uint32_t Gun::GetShellsPoolSize() const
{
    const GunPrototypeInfo* prototype = GetGunPrototype();
    return prototype ? prototype->GetShellsPoolSize() : 0;
}

bool Gun::IsWithCharging() const
{
    const GunPrototypeInfo* prototype = GetGunPrototype();
    // Without a prototype the gun counts as charging, and likewise as pool-limited below, while
    // its pool size and barrel count read as 0.
    return !prototype || prototype->IsWithCharging();
}

bool Gun::IsWithShellsPoolLimit() const
{
    const GunPrototypeInfo* prototype = GetGunPrototype();
    return !prototype || prototype->IsWithShellsPoolLimit();
}

int Gun::GetNumBarrels() const
{
    const GunPrototypeInfo* prototype = GetGunPrototype();
    return prototype ? int(prototype->GetFireLoadPoints().size()) : 0;
}

void Gun::SetShellsInCurrentCharge(uint32_t shells)
{
    // A negative number passed in arrives as a huge unsigned one and so ends as a full charge, not
    // an empty one.
    m_shellsInCurrentCharge = shells > m_chargeSize ? m_chargeSize : shells;
}

bool Gun::ProcessEvent(const GameEvent& event)
{
    // The base class sees each event first, and its answer is returned for all but the fade, which
    // counts as handled whatever the base said.
    const bool handled = VehiclePart::ProcessEvent(event);
    if (event.m_eventId != GE_CINEMATIC_ENTER_FADE_IN)
        return handled;
    // A node that is already idle is left alone, so its idle action is not set again.
    if (GetNode() && GetNodeAction() != kIdleAction)
        StopFiringAnimation();
    return true;
}

void Gun::StopFiringAnimation()
{
    SetNodeAction(kIdleAction, true);
    m_isFiring = false;
}

void Gun::Build()
{
    VehiclePart::Build();
    // The subscription is what brings the fade event to ProcessEvent.
    if (g_GameLogic)
        g_GameLogic->SubscribeToPlayerEvent(GetId(), GE_CINEMATIC_ENTER_FADE_IN);
}

void Gun::PostBuild()
{
    VehiclePart::PostBuild();
    // The barrels must exist before the saved angles are applied, because SetAngles puts the pitch
    // on the barrel node.
    CreateBarrels();
    if (theObjects && theObjects->GetSaveMode() == SAVE_MODE_SAVED_GAME)
        SetAngles(m_savedYaw, m_savedPitch);
}

void Gun::PassToAnotherMap()
{
    VehiclePart::PassToAnotherMap();
    // The pointer is only dropped, not deleted: the node belongs to the part's node, and keeping
    // the pointer would leave it dangling.
    m_barrelNode = nullptr;
}

void Gun::CreateBarrels()
{
    const GunPrototypeInfo* prototype = GetGunPrototype();
    // Leaving here is not an error: the barrel node stays as it was, and code that uses it has to
    // allow for null.
    if (!IsNodeWanted() || GetModelName().IsEmpty() || !GetNode() || !prototype)
        return;
    SgNode* barrel = CreateEffect(prototype->GetBarrelModelName(), kIdleAction, CVector(1.0f, 1.0f, 1.0f), GetId(),
                                  false);
    if (!barrel) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: Couldn't create barrel for ") + Describe());
        tkx::Assert(false, "!\"Error creating barrel, see log\"");
        return;
    }
    GetNode()->AddChild(barrel);
    // Identity is the fallback when no item model is found: the barrel then sits unturned at the
    // origin of the part's node.
    CMatrix mount = CMatrix::Identity();
    if (const tkx::AnimatedModel* model = GetItemModel(GetModelItem(GetModelName())))
        model->GetNodeMatrixByName("LP_GUN", mount, false);
    Quaternion rotation;
    rotation.FromMatrix(mount);
    barrel->SetRotation(rotation);
    barrel->SetOrigin(CVector(mount.m41, mount.m42, mount.m43));
    barrel->Update(false, true);
    barrel->SetName(GetNode()->GetName() + "Brl");
    m_barrelNode = barrel;
    // Merged shapes are fixed to the part and could not follow a pitching barrel, so only a fixed
    // one is merged. Stops of 0 and 0.005 differ by less than 0.01 and merge; stops of -0.1 and
    // 0.5 do not.
    if (m_pitchHighStop - m_pitchLowStop < kFixedPitch)
        MergeBarrelShapes(mount);
    ApplyBarrelSkin();
}

// The prototype is used untested because CreateBarrels has already returned when it is null.
void Gun::MergeBarrelShapes(const CMatrix& mount)
{
    const GunPrototypeInfo* prototype = GetGunPrototype();
    GeomDescriptions barrel;
    BuildGeomDescriptionsByName(prototype->GetBarrelModelName(), barrel, IsCollisionTrimeshAllowed(), false,
                                &IsBodyPrimitive, false);
    Quaternion rotation;
    rotation.FromMatrix(mount);
    const CVector offset(mount.m41, mount.m42, mount.m43);
    // The list starts with the part's present shapes, since the rebuild is given this one list and
    // must find them in it.
    GeomDescriptions merged = GetDescriptions();
    for (GeomDescription description : barrel) {
        // Shapes come in the barrel's frame, so each is turned first and shifted afterwards. With
        // a mount at (0, 1, 0) that turns +Z to +X, a shape at (0, 0, 2) lands at (2, 1, 0);
        // shifting first would turn the offset as well.
        description.position = offset + rotation.Rotate(description.position);
        // The mount's rotation goes on the left, so it acts after the shape's own; quaternion
        // products do not commute.
        description.rotation = rotation * description.rotation;
        merged.push_back(description);
    }
    RebuildGeomsFrom(merged);
}

}  // namespace ai
