// A decision matrix describes a hierarchical state machine that an AI (AI.h) runs for its owner.
// It holds states, each with an AI function called every update while the state is current and
// a return-value table that turns the function's value into a signal; signals, each with an
// optional function and an optional binding to one of the 16 external slots "S0".."S15" that
// commands and messages raise; a decision table that gives, for each state and signal, the
// states to push; a default state and an exit state. A state may carry a sublevel, a second
// matrix that runs one level below while the state is current.
//
// Scripts build a matrix once through the script methods below (the methods named like the
// building operations, called as matrix:AddState(...) from the file that ReadMatrix runs); the
// AI manager keeps it under its file name and every AI reads it without changing it. Functions
// are stored by their index in the AI manager's function list, so a matrix is valid only for the
// run that built it. Build order: every AddState and AddSignal, then FitMatrix, then
// AddTemporaryParam/AddCommand and SetSaveStackFlag.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/Object.h"
#include "Core/ref_ptr.h"
#include "Core/stringtkx.h"

#include <cstdint>

namespace ai {

// "None" for state, signal, function and matrix indices.
constexpr int AI_NONE = 0xffff;
// A return-value table entry that pops the state stack.
constexpr int STACK_POP = 0xfffe;
constexpr int NUM_EXTERN_SIGNALS = 16;
// Decision flag: the state stack is emptied before the steps are pushed.
constexpr uint16_t DECISION_CLEAR_STACK = 1;

class DecisionMatrix;

// A target state and the AI functions whose values become its parameters, in order.
struct DecisionStep {
    int m_state = AI_NONE;
    tkx::Vector<int> m_params;
};

// One cell of the decision table: the steps, first step first; none means no effect.
struct Decision {
    tkx::Vector<DecisionStep> m_steps;
    uint16_t m_flags = DECISION_CLEAR_STACK;

    bool ClearsStack() const { return (m_flags & DECISION_CLEAR_STACK) != 0; }
};

struct MatrixState {
    MatrixState();

    CStr m_name;
    int m_function = AI_NONE;
    ref_ptr<DecisionMatrix> m_sublevel;
    // For each value 0..15 of the state's function: a signal index, STACK_POP or AI_NONE.
    int m_returnValues[NUM_EXTERN_SIGNALS];
};

struct MatrixSignal {
    int m_function = AI_NONE;
    CStr m_name;
};

class DecisionMatrix : public Object {
public:
    DecisionMatrix();
    ~DecisionMatrix() override;
    // A matrix is never copied: asserts "0" and gives an empty one.
    Object* Clone() const override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

    // Building. A name that is not found logs "Unexpected token: " and the name at info level and
    // the operation changes nothing.
    void AddSignal(const char* signalName, const char* externSignalName, const char* functionName);
    void AddState(const char* stateName, const char* functionName);
    // Entry externSignalName of the state's table: the signal named by target, or STACK_POP for
    // exactly "STACK_POP".
    void SetRetValueInterpretation(const char* stateName, const char* externSignalName, const char* target);
    // Also empties the default state's parameters.
    void SetDefaultState(const char* stateName);
    void AddDefaultStateParam(const char* functionName);
    void SetExitState(const char* stateName);
    // Sizes the decision table to the states and signals there are now.
    void FitMatrix();
    // Taking the cell then pushes its steps on top of the current states.
    void SetSaveStackFlag(const char* stateName, const char* signalName);
    void ClearTemporaryParams();
    void AddTemporaryParam(const char* functionName);
    // Appends the step {new state, the temporary parameters} to the cell; empties the temporary
    // parameters.
    void AddCommand(const char* stateName, const char* signalName, const char* newStateName);
    // Only a DecisionMatrix, and none that contains this matrix below it, is taken; the state's
    // previous sublevel is released.
    void AddSublevel(const char* stateName, Object* subDecisionMatrix);

    // Reading.
    int FindState(const char* name) const;
    int FindSignal(const char* name) const;
    // The cell of the pair; null when either index lies outside the fitted table.
    const Decision* GetDecision(int state, int signal) const;
    // Whether the index names a state of the fitted table.
    bool IsFittedState(int state) const { return state >= 0 && state < m_NumStates; }
    const MatrixState& GetState(int state) const { return m_States[state]; }
    const MatrixSignal& GetSignal(int signal) const { return m_Signals[signal]; }
    int GetSignalCount() const { return static_cast<int>(m_Signals.size()); }
    int GetNumStates() const { return m_NumStates; }
    int GetNumSignals() const { return m_NumSignals; }
    // The signal bound to the slot, or AI_NONE (also for a slot outside 0..15).
    int GetExternSignal(int slot) const;
    // The default state (AI_NONE when unset) and the functions of its parameters.
    DecisionStep GetDefaultStep() const { return {m_DefaultState, m_DefaultStateParams}; }
    int GetExitState() const { return m_ExitState; }
    // Whether the default state is a state of the fitted table; without one, an AI does nothing.
    bool HasDefaultState() const { return IsFittedState(m_DefaultState); }

    // Diagnostics: log lines at info level, and the fuller text on standard output.
    void Dump() const;
    void Print() const;

private:
    // Logs "Unexpected token: " and the name.
    static void ReportUnexpectedToken(const char* name);
    // The function's index; AI_NONE after reporting a name that is not registered.
    static int LookUpFunction(const char* name);
    int LookUpState(const char* name) const;
    int LookUpSignal(const char* name) const;
    // Both looked up; false after reporting the first name that is not found.
    bool LookUpPair(const char* stateName, const char* signalName, int& state, int& signal) const;
    Decision* FittedCell(int state, int signal);
    // Whether this matrix is the candidate or lies below one of its sublevels.
    bool IsReachableFrom(const DecisionMatrix* candidate) const;
    CStr DumpSteps(const Decision& decision) const;
    void PrintState(int index) const;
    void PrintDecisions(int state) const;

    tkx::Vector<int> m_TemporaryParams;
    tkx::Vector<MatrixState> m_States;
    tkx::Vector<MatrixSignal> m_Signals;
    tkx::Vector<Decision> m_Decisions;
    int m_NumStates = 0;
    int m_NumSignals = 0;
    int m_ExternSignals[NUM_EXTERN_SIGNALS];
    int m_DefaultState = AI_NONE;
    tkx::Vector<int> m_DefaultStateParams;
    int m_ExitState = AI_NONE;
};

}  // namespace ai
