// The layer's record beside a library geom (internal to Physics/). The library's data slot of
// a geom points at its record, made on first need; the owner's data lives in the record.
#pragma once
#include "Physics/Collide.h"
#include "Physics/Geom.h"

#include <ode/ode.h>

namespace phys {

struct GeomRecord {
    dGeomID geom = nullptr;
    void* userData = nullptr;
    GeomCallback callback = nullptr;
    dGeomID transform = nullptr;  // the transform whose inner geom this is
    // While the geom waits in its space's disabled list: that space, and the list links.
    dSpaceID space = nullptr;
    GeomRecord* next = nullptr;
    GeomRecord** tome = nullptr;
    GeomRecord* disabledList = nullptr;  // of a space: its disabled members
    int disabledCount = 0;
    unsigned flags = 0;
};

inline GeomRecord* FindRecord(dGeomID geom) { return static_cast<GeomRecord*>(dGeomGetData(geom)); }

// Passes that walk spaces: list changes asked for meanwhile wait until the outermost ends.
void EnterCollisionPass();
void LeaveCollisionPass();

}  // namespace phys
