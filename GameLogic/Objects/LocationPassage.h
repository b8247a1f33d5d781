// Passages and exits of locations. A passage location (kind LK_PASSAGE) sends the player's
// vehicle to the map and location of its passage address when the vehicle enters its zone. Any
// location may name an exit location on the same map (its ExitLocation): multiplayer teleports
// lead there, and a passage arriving at a location faces the vehicle away from its exit.
//
// The location runs the passage rule right after an object's enter event, looks its exit up by
// name in the container, and checks the exit once when it is built.
#pragma once
#include "Core/stringtkx.h"

namespace ai {

class Obj;
class PhysicObj;

// What a location's passage depends on.
struct PassageSettings {
    int kind = 0;
    CStr address;
    bool active = true;
};

// Whether the object is the vehicle of the game's first player.
bool IsFirstPlayerVehicle(const Obj& obj);

// For a passage whose entered object is the first player's vehicle: logs the passage, resets the
// statistics of the level being left and starts the passage to the address's map and location
// (no angle: the arrival takes it from the exit). An address without both parts, or an object
// that is no vehicle, is logged and starts nothing.
void RunPassageRule(const PhysicObj& location, const PassageSettings& passage, const PhysicObj& entered);

// The object the exit name names: null for an empty name, and, logged at error level, for a name
// of no object. An object that is not a location asserts and is returned all the same.
Obj* FindPassageLocation(const Obj& location, const CStr& exitName);
// The build-time check of the exit: a name of no location is logged; for a multiplayer teleport
// that, and an exit that is the teleport itself, are critical errors.
void CheckExitLocation(const Obj& location, const CStr& exitName, int kind);

}  // namespace ai
