/*
 * Connects script calls to the C++ methods of the manager and the matrices. Each wrapper takes the
 * object called on from argument 0 and the script's own arguments from 1 upward, then calls the
 * method; the two tables pair the wrappers with the names scripts use. A matrix script has to add
 * its states and signals first, then call FitMatrix, and only then AddCommand and
 * SetSaveStackFlag, because those two write into cells that FitMatrix creates. Parameters given
 * with AddTemporaryParam go to the AddCommand that follows them.
 */
#include "GameLogic/Ai/AIScriptMethods.h"

#include "Core/script/ScriptContext.h"
#include "GameLogic/Ai/AIManager.h"
#include "GameLogic/Ai/DecisionMatrix.h"

namespace ai {

namespace {

// The static_cast checks nothing itself; it relies on the class name passed to GetObject.
AIManager* ManagerOf(ScriptContext& context)
{
    return static_cast<AIManager*>(context.GetObject(0, "AIManager"));
}

// As in ManagerOf, the class name given here must match the type of the cast.
DecisionMatrix* MatrixOf(ScriptContext& context)
{
    return static_cast<DecisionMatrix*>(context.GetObject(0, "DecisionMatrix"));
}

int CreateNewDecisionMatrix(ScriptContext& context)
{
    // The manager keeps its own count on the new matrix, so the matrix outlives the script's use
    // of it. When none could be made, null is pushed.
    context.PushObject(ManagerOf(context)->CreateNewDecisionMatrix());
    return 1;
}

int LoadMatrix(ScriptContext& context)
{
    AIManager* manager = ManagerOf(context);
    // The script name LoadMatrix leads to GetMatrix, not to AIManager::LoadMatrix, so a second
    // request for the same file gives the same matrix without running the file again. A file that
    // failed, or that asks for itself while loading, gives null.
    context.PushObject(manager->GetMatrix(context.GetString(1)));
    return 1;
}

// The matrix methods whose arguments are names: one, two or three strings.
template <void (DecisionMatrix::*method)()> int NoNames(ScriptContext& context)
{
    (MatrixOf(context)->*method)();
    return 1;
}

// The method is a template argument, so each use in the table becomes a plain function of its own
// with the signature that script methods need.
template <void (DecisionMatrix::*method)(const char*)> int OneName(ScriptContext& context)
{
    DecisionMatrix* matrix = MatrixOf(context);
    (matrix->*method)(context.GetString(1));
    return 1;
}

template <void (DecisionMatrix::*method)(const char*, const char*)> int TwoNames(ScriptContext& context)
{
    DecisionMatrix* matrix = MatrixOf(context);
    // The earlier argument is fetched into a local first because C++ does not fix the order in
    // which the arguments of one call are evaluated; this way they are read from left to right.
    const char* first = context.GetString(1);
    (matrix->*method)(first, context.GetString(2));
    return 1;
}

template <void (DecisionMatrix::*method)(const char*, const char*, const char*)>
int ThreeNames(ScriptContext& context)
{
    DecisionMatrix* matrix = MatrixOf(context);
    // Both leading strings are read before the call for the same reason as in TwoNames.
    const char* first = context.GetString(1);
    const char* second = context.GetString(2);
    (matrix->*method)(first, second, context.GetString(3));
    return 1;
}

int AddSublevel(ScriptContext& context)
{
    DecisionMatrix* matrix = MatrixOf(context);
    const char* stateName = context.GetString(1);
    // The second argument is requested as the base class "Object", and DecisionMatrix::AddSublevel
    // then checks whether it is a matrix, so a wrong object ends in that method's error line.
    matrix->AddSublevel(stateName, context.GetObject(2, "Object"));
    return 1;
}

constexpr const char* kThreeNames = "string signalName, string externSignalName, string functionName";

}  // namespace

const ScriptMethod g_aiManagerScriptMethods[] = {
    {"CreateNewDecisionMatrix", SCRIPT_METHOD_CONTEXT, {CreateNewDecisionMatrix}, 0, "DecisionMatrix*", "", ""},
    {"LoadMatrix", SCRIPT_METHOD_CONTEXT, {LoadMatrix}, 0, "DecisionMatrix*", "string fileName", ""},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

// The wrapper is chosen by the number of name arguments; AddSublevel has one of its own because
// its second argument is an object. A new method that takes one to three names needs just a line
// here, placed before the closing null record.
const ScriptMethod g_decisionMatrixScriptMethods[] = {
    {"AddSignal", SCRIPT_METHOD_CONTEXT, {ThreeNames<&DecisionMatrix::AddSignal>}, 0, "void", kThreeNames, ""},
    {"AddState", SCRIPT_METHOD_CONTEXT, {TwoNames<&DecisionMatrix::AddState>}, 0, "void",
     "string stateName, string functionName", ""},
    {"SetRetValueInterpretation", SCRIPT_METHOD_CONTEXT, {ThreeNames<&DecisionMatrix::SetRetValueInterpretation>}, 0,
     "void", kThreeNames, ""},
    {"SetDefaultState", SCRIPT_METHOD_CONTEXT, {OneName<&DecisionMatrix::SetDefaultState>}, 0, "void",
     "string stateName", ""},
    {"AddDefaultStateParam", SCRIPT_METHOD_CONTEXT, {OneName<&DecisionMatrix::AddDefaultStateParam>}, 0, "void",
     "string functionName", ""},
    {"SetExitState", SCRIPT_METHOD_CONTEXT, {OneName<&DecisionMatrix::SetExitState>}, 0, "void", "string stateName",
     ""},
    {"FitMatrix", SCRIPT_METHOD_CONTEXT, {NoNames<&DecisionMatrix::FitMatrix>}, 0, "void", "", ""},
    {"SetSaveStackFlag", SCRIPT_METHOD_CONTEXT, {TwoNames<&DecisionMatrix::SetSaveStackFlag>}, 0, "void",
     "string stateName, string signalName", ""},
    {"ClearTemporaryParams", SCRIPT_METHOD_CONTEXT, {NoNames<&DecisionMatrix::ClearTemporaryParams>}, 0, "void", "",
     ""},
    {"AddTemporaryParam", SCRIPT_METHOD_CONTEXT, {OneName<&DecisionMatrix::AddTemporaryParam>}, 0, "void",
     "string functionName", ""},
    {"AddCommand", SCRIPT_METHOD_CONTEXT, {ThreeNames<&DecisionMatrix::AddCommand>}, 0, "void",
     "string stateName, string signalName, string newStateName", ""},
    {"AddSublevel", SCRIPT_METHOD_CONTEXT, {AddSublevel}, 0, "void", "string stateName, object subDecisionMatrix", ""},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

}  // namespace ai
