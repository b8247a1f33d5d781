// Shell: the gun it came from, its hit processing and its saved state.
#include "GameLogic/Objects/Base/Shell.h"

#include "Core/Assert.h"
#include "Core/Random.h"
#include "Core/xml/XmlRead.h"
#include "Core/xml/XmlWrite.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/DamageInfo.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Base/ShellPrototypeInfo.h"
#include "GameLogic/Objects/BlastWave.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/Guns/GunPrototypeInfo.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/RayGeom.h"
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Statistic/IntIntRatioStatistic.h"
#include "GameLogic/Statistic/StatisticManager.h"
#include "Physics/Collide.h"
#include "Physics/Geom.h"

#include <cmath>

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

tkx::Class Shell::s_class = {"Shell", sizeof(Shell), &CannotCreateDirectly, &SimplePhysicObj::StaticClass};

namespace {

// The model action of projectiles in flight.
constexpr int kFlightAction = 1;

// The impact ray starts this far behind the shell and is twice as long.
constexpr float kImpactRayBack = 50.0f;
// A draw of 0 to 100 below the kill probability kills.
constexpr int kKillDraws = 101;
constexpr const char* kKillModifier = "- 10000";

CVector Unit(const CVector& v)
{
    // The epsilon turns a zero vector into a zero result instead of a division by zero.
    return v * (1.0f / std::sqrt(v.LengthSq() + 1.1920929e-7f));
}

CVector ToVector(const dReal* v)
{
    return CVector(float(v[0]), float(v[1]), float(v[2]));
}

// The first contact of the shell's impact ray with the body's geoms.
bool FindImpact(const PhysicObj& shell, const PhysicBody& body, CVector& point, CVector& normal)
{
    const CVector direction = Unit(shell.GetDirection());
    RayGeom& ray = GetShellImpactRay();
    ray.SetLength(2.0f * kImpactRayBack);
    // Starting behind the shell finds the surface even when the shell has already sunk into the
    // body: at z = 0, flying along +z, the ray covers -50 to 50. The ray object is obtained by
    // reference, so length, start and direction are all set anew for each search.
    ray.SetStart(shell.GetPosition() - direction * kImpactRayBack);
    ray.SetDirection(direction);
    // Geoms are tried in index order and the first that collides ends the search, so with several
    // on the ray the point need not be the nearest. On failure the outputs are untouched, which
    // OnHit relies on for its fallback.
    for (int i = 0; i < body.GetNumGeoms(); ++i) {
        const Geom* geom = body.GetGeom(i);
        dContactGeom contact;
        if (geom && phys::Collide(ray.GetGeom(), geom->GetGeom(), 1, &contact, sizeof(contact)) > 0) {
            point = ToVector(contact.pos);
            normal = ToVector(contact.normal);
            return true;
        }
    }
    return false;
}

}  // namespace

Shell::Shell(const ShellPrototypeInfo* prototype) : SimplePhysicObj(prototype) {}

Shell::~Shell() = default;

const ShellPrototypeInfo* Shell::GetShellPrototype() const
{
    // The constructor takes only a ShellPrototypeInfo, which is what makes this cast valid.
    return static_cast<const ShellPrototypeInfo*>(GetPrototypeInfo());
}

// Records the gun's owner and prototype along with its id, so that damage can still be attributed
// after the gun itself is gone. It has to be called while the gun exists.
void Shell::SetGunId(ObjId id)
{
    m_gunId = id;
    // Cleared first, so a gun that cannot be found leaves no data of the previous one behind.
    m_emitterId = INVALID_ID;
    m_gunPrototypeId = -1;
    if (id == INVALID_ID)
        return;
    const Obj* gun = theObjects ? theObjects->GetEntityByObjId(id) : nullptr;
    if (!gun)
        return;
    if (const auto* part = dynamic_cast<const PhysicBody*>(gun))
        m_emitterId = part->GetOwnerId();
    // Kept even if the prototype is of another kind; GetGunPrototype then gives null for it.
    m_gunPrototypeId = gun->GetPrototypeId();
    const PrototypeInfo* gunPrototypeInfo = gun->GetPrototypeInfo();
    tkx::Assert(gunPrototypeInfo != nullptr, "gunPrototypeInfo");
    tkx::Assert(!gunPrototypeInfo || dynamic_cast<const GunPrototypeInfo*>(gunPrototypeInfo),
                "IS_PROTOTYPE_OF( gunPrototypeInfo, Gun )");
}

Gun* Shell::GetGun() const
{
    // The gun is looked up by id on each call because it may be removed while the shell flies.
    // Null also covers an id that belongs to an object of another class.
    Obj* gun = theObjects ? theObjects->GetEntityByObjId(m_gunId) : nullptr;
    return gun && gun->IsKindOf(Gun::StaticClass()) ? static_cast<Gun*>(gun) : nullptr;
}

Obj* Shell::GetGunOwner() const
{
    return theObjects ? theObjects->GetEntityByObjId(m_emitterId) : nullptr;
}

const GunPrototypeInfo* Shell::GetGunPrototype() const
{
    // Needs only the stored prototype id, so it works without the gun object.
    const PrototypeManager* prototypes = GetPrototypeManager();
    if (!prototypes || m_gunPrototypeId < 0 || m_gunPrototypeId >= prototypes->GetCount())
        return nullptr;
    return dynamic_cast<const GunPrototypeInfo*>(prototypes->GetPrototypeInfo(m_gunPrototypeId));
}

int Shell::FindHitGroup(const PhysicBody& part) const
{
    const auto* vehiclePart = dynamic_cast<const VehiclePart*>(&part);
    const VehiclePartPrototypeInfo* prototype = vehiclePart ? vehiclePart->GetPartPrototype() : nullptr;
    const SimplePhysicBody* body = GetPhysicBody();
    const Geom* own = body && body->GetNumGeoms() > 0 ? body->GetGeom(0) : nullptr;
    if (!prototype || !own)
        return -1;
    const CVector position = part.GetPosition();
    dQuaternion rotation;
    phys::ToLibraryQuaternion(part.GetRotation(), rotation);
    // The spot geoms belong to the prototype and are shared by the parts made from it. Each is
    // therefore moved to this part's position and rotation right before its test, and the pose
    // left behind means nothing to the next caller.
    const tkx::Vector<Geom*>& spots = prototype->GetCriticalSpots();
    for (size_t i = 0; i < spots.size(); ++i) {
        phys::GeomSetPosition(spots[i]->GetGeom(), position.x, position.y, position.z);
        phys::GeomSetQuaternion(spots[i]->GetGeom(), rotation);
        dContactGeom contact;
        // Only the shell's first geom is tested, and the lowest index that touches it wins even if
        // others touch too.
        if (phys::Collide(spots[i]->GetGeom(), own->GetGeom(), 1, &contact, sizeof(contact)) > 0)
            return int(i);
    }
    return -1;
}

void Shell::FillDamage(DamageInfo& damage) const
{
    damage.source = m_emitterId;
    damage.second = GetId();
    damage.direction = Unit(GetDirection());
    const GunPrototypeInfo* gunPrototype = GetGunPrototype();
    // Depends on the prototype found, not on the stored id: without a gun prototype the damage
    // names no weapon and counts as blast.
    damage.weaponPrototypeId = gunPrototype ? m_gunPrototypeId : -1;
    damage.damageType = gunPrototype ? gunPrototype->GetDamageType() : DT_BLAST;
    damage.decal = gunPrototype ? gunPrototype->GetDecal() : -1;
    // A gun that still exists decides the damage; otherwise its prototype does, and with neither
    // the damage is 0.
    if (const Gun* gun = GetGun())
        damage.damage = gun->GetDamagePerShell();
    else
        damage.damage = gunPrototype ? gunPrototype->GetDamagePerShell() : 0.0f;
}

CStr Shell::ProcessPartHit(Obj& target, Obj* part) const
{
    const auto* body = dynamic_cast<const VehiclePart*>(part);
    const CStr partName = body ? body->GetPartName() : CStr();
    // The cast holds because OnHit calls this for ComplexPhysicObj targets only.
    auto& complex = static_cast<ComplexPhysicObj&>(target);
    tkx::Assert(body && body->GetOwner() == &complex, "hitPhysicObj == v");
    tkx::Assert(complex.GetPartByName(partName) != nullptr, "v->GetPartByName( partName )");
    const Gun* gun = GetGun();
    const Vehicle* shooter = gun ? gun->GetCarryingVehicle() : nullptr;
    // Without a gun carried by a vehicle there is no hit statistic, slowdown or kill draw, but the
    // part name still goes back and the damage is dealt.
    if (!shooter)
        return partName;
    if (shooter->IsPlayerVehicle() && g_StatisticManager)
        if (IntIntRatioStatistic* ratio = g_StatisticManager->GetStatistic<IntIntRatioStatistic>("HitRatio"))
            ratio->AddNumerator(1);
    AffectVehicle(target);
    return partName;
}

void Shell::AffectVehicle(Obj& target) const
{
    const ShellPrototypeInfo* prototype = GetShellPrototype();
    if (!prototype || !target.IsKindOf(Vehicle::StaticClass()))
        return;
    auto& vehicle = static_cast<Vehicle&>(target);
    if (prototype->GetSlowdownTime() > 0.0f)
        vehicle.SetSpeedMultiplier(prototype->GetSlowdownCoeff(), prototype->GetSlowdownTime());
    // With a probability of 25 the draws 0 to 24 kill, which is 25 chances in 101. At 0 no draw
    // kills, and at 100 the draw of 100 still spares the target.
    if (tkx::Rand() % kKillDraws < prototype->GetKillProbability())
        vehicle.AddModifier("hp", kKillModifier);
}

bool Shell::IsCriticalSpotTarget(const Obj& target)
{
    const LiveWorldServices& services = GetLiveWorldServices();
    const Obj* playerVehicle = services.playerVehicle ? services.playerVehicle() : nullptr;
    // Outside a live network game the player's own vehicle is spared critical hits. With no player
    // vehicle the pointer is null and every target qualifies.
    return IsLiveNetworkGame() || &target != playerVehicle;
}

void Shell::OnHit(Obj* target, Obj* part, dContact* contacts)
{
    if (!target)
        return;
    DamageInfo damage;
    const bool complex = target->IsKindOf(ComplexPhysicObj::StaticClass());
    // The part name is needed before the critical spot check below, which is skipped for an empty
    // name.
    if (complex)
        damage.partName = ProcessPartHit(*target, part);
    FillDamage(damage);
    const auto* body = dynamic_cast<const PhysicBody*>(part);
    bool placed = false;
    // A shell with a ray geom skips the search and takes the contact it was given. So does one
    // whose search finds nothing; if there are no contacts either, the point and normal keep the
    // defaults of DamageInfo.
    if (body && !GetRayGeom())
        placed = FindImpact(*this, *body, damage.hitPoint, damage.secondDirection);
    if (!placed && contacts) {
        damage.hitPoint = ToVector(contacts[0].geom.pos);
        damage.secondDirection = ToVector(contacts[0].geom.normal);
    }
    if (body && complex && !damage.partName.IsEmpty() && IsCriticalSpotTarget(*target)) {
        const int group = FindHitGroup(*body);
        if (group >= 0) {
            // FindHitGroup gives an index only for a VehiclePart, so the cast holds here. The
            // damage must already be filled in for the factor to apply.
            damage.criticalHitType = static_cast<const VehiclePart*>(body)->GetCriticalSpotKind(group);
            damage.damage *= g_GlobalProperties.m_criticalSpotForce;
        }
    }
    target->TakeDamage(damage);
}

void Shell::PrepareOwnFlight()
{
    Deactivate();
    AddToUpdateList();
    RelinkToCollisionCells();
    SetNodeAction(kFlightAction, true);
}

void Shell::StretchBoxOverPath(float pathLength)
{
    if (GetDescriptions().empty())
        return;
    // The size is taken from the prototype and not from the current box, so repeated calls do not
    // add up.
    const CVector size = GetShellPrototype()->GetSize();
    // The box grows backward only. With size.z 2 and a path of 10, extra is 8: the box is 10 long
    // and centred at -4, so its front stays at 1 and its rear moves from -1 to -9. A path shorter
    // than the box gives extra 0 and the prototype's size.
    const float extra = std::fmax(pathLength - size.z, 0.0f);
    GeomDescriptions descriptions = GetDescriptions();
    descriptions.front().position = CVector(0.0f, 0.0f, -0.5f * extra);
    descriptions.front().size = CVector(size.x, size.y, size.z + extra);
    SetGeomDescriptions(descriptions);
}

void Shell::CreateBlastWaveOf(int blastWavePrototypeId) const
{
    // A negative id means no blast wave.
    if (blastWavePrototypeId < 0 || !theObjects)
        return;
    Obj* object = theObjects->GetEntityByObjId(theObjects->CreateNewObject(blastWavePrototypeId, "", INVALID_ID, -1));
    if (!object || !object->IsKindOf(BlastWave::StaticClass()))
        return;
    auto* wave = static_cast<BlastWave*>(object);
    // The wave receives ids and copied values, not a pointer to the shell.
    wave->SetShellId(GetId());
    wave->SetPosition(GetPosition());
    wave->SetSourceId(m_gunId);
    wave->SetBelong(GetBelong());
}

void Shell::SaveRuntimeToXml(XmlFile* file, XmlNode* runtime)
{
    SimplePhysicObj::SaveRuntimeToXml(file, runtime);
    tkx::cmn::WriteXmlAttrInt(runtime, "GunObjId", m_gunId);
    tkx::cmn::WriteXmlAttrInt(runtime, "EmittedObjId", m_emitterId);
    // The prototype is saved by name because ids follow the reading order of the prototype files
    // and can differ in another session.
    const GunPrototypeInfo* gunPrototype = GetGunPrototype();
    runtime->SetAttribute("GunPrototypeName", gunPrototype ? gunPrototype->GetName().c_str() : "");
}

void Shell::LoadRuntimeFromXml(XmlFile* file, XmlNode* runtime)
{
    SimplePhysicObj::LoadRuntimeFromXml(file, runtime);
    // The fields are restored directly and not through SetGunId, which would discard the emitter
    // and the prototype if the gun cannot be found.
    ReadIntAttribute(m_gunId, runtime, "GunObjId");
    ReadIntAttribute(m_emitterId, runtime, "EmittedObjId");
    CStr name;
    tkx::cmn::ReadXmlString(name, runtime, "GunPrototypeName");
    const PrototypeManager* prototypes = GetPrototypeManager();
    // A name that is no longer registered gives -1, and the shell then counts as having no gun
    // prototype.
    m_gunPrototypeId = prototypes && !name.IsEmpty() ? prototypes->GetPrototypeId(name) : -1;
}

}  // namespace ai
