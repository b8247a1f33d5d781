/*
 * Binds four repository operations to script names through one template, which reads the
 * arguments, calls the operation and pushes its bool.
 */
#include "GameLogic/GeomRepositoryScriptMethods.h"

#include "Core/script/ScriptContext.h"
#include "GameLogic/GeomRepository.h"

namespace ai {

namespace {

// repository:Method(prototypeName, amount) -> bool, for an operation (name, amount) -> bool.
template <auto operation> int ByPrototype(ScriptContext& context)
{
    // Argument 0 is the repository the method is called on; the prototype name and the amount
    // follow as 1 and 2.
    auto* repository = static_cast<GeomRepository*>(context.GetObject(0, "GeomRepository"));
    context.PushBool((repository->*operation)(context.GetString(1), context.GetInt(2)));
    return 1;
}

}  // namespace

// Each row gets its own function made from a member pointer, so an operation added here must also
// take a name and an int and return a bool.
const ScriptMethod g_geomRepositoryScriptMethods[] = {
    {"AddItems", SCRIPT_METHOD_CONTEXT, {ByPrototype<&GeomRepository::AddItemsOfPrototype>}, 0, "bool",
     "string prototypeName, int amount", ""},
    {"RemoveItems", SCRIPT_METHOD_CONTEXT, {ByPrototype<&GeomRepository::RemoveItemsOfPrototype>}, 0, "bool",
     "string prototypeName, int amount", ""},
    {"HasAmountOfItems", SCRIPT_METHOD_CONTEXT, {ByPrototype<&GeomRepository::HasItemsOfPrototype>}, 0, "bool",
     "string prototypeName, int amount", ""},
    {"CanPlaceItems", SCRIPT_METHOD_CONTEXT, {ByPrototype<&GeomRepository::CanPlaceItemsOfPrototype>}, 0, "bool",
     "string prototypeName, int amount", ""},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

}  // namespace ai
