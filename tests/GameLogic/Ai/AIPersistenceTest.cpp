/*
 * Writes an AI to XML text, loads such text into the AI of a second owner and compares the two.
 * The round trip starts from a running AI, while the other tests load handwritten text with
 * missing, out-of-range or unsaved parts. A loaded AI gets its decision matrix before the text is
 * read, and the fixture must have loaded that matrix already.
 */
#include "GameLogic/Ai/AIStepFixture.h"

#include <gtest/gtest.h>

namespace gltest {
namespace {

using namespace ai;

class AIPersistence : public AIStep {
protected:
    // The AI saved into an "AI" element of a new document, as its text.
    static std::string Saved(const AI& saved)
    {
        auto document = test::NewDocument();
        auto element = test::Hold(document->CreateNode(tkx::cmn::XML_ELEMENT, "AI"));
        saved.SaveToXml(document.get(), element.get());
        document->AppendChild(element.get());
        return test::SaveToString(*document);
    }
    AIOwner* LoadedOwner(const std::string& text)
    {
        AIOwner* loaded = NewOwner("loaded");
        // FindMatrix does not read files, so the matrix has to be in the manager's table by now.
        loaded->ai.SetDecisionMatrix(manager->FindMatrix(kTestMatrix));
        LoadAI(loaded->ai, text);
        return loaded;
    }
};

TEST_F(AIPersistence, ARunningAIComesBackAsItWas)
{
    // Both commands are given while the stack is open so that they queue up. Two steps later the
    // second one is current and processed, which puts values other than the defaults into the
    // saved text.
    ai().OpenStack();
    Give(kAttack, Id(7));
    Give(kMove, Position(1, 2, 3));
    ai().CloseStack();
    Step(2);
    ASSERT_EQ(ai().GetCurCommand(), 1);
    ASSERT_TRUE(ai().IsCommandProcessed());
    const std::string text = Saved(ai());
    auto document = test::ParseDocument(text);
    auto element = test::NewHandle(*document);
    ASSERT_TRUE(document->FirstChild(element.get(), "AI"));
    // The whole attribute map is compared, so an added attribute fails as surely as a missing one.
    EXPECT_EQ(test::AttributesOf(element.get()),
              (std::map<std::string, std::string>{{"CommandProcessed", "1"}, {"CommandStackOpen", "0"},
                                                  {"CurCommand", "1"}, {"StateStack2Changed", "0"}}));
    auto command = test::NewHandle(*document);
    ASSERT_TRUE(element->FirstChild(command.get(), "Command_0"));
    EXPECT_EQ(test::AttributesOf(command.get()), (std::map<std::string, std::string>{{"Num", "2"}, {"Remove", "0"}}));
    auto param = test::NewHandle(*document);
    ASSERT_TRUE(command->FirstChild(param.get(), "Param_0"));
    EXPECT_EQ(test::AttributesOf(param.get()),
              (std::map<std::string, std::string>{{"GAIParam_Type", "AIPARAM_ID"}, {"GAIParam_Value", "7"}}));

    AIOwner* loaded = LoadedOwner(text);
    EXPECT_EQ(loaded->ai.Describe(), ai().Describe());
    EXPECT_EQ(loaded->ai.GetCurCommand(), 1);
    // Saving the loaded AI must give the same text, so nothing that is written gets lost on
    // reading.
    EXPECT_EQ(Saved(loaded->ai), text);
    // The function's value is shared by both AIs. Stepping them side by side shows that they also
    // go on deciding alike after the load.
    SetValue("DriveFn", 1);
    for (int update = 0; update < 3; ++update) {
        Step();
        loaded->ai.AIAction(loaded);
        EXPECT_EQ(loaded->ai.Describe(), ai().Describe()) << update;
    }
}

TEST_F(AIPersistence, LoadingMendsTheCommandIndexAndReadsMissingFlagsAsFalse)
{
    // Three commands make 0 to 2 the valid indices. 5 and -2 fall back to 0, as does a missing
    // attribute, while 2 is kept.
    const std::string commands = R"(<Command_0 Num="3"/><Command_1 Num="2"/><Command_2 Num="1" Remove="1"/>)";
    const struct {
        const char* attributes;
        int current;
    } cases[] = {{R"(StateStack2Changed="1" CurCommand="5")", 0},
                 {R"(CurCommand="-2")", 0},
                 {R"(CurCommand="2")", 2},
                 {"", 0}};
    for (const auto& c : cases) {
        AIOwner* loaded = LoadedOwner("<AI " + std::string(c.attributes) + ">" + commands + "</AI>");
        EXPECT_EQ(loaded->ai.GetCurCommand(), c.current) << c.attributes;
        EXPECT_FALSE(loaded->ai.IsCommandProcessed()) << c.attributes;
        EXPECT_FALSE(loaded->ai.IsCommandStackOpen()) << c.attributes;
        ASSERT_EQ(loaded->ai.GetCommands().size(), 3u);
        EXPECT_EQ(loaded->ai.GetCommands()[2].m_remove, 1);
    }
}

// Elements are read by counting up from 0 until a number is missing. Without Command_1 the
// existing Command_2 is never reached, and Param_2 is lost in the same way, leaving one entry in
// each list.
TEST_F(AIPersistence, AListEndsAtItsFirstMissingNumber)
{
    AIOwner* loaded = LoadedOwner(R"(<AI CommandStackOpen="1"><Command_0 Num="3"/><Command_2 Num="2"/>
        <Stack2Element_0 StateNum="2"><Param_0 GAIParam_Type="AIPARAM_ID" GAIParam_Value="5"/>
        <Param_2 GAIParam_Type="AIPARAM_ID" GAIParam_Value="6"/></Stack2Element_0></AI>)");
    EXPECT_EQ(loaded->ai.GetCommands().size(), 1u);
    EXPECT_TRUE(loaded->ai.IsCommandStackOpen());
    ASSERT_EQ(loaded->ai.GetStateStack2().size(), 1u);
    EXPECT_EQ(loaded->ai.GetStateStack2()[0].m_params.size(), 1u);
    EXPECT_EQ(loaded->ai.GetState2Param(0).AsInt(), 5);
}

TEST_F(AIPersistence, MessagesAreReadButNotSaved)
{
    // The second message list stands before the first in the text, which shows that elements are
    // found by name and not by position.
    AIOwner* loaded = LoadedOwner(R"(<AI><Message2Element_0 Num="3"/><Message1Element_0 Num="1">
        <Param_0 GAIParam_Type="AIPARAM_FLOAT" GAIParam_Value="2.5"/></Message1Element_0></AI>)");
    EXPECT_FLOAT_EQ(loaded->ai.GetMessage1Param(0).AsFloat(), 2.5f);
    EXPECT_EQ(Saved(loaded->ai).find("Message"), std::string::npos);
}

}  // namespace
}  // namespace gltest
