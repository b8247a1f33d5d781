// The two closed tables of the game's classes. RegisterClasses registers the game classes with
// the kernel's class registry in the game's fixed order (class ids follow it), so they can be
// created by name, found by kind tests and used by scripts; the game application calls it once,
// before its initialisation. CreatePrototypeInfo is the prototype manager's record factory: the
// empty record of the kind that belongs to a class name of the game objects file.
#pragma once
#include "Core/stringtkx.h"

namespace ai {

class PrototypeInfo;

void RegisterClasses();
// A new record for the class name (exact, case-sensitive), owned by the caller; null for a name
// outside the table (abstract and manager classes among them). Logs nothing.
PrototypeInfo* CreatePrototypeInfo(const CStr& className);

}  // namespace ai
