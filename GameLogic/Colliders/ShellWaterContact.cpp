/*
 * Ends a shell at the water surface with a splash chosen by its gun, and returns 0 on every path
 * so that no physics contact arises.
 */
#include "GameLogic/Colliders/ShellWaterContact.h"

#include "Core/Assert.h"
#include "GameLogic/Colliders/ContactObjects.h"
#include "GameLogic/Colliders/ShellTargets.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/Objects/Base/Obj.h"

namespace ai {

int ShellWaterContact(Object* shellObject, Object*, dContact* contacts, int*, bool)
{
    if (!tkx::Assert(shellObject != nullptr, "shell"))
        return 0;
    const IShell* shell = dynamic_cast<const IShell*>(shellObject);
    if (!tkx::Assert(IsA(shellObject, "Shell") && shell, "IS_KIND_OF( obj1, Shell )"))
        return 0;
    const IGunPrototype* gun = shell->GetGunPrototype();
    if (!tkx::Assert(gun != nullptr, "shell->GetGunPrototypeInfo()"))
        return 0;
    // Reads the first contact without looking at the count, so the caller must pass at least one.
    if (gDynamicScene)
        PlayEffect(gDynamicScene->GetWaterSplashEffectName(gun->GetExplosionKind()), ContactPosition(contacts[0]));
    static_cast<Obj*>(shellObject)->Remove();
    return 0;
}

}  // namespace ai
