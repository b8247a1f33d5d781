// Helpers of the physic bodies, vehicles, splinters and guns: the geom descriptions of a model's
// collision data, the moved notification of game geoms, the fade and the broken-model
// replacement of destroyed objects, a random direction in a cone, a box's bounding radius, a
// one-dimensional approach with bounded acceleration, and the animation time of a scene node.
#pragma once
#include "Core/math/CVector.h"
#include "GameLogic/Objects/PhysicBodies/GeomDescription.h"

#include <ode/common.h>

class CStr;
class SgNode;

namespace tkx {
class AnimatedModel;
struct PhysicShape;
}  // namespace tkx

namespace ai {

class Obj;
class PhysicObj;
class SimplePhysicObj;

// Which of a model's collision primitives become descriptions.
using PrimitiveFilter = bool (*)(const tkx::PhysicShape& primitive);
// The primitives of the bodies: purpose 0.
bool IsBodyPrimitive(const tkx::PhysicShape& primitive);

// The descriptions of the model's collision data into out (emptied first): the mesh first, when
// the model has one and trimeshAllowed; then each primitive the filter takes (boxes, spheres,
// and cylinders as flat cylinders with cylinders set, else as capsules, turned a quarter about X
// onto the library's Z); when that gives none and defaultBox is set, a box of the model bounds
// (0.1 at the origin without a model). Degenerate sizes become 0.5 with a warning naming the
// model. True when out is not empty.
bool BuildGeomDescriptions(int modelId, GeomDescriptions& out, bool trimeshAllowed, bool cylinders,
                           PrimitiveFilter filter, bool defaultBox);
// The same for the animated-models server's item of that name.
bool BuildGeomDescriptionsByName(const CStr& modelName, GeomDescriptions& out, bool trimeshAllowed, bool cylinders,
                                 PrimitiveFilter filter, bool defaultBox);

// The moved notification of the geoms of bodies and objects (the rule is in Geom.h): a body's
// node follows it; the owner's cells follow when the geom is the owner's link sphere.
void OnGeomMoved(dGeomID geom);

// The body of the object fades out: visible until SplintersFadeTime before SplintersLifeTime
// has passed, then transparent over SplintersFadeTime.
void StartBodyFading(SimplePhysicObj* obj);
// The "BrokenModel" object that stands for a destroyed object: made from the model at the
// object's pose and mass (the node, when given, is handed over), queued for its pending changes,
// with the dead timer of the global properties. Null, with an error line, when the prototype is
// missing or its objects cannot be made from a model.
Obj* CreateBrokenModel(PhysicObj* obj, const CStr& modelName, SgNode* node);

// A unit direction whose angle to the axis is |spread| x (a draw) and whose azimuth about it is
// uniform; two draws of the project's random generator.
CVector RandomDirectionInCone(const CVector& axis, float spread);
// The distance from the point to the box's farthest corner, at least 0.1 (0.1 for an inverted
// box).
float BoundingRadius(const CVector& minimum, const CVector& maximum, const CVector& point);
// One step of dt of the time-optimal approach of x (speed v) to the target along a line with
// acceleration a and top speed vmax. True when it arrived (position the target, speed 0).
bool MoveTowardsWithAcceleration(float& position, float& velocity, float dt, float target, float x, float v, float a,
                                 float vmax);
// v without its part along the unit normal (a part below 0.001 is kept).
CVector RemoveNormalComponent(const CVector& normal, const CVector& v);

// The node's animation: its time (frame x frame length) and frame while it runs, else 0. Setting
// a later time advances the animation through the server and stamps the node with the timer's
// time; an earlier one is ignored.
int GetNodeAnimTime(SgNode* node);
void SetNodeAnimTime(SgNode* node, int milliseconds);
int GetNodeAnimFrame(SgNode* node);
void SetNodeAnimFrame(SgNode* node, int frame);
// The skins of the node's model; 0 without node or model.
int GetNodeSkinCount(SgNode* node);

// The model of an item of the application's animated-models server; null for -1, an item the
// server does not hold, or without the server.
tkx::AnimatedModel* GetItemModel(int item);
// The animated-models server's item of that name; -1 when none holds it or without the server.
int GetModelItem(const CStr& name);
// The item of the node; -1 without one.
int GetNodeItem(SgNode* node);
// Whether the scene drew the node in the current frame (the timer's frame count).
bool WasRenderedThisFrame(const SgNode& node);

}  // namespace ai
