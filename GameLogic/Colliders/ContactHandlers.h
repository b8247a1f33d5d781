// The class-pair table of contact handlers. For each pair of game objects whose geoms touch,
// the live world's contact callback (DynamicScene.h) asks which handler decides about the
// contacts: the handler may change their surfaces and count and answers whether they become
// contact joints. A registration (A, B, handler) applies to every pair of registered classes
// (X kind of A, Y kind of B), in both geom orders; a later registration overwrites an earlier
// one for the same pair, so the order of registrations matters. "None" (a null class) stands
// for geoms without a game object.
#pragma once
#include <ode/contact.h>

#include <cstdint>

class Object;

namespace tkx {
struct Class;
}

namespace ai {

// (first, second, contacts, count, swapped): first is the object of the registration's first
// class, second of its second class; swapped when the geoms came in the other order. Non-zero
// keeps the (count) contacts.
using ContactHandler = int (*)(Object* first, Object* second, dContact* contacts, int* count, bool swapped);

struct ContactHandlerEntry {
    ContactHandler handler;
    bool swapped;
};

// The class id that stands for "no object".
constexpr uint32_t kNoClassId = 0xFFFF;

// The surface mode of the standard sets: approximate friction both ways, soft ERP and CFM.
constexpr int kSoftContactMode = dContactApprox1_1 | dContactApprox1_2 | dContactSoftERP | dContactSoftCFM;

// An empty table over the classes registered with the kernel now.
void InitContactHandlers();
void RegisterContactHandler(tkx::Class* first, tkx::Class* second, ContactHandler handler);
void ClearContactHandlers();
// The entry of (a, b); IgnoreContact when either is an object whose post-build is pending (one
// passing to another map among them), AcceptContact when the pair has no entry. An object of a
// class the kernel never registered is looked up as no object, and its class is logged once.
ContactHandlerEntry GetContactHandler(Object* a, Object* b);
// False when the pair's entry is IgnoreContact.
bool CanCollide(Object* a, Object* b);
// The surface set into each of the contacts.
void SetContactSurfaces(dContact* contacts, int count, const dSurfaceParameters& surface);
// Approximate friction both ways, soft ERP and CFM: mu 0.8, bounce 0.001 at 0.01, soft ERP 0.8,
// soft CFM 0.000005, slips 0.00001.
void SetDefaultContactSurface(dContact* contacts, int count);

int AcceptContact(Object* first, Object* second, dContact* contacts, int* count, bool swapped);
int IgnoreContact(Object* first, Object* second, dContact* contacts, int* count, bool swapped);

}  // namespace ai
