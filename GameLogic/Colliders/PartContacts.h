// The contact handlers (ContactHandlers.h) of vehicle parts: the crash damage of parts against
// parts, wheels, dummies, the terrain, the road and static scenery (ClashDamage.h), the sparkles
// and splashes by surface and impact speed, the ramming push of the player's vehicle, the drag of
// water, and the filters that let wrecks and spent loose objects pass through NPC vehicles. The
// live world registers them for their class pairs (DynamicSceneContacts.cpp).
#pragma once
#include <ode/contact.h>

class Object;

namespace ai {

int PartPartContact(Object* part, Object* other, dContact* contacts, int* count, bool swapped);
int DummyPartContact(Object* dummy, Object* part, dContact* contacts, int* count, bool swapped);
int PartLandscapeContact(Object* part, Object* terrain, dContact* contacts, int* count, bool swapped);
int PartRoadContact(Object* part, Object* road, dContact* contacts, int* count, bool swapped);
// Static scenery and towns.
int PartStaticsContact(Object* part, Object* statics, dContact* contacts, int* count, bool swapped);
int PartGeomObjContact(Object* part, Object* geomObj, dContact* contacts, int* count, bool swapped);
int PartWheelContact(Object* part, Object* wheel, dContact* contacts, int* count, bool swapped);
// Water carries no part: 0.
int PartWaterContact(Object* part, Object* water, dContact* contacts, int* count, bool swapped);

}  // namespace ai
