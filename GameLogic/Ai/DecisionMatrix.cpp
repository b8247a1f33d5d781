// Building and reading a decision matrix.
#include "GameLogic/Ai/DecisionMatrix.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/script/ScriptMethod.h"
#include "GameLogic/Ai/AIManager.h"
#include "GameLogic/Ai/AIScriptMethods.h"

#include <algorithm>
#include <cstring>

namespace ai {

namespace {

// A matrix file builds a few dozen states and signals; a table beyond this size is refused
// rather than allowed to take the memory of the process.
constexpr size_t kMaxDecisionCells = size_t(1) << 16;

}  // namespace

// AIManager::CreateNewDecisionMatrix makes its matrices through the kernel by the name in this
// record.
tkx::Class DecisionMatrix::s_class = {"DecisionMatrix", sizeof(DecisionMatrix), tkx::CreateInstanceOf<DecisionMatrix>,
                                      &Object::StaticClass, -1, g_decisionMatrixScriptMethods};

MatrixState::MatrixState()
{
    // The entries cannot start at 0, since 0 is the number of the first signal; AI_NONE marks a
    // slot for which no meaning was set.
    std::fill(std::begin(m_returnValues), std::end(m_returnValues), AI_NONE);
}

DecisionMatrix::DecisionMatrix()
{
    // A slot not bound to a signal must differ from one bound to signal 0, so the slots start as
    // AI_NONE.
    std::fill(std::begin(m_ExternSignals), std::end(m_ExternSignals), AI_NONE);
}

DecisionMatrix::~DecisionMatrix() = default;

Object* DecisionMatrix::Clone() const
{
    tkx::Assert(false, "0");
    return new DecisionMatrix();
}

void DecisionMatrix::ReportUnexpectedToken(const char* name)
{
    tkx::LogLine(tkx::LOG_INFO, CStr("Unexpected token: ") + name);
}

// Names are turned into indices while the matrix is built, so a function must be registered before
// the matrix script runs. Without a manager, or with an empty name, the answer is AI_NONE and the
// name is logged as well.
int DecisionMatrix::LookUpFunction(const char* name)
{
    const AIManager* manager = AIManager::Instance();
    const int function = manager && name && *name ? manager->FindFunction(name) : AI_NONE;
    if (function == AI_NONE)
        ReportUnexpectedToken(name);
    return function;
}

// Unlike FindState, this logs a missing name; it serves the callers for which absence is an error.
// AddState uses FindState, because there absence is the normal case.
int DecisionMatrix::LookUpState(const char* name) const
{
    const int state = FindState(name);
    if (state == AI_NONE)
        ReportUnexpectedToken(name);
    return state;
}

int DecisionMatrix::LookUpSignal(const char* name) const
{
    const int signal = FindSignal(name);
    if (signal == AI_NONE)
        ReportUnexpectedToken(name);
    return signal;
}

// The number of a state is its position. States are only appended, so the numbers held in
// decisions, in the default and exit state and on the AIs' stacks keep their meaning.
int DecisionMatrix::FindState(const char* name) const
{
    for (size_t i = 0; i < m_States.size(); ++i)
        if (m_States[i].m_name == name)
            return static_cast<int>(i);
    return AI_NONE;
}

int DecisionMatrix::FindSignal(const char* name) const
{
    for (size_t i = 0; i < m_Signals.size(); ++i)
        if (m_Signals[i].m_name == name)
            return static_cast<int>(i);
    return AI_NONE;
}

void DecisionMatrix::AddState(const char* stateName, const char* functionName)
{
    // The function is checked before the state is made, so an unknown function leaves no state
    // behind, and later calls that name the state are reported too. A repeated state keeps its
    // first function.
    const int function = LookUpFunction(functionName);
    if (function == AI_NONE)
        return;
    if (FindState(stateName) != AI_NONE) {
        tkx::LogLine(tkx::LOG_ERROR, "AI Error: state already present");
        return;
    }
    MatrixState state;
    state.m_name = stateName;
    state.m_function = function;
    m_States.push_back(state);
}

void DecisionMatrix::AddSignal(const char* signalName, const char* externSignalName, const char* functionName)
{
    // Slot and function are both optional, and an empty or null name means none. A name that is
    // given but unknown ends the call before anything is changed.
    const bool bindsSlot = externSignalName && *externSignalName;
    int slot = AI_NONE;
    if (bindsSlot) {
        const AIManager* manager = AIManager::Instance();
        slot = manager ? manager->FindExternSignal(externSignalName) : AI_NONE;
        if (slot == AI_NONE) {
            ReportUnexpectedToken(externSignalName);
            return;
        }
    }
    int function = AI_NONE;
    if (functionName && *functionName) {
        function = LookUpFunction(functionName);
        if (function == AI_NONE)
            return;
    }
    // A repeated signal is logged and keeps its first function, but the binding below still takes
    // place. Adding one signal with "S1" and again with "S2" therefore leaves both slots leading
    // to it.
    if (FindSignal(signalName) != AI_NONE) {
        tkx::LogLine(tkx::LOG_ERROR, "AI Error: Signal already present");
    } else {
        MatrixSignal signal;
        signal.m_function = function;
        signal.m_name = signalName;
        m_Signals.push_back(signal);
    }
    // The signal is looked up again because it may be new or may have existed before. A slot holds
    // one signal, so a later binding replaces the earlier one.
    if (bindsSlot)
        m_ExternSignals[slot] = FindSignal(signalName);
}

void DecisionMatrix::SetRetValueInterpretation(const char* stateName, const char* externSignalName, const char* target)
{
    const int state = LookUpState(stateName);
    if (state == AI_NONE)
        return;
    const AIManager* manager = AIManager::Instance();
    const int slot = manager ? manager->FindExternSignal(externSignalName) : AI_NONE;
    if (slot == AI_NONE) {
        ReportUnexpectedToken(externSignalName);
        return;
    }
    // STACK_POP is compared before the signals are searched, so a signal of that name could not be
    // chosen here. For any other target the number of the signal is stored: "S2" with signal 5
    // sets entry 2 of the state to 5.
    const int value = target && std::strcmp(target, "STACK_POP") == 0 ? STACK_POP : LookUpSignal(target);
    if (value != AI_NONE)
        m_States[state].m_returnValues[slot] = value;
}

void DecisionMatrix::SetDefaultState(const char* stateName)
{
    const int state = LookUpState(stateName);
    if (state == AI_NONE)
        return;
    m_DefaultState = state;
    // The parameters belong to the default state just set, so AddDefaultStateParam has to come
    // after this call; those added earlier are dropped.
    m_DefaultStateParams.clear();
}

void DecisionMatrix::AddDefaultStateParam(const char* functionName)
{
    if (const int function = LookUpFunction(functionName); function != AI_NONE)
        m_DefaultStateParams.push_back(function);
}

void DecisionMatrix::SetExitState(const char* stateName)
{
    if (const int state = LookUpState(stateName); state != AI_NONE)
        m_ExitState = state;
}

// Cells that exist keep their place in the table, so the cells of a matrix that gains states
// after one fit and is fitted again no longer lie where their pairs are looked up.
void DecisionMatrix::FitMatrix()
{
    // The table has one cell for each pair of state and signal: 3 states and 4 signals need 12. A
    // table of 256 by 256 is just accepted. When the size is refused, the earlier counts and cells
    // stay as they were.
    const size_t cells = m_States.size() * m_Signals.size();
    if (cells > kMaxDecisionCells) {
        tkx::LogLine(tkx::LOG_ERROR, "AI Error: decision table too large");
        return;
    }
    // Lookups go by these counts and not by the lists, so a state or signal added later has no
    // cell until the matrix is fitted again.
    m_NumStates = static_cast<int>(m_States.size());
    m_NumSignals = static_cast<int>(m_Signals.size());
    m_Decisions.resize(cells);
}

// Shares the range checks and the cell formula with GetDecision. Removing const is allowed because
// this method runs on a matrix that is not const.
Decision* DecisionMatrix::FittedCell(int state, int signal)
{
    return const_cast<Decision*>(GetDecision(state, signal));
}

const Decision* DecisionMatrix::GetDecision(int state, int signal) const
{
    if (state < 0 || state >= m_NumStates || signal < 0 || signal >= m_NumSignals)
        return nullptr;
    // The cells of one signal lie together, one per state. With 3 states, state 2 and signal 1
    // give 2 + 1 * 3 = 5. Added signals therefore only extend the table at its end, while added
    // states change the factor.
    const size_t cell = static_cast<size_t>(state) + static_cast<size_t>(signal) * static_cast<size_t>(m_NumStates);
    return cell < m_Decisions.size() ? &m_Decisions[cell] : nullptr;
}

bool DecisionMatrix::LookUpPair(const char* stateName, const char* signalName, int& state, int& signal) const
{
    // The state is looked up first, and a missing one ends the search, so a call with two bad
    // names logs just the state. The signal is valid only when the result is true.
    state = LookUpState(stateName);
    if (state == AI_NONE)
        return false;
    signal = LookUpSignal(signalName);
    return signal != AI_NONE;
}

void DecisionMatrix::SetSaveStackFlag(const char* stateName, const char* signalName)
{
    int state = AI_NONE;
    int signal = AI_NONE;
    if (!LookUpPair(stateName, signalName, state, signal))
        return;
    // Only this one flag is removed and the others stay. The cast is needed because ~ works on an
    // int. A pair without a cell is passed over without a log line, so the call belongs after
    // FitMatrix.
    if (Decision* decision = FittedCell(state, signal))
        decision->m_flags &= static_cast<uint16_t>(~DECISION_CLEAR_STACK);
}

// Starts a fresh parameter list for the next AddCommand. That method empties the list only when it
// reaches its end, so parameters collected before a call with an unknown name are still there
// until this runs.
void DecisionMatrix::ClearTemporaryParams()
{
    m_TemporaryParams.clear();
}

void DecisionMatrix::AddTemporaryParam(const char* functionName)
{
    if (const int function = LookUpFunction(functionName); function != AI_NONE)
        m_TemporaryParams.push_back(function);
}

void DecisionMatrix::AddCommand(const char* stateName, const char* signalName, const char* newStateName)
{
    int state = AI_NONE;
    int signal = AI_NONE;
    if (!LookUpPair(stateName, signalName, state, signal))
        return;
    const int newState = LookUpState(newStateName);
    if (newState == AI_NONE)
        return;
    // The step gets its own copy of the collected parameters. Repeated calls for one pair add
    // further steps in the order of the calls; they do not replace the first.
    if (Decision* decision = FittedCell(state, signal))
        decision->m_steps.push_back({newState, m_TemporaryParams});
    else
        tkx::LogLine(tkx::LOG_ERROR, "AI Error: state or Signal absent");
    // Emptied also when the pair has no cell, so that the parameters of this command do not slip
    // into the next one.
    m_TemporaryParams.clear();
}

void DecisionMatrix::AddSublevel(const char* stateName, Object* subDecisionMatrix)
{
    const int state = LookUpState(stateName);
    if (state == AI_NONE)
        return;
    // A null object and one of another class both become null here and share the error line below
    // with a matrix that would close a circle.
    auto* sublevel = subDecisionMatrix && subDecisionMatrix->IsKindOf(StaticClass())
                         ? static_cast<DecisionMatrix*>(subDecisionMatrix)
                         : nullptr;
    // A matrix below itself would make every walk down its sublevels endless.
    if (!sublevel || IsReachableFrom(sublevel)) {
        tkx::LogLine(tkx::LOG_ERROR, "Error: Unexpected object in AddSublevel");
        return;
    }
    // The state holds a counted reference to the sublevel; a second call for the same state
    // replaces the first sublevel.
    m_States[state].m_sublevel = sublevel;
}

// Walks down all sublevels from the candidate and looks for this matrix. If A already has B below
// it, B.AddSublevel with A starts at A, reaches B and is refused; a matrix given to itself is
// found at the first step.
bool DecisionMatrix::IsReachableFrom(const DecisionMatrix* candidate) const
{
    tkx::Vector<const DecisionMatrix*> pending {candidate};
    tkx::Set<const DecisionMatrix*> seen;
    while (!pending.empty()) {
        const DecisionMatrix* matrix = pending.back();
        pending.pop_back();
        if (matrix == this)
            return true;
        // Several states may share one sublevel, so a matrix can be queued more than once; it is
        // expanded only the first time.
        if (!seen.insert(matrix).second)
            continue;
        for (const MatrixState& state : matrix->m_States)
            if (state.m_sublevel)
                pending.push_back(state.m_sublevel.get());
    }
    return false;
}

int DecisionMatrix::GetExternSignal(int slot) const
{
    // A number outside the slots, such as the loop command 17, gets the same answer as a slot
    // without a signal, so callers need one test for both.
    return slot >= 0 && slot < NUM_EXTERN_SIGNALS ? m_ExternSignals[slot] : AI_NONE;
}

}  // namespace ai
