// The contact handlers (ContactHandlers.h) of wheels: the friction of a wheel on anything (across
// the axle DefaultFriction, along it half as much again; none on oil), the vehicle's count of
// wheel contacts, and per surface: road and terrain friction, the skid trace, dust and hit effect
// of a skidding wheel, the soil's rolling resistance and the turbo's grip, water's drag and splash
// without a contact joint, the crash of two vehicles' wheels and the filters that let wrecks and
// spent loose objects pass through NPC vehicles. The live world registers them for their class
// pairs (DynamicSceneContacts.cpp).
#pragma once
#include <ode/contact.h>

class Object;

namespace ai {

int WheelContact(Object* wheel, Object* other, dContact* contacts, int* count, bool swapped);
int WheelWheelContact(Object* wheel, Object* other, dContact* contacts, int* count, bool swapped);
int WheelDummyContact(Object* wheel, Object* dummy, dContact* contacts, int* count, bool swapped);
// At most six contacts of one vehicle's wheels and parts with geometry objects between two of its
// updates (Vehicle::TakeGeomObjContact).
int WheelGeomObjContact(Object* wheel, Object* geomObj, dContact* contacts, int* count, bool swapped);
int WheelRoadContact(Object* wheel, Object* road, dContact* contacts, int* count, bool swapped);
int WheelLandscapeContact(Object* wheel, Object* terrain, dContact* contacts, int* count, bool swapped);
// Water carries no wheel: 0.
int WheelWaterContact(Object* wheel, Object* water, dContact* contacts, int* count, bool swapped);

}  // namespace ai
