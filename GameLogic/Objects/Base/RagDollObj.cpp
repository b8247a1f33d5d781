/*
 * Ties the jointed object's physics to its time on the update list, rebuilds it from a model on
 * request, and spreads a blow over randomly chosen members.
 */
#include "GameLogic/Objects/Base/RagDollObj.h"

#include "Core/Random.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GeomObj.h"

#include <cmath>

namespace ai {

namespace {

constexpr float kBlowShare = 0.33333334f;
constexpr float kDirectionEpsilon = 1.1920929e-7f;

}  // namespace

tkx::Class RagDollObj::s_class = {"RagDollObj", sizeof(RagDollObj), &CannotCreateDirectly, &JointedObj::StaticClass};

Obj* RagDollObjPrototypeInfo::CreateObject() const
{
    return new RagDollObj(this);
}

void RagDollObj::Update(float dt, int updateKind)
{
    if (GetFlags() & OF_ACTIVE)
        JointedObj::Update(dt, updateKind);
}

void RagDollObj::RemoveFromUpdateList()
{
    Obj::RemoveFromUpdateList();
    ClearPhysics();
}

void RagDollObj::RecreateFromModel(const CStr& modelName, const CVector& position, const Quaternion& rotation,
                                   float mass, SgNode* node, float stretch)
{
    ClearPhysics();
    CreateFromModel(modelName, position, rotation, mass, node, stretch);
}

void RagDollObj::ApplyBlowImpulse(const CVector& point, float force)
{
    CVector d = GetOrigin() - point;
    // The push goes upward even when the point lies above the origin. For d = (3, -4, 0) the
    // length is 5, so y becomes 4 and is then cut to 2.5.
    d.y = std::fabs(d.y);
    const float most = 0.5f * d.Length();
    if (d.y > most)
        d.y = most;
    // Dividing by the length after the cut leaves a third of the force per unit of mass; the
    // epsilon avoids a division by zero when the point is the origin itself.
    const CVector perUnitMass = d * (force * kBlowShare / std::sqrt(d.LengthSq() + kDirectionEpsilon));
    ForEachMember([&](GeomObj& member) {
        // Scaling by mass gives light and heavy members the same change of velocity.
        if (tkx::Rand() & 1)
            member.AddImpulse(perUnitMass * member.GetMass());
    });
}

}  // namespace ai
