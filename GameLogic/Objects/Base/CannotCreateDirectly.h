// The create function of registered game classes whose objects come only from their prototype
// records: creating such a class by name asserts "Object cannot be created directly" and gives
// null.
#pragma once

class Object;

namespace ai {

Object* CannotCreateDirectly();

}  // namespace ai
