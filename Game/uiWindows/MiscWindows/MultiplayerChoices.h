// The vehicles and the maps a network game can be set up with, as the multiplayer pages list
// them: the vehicles of every multiplayer type in order, shown as "<vehicle's name>(<type's
// name>)"; the files "mp*.ssl" of the maps folder (not folders), listed by the level record's
// full name or else by the interface string of the file name. Each entry's item data is the
// index of its name (prototype or map base name, the file name up to its first dot) in the names
// array; a refused entry adds no name, so the two stay aligned.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"

class ComboBoxWnd;

void AddVehicleChoices(ComboBoxWnd& list, tkx::Vector<CStr>& names);
void AddMapChoices(ComboBoxWnd& list, tkx::Vector<CStr>& names);
