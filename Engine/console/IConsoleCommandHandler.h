// A console command handler carries out console commands registered with it
// (IConsole::RegisterCommand) and, as a variable's change hook, may veto changes typed at the
// console. One handler usually serves several commands and tells them apart by the id it chose
// at registration. The argument list is the executed line without its leading character, read
// with the blank as separator; token 0 is the command or variable name.
#pragma once

namespace tkx {

class CVar;
class Tokenizer;

class IConsoleCommandHandler {
public:
    virtual ~IConsoleCommandHandler() = default;
    virtual void OnConsoleCommand(int commandId, Tokenizer& arguments) = 0;
    // Asked before a typed line changes the variable; false leaves it unchanged (it is printed).
    virtual bool OnConsoleVariable(CVar& variable, Tokenizer& arguments) = 0;
};

}  // namespace tkx
