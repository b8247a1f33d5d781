// Quest states: taking and settling with their hooks, lines and interface events, the
// SubQuestsCondition and group rules, time limits and passages, the two forms of script text, the
// manager without states, and the states saved, loaded and announced again.
#include "PlayerWorldFixture.h"

#include "Core/script/ScriptServer.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Quest.h"
#include "GameLogic/QuestState.h"
#include "GameLogic/Statistic/IntStatistic.h"
#include "GameLogic/Statistic/Statistic.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <string>
#include <vector>

namespace queststatetest {
namespace {

using ai::QuestState;
using Lines = std::vector<std::string>;

// A quest whose four hooks log their kind and the quest's name.
std::string Quest(const std::string& name, const std::string& attributes = "", const std::string& nested = "")
{
    // The attributes hold Lua code with single-quoted strings, so the hooks are wrapped in double
    // quotes. The name is pasted into both the XML and the script and must contain no quotes.
    // Nested takes whole quest elements, which become the children of this one.
    return "<quest Name='" + name + "' OnTake=\"LOG('take " + name + "')\" OnComplete=\"LOG('complete " + name +
           "')\" OnFail=\"LOG('fail " + name + "')\" OnCanBeGiven=\"LOG('given " + name + "')\" " + attributes + ">" +
           nested + "</quest>";
}

class QuestStates : public playerworld::PlayerWorld {
protected:
    // The quest manager must be installed before a test loads states, since the states find their
    // definitions through the global pointer. Taking the events here drops whatever was posted
    // while the player was created, so Events() starts empty.
    QuestStates()
    {
        ai::g_QuestManager = &quests;
        player = NewPlayer();
        application->TakeEvents();
    }
    // The manager is a member of this fixture, so the global pointer must not outlive it.
    ~QuestStates() override { ai::g_QuestManager = nullptr; }

    // The definitions of the quests file, and the states from the element (none: the defaults).
    void Start(const std::string& questsXml, const std::string& statesXml = "")
    {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(quests.LoadFromXmlFile(CStr(folder.Write("quests.xml", "<quests>" + questsXml + "</quests>").c_str())));
        LoadStates(statesXml);
    }
    void LoadStates(const std::string& statesXml)
    {
        CStr error;
        ref_ptr<tkx::cmn::XmlFile> file(tkx::cmn::ReadXmlFile(
            folder.Write("states.xml", "<QuestManager>" + statesXml + "</QuestManager>").c_str(), &error));
        ASSERT_NE(file.get(), nullptr) << error.c_str();
        ref_ptr<tkx::cmn::XmlNode> root(file->CreateNode(tkx::cmn::XML_EMPTY));
        ASSERT_TRUE(file->FirstChild(root.get(), "QuestManager"));
        // Empty text passes a null element, not an empty one, although the file is written and
        // read either way. Null stands for "nothing stored": the quests begin at their defaults,
        // with hooks and lines.
        states.LoadFromXml(file.get(), statesXml.empty() ? nullptr : root.get());
    }
    // The lines logged since the last call.
    Lines Logged()
    {
        const Lines texts = log.texts();
        // The capture keeps its lines, so m_seen marks where the previous call stopped. The
        // minimum keeps the start inside the vector should the capture ever hold fewer lines than
        // before.
        Lines lines(texts.begin() + std::min(m_seen, texts.size()), texts.end());
        m_seen = texts.size();
        return lines;
    }
    // The quest events posted since the last call, as "taken NAME" and "settled NAME".
    Lines Events()
    {
        Lines events;
        // TakeEvents also empties the application's queue, so events of other types are dropped
        // here and cannot be read afterwards. An id without a definition shows up as "?".
        for (const auto& [type, id, text] : application->TakeEvents())
            if (type == ai::AE_QUEST_TAKEN || type == ai::AE_QUEST_SETTLED)
                events.push_back((type == ai::AE_QUEST_TAKEN ? "taken " : "settled ") +
                                 std::string(quests.GetQuest(id) ? quests.GetQuest(id)->GetName().c_str() : "?"));
        return events;
    }
    // Moves both marks at once, so that the next Logged() and Events() hold only what the step
    // under test causes.
    void Forget()
    {
        Logged();
        Events();
    }
    QuestState& State(const char* name)
    {
        QuestState* state = states.GetStateByName(CStr(name));
        EXPECT_NE(state, nullptr) << name;
        return *state;
    }
    // Moves the game clock only; an expired time limit takes effect when states.Update makes its
    // check.
    void Advance(int64_t milliseconds) { container->GetGameTime().Advance(milliseconds); }

    test::TempFolder folder;
    test::LogCapture log;
    // Declared before the states, so the definitions are destroyed after them.
    ai::QuestManager quests;
    ai::QuestStateManager states;
    ai::Player* player = nullptr;
    size_t m_seen = 0;
};

TEST_F(QuestStates, AutomaticQuestsAreTakenAtTheLoadAndTakingIsChecked)
{
    Start(Quest("A", "Automatic='1'") + Quest("B", "PrecedingQuests='A'"));
    // For availability and for a take the hook runs before the line is logged. Settling does it
    // the other way round: the line first, then the hook.
    EXPECT_EQ(Logged(), (Lines{"given A", "Quest 'A' can be given now", "take A", "Quest 'A' is taken"}));
    EXPECT_EQ(Events(), Lines{"taken A"});
    EXPECT_TRUE(states.IsQuestTaken(CStr("A")));
    EXPECT_FALSE(states.CanQuestBeGiven(CStr("A"))) << "taken";

    // Taking a quest again is silently ignored, while taking one that is not available yet logs an
    // error.
    states.TakeQuest(CStr("A"));
    EXPECT_EQ(Logged(), Lines{});
    EXPECT_EQ(Events(), Lines{});
    states.TakeQuest(CStr("B"));
    EXPECT_EQ(Logged(), Lines{"Error: attempt to take a quest which cannot be given: 'B'"});
    EXPECT_FALSE(states.IsQuestTaken(CStr("B")));

    states.CompleteQuest(CStr("A"));
    // B becomes available inside the recalculation that follows the completion of A, hence its
    // lines stand between the begin and end lines.
    EXPECT_EQ(Logged(), (Lines{"Quest 'A' is complete", "complete A", "\tRecalc begin...", "given B",
                               "Quest 'B' can be given now", "\tRecalc end..."}));
    EXPECT_EQ(Events(), Lines{"settled A"});
    EXPECT_TRUE(states.CanQuestBeGiven(CStr("B")));
    EXPECT_FALSE(states.CanQuestBeGiven(CStr("A"))) << "settled";
    // The two questions differ: the manager's CanQuestBeGiven also wants the quest to be neither
    // taken nor settled, while the state's CanBeGiven tells only whether its conditions were met,
    // and stays true.
    EXPECT_TRUE(State("A").CanBeGiven());

    // A settled quest that is available can still be taken; its status stays.
    states.FailQuest(CStr("B"));
    Forget();
    states.TakeQuest(CStr("B"));
    EXPECT_EQ(Logged(), (Lines{"take B", "Quest 'B' is taken", "\tRecalc begin...", "\tRecalc end..."}));
    EXPECT_EQ(Events(), Lines{"taken B"});
    EXPECT_TRUE(states.IsQuestFailed(CStr("B")));
}

TEST_F(QuestStates, AFailedParentFailsItsOpenChildrenOnly)
{
    Start(Quest("P", "SubQuestsCondition='and'",
                Quest("C1", "SubQuestsCondition='and'", Quest("G")) + Quest("C2") + Quest("C3")));
    // With 'and', one complete child of three leaves P open, so P can still be failed below.
    states.CompleteQuest(CStr("C2"));
    Forget();
    states.CompleteQuest(CStr("P"));
    EXPECT_EQ(Logged(), Lines{"Error: the status COMPLETE is set directly for the non-leaf quest: 'P'"});
    states.FailQuest(CStr("P"));
    // A parent with children refuses a direct completion but accepts a direct failure. C2 is
    // skipped because it is settled already. The children are failed within P's one recalculation
    // and start none of their own, which is why G, below C1, is not reached.
    EXPECT_EQ(Logged(), (Lines{"Quest 'P' is failed", "fail P", "\tRecalc begin...", "Quest 'C1' is failed", "fail C1",
                               "Quest 'C3' is failed", "fail C3", "\tRecalc end..."}));
    EXPECT_EQ(Events(), (Lines{"settled P", "settled C1", "settled C3"}));
    EXPECT_TRUE(states.IsQuestComplete(CStr("C2")));
    EXPECT_FALSE(states.IsQuestFailed(CStr("G"))) << "a grandchild stays open";
}

TEST_F(QuestStates, SubQuestsSettleTheirParent)
{
    struct Step {
        const char* change;  // "+name" completes, "-name" fails
        // The status expected of P right after this change, not at the end of the case.
        QuestState::CompleteStatus parent;
    };
    struct Case {
        const char* attributes;
        std::vector<Step> steps;
    };
    using S = QuestState::CompleteStatus;
    const S open = QuestState::NOT_COMPLETE, done = QuestState::COMPLETE, failed = QuestState::FAILED;
    // Without CheckAll, 'and' fails at the first failed child and 'or' completes at the first
    // complete one. With CheckAll both wait until a, b and c are settled: +a, -b leaves 'and' open
    // and +c then fails it; +a, -b, -c completes 'or' through a alone. The xor row completes on +b
    // at once, even with CheckAll. It must stay last, because the checks after the loop read the
    // states it leaves.
    const Case cases[] = {
        {"SubQuestsCondition='and' CheckAll='1'", {{"+a", open}, {"-b", open}, {"+c", failed}}},
        {"SubQuestsCondition='and'", {{"+a", open}, {"-b", failed}}},
        {"SubQuestsCondition='and'", {{"+a", open}, {"+b", open}, {"+c", done}}},
        {"SubQuestsCondition='or'", {{"-a", open}, {"+b", done}}},
        {"SubQuestsCondition='or' CheckAll='1'", {{"+a", open}, {"-b", open}, {"-c", done}}},
        {"SubQuestsCondition='or'", {{"-a", open}, {"-b", open}, {"-c", failed}}},
        {"SubQuestsCondition='xor' CheckAll='1'", {{"+b", done}}},
    };
    for (const Case& c : cases) {
        // Loading again for each case puts a, b and c back to open; otherwise children settled by
        // the previous row would ignore the new changes.
        Start(Quest("P", c.attributes, Quest("a") + Quest("b") + Quest("c")));
        for (const Step& step : c.steps) {
            // Skips the sign, so "+a" names the quest a.
            const CStr name(step.change + 1);
            if (*step.change == '+')
                states.CompleteQuest(name);
            else
                states.FailQuest(name);
            EXPECT_EQ(State("P").GetCompleteStatus(), step.parent) << c.attributes << " after " << step.change;
        }
    }
    // The xor parent failed the open siblings.
    EXPECT_TRUE(states.IsQuestFailed(CStr("a")));
    EXPECT_TRUE(states.IsQuestFailed(CStr("c")));
    EXPECT_TRUE(states.IsQuestComplete(CStr("b")));
}

TEST_F(QuestStates, TwoCompleteChildrenOfAnXorQuestAreAnError)
{
    // Both completions come from the stored states, which are taken over without recalculating P.
    // P is therefore still open with two complete children until the failure of c makes it look at
    // them.
    Start(Quest("P", "SubQuestsCondition='xor'", Quest("a") + Quest("b") + Quest("c")),
          "<quest Name='a' CompleteStatus='complete'/><quest Name='b' CompleteStatus='complete'/>");
    Forget();
    states.FailQuest(CStr("c"));
    // The conflict is reported, yet P still ends as complete.
    EXPECT_EQ(Logged(), (Lines{"Quest 'c' is failed", "fail c", "\tRecalc begin...",
                               "Error in quest runtime: Two subquests are complete for XOR quest 'P'",
                               "Quest 'P' is complete", "complete P", "\tRecalc end..."}));
}

TEST_F(QuestStates, CompletingAGroupMemberFailsTheOthers)
{
    Start(Quest("A") + Quest("B") + Quest("C") + Quest("D") +
          "<MutuallyExclusives><mutex quests='C A B'/></MutuallyExclusives>");
    Forget();
    states.CompleteQuest(CStr("B"));
    // The others fail in the order of their definitions, A before C, although the group lists C
    // first. Each of them runs a recalculation of its own, nested in the one of B, so the begin
    // and end lines pair up like brackets.
    EXPECT_EQ(Logged(), (Lines{"Quest 'B' is complete", "complete B", "\tRecalc begin...", "Quest 'A' is failed",
                               "fail A", "\tRecalc begin...", "\tRecalc end...", "Quest 'C' is failed", "fail C",
                               "\tRecalc begin...", "\tRecalc end...", "\tRecalc end..."}));
    EXPECT_EQ(Events(), (Lines{"settled B", "settled A", "settled C"}));
    EXPECT_FALSE(states.IsQuestFailed(CStr("D")));
}

TEST_F(QuestStates, TimeLimitsFailSlowQuestsAndFastOnesPayTheRest)
{
    Start(Quest("slow", "Automatic='1' TimeForComplete='60000'") +
          Quest("fast", "Automatic='1' TimeForComplete='60000'") +
          Quest("main", "Automatic='1' TimeForComplete='60000' IsMain='1'") + Quest("untimed", "Automatic='1'"));
    // 20 of the 60 seconds are used, which leaves the 40 that the statistic is expected to gain.
    Advance(20000);
    const int money = player->GetMoney();
    states.CompleteQuest(CStr("fast"));
    EXPECT_EQ(player->GetMoney(), money + 500) << "the side task";
    const ai::Statistic* fastCompletion = statistics.statistics.FindStatistic(CStr("FastCompletion"));
    ASSERT_NE(fastCompletion, nullptr);
    EXPECT_EQ(static_cast<const ai::IntStatistic*>(fastCompletion)->GetCount(), 40) << "seconds left";
    states.CompleteQuest(CStr("untimed"));
    // A quest without a limit still pays the 500 of a side task but adds nothing to the statistic.
    EXPECT_EQ(player->GetMoney(), money + 1000);
    EXPECT_EQ(static_cast<const ai::IntStatistic*>(fastCompletion)->GetCount(), 40);

    // The first check comes with the 102nd call, then every 101st.
    Advance(40000);
    // The clock now stands at 20000 + 40000 = 60000 ms since the takes. It moves through Advance
    // and not through the 0.04 passed here; the calls only count towards the next check.
    for (int update = 0; update < 102; ++update)
        states.Update(0.04f);
    EXPECT_FALSE(states.IsQuestFailed(CStr("slow"))) << "60 s exactly is within the limit";
    // At 60001 ms the limit is exceeded, but nothing notices before the next check, the 101st call
    // from the last one.
    Advance(1);
    for (int update = 0; update < 100; ++update)
        states.Update(0.04f);
    EXPECT_FALSE(states.IsQuestFailed(CStr("slow"))) << "no check in these 100 calls";
    Forget();
    states.Update(0.04f);
    // Only open quests with a limit fail, in the order of their definitions: fast is settled and
    // untimed has no limit. Failing by time logs no recalculation lines, unlike FailQuest.
    EXPECT_EQ(Logged(), (Lines{"Quest 'slow' is failed", "fail slow", "Quest 'main' is failed", "fail main"}))
        << "no recalculation follows";
    states.CompleteQuest(CStr("main"));
    EXPECT_EQ(player->GetMoney(), money + 1000) << "settled already";
}

TEST_F(QuestStates, MainQuestsPayTheMainTaskAndNoPlayerPaysNothing)
{
    Start(Quest("main", "IsMain='1'") + Quest("side"));
    // The rewards are checked as differences, so the player's starting money does not matter.
    const int money = player->GetMoney();
    states.CompleteQuest(CStr("main"));
    EXPECT_EQ(player->GetMoney(), money + 1000);
    EXPECT_TRUE(states.IsQuestMain(CStr("main")));
    EXPECT_FALSE(states.IsQuestMain(CStr("side")));
    EXPECT_FALSE(states.IsQuestMain(CStr("nobody")));
    // LocalPlayer gives a reference to the pointer, so the test can clear it. The player object
    // itself lives on and its money can still be read below; the quest must complete even though
    // there is nobody to pay.
    playerworld::LocalPlayer() = nullptr;
    states.CompleteQuest(CStr("side"));
    EXPECT_TRUE(states.IsQuestComplete(CStr("side")));
    EXPECT_EQ(player->GetMoney(), money + 1000);
}

TEST_F(QuestStates, APassageOutsideAQuestsLevelsFailsIt)
{
    Start(Quest("bound", "Automatic='1' Levels='demo demo2'") + Quest("free", "Automatic='1'") +
          Quest("open", "Levels='demo'"));
    // demo2 is in the list of bound and changes nothing; the next passage, to a map outside the
    // list, is the one that fails it.
    states.CheckPassage(CStr("demo2"));
    states.CheckPassage(CStr("Demo3"));
    EXPECT_TRUE(states.IsQuestFailed(CStr("bound")));
    EXPECT_FALSE(states.IsQuestFailed(CStr("free"))) << "no list of maps";
    EXPECT_FALSE(states.IsQuestFailed(CStr("open"))) << "not taken";
}

TEST_F(QuestStates, HooksRunAsCodeOrAsAFunctionAndTheirErrorsAreLogged)
{
    ScriptServer* scripts = tkx::g_Kernel->GetScriptServer();
    ASSERT_EQ(scripts->Execute("function quest_hook() LOG('quest_hook ran') end", "quest_test"), 0);
    // A hook may be a bare function name, as quest_hook, or a piece of code, as the error calls.
    // The name missing_hook belongs to no function and so tests a failing call.
    Start("<quest Name='Q' OnCanBeGiven='quest_hook' OnTake='error(\"no take\")' OnComplete='missing_hook'/>"
          "<quest Name='R' OnCanBeGiven='error(\"no given\")' OnFail='error(\"no fail\")'/>");
    Lines lines = Logged();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "quest_hook ran");
    EXPECT_EQ(lines[2].rfind("(can_be_given_r/", 0), 0u) << lines[2];
    states.FailQuest(CStr("R"));
    lines = Logged();
    ASSERT_GE(lines.size(), 2u);
    // The error comes second because settling logs its own line before it runs the hook.
    EXPECT_EQ(lines[1].rfind("(change_complete_status_r/", 0), 0u) << lines[1];
    states.TakeQuest(CStr("Q"));
    lines = Logged();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("(take_q/", 0), 0u) << "the chunk's name: " << lines[0];
    EXPECT_EQ(lines[1], "no take");
    // The hook runs first, so its error precedes the line of the take, and the take goes through
    // all the same.
    EXPECT_EQ(lines[2], "Quest 'Q' is taken");
    EXPECT_TRUE(states.IsQuestTaken(CStr("Q"))) << "the change stays";
    states.CompleteQuest(CStr("Q"));
    lines = Logged();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Quest 'Q' is complete");
    EXPECT_NE(lines[1].find("missing_hook"), std::string::npos) << lines[1];
    EXPECT_TRUE(states.IsQuestComplete(CStr("Q")));
    // Removes the global function, so that it does not outlast this test in the script server.
    scripts->Execute("quest_hook = nil", "quest_test");
}

TEST_F(QuestStates, AQuestNamedAsItsParentEndsTheClimb)
{
    Start("<quest Name='X' SubQuestsCondition='and'><quest Name='X'/></quest>");
    Forget();
    states.CompleteQuest(CStr("X"));
    const Lines lines = Logged();
    // A single begin line shows that the climb to the parent did not start over with the same
    // name, and the end line in last place shows that it came back.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "\tRecalc begin..."), 1);
    EXPECT_EQ(lines.back(), "\tRecalc end...");
    EXPECT_TRUE(State("X").GetCompleteStatus() == QuestState::COMPLETE);
}

TEST_F(QuestStates, WithoutStatesEveryMethodLogsItsLine)
{
    // Start() is not used because it would load the states too. Here Q is defined, but the state
    // manager holds no state for it.
    ASSERT_TRUE(quests.LoadFromXmlFile(CStr(folder.Write("quests.xml", "<quests><quest Name='Q'/></quests>").c_str())));
    const CStr name("Q");
    states.TakeQuest(name);
    states.CompleteQuest(name);
    states.CompleteQuestIfTaken(name);
    states.FailQuest(name);
    states.FailQuestIfTaken(name);
    EXPECT_FALSE(states.IsQuestTaken(name));
    EXPECT_FALSE(states.IsQuestComplete(name));
    EXPECT_FALSE(states.IsQuestFailed(name));
    EXPECT_FALSE(states.CanQuestBeGiven(name));
    EXPECT_FALSE(states.IsQuestMain(name));
    Lines expected;
    // Ten calls give nine lines. The IfTaken forms log the name of the plain method, IsQuestMain
    // logs nothing, and "CanQuestBeQiven" is spelled as the logged text has it, so it must stay
    // that way to match.
    for (const char* method : {"TakeQuest", "CompleteQuest", "CompleteQuest", "FailQuest", "FailQuest", "IsQuestTaken",
                               "IsQuestComplete", "IsQuestFailed", "CanQuestBeQiven"})
        expected.push_back(std::string("Error in ") + method + "(): invalid quest name: 'Q'");
    EXPECT_EQ(Logged(), expected);
}

TEST_F(QuestStates, SavedStatesComeBackAndAreAnnouncedInTheOrderOfTheirTakes)
{
    // "second" is defined before "first" but taken after it, so an announcement in definition
    // order would fail the test.
    Start(Quest("second") + Quest("first") + Quest("never") + Quest("auto", "Automatic='1'") +
          Quest("locked", "PrecedingQuests='never'"));
    // The clock moves before each take to give auto, first and second distinct take times to sort
    // by.
    Advance(1000);
    states.TakeQuest(CStr("first"));
    Advance(1000);
    states.TakeQuest(CStr("second"));
    states.CompleteQuest(CStr("second"));
    states.FailQuest(CStr("never"));
    const ref_ptr<tkx::cmn::XmlFile> file(tkx::g_Kernel->CreateXmlFile());
    const ref_ptr<tkx::cmn::XmlNode> element = ai::NewElement(file.get(), "QuestManager");
    EXPECT_TRUE(states.SaveToXml(file.get(), element.get()));
    Forget();

    // A fresh manager, so that whatever it holds comes from the element and not from the states
    // that were saved.
    ai::QuestStateManager loaded;
    EXPECT_TRUE(loaded.LoadFromXml(file.get(), element.get()));
    EXPECT_EQ(Logged(), Lines{}) << "no hook, no line";
    // never was settled without a take and comes ahead of the taken quests, which follow by take
    // time. The settling of second comes right after its own take.
    EXPECT_EQ(Events(), (Lines{"settled never", "taken auto", "taken first", "taken second", "settled second"}));
    ASSERT_EQ(loaded.GetStateCount(), states.GetStateCount());
    for (int id = 0; id < states.GetStateCount(); ++id) {
        const QuestState& before = *states.GetQuestStateByIndex(id);
        const QuestState& after = *loaded.GetQuestStateByIndex(id);
        EXPECT_EQ(after.GetCompleteStatus(), before.GetCompleteStatus()) << id;
        EXPECT_EQ(after.IsTaken(), before.IsTaken()) << id;
        EXPECT_EQ(after.CanBeGiven(), before.CanBeGiven()) << id;
        // GetTakeTime asserts on a quest that is not taken, so only taken ones are compared.
        if (before.IsTaken())
            EXPECT_EQ(after.GetTakeTime(), before.GetTakeTime()) << id;
    }
    // A value above 4294967296 would not survive a trip through 32 bits, so this proves that the
    // whole number is stored and read.
    EXPECT_GT(loaded.GetStateByName(CStr("auto"))->GetTakeTime(), int64_t(1) << 32) << "the calendar's milliseconds";
    EXPECT_FALSE(loaded.GetStateByName(CStr("locked"))->CanBeGiven());
}

TEST_F(QuestStates, BrokenRecordsAreSkippedAndMissingQuestsStartAtTheirDefaults)
{
    // Each record breaks in one way: ghost has no definition, A occurs twice, B has an unknown
    // status, and the twenty digits of F's TakeTime exceed the 64-bit maximum 9223372036854775807.
    // A bad value costs only itself: B and F stay taken. D and E have no record at all.
    Start(Quest("A") + Quest("B") + Quest("C") + Quest("D") + Quest("E", "PrecedingQuests='A'") + Quest("F"),
          "<quest Name='ghost'/>"
          "<quest Name='A' IsTaken='0' TakeTime='5' CompleteStatus='not_complete'/>"
          "<quest Name='A' IsTaken='1' CompleteStatus='complete'/>"
          "<quest Name='B' IsTaken='1' TakeTime='99999999999' CompleteStatus='done'/>"
          "<quest Name='C' CanBeGiven='1' CompleteStatus='not_complete'/>"
          "<quest Name='F' CanBeGiven='1' IsTaken='1' TakeTime='99999999999999999999' CompleteStatus='not_complete'/>");
    // The records are read first, with their errors in file order, and only then do the quests
    // without stored availability get theirs, with hooks and lines. This includes B, which is
    // stored as taken. C and F were stored as available and are not announced.
    EXPECT_EQ(Logged(), (Lines{"Error loading quest info: the quest 'ghost' does not exist.",
                               "Error: couldn't load quest info from XML file. The quest is 1th in the file",
                               "Error in quest info file: the record for the quest id=0 occurs more than once",
                               "Error: undefined quest complete status: done",
                               "Error loading quest info: the quest 'F' has a TakeTime that is no 64-bit number: "
                               "99999999999999999999",
                               "given A",
                               "Quest 'A' can be given now", "given B", "Quest 'B' can be given now", "given D",
                               "Quest 'D' can be given now"}))
        << "C was stored available; E waits for A";
    // Sorted by take time, F with 0 precedes B with 99999999999, although B is defined first.
    EXPECT_EQ(Events(), (Lines{"taken F", "taken B"})) << "F keeps the take time 0";
    EXPECT_EQ(State("F").GetTakeTime(), 0);
    EXPECT_FALSE(State("A").IsTaken()) << "the first record counts";
    EXPECT_EQ(State("A").GetTakeTime(), 0) << "a take time without a take";
    // The one assert comes from asking A, which is not taken, for its take time just above; asking
    // F caused none.
    EXPECT_EQ(asserts.texts(), Lines{"m_bIsTaken"});
    EXPECT_EQ(State("B").GetCompleteStatus(), QuestState::NOT_COMPLETE);
    EXPECT_EQ(State("B").GetTakeTime(), 99999999999LL);
    EXPECT_TRUE(State("C").CanBeGiven());
    EXPECT_FALSE(State("E").CanBeGiven());

    // Without an element (a saved game without quest states) every quest starts again.
    LoadStates("");
    // Unlike LoadFromXmlFile, LoadFromXml replaces states that exist already.
    EXPECT_FALSE(State("B").IsTaken());
    EXPECT_EQ(Logged(), (Lines{"given A", "Quest 'A' can be given now", "given B", "Quest 'B' can be given now",
                               "given C", "Quest 'C' can be given now", "given D", "Quest 'D' can be given now",
                               "given F", "Quest 'F' can be given now"}));
}

TEST_F(QuestStates, TheLevelsFileIsReadOnlyIntoAManagerWithoutStates)
{
    // The states must still be empty here, so the definitions are loaded directly and not through
    // Start().
    ASSERT_TRUE(quests.LoadFromXmlFile(CStr(folder.Write("quests.xml", "<quests>" + Quest("A") + "</quests>").c_str())));
    const std::string missing = folder / "missing.xml";
    EXPECT_FALSE(states.LoadFromXmlFile(CStr(missing.c_str())));
    const Lines unread = Logged();
    ASSERT_EQ(unread.size(), 1u);
    EXPECT_EQ(unread[0].rfind("No file: " + missing, 0), 0u) << unread[0];
    // The failed read creates no states, so the manager can still be filled by the next call.
    EXPECT_EQ(states.GetStateCount(), 0);

    // The record under the foreign root says that A is taken, but it is not read; the call still
    // succeeds and creates the default states.
    EXPECT_TRUE(states.LoadFromXmlFile(CStr(folder.Write("other.xml", "<other><quest Name='A' IsTaken='1'/></other>").c_str())));
    EXPECT_EQ(Logged(), (Lines{"given A", "Quest 'A' can be given now"})) << "another root gives the defaults";
    EXPECT_FALSE(State("A").IsTaken());
    // The manager has states now, so the file's take is ignored without a line, and the call
    // returns true all the same.
    EXPECT_TRUE(states.LoadFromXmlFile(CStr(folder.Write("taken.xml", "<quests><quest Name='A' IsTaken='1'/></quests>").c_str())));
    EXPECT_FALSE(State("A").IsTaken()) << "the states stay";
    EXPECT_EQ(Logged(), Lines{});
}

}  // namespace
}  // namespace queststatetest
