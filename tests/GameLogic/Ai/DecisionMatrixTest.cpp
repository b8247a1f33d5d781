/*
 * Checks how a decision matrix is built, what it refuses and how it releases its sublevels. States
 * and signals are added first, FitMatrix then makes one cell for each pair, and AddCommand appends
 * steps to those cells. The tests read the result through getters, through the text that Print
 * sends to standard output or through the lines that Dump sends to the log. The last ones build
 * matrices from Lua, where the same calls come from scripts.
 */
#include "GameLogic/Ai/AIFixture.h"

#include "Core/script/ScriptError.h"

#include <gtest/gtest.h>

#include <functional>

namespace gltest {
namespace {

using namespace ai;

// Indices follow the order of adding: Idle is state 0 and Move is 1, Go is signal 0 and Halt is 1.
// The tests use these numbers directly.
class DecisionMatrixTest : public AIWorld {
protected:
    // States Idle and Move, signals Go (slot S1, with SignalFn) and Halt, fitted.
    DecisionMatrixTest()
    {
        matrix->AddState("Idle", "IdleFn");
        matrix->AddState("Move", "MoveFn");
        matrix->AddSignal("Go", "S1", "SignalFn");
        matrix->AddSignal("Halt", "", "");
        // Fixes the table at two states by two signals. A state added later has no cells until the
        // matrix is fitted again.
        matrix->FitMatrix();
    }
    // GoogleTest allows one capture of standard output at a time, so this must not be called while
    // another is open.
    static std::string Printed(const DecisionMatrix& printed)
    {
        testing::internal::CaptureStdout();
        printed.Print();
        return testing::internal::GetCapturedStdout();
    }
    // Dump reports through the log, so the capture has to be in place before the call and lives
    // just as long as this function.
    static std::vector<std::string> Dumped(const DecisionMatrix& dumped)
    {
        test::LogCapture log;
        dumped.Dump();
        return log.texts();
    }
    int Function(const char* name) const { return manager->FindFunction(name); }

    // Holds a counted reference. Some tests set it to null in order to release the matrix and see
    // what goes with it.
    ref_ptr<DecisionMatrix> matrix {new DecisionMatrix()};
};

// Each case passes one name that cannot be found and expects exactly one log line with that name
// and an unchanged printout. Names are compared with case, so idlefn and s2 fail. S16 fails
// because the slots end at S15. An empty function name is refused for a state, although a signal
// may do without one.
TEST_F(DecisionMatrixTest, ANameThatIsNotFoundChangesNothing)
{
    ref_ptr<DecisionMatrix> other(new DecisionMatrix());
    const struct {
        std::function<void(DecisionMatrix&)> build;
        const char* token;
    } cases[] = {
        {[](DecisionMatrix& m) { m.AddState("Attack", "NoSuchFn"); }, "NoSuchFn"},
        {[](DecisionMatrix& m) { m.AddState("Attack", ""); }, ""},
        {[](DecisionMatrix& m) { m.AddState("Attack", "idlefn"); }, "idlefn"},
        {[](DecisionMatrix& m) { m.AddSignal("Run", "S16", ""); }, "S16"},
        {[](DecisionMatrix& m) { m.AddSignal("Run", "s2", ""); }, "s2"},
        {[](DecisionMatrix& m) { m.AddSignal("Run", "S2", "NoSuchFn"); }, "NoSuchFn"},
        {[](DecisionMatrix& m) { m.SetRetValueInterpretation("Nowhere", "S1", "Go"); }, "Nowhere"},
        {[](DecisionMatrix& m) { m.SetRetValueInterpretation("Idle", "S99", "Go"); }, "S99"},
        {[](DecisionMatrix& m) { m.SetRetValueInterpretation("Idle", "S1", "stack_pop"); }, "stack_pop"},
        {[](DecisionMatrix& m) { m.SetDefaultState("Nowhere"); }, "Nowhere"},
        {[](DecisionMatrix& m) { m.AddDefaultStateParam("NoSuchFn"); }, "NoSuchFn"},
        {[](DecisionMatrix& m) { m.SetExitState("Nowhere"); }, "Nowhere"},
        {[](DecisionMatrix& m) { m.SetSaveStackFlag("Idle", "Nothing"); }, "Nothing"},
        {[](DecisionMatrix& m) { m.AddCommand("Nowhere", "Go", "Move"); }, "Nowhere"},
        {[](DecisionMatrix& m) { m.AddCommand("Idle", "Nothing", "Move"); }, "Nothing"},
        {[](DecisionMatrix& m) { m.AddCommand("Idle", "Go", "Nowhere"); }, "Nowhere"},
        {[&other](DecisionMatrix& m) { m.AddSublevel("Nowhere", other.get()); }, "Nowhere"},
    };
    const std::string before = Printed(*matrix);
    for (const auto& c : cases) {
        test::LogCapture log;
        c.build(*matrix);
        const std::string line = std::string("Unexpected token: ") + c.token;
        EXPECT_EQ(log.texts(), std::vector<std::string>{line});
        EXPECT_EQ(log.LetterOf(line), 'I') << line;
        EXPECT_EQ(Printed(*matrix), before) << line;
    }
    // The signal's own name was valid in these cases, with only its slot or function wrong, so
    // this shows that it was not added halfway.
    EXPECT_EQ(matrix->FindSignal("Run"), AI_NONE);
    EXPECT_EQ(matrix->FindState("Attack"), AI_NONE);
}

// Temporary parameters wait until an AddCommand uses them. The first call fails on the name
// Nowhere and leaves them waiting, the second gives both to the step to Move in the order they
// were added, and the third finds none left.
TEST_F(DecisionMatrixTest, AFailedAddCommandKeepsTheTemporaryParameters)
{
    matrix->AddTemporaryParam("ParamFn");
    matrix->AddTemporaryParam("AIGetCmdParam1");
    matrix->AddCommand("Idle", "Go", "Nowhere");
    matrix->AddCommand("Idle", "Go", "Move");
    matrix->AddCommand("Idle", "Go", "Idle");
    const Decision* decision = matrix->GetDecision(0, 0);
    ASSERT_NE(decision, nullptr);
    ASSERT_EQ(decision->m_steps.size(), 2u);
    EXPECT_EQ(decision->m_steps[0].m_state, 1);
    EXPECT_EQ(decision->m_steps[0].m_params, (tkx::Vector<int>{Function("ParamFn"), Function("AIGetCmdParam1")}));
    EXPECT_EQ(decision->m_steps[1].m_state, 0);
    EXPECT_TRUE(decision->m_steps[1].m_params.empty());
}

// The first definition stays. The state keeps IdleFn though the repeat names MoveFn, and Halt
// keeps having no function. The slot is the one part of a repeated signal that takes effect, even
// though an error is logged.
TEST_F(DecisionMatrixTest, NamesAlreadyPresentAreNotAddedAgain)
{
    test::LogCapture log;
    matrix->AddState("Idle", "MoveFn");
    EXPECT_EQ(log.texts(), std::vector<std::string>{"AI Error: state already present"});
    EXPECT_EQ(log.LetterOf("AI Error: state already present"), 'E');
    EXPECT_EQ(matrix->GetState(0).m_function, Function("IdleFn"));

    // The named slot is bound to the signal that is there.
    matrix->AddSignal("Halt", "S2", "MoveFn");
    EXPECT_TRUE(test::Logged(log, "AI Error: Signal already present"));
    EXPECT_EQ(matrix->GetSignalCount(), 2);
    EXPECT_EQ(matrix->GetSignal(1).m_function, AI_NONE);
    EXPECT_EQ(matrix->GetExternSignal(2), 1);
    EXPECT_EQ(matrix->GetExternSignal(1), 0);
    // A slot number outside 0..15 reads as unbound instead of indexing past the table.
    EXPECT_EQ(matrix->GetExternSignal(16), AI_NONE);
}

// Covers two ways to lack a cell: a matrix that was never fitted, and state 2 (Attack) added after
// the table was fitted for two states. Both names exist, so the message differs from the one for
// an unknown name.
TEST_F(DecisionMatrixTest, AddCommandNeedsAFittedPair)
{
    ref_ptr<DecisionMatrix> unfitted(new DecisionMatrix());
    unfitted->AddState("Idle", "IdleFn");
    unfitted->AddSignal("Go", "", "");
    for (DecisionMatrix* target : {unfitted.get(), matrix.get()}) {
        if (target == matrix.get())
            target->AddState("Attack", "AttackFn");
        test::LogCapture log;
        target->AddTemporaryParam("ParamFn");
        target->AddCommand(target == matrix.get() ? "Attack" : "Idle", "Go", "Idle");
        EXPECT_EQ(log.texts(), std::vector<std::string>{"AI Error: state or Signal absent"});
        EXPECT_EQ(log.LetterOf("AI Error: state or Signal absent"), 'E');
        target->FitMatrix();
        target->AddCommand(target == matrix.get() ? "Attack" : "Idle", "Go", "Idle");
        const Decision* decision = target->GetDecision(target == matrix.get() ? 2 : 0, 0);
        ASSERT_NE(decision, nullptr);
        ASSERT_EQ(decision->m_steps.size(), 1u);
        // Unlike a failure on an unknown name, this one uses up the temporary parameters: ParamFn
        // was waiting at the refused call and is not in the step made after fitting.
        EXPECT_TRUE(decision->m_steps[0].m_params.empty());
    }
}

// Cell (1, 1) is the last of the two by two table. Each pair in the loop has one index out of
// range, including the special values AI_NONE and STACK_POP, which must not be taken for ordinary
// indices.
TEST_F(DecisionMatrixTest, CellsOutsideTheFittedTableAreNone)
{
    EXPECT_NE(matrix->GetDecision(1, 1), nullptr);
    for (auto [state, signal] : {std::pair{-1, 0}, {2, 0}, {0, -1}, {0, 2}, {AI_NONE, 0}, {0, STACK_POP}})
        EXPECT_EQ(matrix->GetDecision(state, signal), nullptr) << state << " " << signal;
    ref_ptr<DecisionMatrix> empty(new DecisionMatrix());
    EXPECT_EQ(empty->GetDecision(0, 0), nullptr);
}

// The flag belongs to one cell: setting it for Idle and Go leaves Move and Go clearing the stack.
// In the dump it appears as STACK_PUSH ahead of the steps.
TEST_F(DecisionMatrixTest, SaveStackFlagKeepsTheStatesBelow)
{
    matrix->AddCommand("Idle", "Go", "Move");
    EXPECT_TRUE(matrix->GetDecision(0, 0)->ClearsStack());
    matrix->SetSaveStackFlag("Idle", "Go");
    EXPECT_FALSE(matrix->GetDecision(0, 0)->ClearsStack());
    EXPECT_TRUE(matrix->GetDecision(1, 0)->ClearsStack());
    const std::vector<std::string> lines = Dumped(*matrix);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Idle, Go, STACK_PUSH -> Move"), lines.end());
}

// Cells without steps are left out, so two of the four appear. The steps of one cell are joined by
// arrows in the order they were added, as in Move -> Idle for Idle and Go. Halt has no slot and so
// does not appear under EXTERN.
TEST_F(DecisionMatrixTest, DumpListsSignalsStatesDecisionsAndSlots)
{
    matrix->AddCommand("Idle", "Go", "Move");
    matrix->AddCommand("Idle", "Go", "Idle");
    matrix->AddCommand("Move", "Halt", "Idle");
    matrix->SetDefaultState("Idle");
    matrix->SetExitState("Move");
    EXPECT_EQ(Dumped(*matrix), (std::vector<std::string>{
                                   "SIGNALS:", "SIGNAL[0] = Go", "SIGNAL[1] = Halt", "STATES:", "state[0] = Idle",
                                   "state[1] = Move", "default = Idle", "exit = Move", "DECISIONS:",
                                   "Idle, Go, Move -> Idle", "Move, Halt, Idle", "EXTERN:", "S1 = Go"}));
}

// A signal may bear the keyword's name in lower case. STACK_POP then gives the special value,
// while stack_pop gives that signal's index, 2. Entries that were not set stay AI_NONE, and S15 is
// the last one that can be set.
TEST_F(DecisionMatrixTest, OnlyTheExactKeywordPops)
{
    matrix->AddSignal("stack_pop", "", "");
    matrix->SetRetValueInterpretation("Idle", "S2", "STACK_POP");
    matrix->SetRetValueInterpretation("Idle", "S3", "stack_pop");
    matrix->SetRetValueInterpretation("Move", "S15", "Halt");
    EXPECT_EQ(matrix->GetState(0).m_returnValues[2], STACK_POP);
    EXPECT_EQ(matrix->GetState(0).m_returnValues[3], 2);
    EXPECT_EQ(matrix->GetState(0).m_returnValues[1], AI_NONE);
    EXPECT_EQ(matrix->GetState(1).m_returnValues[15], 1);
}

// AddDefaultStateParam adds to whatever default is current, so it must come after SetDefaultState,
// which starts with an empty list. The 0 expected below is the function index of AIGetCmdParam1.
TEST_F(DecisionMatrixTest, SetDefaultStateDropsEarlierParameters)
{
    matrix->SetDefaultState("Idle");
    matrix->AddDefaultStateParam("ParamFn");
    EXPECT_EQ(matrix->GetDefaultStep().m_params, tkx::Vector<int>{Function("ParamFn")});
    matrix->SetDefaultState("Move");
    EXPECT_EQ(matrix->GetDefaultStep().m_state, 1);
    EXPECT_TRUE(matrix->GetDefaultStep().m_params.empty());
    matrix->AddDefaultStateParam("AIGetCmdParam1");
    EXPECT_EQ(matrix->GetDefaultStep().m_params, tkx::Vector<int>{0});
    matrix->SetExitState("Idle");
    EXPECT_EQ(matrix->GetExitState(), 0);
}

// The matrix holds the only reference to each sublevel. Putting in the second releases the first,
// so the count is 1; releasing the matrix then takes the second with it, giving 2. The raw pointer
// second is valid only while the matrix holds it.
TEST_F(DecisionMatrixTest, ANewSublevelReleasesThePreviousOneOnce)
{
    int destroyed = 0;
    matrix->AddSublevel("Move", new CountedMatrix(destroyed));
    auto* second = new CountedMatrix(destroyed);
    matrix->AddSublevel("Move", second);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(matrix->GetState(1).m_sublevel.get(), second);
    matrix = nullptr;
    EXPECT_EQ(destroyed, 2);
}

// Refused are null, an object that is not a matrix, the matrix itself and, further down, a matrix
// that already has the target below it. With counted references such a ring would keep itself
// alive, and walking down the sublevels would never end.
TEST_F(DecisionMatrixTest, OnlyAMatrixNotAboveItselfBecomesASublevel)
{
    int destroyed = 0;
    ref_ptr<DecisionMatrix> sublevel(new CountedMatrix(destroyed));
    sublevel->AddState("Drive", "DriveFn");
    matrix->AddSublevel("Move", sublevel.get());
    for (Object* candidate : {static_cast<Object*>(nullptr), static_cast<Object*>(manager.get()),
                              static_cast<Object*>(matrix.get())}) {
        test::LogCapture log;
        matrix->AddSublevel("Idle", candidate);
        EXPECT_EQ(log.texts(), std::vector<std::string>{"Error: Unexpected object in AddSublevel"});
        EXPECT_EQ(log.LetterOf("Error: Unexpected object in AddSublevel"), 'E');
    }
    test::LogCapture log;
    // Here the ring would be indirect: matrix holds sublevel under Move, so sublevel may not hold
    // matrix under Drive.
    sublevel->AddSublevel("Drive", matrix.get());
    EXPECT_EQ(log.texts(), std::vector<std::string>{"Error: Unexpected object in AddSublevel"});
    EXPECT_FALSE(matrix->GetState(0).m_sublevel);
    EXPECT_FALSE(sublevel->GetState(0).m_sublevel);
    // A matrix may sit below several states.
    matrix->AddSublevel("Idle", sublevel.get());
    EXPECT_EQ(matrix->GetState(0).m_sublevel.get(), sublevel.get());
    // Two states refer to the same sublevel, and the test holds a third reference. It is destroyed
    // once, after the last of them is gone.
    matrix = nullptr;
    sublevel = nullptr;
    EXPECT_EQ(destroyed, 1);
}

// 300 states by 300 signals would need 90000 cells. FitMatrix refuses as a whole and makes no
// smaller table, so GetNumStates is 0 although 300 states were added.
TEST_F(DecisionMatrixTest, ATableBeyondItsLimitIsRefused)
{
    ref_ptr<DecisionMatrix> huge(new DecisionMatrix());
    for (int i = 0; i < 300; ++i) {
        huge->AddState(("State" + std::to_string(i)).c_str(), "IdleFn");
        huge->AddSignal(("Signal" + std::to_string(i)).c_str(), "", "");
    }
    test::LogCapture log;
    huge->FitMatrix();
    EXPECT_EQ(log.texts(), std::vector<std::string>{"AI Error: decision table too large"});
    EXPECT_EQ(huge->GetNumStates(), 0);
    EXPECT_EQ(huge->GetDecision(0, 0), nullptr);
}

// Clone does not copy: it raises an assertion with the text 0 and returns a new matrix of the same
// type without the states of the source.
TEST_F(DecisionMatrixTest, CloneAssertsAndGivesAnEmptyMatrix)
{
    ref_ptr<Object> copy(matrix->Clone());
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"0"});
    asserts.clear();
    auto* copied = dynamic_cast<DecisionMatrix*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->FindState("Idle"), AI_NONE);
}

// The expected text of Print, sublevel included. Numbers in parentheses are the indices of the
// parameter functions, so Move( 0 ) gets its parameter from AIGetCmdParam1. The entry S1 = 65534
// of Attack is the one that pops it when its function returns 1, and S1 = 0 of Drive raises signal
// 0, Reached. Since function indices appear here, a change in their order changes this text.
constexpr const char* kTestMatrixPrint = R"(SIGNALS:
SIGNAL[0] OnMove
SIGNAL[1] OnAttack
SIGNAL[2] OnStop
STATES:
state[0] Idle(  ) = 11
state[1] Move(  ) = 12 Sublevel present
state[2] Attack(  ) = 13, S1 = 65534
default = Idle(  )
DECISIONS:
state[0] Idle
OnMove Move( 0 )
OnAttack Attack( 0 )
OnStop Idle
state[1] Move
OnMove Move( 0 )
OnAttack Attack( 0 )
OnStop Idle
state[2] Attack
OnMove Move( 0 )
OnAttack Attack( 0 )
OnStop Idle
SUBLEVEL state[1] Move
SIGNALS:
SIGNAL[0] Reached
STATES:
state[0] Drive(  ) = 14, S1 = 0
state[1] Arrive(  ) = 15
default = Drive(  )
exit = Arrive
DECISIONS:
state[0] Drive
Reached Arrive
state[1] Arrive
)";

TEST_F(ScriptedMatrix, TheTestMatrixFileBuildsItsMatrix)
{
    test::LogCapture log;
    DecisionMatrix* built = manager->GetMatrix(kTestMatrix);
    ASSERT_NE(built, nullptr) << testing::PrintToString(log.texts());
    EXPECT_TRUE(log.texts().empty()) << testing::PrintToString(log.texts());
    testing::internal::CaptureStdout();
    built->Print();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), kTestMatrixPrint);
    // Print does not show whether a cell keeps the states below, nor which slot a signal is bound
    // to, so both are checked separately. Cell (1, 1) is Move and OnAttack, and slot 2 belongs to
    // OnAttack, signal 1.
    EXPECT_FALSE(built->GetDecision(1, 1)->ClearsStack());
    EXPECT_EQ(built->GetExternSignal(2), 1);
}

// The script itself runs without error and only lacks the function that builds the matrix. Two
// lines are logged, one for the missing function and one for the missing result, and the caller
// gets null.
TEST_F(ScriptedMatrix, AFileWithoutBuildMatrixGivesNone)
{
    test::TempFolder temporary;
    temporary.Write("plain.lua", "answer = 42\n");
    test::WorkingFolder inside(temporary.path());
    ASSERT_TRUE(inside.Register("plain.lua"));
    test::LogCapture log;
    EXPECT_EQ(manager->GetMatrix("plain.lua"), nullptr);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"Error: the matrix file plain.lua defines no BuildMatrix",
                                                     "Error in return results: invalid type of return value"}));
}

// A number in place of a name ends the script with a runtime error and raises no assertion. The
// second script passes valid names first, so that its error can come only from AddSublevel.
TEST_F(ScriptedMatrix, ScriptArgumentsOfTheWrongKindAreScriptErrors)
{
    test::LogCapture log;
    EXPECT_EQ(Server().Execute("local m = GET_GLOBAL_OBJECT('g_AIManager'):CreateNewDecisionMatrix()\n"
                               "m:AddState('Idle', 7)",
                               "wrong_kind"),
              SCRIPT_RUNTIME_ERROR);
    EXPECT_TRUE(asserts.texts().empty());
    EXPECT_EQ(Server().Execute("local m = GET_GLOBAL_OBJECT('g_AIManager'):CreateNewDecisionMatrix()\n"
                               "m:AddState('Idle', 'IdleFn')\n"
                               "m:AddSublevel('Idle', 3)",
                               "wrong_kind"),
              SCRIPT_RUNTIME_ERROR);
    // A number where a matrix is expected also raises the script layer's wrong-object assertion.
    ASSERT_EQ(asserts.texts().size(), 1u);
    // Looking backwards from position 0 can match only at the start, so this tests the beginning
    // of the text and leaves the rest open.
    EXPECT_EQ(asserts.texts()[0].rfind("!\"Very bad!!! Most likely you've typed '.' instead of ':'.", 0), 0u);
    asserts.clear();
}

}  // namespace
}  // namespace gltest
