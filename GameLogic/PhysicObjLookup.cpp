/*
 * Lets the engine ask for the placement of a game object by id without knowing the game's classes,
 * through one static lookup object that is registered in the game interface record.
 */
#include "GameLogic/PhysicObjLookup.h"

#include "Engine/GameInterface.h"
#include "Engine/PhysicObjLookup.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PhysicObj.h"

namespace ai {

namespace {

class ContainerPhysicObjLookup final : public IPhysicObjLookup {
public:
    bool GetPlacement(int objectId, CVector& position, Quaternion& rotation) override
    {
        Obj* object = theObjects ? theObjects->GetEntityByObjId(objectId) : nullptr;
        // The class check must come before the cast below; on failure the outputs stay untouched.
        if (!object || !object->IsKindOf(PhysicObj::StaticClass()))
            return false;
        const auto* physic = static_cast<PhysicObj*>(object);
        position = physic->GetPosition();
        rotation = physic->GetRotation();
        return true;
    }
};

ContainerPhysicObjLookup g_containerPhysicObjLookup;

}  // namespace

void InstallPhysicObjLookup()
{
    tkx::GetGameInterface().physicObjects = &g_containerPhysicObjLookup;
}

void RemovePhysicObjLookup()
{
    // Only this file's own lookup is removed, so one installed later by other code survives.
    if (tkx::GetGameInterface().physicObjects == &g_containerPhysicObjLookup)
        tkx::GetGameInterface().physicObjects = nullptr;
}

}  // namespace ai
