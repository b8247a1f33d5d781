// The AI's commands and its per-update step.
#include "GameLogic/Ai/AI.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "GameLogic/Ai/AIManager.h"
#include "GameLogic/Ai/DecisionMatrix.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"

#include <algorithm>

namespace ai {

namespace {

using StackElement = AI::StackElement;
using AICommand = AI::AICommand;

// One shared empty state, so that GetCurState and GetCurSubState can return a reference even when
// there is no state.
const MatrixState& NoState()
{
    static const MatrixState none;
    return none;
}

// An index outside the list gives an undefined parameter, so callers need not know how many were
// passed.
tkx::AIParam ParamAt(const tkx::Vector<tkx::AIParam>& params, int index)
{
    return index >= 0 && index < static_cast<int>(params.size()) ? params[index] : tkx::AIParam();
}

AICommand MakeCommand(int command, int remove, const tkx::AIParam& arg1, const tkx::AIParam& arg2,
                      const tkx::AIParam& arg3)
{
    AICommand made;
    made.m_num = command;
    made.m_remove = remove;
    // Undefined arguments are left out and later ones move down: with only arg2 given, its value
    // ends up at index 0.
    for (const tkx::AIParam* argument : {&arg1, &arg2, &arg3})
        if (!argument->IsUndefined())
            made.m_params.push_back(*argument);
    return made;
}

// The remove flag is not compared. The sizes must match first, since std::equal reads as many
// elements of b as a has.
bool SameCommand(const AICommand& a, const AICommand& b)
{
    return a.m_num == b.m_num && a.m_params.size() == b.m_params.size() &&
           std::equal(a.m_params.begin(), a.m_params.end(), b.m_params.begin());
}

// The owner's name and its prototype's, for warnings.
CStr OwnerText(const Obj* owner)
{
    if (!owner)
        return CStr(" ");
    const PrototypeManager* prototypes = GetPrototypeManager();
    return owner->GetName() + " " +
           (prototypes ? prototypes->GetPrototypeName(owner->GetPrototypeId()) : CStr("Unknown"));
}

int IntValue(const AIManager& manager, int function, Obj* owner)
{
    return manager.CallFunction(function, owner).AsInt();
}

// The entry of the state's return-value table for a value of its function. A value outside
// 0..15 (an empty result reads -1) has no entry and reads as one without effect.
int ReturnValue(const MatrixState& state, int value)
{
    return value >= 0 && value < NUM_EXTERN_SIGNALS ? state.m_returnValues[value] : AI_NONE;
}

int SignalFunction(const DecisionMatrix& matrix, int signal)
{
    return signal >= 0 && signal < matrix.GetSignalCount() ? matrix.GetSignal(signal).m_function : AI_NONE;
}

// Drops the elements that name no state of the level's fitted matrix, as a save made with
// another matrix can hold; true when any went.
bool DropForeignStates(AI::StateStack& stack, const DecisionMatrix& matrix, const Obj* owner)
{
    const auto foreign = [&matrix](const StackElement& element) { return !matrix.IsFittedState(element.m_stateNum); };
    for (const StackElement& element : stack)
        if (foreign(element))
            tkx::LogLine(tkx::LOG_WARNING, "warning: state " + CStr(element.m_stateNum) +
                                               " outside the decision matrix dropped in AIAction for " +
                                               OwnerText(owner));
    return std::erase_if(stack, foreign) != 0;
}

// The parameters are computed once, when the state is pushed, and stay fixed while it is on the
// stack.
void PushStep(AI::StateStack& stack, const DecisionStep& step, const AIManager& manager, Obj* owner)
{
    StackElement element;
    element.m_stateNum = step.m_state;
    for (int function : step.m_params)
        element.m_params.push_back(manager.CallFunction(function, owner));
    stack.push_back(element);
}

// The first step ends on top.
bool RaiseSignal(AI::StateStack& stack, const DecisionMatrix& matrix, int signal, const AIManager& manager,
                 Obj* owner)
{
    if (stack.empty())
        return false;
    if (signal == STACK_POP) {
        stack.pop_back();
        return true;
    }
    const Decision* decision = matrix.GetDecision(stack.back().m_stateNum, signal);
    // Tested before the clearing below, so a decision without steps leaves the stack untouched.
    if (!decision || decision->m_steps.empty())
        return false;
    if (decision->ClearsStack())
        stack.clear();
    // Steps A, B, C are pushed as C, B, A: A runs first, and popping it uncovers B.
    for (auto step = decision->m_steps.rbegin(); step != decision->m_steps.rend(); ++step)
        PushStep(stack, *step, manager, owner);
    return true;
}

// Empties the queue from the newest message to the oldest; the signal comes from the oldest one
// with a slot number.
void ReadMessages(AI::CommandList& messages, const DecisionMatrix& matrix, const AIManager& manager, Obj* owner,
                  int& signal)
{
    while (!messages.empty()) {
        const int slot = messages.back().m_num;
        messages.pop_back();
        if (slot < 0 || slot >= NUM_EXTERN_SIGNALS)
            continue;
        // Each message with a valid slot overwrites the signal of the newer ones. With slot 3
        // older than slot 5, both functions are called but the signal of slot 3 is returned.
        signal = matrix.GetExternSignal(slot);
        if (const int function = SignalFunction(matrix, signal); function != AI_NONE)
            manager.CallFunction(function, owner);
    }
}

}  // namespace

// The state stacks are kept; AIAction drops the states that do not fit the new matrix. Without a
// manager the matrix is null and AIAction does nothing.
void AI::SetDecisionMatrix(int matrixIndex)
{
    const AIManager* manager = AIManager::Instance();
    m_pDecisionMatrix = manager ? manager->GetMatrixAt(matrixIndex) : nullptr;
}

// With the command stack open the command joins the end of the list, otherwise it replaces the
// list. Either way execution restarts at the first command. The remove flag is 0, so finished
// commands stay in the list for a loop to repeat.
void AI::SetCommand(int command, const tkx::AIParam& arg1, const tkx::AIParam& arg2, const tkx::AIParam& arg3)
{
    AICommand made = MakeCommand(command, 0, arg1, arg2, arg3);
    if (!m_bCommandStackOpen)
        m_Commands.clear();
    m_numCurCommand = 0;
    m_bCommandProcessed = false;
    m_Commands.push_back(made);
}

// Puts a one-time command ahead of the current one. With B current in A, B, C, inserting X gives
// A, X, B, C and X becomes current at the same index; once X is done AdvanceCommand erases it and
// B is current again. A command equal to the current one is not inserted twice, but it is taken up
// anew.
void AI::InsertCommand(int command, const tkx::AIParam& arg1, const tkx::AIParam& arg2, const tkx::AIParam& arg3)
{
    tkx::Assert(m_numCurCommand >= 0, "m_numCurCommand >= 0");
    AICommand made = MakeCommand(command, 1, arg1, arg2, arg3);
    m_bCommandProcessed = false;
    if (!IsCommandIndex(m_numCurCommand)) {
        m_Commands.push_back(made);
        m_numCurCommand = static_cast<int>(m_Commands.size()) - 1;
    } else if (!SameCommand(m_Commands[m_numCurCommand], made)) {
        m_Commands.insert(m_Commands.begin() + m_numCurCommand, made);
    }
}

// One update: repair or start the upper stack, find a signal, raise it, step the lower level, then
// move on in the command list. m_bCommandProcessed is true while a command is in progress, and
// clearing it anywhere on the way lets AdvanceCommand leave that command.
void AI::AIAction(Obj* owner)
{
    tkx::Assert(m_numCurCommand >= 0, "m_numCurCommand >= 0");
    const AIManager* manager = AIManager::Instance();
    // Without a matrix, or with one that has no state to start from, the AI does nothing.
    if (!m_pDecisionMatrix || !manager || !m_pDecisionMatrix->HasDefaultState())
        return;
    const DecisionMatrix& matrix = *m_pDecisionMatrix;
    if (DropForeignStates(m_StateStack2, matrix, owner))
        m_bStateStack2Changed = true;
    if (m_StateStack2.empty()) {
        PushStep(m_StateStack2, matrix.GetDefaultStep(), *manager, owner);
        m_bStateStack2Changed = true;
    }

    int signal = AI_NONE;
    // A new command is taken up only when none is in progress. If one is, or none can be taken,
    // the upper state's function and messages supply the signal.
    if (m_bCommandProcessed || !TakeUpCommand(*manager, owner, signal))
        signal = ReadUpperLevel(*manager, owner);
    if (signal != AI_NONE) {
        if (RaiseSignal(m_StateStack2, matrix, signal, *manager, owner))
            m_bStateStack2Changed = true;
        else
            m_bCommandProcessed = false;
    }
    // Stack 1 belongs to the state on top of stack 2, so any change there makes it stale. The flag
    // may also come from the previous update, when the lower level reached its exit state.
    if (m_bStateStack2Changed) {
        m_StateStack1.clear();
        m_bStateStack2Changed = false;
    }
    StepLowerLevel(*manager, owner);
    AdvanceCommand();
}

// Returns true with the signal bound to the current command. False means there is no command to
// run, and AIAction reads the upper level instead.
bool AI::TakeUpCommand(const AIManager& manager, Obj* owner, int& signal)
{
    // The index has run past the end, so the whole list is done and is emptied.
    if (!IsCommandIndex(m_numCurCommand)) {
        m_Commands.clear();
        m_numCurCommand = 0;
        return false;
    }
    // In A, B, loop the index goes from 2 back to 0 and A is taken up again in the same update.
    if (m_Commands[m_numCurCommand].m_num == AI_COMMAND_LOOP)
        m_numCurCommand = 0;
    // A loop with nothing to repeat.
    if (m_Commands.front().m_num == AI_COMMAND_LOOP) {
        m_Commands.clear();
        return false;
    }
    m_bCommandProcessed = true;
    const int command = m_Commands[m_numCurCommand].m_num;
    const int bound = m_pDecisionMatrix->GetExternSignal(command);
    if (bound == AI_NONE) {
        tkx::LogLine(tkx::LOG_INFO,
                     "warning: unsupported command S" + CStr(command) + " in AIAction for " + OwnerText(owner));
        // Lets AdvanceCommand step past the unsupported command at the end of this update.
        m_bCommandProcessed = false;
        return false;
    }
    signal = bound;
    // A nonzero result finishes the command at once: its signal is still raised, but the list
    // moves on in this update.
    if (const int function = SignalFunction(*m_pDecisionMatrix, bound);
        function != AI_NONE && IntValue(manager, function, owner) != 0)
        m_bCommandProcessed = false;
    return true;
}

// The state's own function comes first, and 0 means no event. If its value maps to a signal, the
// messages stay queued for a later update.
int AI::ReadUpperLevel(const AIManager& manager, Obj* owner)
{
    const MatrixState& state = m_pDecisionMatrix->GetState(m_StateStack2.back().m_stateNum);
    if (const int value = IntValue(manager, state.m_function, owner); value != 0) {
        if (const int signal = ReturnValue(state, value); signal != AI_NONE)
            return signal;
        // An event that the state does not interpret ends the command in progress.
        m_bCommandProcessed = false;
    }
    int signal = AI_NONE;
    ReadMessages(m_Messages2, *m_pDecisionMatrix, manager, owner, signal);
    return signal;
}

void AI::StepLowerLevel(const AIManager& manager, Obj* owner)
{
    // A state without a usable sublevel has nothing to carry out, so its command ends in this
    // update.
    const DecisionMatrix* sublevel = GetCurState().m_sublevel.get();
    if (!sublevel || !sublevel->HasDefaultState()) {
        m_bCommandProcessed = false;
        return;
    }
    DropForeignStates(m_StateStack1, *sublevel, owner);
    if (m_StateStack1.empty())
        PushStep(m_StateStack1, sublevel->GetDefaultStep(), manager, owner);

    const int stateNum = m_StateStack1.back().m_stateNum;
    const MatrixState& state = sublevel->GetState(stateNum);
    const int value = IntValue(manager, state.m_function, owner);
    int signal = AI_NONE;
    if (stateNum == sublevel->GetExitState()) {
        // The upper state ends and with it the command in progress; stack 1 is emptied by the
        // next update.
        m_StateStack2.pop_back();
        m_bStateStack2Changed = true;
        m_bCommandProcessed = false;
    } else if (value != 0) {
        signal = ReturnValue(state, value);
    }
    // Messages are read only when the state's function gave no signal; otherwise they wait in the
    // queue.
    if (signal == AI_NONE)
        ReadMessages(m_Messages1, *sublevel, manager, owner, signal);
    if (signal != AI_NONE)
        RaiseSignal(m_StateStack1, *sublevel, signal, manager, owner);
}

void AI::AdvanceCommand()
{
    if (m_bCommandProcessed)
        return;
    // Erasing leaves the index in place, and the following command slides into it. Otherwise the
    // index advances and may pass the end, which TakeUpCommand and InsertCommand both handle.
    if (IsCommandIndex(m_numCurCommand) && m_Commands[m_numCurCommand].m_remove)
        m_Commands.erase(m_Commands.begin() + m_numCurCommand);
    else
        ++m_numCurCommand;
}

// Falls back to the empty state without a matrix, with an empty stack or when the top state does
// not fit the matrix.
const MatrixState& AI::GetCurState() const
{
    const int top = m_StateStack2.empty() ? AI_NONE : m_StateStack2.back().m_stateNum;
    return m_pDecisionMatrix && m_pDecisionMatrix->IsFittedState(top) ? m_pDecisionMatrix->GetState(top) : NoState();
}

// The number on stack 1 has meaning only within the current upper state's sublevel, so it is
// checked against that matrix.
const MatrixState& AI::GetCurSubState() const
{
    const DecisionMatrix* sublevel = GetCurState().m_sublevel.get();
    const int top = m_StateStack1.empty() ? AI_NONE : m_StateStack1.back().m_stateNum;
    return sublevel && sublevel->IsFittedState(top) ? sublevel->GetState(top) : NoState();
}

tkx::AIParam AI::GetCommandParam(int index) const
{
    return IsCommandIndex(m_numCurCommand) ? ParamAt(m_Commands[m_numCurCommand].m_params, index) : tkx::AIParam();
}

tkx::AIParam AI::GetState1Param(int index) const
{
    return m_StateStack1.empty() ? tkx::AIParam() : ParamAt(m_StateStack1.back().m_params, index);
}

tkx::AIParam AI::GetState2Param(int index) const
{
    return m_StateStack2.empty() ? tkx::AIParam() : ParamAt(m_StateStack2.back().m_params, index);
}

// Reads the newest message, the one ReadMessages takes first.
tkx::AIParam AI::GetMessage1Param(int index) const
{
    return m_Messages1.empty() ? tkx::AIParam() : ParamAt(m_Messages1.back().m_params, index);
}

tkx::AIParam AI::GetMessage2Param(int index) const
{
    return m_Messages2.empty() ? tkx::AIParam() : ParamAt(m_Messages2.back().m_params, index);
}

}  // namespace ai
