// The AI's diagnostic texts.
#include "Core/Log.h"
#include "GameLogic/Ai/AI.h"
#include "GameLogic/Ai/DecisionMatrix.h"

namespace ai {

namespace {

// The values are separated by a bare comma, so "1" and "2" give "1,2"; an empty list gives an
// empty text.
CStr JoinParams(const tkx::Vector<tkx::AIParam>& params)
{
    CStr text;
    for (size_t i = 0; i < params.size(); ++i) {
        if (i > 0)
            text += ",";
        text += params[i].ToString();
    }
    return text;
}

CStr ElementText(const CStr& name, const AI::StackElement& element)
{
    return name + "( " + JoinParams(element.m_params) + " ) | ";
}

// The elements from the top down, named by the level's matrix.
CStr NamedElements(const AI::StateStack& stack, const DecisionMatrix* matrix)
{
    CStr text;
    for (auto element = stack.rbegin(); element != stack.rend(); ++element) {
        // A state number can come from a saved game and need not exist in this matrix, so it is
        // checked before GetState is asked. An element that fails, or a missing matrix, still gets
        // its line, with its number and a warning in place of the name.
        const bool known = matrix && matrix->IsFittedState(element->m_stateNum);
        text += ElementText(known ? matrix->GetState(element->m_stateNum).m_name
                                  : "Warning: bad index " + CStr(element->m_stateNum),
                            *element);
    }
    return text;
}

CStr CommandText(const AI::AICommand& command, const DecisionMatrix* matrix)
{
    // The loop command is tested first because its number, 17, lies outside the slots and would
    // otherwise be printed as "UNKNOWN S17".
    if (command.m_num == AI_COMMAND_LOOP)
        return "loop";
    if (command.m_num < 0 || command.m_num >= NUM_EXTERN_SIGNALS)
        return "UNKNOWN S" + CStr(command.m_num);
    // Without a matrix the signal is AI_NONE, and the first half of the next test then returns
    // before the null pointer is used. A command 3 whose slot is not bound reads "S3 range out".
    const int signal = matrix ? matrix->GetExternSignal(command.m_num) : AI_NONE;
    if (signal == AI_NONE || signal >= matrix->GetNumSignals())
        return "S" + CStr(command.m_num) + " range out";
    CStr text = matrix->GetSignal(signal).m_name;
    if (!command.m_params.empty())
        text += "( " + JoinParams(command.m_params) + " )";
    return text;
}

}  // namespace

CStr AI::DescribeCommands() const
{
    CStr text = m_bCommandProcessed ? CStr() : CStr("NCP ");
    if (m_Commands.empty())
        return text;
    text += "command = ";
    for (size_t i = 0; i < m_Commands.size(); ++i) {
        // The current command stands in brackets: commands A and B with m_numCurCommand 1 give "A
        // | [B] | ".
        const bool current = static_cast<int>(i) == m_numCurCommand;
        text += (current ? "[" : "") + CommandText(m_Commands[i], m_pDecisionMatrix) + (current ? "]" : "") + " | ";
    }
    return text;
}

CStr AI::DescribeStacks() const
{
    CStr text;
    if (!m_StateStack2.empty())
        text += "State2 = " + NamedElements(m_StateStack2, m_pDecisionMatrix);
    if (m_StateStack1.empty())
        return text;
    // The numbers on stack 1 count the states of the sublevel, not those of the AI's own matrix,
    // so the names must come from there. When stack 2's top has no sublevel, the bare numbers
    // follow a warning.
    if (const DecisionMatrix* sublevel = GetCurState().m_sublevel.get())
        return text + " State1 = " + NamedElements(m_StateStack1, sublevel);
    text += "Warning: ";
    for (auto element = m_StateStack1.rbegin(); element != m_StateStack1.rend(); ++element)
        text += ElementText(CStr(element->m_stateNum), *element);
    return text;
}

CStr AI::Describe() const
{
    return DescribeCommands() + DescribeStacks();
}

void AI::AIDump() const
{
    tkx::LogLine(tkx::LOG_INFO, "AIDump: " + DescribeStacks());
}

}  // namespace ai
