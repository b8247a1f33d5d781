// Scene node classes are listed by class id in the visibility grid and in the per-frame
// collection, which keep 64 lists: a node class must get an id below 64 when it registers.
// Node kinds register through RegisterNodeClass, which asserts that rule.
#pragma once

namespace tkx {
struct Class;
}  // namespace tkx

class Object;

// Registers the class unless a class of its name already is; asserts
// "node class id < 64" when the class's id is out of the grid's range.
void RegisterNodeClass(tkx::Class* nodeClass);
// The object's class id when it is below 64, else -1 (the node is neither linked nor collected).
int NodeClassSlot(const Object* node);
