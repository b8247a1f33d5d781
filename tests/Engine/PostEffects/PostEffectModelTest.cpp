// The models' per-frame formulas, exit conditions, Save and Restore, start values, and the
// rejection of units, conditions, steps and start-value targets that name nothing.
#include "PostEffectFixture.h"

#include "support/AssertRecorder.h"
#include "support/LogCapture.h"

#include <algorithm>

namespace posteffectmodeltest {

using posteffectstest::PostEffectFixture;

// Plays small effects, written as XML inside each test, and compares the parameters after a
// counted number of frames. Load builds a new manager from the elements, Start writes the first
// values at once, and Frame moves the clock by 0.1 seconds before the running steps are updated.
// Sequences reach a parameter only through the units of their models, and exit conditions decide
// when a step hands over or the sequence ends. A finished step stays in the active list until the
// next frame removes it, so Running and Steps can disagree for one frame.
class PostEffectModelTest : public PostEffectFixture {};

TEST_F(PostEffectModelTest, AUnitMovesItsParameterByItsFormula)
{
    // With dt = 0.1 the first case adds 0.05 a frame: 0.2, 0.25, 0.30. In the third, 2 x 0.01 +
    // 0.5 x 0.1 + 0.01 = 0.08 is added, which gives 0.28 and 0.36. Param1 scales the old value, so
    // 0 in the second case forgets it.
    const struct {
        const char* params;
        float afterOneFrame, afterTwoFrames;
    } cases[] = {
        // v x 1 + 0.5 dt: half a unit per second.
        {R"(Param1="1" Param2="0.5" Param3="0" Param4="0")", 0.25f, 0.30f},
        // v x 0 + 0.5 dt: the value is 0.5 dt every frame.
        {R"(Param1="0" Param2="0.5" Param3="0" Param4="0")", 0.05f, 0.05f},
        // v x 1 + 2 dt² + 0.5 dt + 0.01.
        {R"(Param1="1" Param2="0.5" Param3="2" Param4="0.01")", 0.28f, 0.36f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.params);
        // The model has no exit condition, so the step is still running after both frames. Loading
        // again for each case replaces the manager, and nothing of the earlier case remains.
        ASSERT_TRUE(Load(std::string(R"(<Model Name="M"><Unit VarName="SepiaIntensity" InitVal="0.2" )") + c.params +
                         R"( /></Model><Sequence Name="S"><Unit Name="M" /></Sequence>)"));
        ASSERT_TRUE(Start("S"));
        // The first value is written by the start itself, before any frame has passed.
        EXPECT_EQ(Value("SepiaIntensity"), 0.2f);
        Frame();
        EXPECT_NEAR(Value("SepiaIntensity"), c.afterOneFrame, 1e-5f);
        Frame();
        EXPECT_NEAR(Value("SepiaIntensity"), c.afterTwoFrames, 1e-5f);
    }
}

TEST_F(PostEffectModelTest, ARisingLimitWithAndEndsTheStepAtExactlyTheLimit)
{
    ASSERT_TRUE(Load(R"(
        <Model Name="Up" ExitConditionsUnite="And">
            <Unit VarName="Mask" InitVal="0" Param1="1" Param2="-4" Param3="0" Param4="0" />
            <ExitConditions VarName="Mask" LimitVal="1" Condition="more" />
        </Model>
        <Sequence Name="S"><Unit Name="Up" /></Sequence>)"));
    ASSERT_TRUE(Start("S"));
    // The direction comes from the limit: |Param2| upward, 0.4 per frame.
    Frame();
    // Two frames give 0.4 and 0.8. The third would reach 1.2 but is cut to the limit, which is why
    // the comparison below can be exact.
    Frame();
    EXPECT_NEAR(Value("Mask"), 0.8f, 1e-5f);
    EXPECT_TRUE(Running("S"));
    Frame();
    EXPECT_EQ(Value("Mask"), 1.0f);
    // The sequence stops running in the frame that reaches the limit. The next frame only takes
    // the step off the list and leaves the parameter alone.
    EXPECT_FALSE(Running("S"));
    Frame();
    EXPECT_TRUE(manager->GetActiveEffects().empty());
    EXPECT_EQ(Value("Mask"), 1.0f);
}

TEST_F(PostEffectModelTest, ALimitOfMinusOneRunsBackToTheSavedValue)
{
    // A limit of -1 is not a target in itself: it stands for the value that Action="Save" stored
    // when the step started, here 3. Param2 of 10 moves the value by 10 x 0.1 = 1 per frame.
    ASSERT_TRUE(Load(R"(
        <Model Name="Back" ExitConditionsUnite="And">
            <Unit VarName="BloomWidth" InitVal="1" Param1="1" Param2="10" Param3="0" Param4="0" Action="Save" />
            <ExitConditions VarName="BloomWidth" LimitVal="-1" />
        </Model>
        <Sequence Name="S"><Unit Name="Back" /></Sequence>)"));
    // BloomWidth starts at 3: saved, set to 1, back up toward 3 by one per frame.
    ASSERT_TRUE(Start("S"));
    EXPECT_EQ(Value("BloomWidth"), 1.0f);
    Frame();
    EXPECT_NEAR(Value("BloomWidth"), 2.0f, 1e-5f);
    Frame();
    // Two steps of 1 nominally reach 3 already. This further frame covers a float sum that stays
    // just short of it, and the limit then makes the value exact.
    Frame();
    EXPECT_EQ(Value("BloomWidth"), 3.0f);
    EXPECT_FALSE(Running("S"));
}

TEST_F(PostEffectModelTest, ASecondSaveKeepsTheFirstCopyAndRestoreClearsIt)
{
    // The units have all four parameters at 0 and so hold what the start wrote; put through the
    // formula, the 0.3 would become 0. Without exit conditions such a step ends after one update.
    ASSERT_TRUE(Load(R"(
        <Model Name="SaveLow" ExitConditionsUnite="And">
            <Unit VarName="MaskIntensity" InitVal="0.3" Param1="0" Param2="0" Param3="0" Param4="0" Action="Save" />
        </Model>
        <Model Name="SaveHigh" ExitConditionsUnite="And">
            <Unit VarName="MaskIntensity" InitVal="0.6" Param1="0" Param2="0" Param3="0" Param4="0" Action="Save" />
        </Model>
        <Model Name="Restore" ExitConditionsUnite="And">
            <Unit VarName="MaskIntensity" InitVal="-1" Param1="0" Param2="0" Param3="0" Param4="0" Action="Restore" />
        </Model>
        <Sequence Name="Low"><Unit Name="SaveLow" /></Sequence>
        <Sequence Name="High"><Unit Name="SaveHigh" /></Sequence>
        <Sequence Name="Restore"><Unit Name="Restore" /></Sequence>)"));
    Set("MaskIntensity", 0.1f);
    // The rows depend on each other, because the saved copy belongs to the parameter and outlives
    // the sequence that made it. High finds the copy of 0.1 and does not replace it with 0.3, so
    // Restore returns 0.1. The copy is then gone, which lets the second High save 0.5.
    const struct {
        const char* sequence;
        float before, after;
    } steps[] = {
        {"Low", 0.1f, 0.3f},      // saves 0.1
        {"High", 0.3f, 0.6f},     // keeps 0.1
        {"Restore", 0.6f, 0.1f},  // the first copy, and no copy any more
        {"High", 0.5f, 0.6f},     // saves 0.5
        {"Restore", 0.6f, 0.5f},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.sequence);
        Set("MaskIntensity", step.before);
        ASSERT_TRUE(Start(step.sequence));
        // This frame ends the static step, so the next row does not start while this sequence is
        // still running.
        Frame();
        EXPECT_FLOAT_EQ(Value("MaskIntensity"), step.after);
    }
}

TEST_F(PostEffectModelTest, TheStartValueGoesIntoItsUnitAndALaterStepWritesZero)
{
    // VariableValue sends the number given to Start into a field of unit 0, here InitVal. The 0.5
    // in the file is therefore not used.
    ASSERT_TRUE(Load(R"(
        <Model Name="Flash" ExitConditionsUnite="And">
            <Unit VarName="MaskIntensity" InitVal="0.5" Param1="1" Param2="1" Param3="0" Param4="0" />
            <ExitConditions VarName="MaskIntensity" LimitVal="5" />
            <VariableValue UnitNumb="0" ParamName="InitVal" />
        </Model>
        <Sequence Name="S"><Unit Name="Flash" /><Unit Name="Flash" /></Sequence>)"));
    ASSERT_TRUE(Start("S", 0.7f));
    EXPECT_FLOAT_EQ(Value("MaskIntensity"), 0.7f);
    Frame();
    // One frame adds 1 x 0.1 to the start value of 0.7.
    EXPECT_FLOAT_EQ(Value("MaskIntensity"), 0.8f);
    // Step 0 ends; step 1 gets the value 0 through the same unit in the same frame.
    Set("MaskIntensity", 5.0f);
    Frame();
    EXPECT_EQ(Steps(), (std::vector<int>{0, 1}));
    // Exactly 0 shows two things: the second step did not fall back to 0.5 from the file, and its
    // formula has not moved the value yet, which would give 0.1.
    EXPECT_EQ(Value("MaskIntensity"), 0.0f);
}

TEST_F(PostEffectModelTest, KillingASequenceLeavesItsParametersWhereTheyAre)
{
    ASSERT_TRUE(Load(R"(
        <Model Name="Rise"><Unit VarName="FilmShift" InitVal="0" Param1="1" Param2="1" Param3="0" Param4="0" /></Model>
        <Sequence Name="S"><Unit Name="Rise" /></Sequence>)"));
    ASSERT_TRUE(Start("S"));
    Frame();
    Frame();
    // Two frames at one per second have brought the value to 0.2. It neither goes on rising nor
    // returns to InitVal after the kill.
    ASSERT_TRUE(manager->KillEffect(CStr("S")));
    Frame();
    Frame();
    EXPECT_NEAR(Value("FilmShift"), 0.2f, 1e-5f);
    EXPECT_TRUE(manager->GetActiveEffects().empty());
}

TEST_F(PostEffectModelTest, NamesThatMatchNothingAreLeftOutWithALogLine)
{
    // Model "M" holds the case's elements around a static unit that sets Mask to 1; the sequence
    // names a missing model first.
    const char* const mask = R"(<Unit VarName="Mask" InitVal="1" Param1="0" Param2="0" Param3="0" Param4="0" />)";
    // The elements go before or after the Mask unit, which decides the unit numbers. With Mask
    // alone, 0 is the only valid target, so 1 is past the end and also asserts. With "Mas" behind
    // it, number 1 exists in the file but its unit was dropped, so the message differs and no
    // assertion is raised.
    const struct {
        const char* what;
        const char* before;
        const char* after;
        const char* logged;
        const char* asserted = nullptr;
    } cases[] = {
        {"unit", R"(<Unit VarName="Blom" />)", "", "PostEffectModel: M: no parameter named \"Blom\", left out"},
        {"condition", "", R"(<ExitConditions VarName="Nothing" LimitVal="1" />)",
         "PostEffectModel: M: no parameter named \"Nothing\", left out"},
        {"step", "", "", "PostEffectManager: sequence S: no model named \"Missing\", step left out"},
        {"target without a unit number", "", R"(<VariableValue ParamName="InitVal" />)",
         "PostEffectModel: M: VariableValue has no UnitNumb, left out"},
        {"target past the units", "", R"(<VariableValue UnitNumb="1" ParamName="InitVal" />)",
         "PostEffectModel: M: VariableValue names unit 1 of 1, left out", "unitNumb < (int)m_effectUnits.size()"},
        {"target of a unit left out", "", R"(<Unit VarName="Mas" /><VariableValue UnitNumb="1" ParamName="InitVal" />)",
         "PostEffectModel: M: VariableValue names a unit that was left out"},
        {"target field", "", R"(<VariableValue UnitNumb="0" ParamName="Param5" />)",
         "PostEffectModel: M: VariableValue names no unit field \"Param5\", left out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::LogCapture log;
        test::AssertRecorder asserts;
        // Loading has to succeed in every case: a name that matches nothing costs only its own
        // element, not the file.
        ASSERT_TRUE(Load(std::string(R"(<Model Name="M" ExitConditionsUnite="And">)") + c.before + mask + c.after +
                         R"(</Model><Sequence Name="S"><Unit Name="Missing" /><Unit Name="M" /></Sequence>)"));
        const std::vector<std::string> lines = log.texts();
        // The line is searched for instead of comparing the whole log, because the missing model
        // of the sequence is there in each case and is reported too.
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.logged), lines.end()) << c.logged;
        // A case without an expected assertion has a null pointer here and demands an empty list,
        // so an unexpected assertion fails the test as well.
        EXPECT_EQ(asserts.texts(), c.asserted ? std::vector<std::string>{c.asserted} : std::vector<std::string>{});
        // What is left plays: the start value has nowhere to go, the step sets Mask and ends.
        ASSERT_TRUE(Start("S", 0.25f));
        EXPECT_EQ(Value("Mask"), 1.0f);
        Frame();
        // The static step is the only one left in the sequence, so one update ends both.
        EXPECT_FALSE(Running("S"));
    }
}

}  // namespace posteffectmodeltest
