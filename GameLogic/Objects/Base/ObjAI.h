// What game objects need of the AI subsystem: an object's AI state machine (Obj::GetAI, none in
// Obj) and the registry of native functions that decision matrices call by name. The AI
// subsystem implements both; an object without AI ignores the command-stack script methods.
#pragma once
#include "Core/AIParam.h"

namespace ai {

class Obj;

// Command 17 repeats the command list.
constexpr int AI_COMMAND_LOOP = 17;

class AI {
public:
    // While the command stack is open, new commands are appended instead of replacing the list.
    virtual void OpenStack() = 0;
    virtual void CloseStack() = 0;
    virtual void SetCommand(int command, const tkx::AIParam& arg1, const tkx::AIParam& arg2,
                            const tkx::AIParam& arg3) = 0;
    // Undefined when there is no such command, entry or argument.
    virtual tkx::AIParam GetCommandParam(int index) const = 0;
    virtual tkx::AIParam GetState1Param(int index) const = 0;
    virtual tkx::AIParam GetState2Param(int index) const = 0;

protected:
    ~AI() = default;
};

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
