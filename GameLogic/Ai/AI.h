// An AI is the run-time side of a decision matrix (DecisionMatrix.h) for one game object, its
// owner, which embeds it by value. It holds the commands that game code and scripts give the
// owner, two stacks of current states (stack 2, the upper level, runs the AI's own matrix; stack
// 1, the lower level, runs the sublevel of stack 2's top state), a message queue for each level
// and a few flags. The owner calls AIAction once per update: the step takes up the current
// command, calls the AI functions of the current states through the AI manager, turns commands,
// function values and messages into signals and takes the matrix's decisions by pushing and
// popping states.
//
// Commands 0..15 raise the signal the matrix binds to the slot "S0".."S15" of that number; 17
// (AI_COMMAND_LOOP) continues with the first command of the list. Without a sublevel a command
// lasts one update; with one, until the lower level reaches the sublevel's exit state. A team
// saves its AI into an "AI" element of its runtime data (SaveToXml, LoadFromXml); the matrix is
// not saved, the owner sets it from its prototype before loading.
#pragma once
#include "Core/AIParam.h"
#include "Core/KernelAllocator.h"

namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

namespace ai {

class AIManager;
class DecisionMatrix;
class Obj;
struct MatrixState;

// Command 17 repeats the command list.
constexpr int AI_COMMAND_LOOP = 17;

class AI {
public:
    struct StackElement {
        int m_stateNum = 0;
        tkx::Vector<tkx::AIParam> m_params;
    };
    // A command, or a message (whose number is an external slot).
    struct AICommand {
        int m_num = 0;
        // 1: erased once done instead of moving past it.
        int m_remove = 0;
        tkx::Vector<tkx::AIParam> m_params;
    };
    using StateStack = tkx::Vector<StackElement>;
    using CommandList = tkx::Vector<AICommand>;

    // The matrix of that entry of the AI manager's list; none for an index outside it.
    void SetDecisionMatrix(int matrixIndex);
    const DecisionMatrix* GetDecisionMatrix() const { return m_pDecisionMatrix; }

    // While the command stack is open, new commands are appended instead of replacing the list.
    void OpenStack() { m_bCommandStackOpen = true; }
    void CloseStack() { m_bCommandStackOpen = false; }
    // The command with the arguments that are not empty; the list starts again at its first
    // command.
    void SetCommand(int command, const tkx::AIParam& arg1, const tkx::AIParam& arg2, const tkx::AIParam& arg3);
    // Interrupts the current command with this one, which is erased once done; an equal current
    // command is taken up again instead.
    void InsertCommand(int command, const tkx::AIParam& arg1, const tkx::AIParam& arg2, const tkx::AIParam& arg3);

    // The per-update step.
    void AIAction(Obj* owner);

    // The state on top of stack 2, or of stack 1 in the sublevel of stack 2's top; an empty
    // record (empty name) when there is none.
    const MatrixState& GetCurState() const;
    const MatrixState& GetCurSubState() const;

    // Copies; empty when there is no such command, element, message or argument.
    tkx::AIParam GetCommandParam(int index) const;
    tkx::AIParam GetState1Param(int index) const;
    tkx::AIParam GetState2Param(int index) const;
    tkx::AIParam GetMessage1Param(int index) const;
    tkx::AIParam GetMessage2Param(int index) const;

    const CommandList& GetCommands() const { return m_Commands; }
    int GetCurCommand() const { return m_numCurCommand; }
    bool IsCommandProcessed() const { return m_bCommandProcessed; }
    bool IsCommandStackOpen() const { return m_bCommandStackOpen; }
    const StateStack& GetStateStack1() const { return m_StateStack1; }
    const StateStack& GetStateStack2() const { return m_StateStack2; }

    // Flags, commands and stacks as attributes and children of the element; the message queues
    // are not saved but are read.
    void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) const;
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element);

    // One line: the commands, stack 2 and stack 1.
    CStr Describe() const;
    // Logs "AIDump: " and the stacks' part of Describe at info level.
    void AIDump() const;

private:
    // The command intake; true when the command raised its signal (the state function and the
    // messages then wait).
    bool TakeUpCommand(const AIManager& manager, Obj* owner, int& signal);
    // The state function of stack 2's top and the messages of the upper level.
    int ReadUpperLevel(const AIManager& manager, Obj* owner);
    void StepLowerLevel(const AIManager& manager, Obj* owner);
    void AdvanceCommand();
    bool IsCommandIndex(int index) const { return index >= 0 && index < static_cast<int>(m_Commands.size()); }

    CStr DescribeCommands() const;
    CStr DescribeStacks() const;

    StateStack m_StateStack2;
    StateStack m_StateStack1;
    const DecisionMatrix* m_pDecisionMatrix = nullptr;
    bool m_bStateStack2Changed = false;
    CommandList m_Messages2;
    CommandList m_Messages1;
    CommandList m_Commands;
    int m_numCurCommand = 0;
    bool m_bCommandProcessed = false;
    bool m_bCommandStackOpen = false;
};

}  // namespace ai
