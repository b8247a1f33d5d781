// Thunderbolt: the damage record of a frame and the search for the part a bolt strikes.
#include "GameLogic/DynamicScene.h"
#include "GameLogic/Objects/Base/ComplexPhysicObj.h"
#include "GameLogic/Objects/Base/DamageInfo.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Guns/Thunderbolt.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "GameLogic/Objects/Vehicle.h"

namespace ai {

namespace {

CVector ToVector(const dReal* v)
{
    return CVector(float(v[0]), float(v[1]), float(v[2]));
}

tkx::Vector<Geom*> GeomsOf(const PhysicBody& part)
{
    tkx::Vector<Geom*> geoms;
    for (int i = 0; i < part.GetNumGeoms(); ++i)
        geoms.push_back(part.GetGeom(i));
    return geoms;
}

}  // namespace

DamageInfo Thunderbolt::MakeDamage(Obj& target, float amount)
{
    DamageInfo damage;
    damage.source = m_start.objectId;
    if (target.IsKindOf(Vehicle::StaticClass()))
        if (const auto* launcher = dynamic_cast<const PhysicBody*>(
                theObjects ? theObjects->GetEntityByObjId(m_start.objectId) : nullptr))
            damage.source = launcher->GetOwnerId();
    damage.second = GetId();
    damage.hurtsFriends = false;
    damage.weaponPrototypeId = GetPrototypeId();
    damage.damage = amount;
    damage.damageType = DT_ENERGY;
    damage.direction = CVector(0.0f, 0.0f, 0.0f);
    damage.secondDirection = CVector(0.0f, 0.0f, 0.0f);
    FindHit(target, damage);
    return damage;
}

// Of the bolts at the target, the hit of a part's geoms nearest to the bolt's start; the part map
// in its order. Geoms stand in the world, so the segments are tested there. A bolt that meets no
// geom (it ends at the object's origin, which may lie between parts) names the part nearest to
// its end, since a vehicle refuses damage to no part.
void Thunderbolt::FindHit(Obj& target, DamageInfo& damage)
{
    if (!target.IsKindOf(ComplexPhysicObj::StaticClass()))
        return;
    const auto& complex = static_cast<const ComplexPhysicObj&>(target);
    bool found = false;
    float nearest = 0.0f;
    ThunderboltBolt* lastBolt = nullptr;
    for (ThunderboltBolt& bolt : m_bolts) {
        if (!bolt.Follows(target.GetId()))
            continue;
        lastBolt = &bolt;
        const CVector from = bolt.GetFrom().GetPosition();
        const CVector to = bolt.GetTo().GetPosition();
        for (const auto& [name, part] : complex.GetParts()) {
            dContact contact {};
            if (!part || DynamicScene::FindNearestGeomOnSegment(from, to, GeomsOf(*part), &contact) < 0)
                continue;
            const CVector point = ToVector(contact.geom.pos);
            const float distance = (point - from).LengthSq();
            if (found && distance >= nearest)
                continue;
            found = true;
            nearest = distance;
            damage.hitPoint = point;
            damage.direction = to - from;
            damage.secondDirection = ToVector(contact.geom.normal);
            damage.partName = name;
        }
    }
    if (found || !lastBolt)
        return;
    const CVector from = lastBolt->GetFrom().GetPosition();
    const CVector to = lastBolt->GetTo().GetPosition();
    for (const auto& [name, part] : complex.GetParts()) {
        if (!part)
            continue;
        const float distance = (part->GetPosition() - to).LengthSq();
        if (found && distance >= nearest)
            continue;
        found = true;
        nearest = distance;
        damage.hitPoint = to;
        damage.direction = to - from;
        damage.partName = name;
    }
}

}  // namespace ai
