/*
 * Gives walking figures their geometry helpers, their model and collision setup, object creation
 * by prototype name and animation timing. The functions are free and keep no state, so they can be
 * called in any order. TakeModelBox does the most: it goes from prototype to model file to model,
 * then copies the model's box into the figure's body.
 */
#include "GameLogic/Objects/WalkingFigure.h"

#include "Core/Log.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Base/SimplePhysicObj.h"
#include "GameLogic/Objects/Base/SimplePhysicObjPrototypeInfo.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"
#include "GameLogic/Placement.h"

#include <cmath>
#include <ode/mass.h>

namespace ai {

namespace {

constexpr float kEpsilon = 1.1920929e-7f;
// Only the transforms masked as ground: the figure's own box and the vehicles are not met.
constexpr int kGroundMask = 1;

}  // namespace

CVector HorizontalDirection(const CVector& direction)
{
    // A direction of (3, 9, 4) gives about (0.6, 0, 0.8). A purely vertical one gives the zero
    // vector, not a unit one, so callers cannot count on length 1.
    const float length = std::sqrt(direction.x * direction.x + direction.z * direction.z + kEpsilon);
    return CVector(direction.x / length, 0.0f, direction.z / length);
}

float HorizontalDistance(const CVector& a, const CVector& b)
{
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

CVector GroundUnder(const CVector& point)
{
    return GetGroundPosition(point, true, kGroundMask, false);
}

tkx::AnimatedModel* FindFigureModel(const CStr& modelFile)
{
    return GetItemModel(GetModelItem(modelFile));
}

tkx::AnimatedModel* TakeModelBox(SimplePhysicObj& figure, const char* className)
{
    const auto* prototype = static_cast<const SimplePhysicObjPrototypeInfo*>(figure.GetPrototypeInfo());
    const CStr modelFile = prototype ? prototype->GetModelFile() : CStr();
    tkx::AnimatedModel* model = FindFigureModel(modelFile);
    if (!model) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: no model for ") + className + ": '" + modelFile + "' is missing");
        return nullptr;
    }
    const tkx::PhysicShape* shape = model->GetPhysicShape(0);
    // A model without a box as its first shape is still returned; the figure then keeps the geoms
    // and mass it had.
    if (!shape || shape->kind != tkx::PhysicShape::BOX)
        return model;
    GeomDescription box;
    box.kind = GEOM_BOX;
    box.position = shape->position;
    box.rotation = shape->rotation;
    box.size = shape->size;
    figure.SetGeomDescriptions(GeomDescriptions{box});
    dMass mass;
    // The total mass is given rather than a density, so the size of the box affects the inertia
    // but not the weight.
    dMassSetBoxTotal(&mass, prototype->GetMass(), shape->size.x, shape->size.y, shape->size.z);
    figure.SetBodyMass(mass);
    return model;
}

Obj* CreateObjectOfPrototype(const char* prototypeName)
{
    const PrototypeManager* prototypes = GetPrototypeManager();
    const int prototypeId = prototypes ? prototypes->FindPrototypeId(CStr(prototypeName)) : -1;
    if (prototypeId < 0 || !theObjects)
        return nullptr;
    return theObjects->GetEntityByObjId(theObjects->CreateNewObject(prototypeId, "", INVALID_ID, -1));
}

float ActionLength(const tkx::AnimatedModel* model, int action)
{
    if (!model)
        return 0.0f;
    // A last frame of 30 at 40 ms per frame gives 30 x 40 x 0.001 = 1.2 s.
    return float(model->GetActionLastFrame(action, true)) * float(model->GetActionFrameTime(action)) * 0.001f;
}

}  // namespace ai
