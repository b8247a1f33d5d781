// Boss03: its phases, damage, health, drone team, parts and contour.
#include "GameLogic/Objects/Monsters/Boss03.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "GameLogic/Colliders/PartContacts.h"
#include "GameLogic/GameLogicNames.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/DamageInfo.h"
#include "GameLogic/Objects/Base/Modifier.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Monsters/Boss03Part.h"
#include "GameLogic/Objects/Monsters/Boss03PrototypeInfo.h"
#include "GameLogic/Objects/Monsters/BossPartDamage.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePartPrototypeInfo.h"
#include "GameLogic/Objects/Team.h"

namespace ai {

namespace {

constexpr float kBlowApartSpeed = 15.0f;
constexpr float kBoss03AimTolerance = 0.02f;
// The same number stands in kMainLoops of Boss03Data.cpp, where the model is told to follow this
// action with itself. Changing it here alone would make the body play an action that is not
// chained to repeat.
constexpr int kMainFlyingAction = 4;
constexpr const char* kDroneTeamPrototype = "settlementTeam";

}  // namespace

Boss03::Boss03(const Boss03PrototypeInfo* prototype)
    : AnimatedComplexPhysicObj(prototype),
      m_health(prototype->GetSettings().maxHealth, 0.0f, prototype->GetSettings().maxHealth)
{
    // The hook runs before a change of the health's value, and a true answer refuses the change.
    // It ties health to the live phase without each caller having to check it.
    m_health.BeforeModify(BoundedValue::VALUE).Install(this, &Boss03::RefusesHealthChange);
    StayOutOfPhysics();
}

Object* Boss03::Clone() const
{
    tkx::Assert(false, "!\"Object cannot be cloned\"");
    return nullptr;
}

const Boss03PrototypeInfo* Boss03::GetBossPrototype() const
{
    return static_cast<const Boss03PrototypeInfo*>(GetPrototypeInfo());
}

const Boss03Settings& Boss03::Settings() const
{
    // Static, so that the returned reference stays valid after the call. Callers can read settings
    // without testing for a prototype.
    static const Boss03Settings defaults;
    const Boss03PrototypeInfo* prototype = GetBossPrototype();
    return prototype ? prototype->GetSettings() : defaults;
}

void Boss03::StayOutOfPhysics()
{
    Deactivate();
    MarkBodyAwake();
}

void Boss03::ReattachParts(bool keepGunAim)
{
    AnimatedComplexPhysicObj::ReattachParts(keepGunAim);
    // Repeats what the constructor did, since placing the parts goes through the base class first.
    StayOutOfPhysics();
}

bool Boss03::RefusesHealthChange(const Modifier*, float*)
{
    // Outside the small-helicopter phase a hit of 30 still wears down the part it struck, but the
    // "hp" modifier of 30 that TakeDamage pushes leaves the health where it was.
    return m_liveStatus != LIVE_SMALL_HELICOPTER;
}

Boss03Part* Boss03::GetBossPart(const CStr& slot) const
{
    // An empty slot passes the assert and comes back as null, so callers test the result. A part
    // that has broken off looks the same as one that never existed, and Update relies on this to
    // change phase.
    VehiclePart* part = GetPartByName(slot);
    if (!tkx::Assert(!part || part->IsKindOf(Boss03Part::StaticClass()), "!res || IS_KIND_OF( res, Boss03Part )"))
        return nullptr;
    return static_cast<Boss03Part*>(part);
}

void Boss03::MakeDamageable(const char* slot) const
{
    if (Boss03Part* part = GetBossPart(CStr(slot)))
        part->SetDamageable(true);
}

void Boss03::SetMainAnimationStopped(bool stopped) const
{
    if (Boss03Part* main = GetBossPart(BOSS03_MAIN))
        main->SetAnimationStopped(stopped);
}

void Boss03::PlayCabAction(int action) const
{
    if (Boss03Part* cab = GetBossPart(BOSS03_CAB04))
        cab->SetNodeAction(action, true);
}

int Boss03::CabAction() const
{
    const Boss03Part* cab = GetBossPart(BOSS03_CAB04);
    // -1 stands for a missing cab, so a caller comparing with a real action number simply gets no
    // match.
    return cab ? cab->GetCurrentAction() : -1;
}

void Boss03::NoticePlayer()
{
    // Works once, from the dormant phase. A script calling it again later cannot throw a boss that
    // already flies with its wings back to placing drones.
    if (m_liveStatus != LIVE_DORMANT)
        return;
    MakeDamageable(BOSS03_CAB04.c_str());
    m_liveStatus = LIVE_PLACING_DRONES;
}

void Boss03::Update(float dt, int updateKind)
{
    AnimatedComplexPhysicObj::Update(dt, updateKind);
    // The base update above runs even for a zero step or a dead boss; the phases and the guns do
    // not.
    if (dt <= 0.0f || !IsAlive())
        return;
    // The loss of parts drives the phases: cab present, then at least one wing present, then dead.
    // A phase entered here does its first flying in the next update, because the switch has
    // already picked its case, while the guns below already go by the new phase.
    switch (m_liveStatus) {
    case LIVE_PLACING_DRONES:
        if (GetBossPart(BOSS03_CAB04))
            UpdatePlacingDrones(dt);
        else
            SetLiveStatus(LIVE_FIGHTING_WITH_WINGS);
        break;
    case LIVE_FIGHTING_WITH_WINGS:
        if (GetBossPart(BOSS03_WING01) || GetBossPart(BOSS03_WING02))
            FlyAlongPath(dt);
        else
            SetLiveStatus(LIVE_DEAD);
        break;
    case LIVE_SMALL_HELICOPTER:
        // The constructor sets the minimum to 0, so this phase ends when health has come down to
        // exactly that bound.
        if (m_health.GetValue() == m_health.GetMin())
            SetLiveStatus(LIVE_DEAD);
        break;
    default: break;
    }
    // Tested after the switch because the switch may just have blown the boss apart. Without it
    // the guns silenced by BlowApart would be told to attack again in the same update.
    if (m_liveStatus == LIVE_DORMANT || m_liveStatus == LIVE_DEAD)
        return;
    if (IGunHelpers* guns = GetObjServices().gunHelpers)
        guns->AttackTarget(this, true, dt, GetLivePlayerVehicle(), kBoss03AimTolerance);
}

void Boss03::SetLiveStatus(int status)
{
    switch (status) {
    case LIVE_PLACING_DRONES: MakeDamageable(BOSS03_CAB04.c_str()); break;
    case LIVE_FIGHTING_WITH_WINGS:
        SetMainAnimationStopped(false);
        MakeDamageable(BOSS03_WING01.c_str());
        MakeDamageable(BOSS03_WING02.c_str());
        // The status is stored before StartFlyPath, and likewise before BlowApart below, so that
        // whatever those calls reach already sees the new phase. The assignment at the end serves
        // the cases that call nothing of the kind.
        m_liveStatus = status;
        StartFlyPath();
        break;
    case LIVE_SMALL_HELICOPTER: break;
    case LIVE_DEAD:
        m_liveStatus = status;
        BlowApart();
        break;
    default: tkx::Assert(false, "0"); break;
    }
    m_liveStatus = status;
}

void Boss03::BlowApart()
{
    // Firing is stopped first, while the guns are still attached to the boss.
    if (IGunHelpers* guns = GetObjServices().gunHelpers)
        guns->FireGuns(this, false, CVector(0.0f, 0.0f, 0.0f), nullptr, 0.0f);
    SelectLastSkin();
    // The parts are copied out because breaking one off may change the map that GetParts hands
    // out, which would upset a loop running over it.
    tkx::Vector<VehiclePart*> parts;
    for (const auto& [slot, part] : GetParts())
        parts.push_back(part);
    for (VehiclePart* part : parts)
        if (part->GetOwner() == this)
            BreakOffPart(part, kBlowApartSpeed, true);
    // Comes last, as the loop still needs the boss as the owner of its parts.
    Remove();
}

void Boss03::TakeDamage(const DamageInfo& damage)
{
    // Recorded before the part is looked up, so a hit that finds no part still leaves its source
    // behind.
    SetLastDamageSource(damage.source);
    VehiclePart* part = FindDamagedPart(*this, damage);
    if (!part)
        return;
    // One hit counts twice: against the durability of the part and, through the "hp" modifier,
    // against the health of the whole boss. The second takes effect only if RefusesHealthChange
    // lets it.
    SubtractPartDurability(*part, damage);
    Modifier health;
    health.Init("hp", MO_SUB, tkx::AIParam(damage.damage));
    health.SetSenderId(damage.source);
    PushModifier(health);
    // Blast and water damage is subtracted like the rest but shows no hit on the part.
    if (IsUpdatedByPhysics() && damage.damageType != DT_BLAST && damage.damageType != DT_WATER)
        ShowPartHit(*part, damage);
}

bool Boss03::ApplyModifier(const Modifier& modifier)
{
    // The base class has first say; "hp" reaches the boss's health only when the base has not
    // taken the modifier. False tells the caller that nobody knew the property.
    if (AnimatedComplexPhysicObj::ApplyModifier(modifier))
        return true;
    if (modifier.GetPropertyName() != "hp")
        return false;
    m_health.Value().ApplyModifier(modifier, m_health.GetMax());
    return true;
}

bool Boss03::CanAddChild(const tkx::Class* cl) const
{
    return cl && cl->IsKindOf(Team::StaticClass());
}

bool Boss03::AddChild(Obj* child)
{
    const bool added = AnimatedComplexPhysicObj::AddChild(child);
    if (!child || !child->IsKindOf(Team::StaticClass()))
        return added;
    tkx::Assert(!m_droneTeam, "!m_droneTeam");
    // A plain pointer that RemoveChild has to clear when the team leaves; CreateDroneTeam also
    // reads it to know whether a team exists.
    m_droneTeam = static_cast<Team*>(child);
    child->SetParent(GetId(), false);
    return added;
}

bool Boss03::RemoveChild(Obj* child)
{
    AnimatedComplexPhysicObj::RemoveChild(child);
    // The test for a missing team also ends the nested call that SetParent causes further down: by
    // then the pointer is null and that call returns false.
    if (!child || !child->IsKindOf(Team::StaticClass()) || !m_droneTeam)
        return false;
    tkx::Assert(m_droneTeam == child, "m_droneTeam == pChild");
    m_droneTeam = nullptr;
    // Leaving the boss calls this again; the team is forgotten by then.
    child->SetParent(INVALID_ID, false);
    return true;
}

void Boss03::OnCreate()
{
    AnimatedComplexPhysicObj::OnCreate();
    CreateDroneTeam(false);
}

void Boss03::CreateDroneTeam(bool forLoading)
{
    const PrototypeManager* prototypes = GetPrototypeManager();
    // A boss that already has a team keeps it, so calling this from both loading and OnCreate does
    // not make two.
    if (!theObjects || !prototypes || m_droneTeam)
        return;
    const int team = prototypes->GetPrototypeId(CStr(kDroneTeamPrototype));
    if (team < 0)
        return;
    const ObjId teamId = forLoading ? theObjects->CreateObjectWithBelong(team, "", INVALID_ID, -1)
                                    : theObjects->CreateNewObject(team, "", INVALID_ID, -1);
    // AddChild is what fills m_droneTeam, which is why the pointer is tested afterwards instead of
    // the id: it stays null if no team came out of the creation.
    AddChild(theObjects->GetEntityByObjId(teamId));
    // Empty until the first drop, the team would remove itself at its first thought.
    if (m_droneTeam)
        m_droneTeam->SetRemoveWhenChildrenDead(false);
}

void Boss03::Build()
{
    AnimatedComplexPhysicObj::Build();
    // A saved game carries the sum in its runtime element as "KeyPartsMaxDurability", so it is not
    // worked out again.
    if (theObjects && theObjects->GetSaveMode() == SAVE_MODE_SAVED_GAME)
        return;
    const PrototypeManager* prototypes = GetPrototypeManager();
    const Boss03PrototypeInfo* prototype = GetBossPrototype();
    if (!prototypes || !prototype)
        return;
    // Starts from zero so that a second Build does not add to the first. With a cab of 500 and two
    // wings of 300 the sum is 1100; a slot the prototype does not fill adds nothing.
    m_keyPartsMaxDurability = 0.0f;
    for (const CStr& slot : {BOSS03_CAB04, BOSS03_WING01, BOSS03_WING02}) {
        const auto entry = prototype->GetPartPrototypeIds().find(slot);
        if (entry == prototype->GetPartPrototypeIds().end())
            continue;
        const PrototypeInfo* part = prototypes->GetPrototypeInfo(entry->second);
        // The class check is what makes the cast below valid: a prototype whose objects are
        // vehicle parts is taken to be a VehiclePartPrototypeInfo.
        if (part && part->GetClass() && part->GetClass()->IsKindOf(VehiclePart::StaticClass()))
            m_keyPartsMaxDurability += static_cast<const VehiclePartPrototypeInfo*>(part)->GetDurability();
    }
}

void Boss03::PostBuild()
{
    AnimatedComplexPhysicObj::PostBuild();
    // Done after the base call, when the parts should be in place to take an action.
    if (Boss03Part* main = GetBossPart(BOSS03_MAIN))
        main->SetNodeAction(kMainFlyingAction, true);
}

void Boss03::ShowContour(uint32_t color, float width)
{
    SceneGraph* graph = GetSceneGraph();
    if (!graph)
        return;
    const auto show = [&](const CStr& slot) {
        if (Boss03Part* part = GetBossPart(slot))
            graph->SetNodeHighlight(part->GetNode(), color, width);
    };
    // Follows the same phases in which SetLiveStatus makes parts damageable. In the other phases
    // nothing is highlighted, and a lost wing is skipped because its slot gives null.
    if (m_liveStatus == LIVE_PLACING_DRONES) {
        show(BOSS03_CAB04);
    } else if (m_liveStatus == LIVE_FIGHTING_WITH_WINGS) {
        show(BOSS03_WING01);
        show(BOSS03_WING02);
    }
}

int Boss03PartContact(Object* part, Object* other, dContact* contacts, int* count, bool swapped)
{
    const auto* mine = dynamic_cast<const Obj*>(part);
    const auto* theirs = dynamic_cast<const Obj*>(other);
    // Two objects of the same belong get no contact, so the boss's own parts do not push each
    // other. If either side is not an Obj, the pair goes on to the ordinary part contact.
    if (mine && theirs && mine->GetBelong() == theirs->GetBelong())
        return 0;
    return PartPartContact(part, other, contacts, count, swapped);
}

}  // namespace ai
