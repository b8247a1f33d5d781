// The contact handlers (ContactHandlers.h) of the simpler pairs: geometry objects and splinters,
// dummy objects, breakable objects on the ground, splinters in water and shells on geometry
// objects. The live world registers them for their class pairs (DynamicSceneContacts.cpp).
#pragma once
#include <ode/contact.h>

class Object;

namespace ai {

// The geometry-object surface: approximate friction, mu 1, no bounce (at 10), soft ERP 0.1, soft
// CFM 0.001.
void SetGeomObjContactSurface(dContact* contacts, int count);

// The geometry-object surface on every contact; 1. Also the handler of particle splinters.
int GeomObjContactParams(Object* first, Object* second, dContact* contacts, int* count, bool swapped);
// A breakable object on a collision cell checks whether it rests (IRestingObject), then gets the
// surface with bounce 0.001 at 0.01, soft ERP 0.9 and soft CFM 0; 1.
int BreakableGroundContact(Object* breakable, Object* cell, dContact* contacts, int* count, bool swapped);
// No contact while the dummy is cinematic and the other object is cinematic too or asleep.
int DummyPhysicObjContact(Object* dummy, Object* other, dContact* contacts, int* count, bool swapped);
// No contact while the dummy is cinematic.
int DummyGeomObjectContact(Object* dummy, Object* cell, dContact* contacts, int* count, bool swapped);
// No contact between an NPC vehicle's part and an expired splinter; otherwise the
// geometry-object surface.
int PartParticleSplinterContact(Object* part, Object* splinter, dContact* contacts, int* count, bool swapped);
// Water carries nothing: 0. A physical object at a speed of at least 1 splashes
// ("ET_PS_SPLINTER_WATERSPLASH") at the first contact.
int SplinterWaterContact(Object* splinter, Object* water, dContact* contacts, int* count, bool swapped);
// The splinter sinks: removed; 0.
int ParticleSplinterWaterContact(Object* splinter, Object* water, dContact* contacts, int* count, bool swapped);
// A bullet draws its tracer to the first contact (IShell::ExplodeAt); 0.
int GeomObjShellContact(Object* geomObj, Object* shell, dContact* contacts, int* count, bool swapped);

}  // namespace ai
