// Completion in the console's edit line: names of commands and variables (Tab), and the word at
// the caret through the scripts' _GET_MOST_APPROPRIATE_GLOBAL_NAME (Control+Tab on a Lua line).
#include "Core/CaseMap.h"
#include "Core/Kernel.h"
#include "Core/Tokenizer.h"
#include "Core/cvar/CVar.h"
#include "Core/script/ScriptServer.h"
#include "Core/script/sArgStack.h"
#include "Engine/console/ConsoleImp.h"

#include <algorithm>
#include <cstring>

namespace tkx {

namespace {

// An empty prefix matches every name.
bool StartsWithIgnoringCase(const CStr& name, const CStr& prefix)
{
    const int length = prefix.Length();
    if (name.Length() < length)
        return false;
    for (int i = 0; i < length; ++i)
        if (ToLowerChar(name[i]) != ToLowerChar(prefix[i]))
            return false;
    return true;
}

// The prefix grown by the characters of the first candidate that every candidate shares
// exactly; the first length that fails ends it.
CStr ExtendPrefix(const CStr& prefix, const Vector<CStr>& candidates)
{
    CStr extended = prefix;
    const CStr& first = candidates.front();
    // For con with conClear and conCmdList the loop accepts conC and stops at conCl. Case counts
    // here, unlike in the search: cond with conDebug and conDump fails at conDe and stays as
    // typed. A candidate shorter than length fails at its terminator.
    for (int length = prefix.Length() + 1; length <= first.Length(); ++length) {
        const CStr start = first.SubStr(0, length);
        const bool shared = std::all_of(candidates.begin(), candidates.end(), [&](const CStr& candidate) {
            return std::strncmp(candidate.c_str(), start.c_str(), length) == 0;
        });
        if (!shared)
            break;
        extended = start;
    }
    return extended;
}

}  // namespace

void ConsoleImp::CompleteCommand()
{
    const char* line = m_input.GetText();
    if (line[0] == '/' || line[0] == '\\')
        ++line;
    Tokenizer tokens(line);
    CStr prefix(tokens.GetToken(0));

    Vector<CStr> candidates;
    for (const Command& command : m_commands)
        if (StartsWithIgnoringCase(command.m_name, prefix))
            candidates.push_back(command.m_name);
    for (const CVar* variable : m_variables)
        if (StartsWithIgnoringCase(variable->GetName(), prefix))
            candidates.push_back(variable->GetName());
    // The order matters for the printed list only; the shared prefix comes out the same without
    // it.
    std::sort(candidates.begin(), candidates.end());

    if (!candidates.empty())
        prefix = ExtendPrefix(prefix, candidates);
    if (candidates.size() >= 2) {
        Print(prefix + "\n");
        for (const CStr& candidate : candidates)
            Print(CStr("    ") + candidate + "\n");
    }

    // The line is put together anew from its tokens with a leading slash and single spaces, even
    // when nothing matched, so a typed backslash becomes a slash.
    CStr rebuilt = CStr("/") + prefix;
    const int caretAfterPrefix = rebuilt.Length();
    for (int token = 1; token < tokens.CountTokens(); ++token)
        rebuilt += CStr(" ") + tokens.GetToken(token);
    if (candidates.size() == 1) {
        // A unique name is finished, so a blank follows and the caret goes to the end for the
        // arguments. Otherwise the caret stays right behind the prefix, where more letters are
        // needed.
        rebuilt += " ";
        m_input.SetText(rebuilt.c_str(), rebuilt.Length());
    } else {
        m_input.SetText(rebuilt.c_str(), caretAfterPrefix);
    }
}

void ConsoleImp::CompleteScriptWord()
{
    ScriptServer* scripts = g_Kernel->GetScriptServer();
    const CStr line(m_input.GetText());
    const int length = line.Length();
    if (!scripts || length == 0)
        return;

    const int caret = m_input.GetCaret();
    // The character at place belongs to the left part: caret 1 in foobar gives fo and obar. At the
    // end of the line the last character is taken. The min covers a one-character line with the
    // caret at 0, where place + 1 would be 2.
    const int place = caret == length ? caret - 1 : caret == 0 ? 1 : caret;
    const int leftLength = std::min(place + 1, length);
    const CStr left = line.SubStr(0, leftLength);
    const CStr right = line.SubStr(leftLength);

    int wordStart = 0;
    for (int i = leftLength - 1; i > 0; --i) {
        if (ConsoleInputLines::IsSeparator(left[i])) {
            wordStart = i + 1;
            break;
        }
    }
    int wordEndInRight = 0;
    while (wordEndInRight < right.Length() && !ConsoleInputLines::IsSeparator(right[wordEndInRight]))
        ++wordEndInRight;
    const CStr before = left.SubStr(0, wordStart);
    // The word is joined from both sides of the split, so the caret may stand anywhere inside it.
    const CStr word = left.SubStr(wordStart) + right.SubStr(0, wordEndInRight);
    const CStr after = right.SubStr(wordEndInRight);

    sArgStack stack;
    stack.PushIn().SetString(word.c_str());
    // A failed call, or an answer that is not exactly one string, leaves the line and the caret
    // alone.
    if (scripts->CallFunction("_GET_MOST_APPROPRIATE_GLOBAL_NAME", stack, 1) != SCRIPT_OK)
        return;
    if (stack.GetNumOutArgs() != 1 || stack.m_out[0].m_type != ARGTYPE_STRING)
        return;
    const CStr found(stack.m_out[0].GetString());
    if (found == word)
        return;
    const CStr replaced = before + found + after;
    m_input.SetText(replaced.c_str(), before.Length() + found.Length());
}

}  // namespace tkx
