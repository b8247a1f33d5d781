// What game objects need of the AI subsystem: an object's AI state machine (GameLogic/Ai/AI.h;
// Obj::GetAI, none in Obj) and the registry of native functions that decision matrices call by
// name. An object without AI ignores the command-stack script methods.
#pragma once
#include "Core/AIParam.h"
#include "GameLogic/Ai/AI.h"

namespace ai {

class Obj;

using AIFunction = tkx::AIParam (*)(Obj* obj);

class IAIFunctionRegistry {
public:
    // Registering a name again replaces the function; the result is the function's index.
    virtual int RegisterFunction(const char* name, AIFunction function) = 0;

protected:
    ~IAIFunctionRegistry() = default;
};

// Registers the object's eleven AI functions with the registry (none when it is null) and the
// base object's five properties. The game logic runs it once before any object is made.
void RegisterObjAIFunctions(IAIFunctionRegistry* registry);

}  // namespace ai
