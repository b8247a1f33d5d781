/*
 * Keeps at most one lasting surface effect on a wheel, replacing it when the surface id changes
 * and otherwise moving the existing one along with the contact.
 */
#include "GameLogic/Colliders/ContactEffects.h"

#include "Core/stringtkx.h"
#include "Engine/scene/nodes/SgNode.h"
#include "GameLogic/Objects/PhysicBodies/Effects.h"
#include "GameLogic/Objects/Wheel.h"

namespace ai {

SgNode* CreateSurfaceEffect(const CStr& name, const CVector& position, const Quaternion& rotation)
{
    return CreateOrientedEffect(name, position, rotation, false, 1.0f);
}

void ShowSurfaceEffect(Wheel& wheel, uint16_t surface, const CStr& name, const CVector& position,
                       const Quaternion& rotation, bool turn)
{
    // Clearing the pointer after the stop is what makes the next test create the new effect.
    if (wheel.GetSurfaceEffectId() != surface && wheel.GetSurfaceEffect()) {
        StopEffect(wheel.GetSurfaceEffect());
        wheel.SetSurfaceEffect(nullptr);
    }
    if (!wheel.GetSurfaceEffect())
        wheel.SetSurfaceEffect(CreateSurfaceEffect(name, position, rotation));
    // Creation can yield null; the id is stored regardless, and the next call tries again.
    if (SgNode* effect = wheel.GetSurfaceEffect()) {
        effect->SetOrigin(position);
        if (turn)
            effect->SetRotation(rotation);
    }
    wheel.SetSurfaceEffectId(surface);
    wheel.KeepSurfaceEffectActive();
}

}  // namespace ai
