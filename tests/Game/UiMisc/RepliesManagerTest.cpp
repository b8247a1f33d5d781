// Dialogue replies: the level's own file in place of the global one and the dynamic file always
// after them, the replies rejected or repeated, the conditions run as Lua with the person talked
// to published for them only, and a barman's numbered greetings.
#include "Game/UiMisc/RepliesManager.h"

#include "Core/Kernel.h"
#include "Core/script/ScriptServer.h"
#include "GameLogic/GameLogicEnums.h"
#include "GameLogic/Objects/Npc.h"
#include "support/LogCapture.h"
#include "support/RepositoryFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace repliestest {
namespace {

// Loads dialogue replies from fixture files and asks the manager for greetings, player choices and
// answers, with conditions run by the kernel's script server. The manager is registered as a
// global object and bound to a Lua variable of the same name before each test, then withdrawn in
// reverse order. Load takes the level, global and dynamic paths together, and LoadAll varies only
// the first. Failing conditions and rejected replies are checked through the log.
CStr Fixture(const std::string& name) { return test::RepositoryFile("tests/data/ui/quests/" + name).c_str(); }

class Replies : public ::testing::Test {
protected:
    Replies()
    {
        // The fixture keeps its own reference from before the registration until the last line of
        // the destructor, so its pointer stays valid for the whole test.
        replies->AddRef();
        tkx::g_Kernel->RegisterGlobalObject(replies, "RepliesManager");
        Run("RepliesManager = GET_GLOBAL_OBJECT('RepliesManager')");
    }
    ~Replies() override
    {
        // The script server outlives the fixture. Clearing both variables first leaves Lua no
        // handle to the manager, and no person from this test for the next one to see.
        Run("RepliesManager = nil g_SeenNpc = nil");
        tkx::g_Kernel->UnregisterGlobalObject("RepliesManager");
        replies->Release();
    }

    // The result is 0 when the script ran without an error.
    static int Run(const char* script) { return tkx::g_Kernel->GetScriptServer()->Execute(script, "replies_test"); }
    int Count(const std::string& text) const
    {
        const std::vector<std::string> lines = log.texts();
        return int(std::count(lines.begin(), lines.end(), text));
    }
    // For messages whose end varies, such as script errors; only the beginning is compared.
    int CountStarting(const std::string& text) const
    {
        const std::vector<std::string> lines = log.texts();
        return int(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(text); }));
    }
    // By default the level file is missing, so the global dialogues are used.
    void LoadAll(const char* local = "missing.xml")
    {
        replies->Load(Fixture(local), Fixture("dialogs_global.xml"), Fixture("dialogs_dynamic.xml"));
    }
    static std::vector<std::string> Names(const std::vector<const Reply*>& list)
    {
        std::vector<std::string> names;
        for (const Reply* reply : list)
            names.push_back(reply->GetName().c_str());
        return names;
    }

    test::LogCapture log;
    // Counted by reference: it is released in the destructor, not deleted.
    RepliesManager* replies = new RepliesManager;
    // Each Npc is built on the address of this prototype. As a fixture member it outlives the
    // persons, which are local to the tests.
    ai::NpcPrototypeInfo prototype;
};

TEST_F(Replies, TheLevelsFileReplacesTheGlobalOneAndTheDynamicOneFollows)
{
    const std::string globalRead = std::string("Replies were loaded successfully from file ") + Fixture("dialogs_global.xml").c_str();
    const std::string dynamicRead = std::string("Replies were loaded successfully from file ") + Fixture("dialogs_dynamic.xml").c_str();
    LoadAll("dialogs_local_empty.xml");
    EXPECT_EQ(Count(globalRead), 0) << "a level file without replies counts as loaded";
    EXPECT_EQ(Count(dynamicRead), 1);
    // Dynamic00 comes from the global file, which was not read. Dynamic00_Reach00 comes from the
    // dynamic file, which is read in either case.
    EXPECT_EQ(replies->GetReply("Dynamic00"), nullptr);
    EXPECT_NE(replies->GetReply("Dynamic00_Reach00"), nullptr);
    EXPECT_EQ(Count("RepliesManager was inited successfully"), 1);

    LoadAll();
    EXPECT_EQ(Count("Custom map dialogs was not inited, using global dialogs"), 1);
    EXPECT_EQ(Count(globalRead), 1);
    // The first reply of a name stays, so the text is the global one and the repeat only brings a
    // warning.
    EXPECT_EQ(replies->GetReply("Shared")->GetText(), "global");
    EXPECT_EQ(Count("RepliesManager::LoadFromXml warning - duplicate reply names (Shared). Second reply with that name "
                    "would be ignored."),
              1);
    // A reply with an invalid role is dropped alone; the replies checked below still load.
    EXPECT_EQ(replies->GetReply("Lower"), nullptr);
    EXPECT_EQ(Count("Reply: error loading - invalid role"), 1);
    const Reply* quoted = replies->GetReply("Quoted");
    EXPECT_EQ(quoted->GetScriptCondition(), "\"a\" .. \"b\" == \"ab\"");
    EXPECT_EQ(quoted->GetScriptResult(), "LOG(\"done\")");
    // The name Missing stays in the list although no such reply exists. Names are resolved only
    // when the choices are asked for.
    EXPECT_EQ(replies->GetReply("Dynamic00")->GetNextReplies(),
              (std::vector<CStr> {"Ask", "Quoted", "Broken", "Leave", "Missing"}));
    EXPECT_EQ(replies->LoadFromXml(Fixture("local_broken.xml")), RepliesManager::kParseError);
}

TEST_F(Replies, TheConditionsDecideWhatIsOffered)
{
    LoadAll();
    ai::Npc client(&prototype);
    client.SetNpcType(ai::NPC_CLIENT);
    const Reply* greeting = replies->GetReply("Dynamic00");
    // Ask's condition is false, Missing has no reply; the broken condition leaves its line.
    EXPECT_EQ(Names(replies->GetPlayerChoices(greeting, &client)), (std::vector<std::string> {"Quoted", "Broken", "Leave"}));
    // One failing condition logs twice: the script error itself, then the name of the reply it
    // belongs to.
    EXPECT_EQ(CountStarting("RepliesManager: error execute script - (conversationwnd @ "), 1);
    EXPECT_EQ(Count("Fail to execute condition script for NPC reply: Broken"), 1);
    EXPECT_TRUE(replies->GetPlayerChoices(replies->GetReply("Leave"), &client).empty()) << "a player's line";
    // The two lookups take opposite sides: GetPlayerChoices expects a line of the other person,
    // GetNpcAnswer a line of the player. The wrong side gives an empty list or null.
    EXPECT_EQ(replies->GetNpcAnswer(replies->GetReply("Leave"), &client), replies->GetReply("Answer"));
    EXPECT_EQ(replies->GetNpcAnswer(replies->GetReply("Ask"), &client), replies->GetReply("Answer"));
    EXPECT_EQ(replies->GetNpcAnswer(greeting, &client), nullptr);

    // The names are tried in order. Missing has no reply and is passed over, so Peek is the
    // greeting.
    client.SetHelloReplyNames({"Missing", "Peek"});
    EXPECT_EQ(replies->GetHelloReply(&client), replies->GetReply("Peek"));
    // A Lua error would make the result nonzero, so 0 proves that the variable was set while the
    // condition ran.
    EXPECT_EQ(Run("if g_SeenNpc == nil then error('the condition saw nobody') end"), 0) << "seen during the condition";
    EXPECT_EQ(tkx::g_Kernel->FindGlobalObject("g_CurrentNpc"), nullptr) << "and withdrawn after it";
    EXPECT_EQ(replies->GetHelloReply(nullptr), nullptr);
}

TEST_F(Replies, ABarmanGreetsWithTheFirstRunOfNumberedGreetings)
{
    LoadAll();
    ai::Npc barman(&prototype);
    barman.SetNpcType(ai::NPC_BARMAN);
    // Repeated so that a choice that varies between calls would show. The numbers are followed
    // from 00 up to the first one missing, so Dynamic02 is out of reach.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(replies->GetHelloReply(&barman), replies->GetReply("Dynamic00")) << "Dynamic02 follows a gap";
    // This second load discards the replies of the first. Without Dynamic00 the run is empty and
    // there is no greeting.
    LoadAll("dialogs_local_empty.xml");
    EXPECT_EQ(replies->GetHelloReply(&barman), nullptr) << "no Dynamic00";
    EXPECT_EQ(replies->GetDynamicQuestReply(&barman, nullptr), nullptr);
}

}  // namespace
}  // namespace repliestest
