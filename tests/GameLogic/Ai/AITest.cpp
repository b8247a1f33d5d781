/*
 * Runs an AI one update at a time on the test matrix and checks its command list, its two state
 * stacks and what it logs. A command goes through SetCommand or InsertCommand into the list, the
 * next AIAction raises the signal bound to its number, and the matrix cell for the current state
 * and that signal picks the new upper state. A state with a sublevel also runs a lower stack in
 * the same update. Test functions such as SignalFn, MoveFn and DriveFn return values set by the
 * tests, and these decide whether a command stays in progress. Other tests load stacks and
 * messages from XML to reach states that commands alone would not give.
 */
#include "GameLogic/Ai/AIStepFixture.h"

#include <gtest/gtest.h>

namespace gltest {
namespace {

using namespace ai;

// GetCurCommand is an index into the list, not a command number. It goes 0, 1, 2 as Attack and
// Stop are taken, and at 2 it is past the end of a list that still holds both. Only the third
// update empties the list, and the state stays Idle.
TEST_F(AIStep, EachCommandTakesOneUpdateWithoutASublevel)
{
    ai().OpenStack();
    // Between OpenStack and CloseStack SetCommand appends; without them the Stop would replace
    // this Attack.
    Give(kAttack, Id(7));
    Give(kStop);
    ai().CloseStack();
    Step();
    EXPECT_EQ(Upper(), "Attack");
    EXPECT_EQ(ai().GetState2Param(0).AsInt(), 7);
    EXPECT_EQ(ai().GetCurCommand(), 1);
    Step();
    EXPECT_EQ(Upper(), "Idle");
    EXPECT_EQ(ai().GetCurCommand(), 2);
    EXPECT_EQ(ai().GetCommands().size(), 2u);
    Step();
    EXPECT_TRUE(ai().GetCommands().empty());
    EXPECT_EQ(Upper(), "Idle");
}

// The loop entry costs no update of its own. After Attack (index 0) and Stop (index 1) the third
// update meets the loop at index 2, goes back to 0 and raises Attack at once, so the states
// alternate with no gap. The size stays 3 because the loop keeps finished commands for the next
// round.
TEST_F(AIStep, ALoopRepeatsTheList)
{
    ai().OpenStack();
    Give(kAttack, Id(7));
    Give(kStop);
    owner->StackLoop();
    ai().CloseStack();
    for (const char* expected : {"Attack", "Idle", "Attack", "Idle", "Attack"}) {
        Step();
        EXPECT_EQ(Upper(), expected);
        EXPECT_EQ(ai().GetCommands().size(), 3u);
    }
}

// With the loop as the sole entry, going back to index 0 would meet the loop again and never reach
// a command. The update drops the list instead, without a log line, and the AI rests in its
// default state.
TEST_F(AIStep, ALoopWithNothingToRepeatIsEmptied)
{
    owner->StackLoop();
    test::LogCapture log;
    Step();
    EXPECT_TRUE(ai().GetCommands().empty());
    EXPECT_EQ(Upper(), "Idle");
    EXPECT_TRUE(log.texts().empty());
}

// After two updates Attack 1 and Attack 2 are done and index 2 names Attack 3. The Stop goes in at
// index 2 and pushes Attack 3 to index 3. Its m_remove of 1 has it erased once done instead of
// stepped over, so the index stays 2 and names Attack 3 again.
TEST_F(AIStep, AnInsertedCommandInterruptsTheCurrentOne)
{
    ai().OpenStack();
    for (int target : {1, 2, 3})
        Give(kAttack, Id(target));
    ai().CloseStack();
    Step(2);
    ASSERT_EQ(ai().GetCurCommand(), 2);
    ai().InsertCommand(kStop, {}, {}, {});
    ASSERT_EQ(ai().GetCommands().size(), 4u);
    EXPECT_EQ(ai().GetCommands()[2].m_num, kStop);
    EXPECT_EQ(ai().GetCommands()[2].m_remove, 1);
    // The current command is now the Stop, which has no argument, and an empty parameter reads as
    // -1.
    EXPECT_EQ(ai().GetCommandParam(0).AsInt(), -1);
    Step();
    EXPECT_EQ(Upper(), "Idle");
    ASSERT_EQ(ai().GetCommands().size(), 3u);
    EXPECT_EQ(ai().GetCurCommand(), 2);
    EXPECT_EQ(ai().GetCommandParam(0).AsInt(), 3);
    Step();
    EXPECT_EQ(Upper(), "Attack");
    EXPECT_EQ(ai().GetState2Param(0).AsInt(), 3);
}

// An insert equal to the current command in number and argument adds no entry. It only clears the
// processed flag, so the next update raises the move signal afresh. The rise of DriveFn by one
// shows that the sublevel still runs just once in that update.
TEST_F(AIStep, InsertingTheCurrentCommandTakesItUpAgain)
{
    Give(kMove, Position(1, 2, 3));
    Step(2);
    EXPECT_TRUE(ai().IsCommandProcessed());
    ai().InsertCommand(kMove, Position(1, 2, 3), {}, {});
    EXPECT_EQ(ai().GetCommands().size(), 1u);
    EXPECT_FALSE(ai().IsCommandProcessed());
    const int drives = Calls("DriveFn");
    Step();
    EXPECT_TRUE(ai().IsCommandProcessed());
    EXPECT_EQ(Upper(), "Move");
    EXPECT_EQ(Calls("DriveFn"), drives + 1);
    // Another position interrupts.
    ai().InsertCommand(kMove, Position(4, 5, 6), {}, {});
    EXPECT_EQ(ai().GetCommands().size(), 2u);
    EXPECT_EQ(ai().GetCurCommand(), 0);
}

// One Attack is done when the Stop arrives, so the index stands at 1. Replacing the list must also
// set the index back to 0, or it would point past the single new entry and the Stop would never
// run.
TEST_F(AIStep, SetCommandOnAClosedStackReplacesTheList)
{
    ai().OpenStack();
    for (int target : {1, 2, 3})
        Give(kAttack, Id(target));
    ai().CloseStack();
    Step();
    Give(kStop);
    EXPECT_EQ(ai().GetCommands().size(), 1u);
    EXPECT_EQ(ai().GetCurCommand(), 0);
    EXPECT_FALSE(ai().IsCommandProcessed());
    Step();
    EXPECT_EQ(Upper(), "Idle");
}

// The move signal's function answers whether the command is done at once; the sublevel runs
// all the same.
TEST_F(AIStep, ASignalFunctionNotZeroEndsItsCommandInTheSameUpdate)
{
    // With 0 the command stays in progress at index 0; with 1 it is done and the index is already
    // 1. Each pass takes a new owner so that the stacks and the list start empty.
    for (int done : {0, 1}) {
        AIOwner* mover = NewOwner();
        mover->ai.SetDecisionMatrix(manager->FindMatrix(kTestMatrix));
        SetValue("SignalFn", done);
        mover->ai.SetCommand(kMove, Position(1, 2, 3), {}, {});
        mover->ai.AIAction(mover);
        EXPECT_EQ(Names(mover->ai.GetStateStack2(), matrix), "Move") << done;
        EXPECT_EQ(Names(mover->ai.GetStateStack1(), Sublevel()), "Drive") << done;
        EXPECT_EQ(mover->ai.IsCommandProcessed(), done == 0);
        EXPECT_EQ(mover->ai.GetCurCommand(), done);
    }
}

// The exit takes several updates. In the second, DriveFn's 1 raises Reached through Drive's table
// and the lower state becomes Arrive, while the move is still in progress. In the third, ArriveFn
// runs once, the upper stack is emptied and the command ends, but the lower stack keeps its
// element. The fourth puts in the default state, clears the lower stack and empties the list.
TEST_F(AIStep, TheSublevelsExitStateEndsTheUpperStateAndTheCommand)
{
    Give(kMove, Position(1, 2, 3));
    Step();
    EXPECT_EQ(Lower(), "Drive");
    SetValue("DriveFn", 1);
    Step();
    EXPECT_EQ(Lower(), "Arrive");
    EXPECT_TRUE(ai().IsCommandProcessed());
    EXPECT_EQ(ai().GetCurCommand(), 0);
    Step();
    EXPECT_TRUE(ai().GetStateStack2().empty());
    EXPECT_EQ(ai().GetStateStack1().size(), 1u);
    EXPECT_FALSE(ai().IsCommandProcessed());
    EXPECT_EQ(ai().GetCurCommand(), 1);
    EXPECT_EQ(Calls("ArriveFn"), 1);
    Step();
    EXPECT_EQ(Upper(), "Idle");
    EXPECT_TRUE(ai().GetStateStack1().empty());
    EXPECT_TRUE(ai().GetCommands().empty());
}

// A processed command is one whose signal has been raised and which is still running, not one that
// is finished. Zero from MoveFn keeps it so for as many updates as needed.
TEST_F(AIStep, AStateFunctionOfZeroKeepsTheCommandInProgress)
{
    Give(kMove, Position(1, 2, 3));
    Step(5);
    EXPECT_TRUE(ai().IsCommandProcessed());
    EXPECT_EQ(ai().GetCurCommand(), 0);
    EXPECT_EQ(Calls("DriveFn"), 5);
    // The first update raised the command's signal instead of calling the state's function.
    EXPECT_EQ(Calls("MoveFn"), 4);
    // A value that the state does not interpret ends the command.
    SetValue("MoveFn", 2);
    Step();
    EXPECT_FALSE(ai().IsCommandProcessed());
    EXPECT_EQ(ai().GetCurCommand(), 1);
    EXPECT_EQ(Upper(), "Move");
}

// The cell for Move and OnAttack keeps the states below, so Attack is pushed above Move instead of
// replacing it. The lower stack belongs to the top state and Attack has no sublevel, so it is
// empty meanwhile.
TEST_F(AIStep, AnAttackDuringAMoveLiesOnTopOfIt)
{
    Give(kMove, Position(1, 2, 3));
    Step();
    Give(kAttack, Id(9));
    Step();
    EXPECT_EQ(Upper(), "Move Attack");
    EXPECT_TRUE(ai().GetStateStack1().empty());
    EXPECT_EQ(ai().GetState2Param(0).AsInt(), 9);
    // The attack's end pops it through its return-value table; the move starts its sublevel again.
    SetValue("AttackFn", 1);
    Step();
    EXPECT_EQ(Upper(), "Move");
    EXPECT_EQ(Lower(), "Drive");
    // Each stack element carries its own parameters, so Move gets back its position and not the
    // attack's target 9.
    EXPECT_EQ(ai().GetState2Param(0).AsVector().z, 3.0f);
}

// Both AddCommand calls fill the same cell, giving the steps B, then C. The stack ends as C below
// and B on top, so B is the state that acts first and C waits for it to be popped. A is gone
// because the cell does not keep the states below.
TEST_F(AIStep, StepsOfOneCellEndFirstOnTop)
{
    DecisionMatrix* order = manager->CreateNewDecisionMatrix();
    for (const char* state : {"A", "B", "C"})
        order->AddState(state, "IdleFn");
    order->AddSignal("Go", "S0", "");
    // The table has to be fitted before AddCommand, which refuses a state and signal without a
    // cell.
    order->FitMatrix();
    order->SetDefaultState("A");
    order->AddCommand("A", "Go", "B");
    order->AddCommand("A", "Go", "C");
    manager->RegisterMatrix("order", order);
    ai().SetDecisionMatrix(manager->FindMatrix("order"));
    Give(0);
    Step();
    EXPECT_EQ(Names(ai().GetStateStack2(), order), "C B");
    EXPECT_EQ(Name(ai().GetCurState()), "B");
}

// Values outside 0..15 (an empty one reads -1) name no entry of the table: nothing is raised
// and the command in progress ends.
TEST_F(AIStep, StateValuesOutsideTheTableRaiseNothing)
{
    for (int value : {-1, 16, 1000, -70000}) {
        AIOwner* mover = NewOwner();
        mover->ai.SetDecisionMatrix(manager->FindMatrix(kTestMatrix));
        // The function values are shared by all owners, so those of the previous pass must be
        // reset before the first update, which already calls DriveFn.
        SetValue("MoveFn", 0);
        SetValue("DriveFn", 0);
        mover->ai.SetCommand(kMove, Position(1, 2, 3), {}, {});
        mover->ai.AIAction(mover);
        if (value == -1)
            TestFunctions()["MoveFn"].value = tkx::AIParam();
        else
            SetValue("MoveFn", value);
        SetValue("DriveFn", value);
        mover->ai.AIAction(mover);
        EXPECT_EQ(Names(mover->ai.GetStateStack2(), matrix), "Move") << value;
        EXPECT_EQ(Names(mover->ai.GetStateStack1(), Sublevel()), "Drive") << value;
        EXPECT_FALSE(mover->ai.IsCommandProcessed()) << value;
    }
}

// Command 5 is a valid slot with no signal bound to it, while 16, 20 and -3 are outside the slots
// 0..15. All end the same way: one log line, the index moves on to 1 so that the list cannot get
// stuck, and the state is the default one.
TEST_F(AIStep, UnsupportedCommandsAreWarnedAndCountAsDone)
{
    for (int command : {5, 16, 20, -3}) {
        Give(command);
        test::LogCapture log;
        Step();
        const std::string line =
            "warning: unsupported command S" + std::to_string(command) + " in AIAction for truck Unknown";
        EXPECT_EQ(log.texts(), std::vector<std::string>{line});
        EXPECT_EQ(log.LetterOf(line), 'I');
        EXPECT_EQ(ai().GetCurCommand(), 1);
        EXPECT_EQ(Upper(), "Idle");
    }
}

// State 7 is dropped from the top and Move below it carries on. The lower 5 gives no warning of
// its own here; the sublevel simply starts with Drive. For the second owner the upper stack is
// valid, so the lower 5 is the one reported. For the third, dropping -4 leaves nothing, and the
// same update puts in the default state.
TEST_F(AIStep, StatesOutsideTheMatrixFromASaveAreDropped)
{
    LoadAI(R"(<AI><Stack2Element_0 StateNum="1"/><Stack2Element_1 StateNum="7"/><Stack1Element_0 StateNum="5"/></AI>)");
    test::LogCapture log;
    Step();
    EXPECT_EQ(log.texts(), (std::vector<std::string>{
                               "warning: state 7 outside the decision matrix dropped in AIAction for truck Unknown",
                           }));
    EXPECT_EQ(log.LetterOf(log.texts().front()), 'W');
    EXPECT_EQ(Upper(), "Move");
    EXPECT_EQ(Lower(), "Drive");

    AIOwner* other = NewOwner("van");
    other->ai.SetDecisionMatrix(manager->FindMatrix(kTestMatrix));
    LoadAI(other->ai, R"(<AI><Stack2Element_0 StateNum="1"/><Stack1Element_0 StateNum="5"/></AI>)");
    test::LogCapture lower;
    other->ai.AIAction(other);
    EXPECT_EQ(lower.texts(), std::vector<std::string>{
                                 "warning: state 5 outside the decision matrix dropped in AIAction for van Unknown"});
    EXPECT_EQ(Names(other->ai.GetStateStack1(), Sublevel()), "Drive");

    AIOwner* third = NewOwner("cart");
    third->ai.SetDecisionMatrix(manager->FindMatrix(kTestMatrix));
    LoadAI(third->ai, R"(<AI><Stack2Element_0 StateNum="-4"/></AI>)");
    third->ai.AIAction(third);
    EXPECT_EQ(Names(third->ai.GetStateStack2(), matrix), "Idle");
}

// Without a default state there is nothing to start from, so the command waits in the list instead
// of being used up.
TEST_F(AIStep, AMatrixWithoutADefaultStateDoesNothing)
{
    DecisionMatrix* idle = manager->CreateNewDecisionMatrix();
    idle->AddState("A", "IdleFn");
    idle->AddSignal("Go", "S0", "");
    idle->FitMatrix();
    manager->RegisterMatrix("no default", idle);
    ai().SetDecisionMatrix(manager->FindMatrix("no default"));
    Give(0);
    Step(3);
    EXPECT_TRUE(ai().GetStateStack2().empty());
    EXPECT_EQ(Calls("IdleFn"), 0);
    EXPECT_EQ(ai().GetCommands().size(), 1u);
    EXPECT_FALSE(ai().IsCommandProcessed());
}

// Index 0 names no matrix either. A valid matrix is set before each bad index to show that the bad
// one takes it away and is not just ignored.
TEST_F(AIStep, MatrixIndicesOutsideTheListGiveNoMatrix)
{
    const int count = manager->FindMatrix(kTestMatrix) + 1;
    for (int index : {-1, count, 1000, 0}) {
        ai().SetDecisionMatrix(manager->FindMatrix(kTestMatrix));
        ai().SetDecisionMatrix(index);
        EXPECT_EQ(ai().GetDecisionMatrix(), nullptr) << index;
    }
    Give(kAttack, Id(3));
    Step();
    EXPECT_TRUE(ai().GetStateStack2().empty());
    EXPECT_EQ(ai().GetCurCommand(), 0);
    // With no matrix and an empty stack the current state is still a usable object, one with an
    // empty name.
    EXPECT_EQ(Name(ai().GetCurState()), "");
}

// Reading and raising use opposite ends. GetMessage2Param reads the last slot, whose parameter is
// 4, while the update raises the signal of the first, Num 3, which is OnStop and leads from Attack
// to Idle. Had the last slot been raised, Num 2 would have kept the state at Attack.
TEST_F(AIStep, MessagesRaiseTheSignalOfTheOldestSlot)
{
    LoadAI(R"(<AI><Stack2Element_0 StateNum="2"/>
        <Message2Element_0 Num="3"/><Message2Element_1 Num="40"/>
        <Message2Element_2 Num="2"><Param_0 GAIParam_Type="AIPARAM_ID" GAIParam_Value="4"/></Message2Element_2>
        <Message1Element_0 Num="1"/></AI>)");
    EXPECT_EQ(ai().GetMessage2Param(0).AsInt(), 4);
    EXPECT_TRUE(ai().GetMessage1Param(0).IsUndefined());
    Step();
    EXPECT_EQ(Upper(), "Idle");
    EXPECT_TRUE(ai().GetMessage2Param(0).IsUndefined());
}

TEST_F(AIStep, CurrentStatesByName)
{
    EXPECT_EQ(Name(ai().GetCurState()), "");
    EXPECT_EQ(Name(ai().GetCurSubState()), "");
    Give(kMove, Position(1, 2, 3));
    Step();
    EXPECT_EQ(Name(ai().GetCurState()), "Move");
    EXPECT_EQ(Name(ai().GetCurSubState()), "Drive");
    // Drive was started as the sublevel's default state, which has no parameters, so its first one
    // reads as -1.
    EXPECT_EQ(ai().GetState1Param(0).AsInt(), -1);
}

// Square brackets mark the current command, and the leading NCP goes away once that command is in
// progress. States are listed from the top of the stack down. Number 5 is a slot without a signal
// and 20 is no slot at all, hence the two different texts.
TEST_F(AIStep, DescribeNamesCommandsAndStates)
{
    ai().OpenStack();
    Give(kMove, Position(1, 2, 3));
    Give(kAttack, Id(7));
    owner->StackLoop();
    Give(5);
    Give(20);
    ai().CloseStack();
    EXPECT_EQ(ai().Describe(), "NCP command = [OnMove( 1.000 2.000 3.000 )] | OnAttack( 7 ) | loop | S5 range out | "
                               "UNKNOWN S20 | ");
    Step();
    EXPECT_EQ(ai().Describe(), "command = [OnMove( 1.000 2.000 3.000 )] | OnAttack( 7 ) | loop | S5 range out | "
                               "UNKNOWN S20 | State2 = Move( 1.000 2.000 3.000 ) |  State1 = Drive(  ) | ");
    test::LogCapture log;
    ai().AIDump();
    EXPECT_EQ(log.texts(),
              std::vector<std::string>{"AIDump: State2 = Move( 1.000 2.000 3.000 ) |  State1 = Drive(  ) | "});

    // These stacks are described before any update could drop their bad states. Idle has no
    // sublevel, so the lower 3 cannot be looked up at all; Move has one, and 9 lies beyond its
    // states.
    const struct {
        const char* saved;
        const char* described;
    } loaded[] = {
        {R"(<AI><Stack2Element_0 StateNum="0"/><Stack1Element_0 StateNum="3"/></AI>)",
         "NCP State2 = Idle(  ) | Warning: 3(  ) | "},
        {R"(<AI><Stack2Element_0 StateNum="1"/><Stack1Element_0 StateNum="9"/><Stack1Element_1 StateNum="0"/></AI>)",
         "NCP State2 = Move(  ) |  State1 = Drive(  ) | Warning: bad index 9(  ) | "},
    };
    for (const auto& c : loaded) {
        AIOwner* other = NewOwner();
        other->ai.SetDecisionMatrix(manager->FindMatrix(kTestMatrix));
        LoadAI(other->ai, c.saved);
        EXPECT_EQ(other->ai.Describe(), c.described);
    }
}

}  // namespace
}  // namespace gltest
