/*
 * Places all parts again after each physics update, so that they follow the animated models they
 * hang from.
 */
#include "GameLogic/Objects/Base/AnimatedComplexPhysicObj.h"

#include "GameLogic/Objects/Base/CannotCreateDirectly.h"

namespace ai {

tkx::Class AnimatedComplexPhysicObj::s_class = {"AnimatedComplexPhysicObj", sizeof(AnimatedComplexPhysicObj),
                                                &CannotCreateDirectly, &ComplexPhysicObj::StaticClass};

Obj* AnimatedComplexPhysicObjPrototypeInfo::CreateObject() const
{
    return new AnimatedComplexPhysicObj(this);
}

void AnimatedComplexPhysicObj::Update(float dt, int updateKind)
{
    PhysicObj::Update(dt, updateKind);
    // With true the guns keep their current rotation and range instead of being centred again.
    ReattachParts(true);
}

}  // namespace ai
