/*
 * Finds functions, matrices and signal slots by searching lists of names and hands out positions
 * in those lists as lasting numbers: entries are added at the end or overwritten in place, and
 * none is removed before the destructor. A request for a matrix goes from the list to the script
 * server on a miss, and the script that runs may call back into the same manager to make or load
 * further matrices before it returns. The list of matrices holds plain pointers; Keep holds the
 * counted references that make those pointers valid.
 */
#include "GameLogic/Ai/AIManager.h"

#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/script/ScriptError.h"
#include "Core/script/ScriptServer.h"
#include "Core/script/sArgStack.h"
#include "GameLogic/Ai/AIScriptMethods.h"
#include "GameLogic/Ai/DecisionMatrix.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace ai {

namespace {

constexpr const char* kReadMatrixFunction = "ReadMatrix";

// The part of the name from its first "." on.
bool HasLuaExtension(const char* fileName)
{
    // The search stops at the first dot and the comparison minds case: "scout.lua" passes, while
    // "scout.v2.lua", "..\scout.lua" and "scout.LUA" do not. A null name is refused too.
    const char* dot = fileName ? std::strchr(fileName, '.') : nullptr;
    return dot && std::strcmp(dot, ".lua") == 0;
}

}  // namespace

tkx::Class AIManager::s_class = {"AIManager", sizeof(AIManager), tkx::CreateInstanceOf<AIManager>,
                                 &Object::StaticClass, -1, g_aiManagerScriptMethods};

// The matrix "void" (none) is the first entry, so that a prototype whose "DecisionMatrix" key is
// "void" gets no matrix without a load attempt.
AIManager::AIManager()
{
    // Slot n is stored at position n, which lets FindExternSignal return the position itself as
    // the slot number.
    for (int slot = 0; slot < NUM_EXTERN_SIGNALS; ++slot)
        m_ExternNames.push_back("S" + CStr(slot));
    RegisterMatrix("void", nullptr);
}

AIManager::~AIManager()
{
    // Only the manager that is current withdraws itself; the end of another instance, such as one
    // made by Clone, must leave the current one in place.
    if (GetCurrentAIManager() == this)
        SetCurrentAIManager(nullptr);
    // The plain pointers go before the counts that keep their targets alive, so the list never
    // points at freed matrices.
    m_Matrix.clear();
    m_keptMatrices.clear();
}

Object* AIManager::Clone() const
{
    tkx::Assert(false, "0");
    return new AIManager();
}

AIManager* AIManager::Instance()
{
    return dynamic_cast<AIManager*>(GetCurrentAIManager());
}

// Matrices store the index and not the function, so replacing the function in place also changes
// what the matrices built earlier will call. Moving an entry would make them call the wrong
// function.
int AIManager::RegisterFunction(const char* name, AIFunction function)
{
    if (const int index = FindFunction(name); index != AI_NONE) {
        m_Functions[index].m_function = function;
        return index;
    }
    m_Functions.push_back({function, CStr(name)});
    return static_cast<int>(m_Functions.size()) - 1;
}

int AIManager::FindFunction(const char* name) const
{
    for (size_t i = 0; i < m_Functions.size(); ++i)
        if (m_Functions[i].m_name == name)
            return static_cast<int>(i);
    return AI_NONE;
}

tkx::AIParam AIManager::CallFunction(int index, Obj* owner) const
{
    // The result of the assertion is also the guard: a bad index leaves here with an empty value
    // before the list is read.
    if (!tkx::Assert(index >= 0 && index < static_cast<int>(m_Functions.size()), "index < m_Functions.size()"))
        return tkx::AIParam();
    const AIFunction function = m_Functions[index].m_function;
    return function ? function(owner) : tkx::AIParam();
}

// A matrix is held once however many names it is stored under, and null is ignored, so callers may
// pass on a failed load as it is.
void AIManager::Keep(DecisionMatrix* matrix)
{
    const auto kept = [matrix](const ref_ptr<DecisionMatrix>& held) { return held.get() == matrix; };
    if (matrix && std::none_of(m_keptMatrices.begin(), m_keptMatrices.end(), kept))
        m_keptMatrices.emplace_back(matrix);
}

// A replaced matrix loses its entry but not its count, and the index of the name stays the same.
// An AI that already took the old pointer can go on reading it.
void AIManager::RegisterMatrix(const char* name, DecisionMatrix* matrix)
{
    Keep(matrix);
    if (const int index = FindMatrix(name); index != AI_NONE)
        m_Matrix[index].m_matrix = matrix;
    else
        m_Matrix.push_back({matrix, CStr(name)});
}

int AIManager::FindMatrix(const char* name) const
{
    for (size_t i = 0; i < m_Matrix.size(); ++i)
        if (m_Matrix[i].m_name == name)
            return static_cast<int>(i);
    return AI_NONE;
}

// A null answer has two meanings: the index is outside the list, or the entry holds no matrix, as
// "void" and files that failed do.
DecisionMatrix* AIManager::GetMatrixAt(int index) const
{
    return index >= 0 && index < static_cast<int>(m_Matrix.size()) ? m_Matrix[index].m_matrix : nullptr;
}

// The entry is made before the file runs, so that a file that asks for itself gets none instead
// of loading itself without end.
DecisionMatrix* AIManager::GetMatrix(const char* fileName)
{
    if (const int index = FindMatrix(fileName); index != AI_NONE)
        return m_Matrix[index].m_matrix;
    // The position is kept rather than a reference, because the script may request other files and
    // the list may move as it grows. If a.lua gets entry 1 and asks for b.lua, that becomes entry
    // 2, and the result of a.lua still goes to entry 1.
    const size_t entry = m_Matrix.size();
    m_Matrix.push_back({nullptr, CStr(fileName)});
    DecisionMatrix* matrix = LoadMatrix(fileName);
    Keep(matrix);
    m_Matrix[entry].m_matrix = matrix;
    return matrix;
}

// All results are asked for, so that none or several can be told from one.
DecisionMatrix* AIManager::LoadMatrix(const char* fileName)
{
    if (!HasLuaExtension(fileName)) {
        tkx::LogLine(tkx::LOG_ERROR, "Error: old-style matrices in *.ai are not supportted.");
        return nullptr;
    }
    ScriptServer* server = tkx::g_Kernel->GetScriptServer();
    sArgStack stack;
    stack.PushIn().SetString(fileName);
    // Without a script server nothing is called and the result is an error code, whose name the
    // static GetErrorName supplies, as there is no server to ask for the full text.
    const int result = server ? server->CallFunction(kReadMatrixFunction, stack, -1) : SCRIPT_NOT_INITIALIZED;
    // A failed call is only logged here; the checks on the returned values below decide whether
    // there is a matrix.
    if (result != SCRIPT_OK)
        tkx::LogLine(tkx::LOG_ERROR, server ? server->GetErrorText(result) : CStr(ScriptServer::GetErrorName(result)));
    if (stack.GetNumOutArgs() != 1) {
        tkx::LogLine(tkx::LOG_ERROR, "Error in return results: invalid number of return values");
        return nullptr;
    }
    // The object is read only when the value says it is one, and the class check then justifies
    // the static_cast at the end. A script that returns a number or an object of another class
    // ends in the error line.
    const sFuncArg& value = stack.NextOut();
    Object* object = value.m_type == ARGTYPE_OBJECT ? value.m_object : nullptr;
    if (!object || !object->IsKindOf(DecisionMatrix::StaticClass())) {
        tkx::LogLine(tkx::LOG_ERROR, "Error in return results: invalid type of return value");
        return nullptr;
    }
    return static_cast<DecisionMatrix*>(object);
}

DecisionMatrix* AIManager::CreateNewDecisionMatrix()
{
    // This reference ends with the function, so Keep has to take its own count before the plain
    // pointer is returned; otherwise the caller would get a freed matrix.
    const ref_ptr<Object> made(tkx::g_Kernel->New(DecisionMatrix::StaticClass()->m_name));
    if (!made || !made->IsKindOf(DecisionMatrix::StaticClass()))
        return nullptr;
    auto* matrix = static_cast<DecisionMatrix*>(made.get());
    Keep(matrix);
    return matrix;
}

int AIManager::FindExternSignal(const char* name) const
{
    for (size_t slot = 0; slot < m_ExternNames.size(); ++slot)
        if (m_ExternNames[slot] == name)
            return static_cast<int>(slot);
    return AI_NONE;
}

void AIManager::SetFrameStep(float dt, int updateKind)
{
    m_frameStep = dt;
    m_updateKind = updateKind;
}

void AIManager::Dump() const
{
    tkx::LogLine(tkx::LOG_INFO, "AIManager dump:");
    tkx::LogLine(tkx::LOG_INFO, "Registered functions:");
    for (size_t i = 0; i < m_Functions.size(); ++i)
        tkx::LogLine(tkx::LOG_INFO, " Action[" + CStr(static_cast<int>(i)) + "] " + m_Functions[i].m_name);
}

void AIManager::Print() const
{
    std::printf("Registered functions:\n");
    for (size_t i = 0; i < m_Functions.size(); ++i) {
        std::printf("Action[%d] = %s ", static_cast<int>(i), m_Functions[i].m_name.c_str());
        std::printf("\n");
    }
    for (size_t i = 0; i < m_Matrix.size(); ++i)
        std::printf("m_Matrix[%d] = %s \n", static_cast<int>(i), m_Matrix[i].m_name.c_str());
    // An entry without a matrix, such as "void", prints just its opening and closing lines.
    for (const MatrixEntry& entry : m_Matrix) {
        std::printf("MATRIX %s \n", entry.m_name.c_str());
        if (entry.m_matrix)
            entry.m_matrix->Print();
        std::printf("END MATRIX\n");
    }
}

}  // namespace ai
