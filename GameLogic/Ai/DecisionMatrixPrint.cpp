// The decision matrix's diagnostic texts: log lines (Dump) and standard output (Print).
#include "Core/Log.h"
#include "GameLogic/Ai/DecisionMatrix.h"

#include <cstdio>

namespace ai {

namespace {

// Both texts are diagnostics only; Dump sends each of its lines through here at info level.
void Info(const CStr& text)
{
    tkx::LogLine(tkx::LOG_INFO, text);
}

CStr Number(size_t value)
{
    return CStr(static_cast<int>(value));
}

// Separates the values with commas and no spaces: 3, 7 and 12 print as 3,7,12. An empty list
// prints nothing.
void PrintIndices(const tkx::Vector<int>& indices)
{
    for (size_t i = 0; i < indices.size(); ++i)
        std::printf(i == 0 ? "%d" : ",%d", indices[i]);
}

}  // namespace

// Joins the names of the target states, first step first. A cell that keeps the stack gets a
// prefix, so steps Attack and Flee give "STACK_PUSH -> Attack -> Flee"; a cell that clears it
// gives "Attack -> Flee". Parameters are left out here and appear only in Print.
CStr DecisionMatrix::DumpSteps(const Decision& decision) const
{
    CStr text = decision.ClearsStack() ? CStr() : CStr("STACK_PUSH -> ");
    for (size_t i = 0; i < decision.m_steps.size(); ++i)
        text += (i > 0 ? " -> " : "") + m_States[decision.m_steps[i].m_state].m_name;
    return text;
}

void DecisionMatrix::Dump() const
{
    Info("SIGNALS:");
    for (size_t i = 0; i < m_Signals.size(); ++i)
        Info("SIGNAL[" + Number(i) + "] = " + m_Signals[i].m_name);
    Info("STATES:");
    for (size_t i = 0; i < m_States.size(); ++i)
        Info("state[" + Number(i) + "] = " + m_States[i].m_name);
    // AI_NONE (65535) marks an unset state and must not be used to index m_States.
    if (m_DefaultState != AI_NONE)
        Info("default = " + m_States[m_DefaultState].m_name);
    if (m_ExitState != AI_NONE)
        Info("exit = " + m_States[m_ExitState].m_name);
    Info("DECISIONS:");
    // The loops cover every state and signal added, which can be more than FitMatrix has sized the
    // table for. GetDecision gives null for a pair outside the table, so such pairs are skipped
    // like empty cells.
    for (size_t state = 0; state < m_States.size(); ++state)
        for (size_t signal = 0; signal < m_Signals.size(); ++signal)
            if (const Decision* decision = GetDecision(static_cast<int>(state), static_cast<int>(signal));
                decision && !decision->m_steps.empty())
                Info(m_States[state].m_name + ", " + m_Signals[signal].m_name + ", " + DumpSteps(*decision));
    Info("EXTERN:");
    for (int slot = 0; slot < NUM_EXTERN_SIGNALS; ++slot)
        if (m_ExternSignals[slot] != AI_NONE)
            Info("S" + CStr(slot) + " = " + m_Signals[m_ExternSignals[slot]].m_name);
}

// Function and table values print as raw numbers: a state without a function shows 65535, and slot
// 2 set to STACK_POP shows "S2 = 65534".
void DecisionMatrix::PrintState(int index) const
{
    const MatrixState& state = m_States[index];
    std::printf("state[%d] ", index);
    std::printf("%s(  ) = %d", state.m_name.c_str(), state.m_function);
    for (int slot = 0; slot < NUM_EXTERN_SIGNALS; ++slot)
        if (state.m_returnValues[slot] != AI_NONE)
            std::printf(", S%d = %d", slot, state.m_returnValues[slot]);
    if (state.m_sublevel)
        std::printf(" Sublevel present");
    std::printf("\n");
}

// The state's heading prints even when none of its cells has steps. A cell's line holds the
// signal, then the steps with the function indices of their parameters, such as "Hit Flee( 4,9 )
// -> Hide".
void DecisionMatrix::PrintDecisions(int state) const
{
    std::printf("state[%d] %s\n", state, m_States[state].m_name.c_str());
    for (int signal = 0; signal < GetSignalCount(); ++signal) {
        const Decision* decision = GetDecision(state, signal);
        if (!decision || decision->m_steps.empty())
            continue;
        std::printf("%s ", m_Signals[signal].m_name.c_str());
        for (size_t i = 0; i < decision->m_steps.size(); ++i) {
            const DecisionStep& step = decision->m_steps[i];
            std::printf("%s%s", i > 0 ? " -> " : "", m_States[step.m_state].m_name.c_str());
            if (!step.m_params.empty()) {
                std::printf("( ");
                PrintIndices(step.m_params);
                std::printf(" )");
            }
        }
        std::printf("\n");
    }
}

void DecisionMatrix::Print() const
{
    std::printf("SIGNALS:\n");
    for (int i = 0; i < GetSignalCount(); ++i)
        std::printf("SIGNAL[%d] %s\n", i, m_Signals[i].m_name.c_str());
    std::printf("STATES:\n");
    const int states = static_cast<int>(m_States.size());
    for (int i = 0; i < states; ++i)
        PrintState(i);
    if (m_DefaultState != AI_NONE) {
        std::printf("default = %s( ", m_States[m_DefaultState].m_name.c_str());
        PrintIndices(m_DefaultStateParams);
        std::printf(" )\n");
    }
    if (m_ExitState != AI_NONE)
        std::printf("exit = %s\n", m_States[m_ExitState].m_name.c_str());
    std::printf("DECISIONS:\n");
    for (int i = 0; i < states; ++i)
        PrintDecisions(i);
    // Sublevels come after the whole of this matrix, so the levels do not mix. The recursion ends
    // because AddSublevel takes no matrix that contains this one. A sublevel carried by two states
    // prints twice.
    for (int i = 0; i < states; ++i) {
        if (!m_States[i].m_sublevel)
            continue;
        std::printf("SUBLEVEL state[%d] %s\n", i, m_States[i].m_name.c_str());
        m_States[i].m_sublevel->Print();
    }
}

}  // namespace ai
