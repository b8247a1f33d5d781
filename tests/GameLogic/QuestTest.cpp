// Quest definitions: the quests file's roots, ids in post-order, the attribute texts and their
// errors, the preceding links with the loop report, the mutually exclusive groups and the
// lookups.
#include "GameLogic/Quest.h"

#include "support/AssertRecorder.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace gltest {
namespace {

using ai::Quest;
using ai::QuestManager;
using Lines = std::vector<std::string>;

// One manager and one log serve the whole test, so a second load starts over from an empty quest
// list, while the log keeps growing until Forget moves the mark.
class QuestFile : public ::testing::Test {
protected:
    bool Load(const std::string& body)
    {
        // The body is written under the same file name at every load. The expected texts about
        // loops and unreadable files contain "quests.xml", so renaming it here breaks them.
        return quests.LoadFromXmlFile(CStr(folder.Write("quests.xml", body).c_str()));
    }
    bool LoadQuests(const std::string& quest) { return Load("<quests>" + quest + "</quests>"); }
    const Quest& Named(const char* name) const
    {
        // An unknown name gives id -1, for which GetQuest returns null. The failure is then
        // recorded and an empty quest returned, so the caller's checks go on without dereferencing
        // null.
        const Quest* quest = quests.GetQuest(quests.GetQuestId(CStr(name)));
        EXPECT_NE(quest, nullptr) << name;
        static const Quest none;
        return quest ? *quest : none;
    }
    // The lines logged since the last Forget.
    Lines Errors() const
    {
        const Lines texts = log.texts();
        // The min keeps the start iterator within the list if the log ever holds fewer texts than
        // the mark. With the mark at 0, everything logged so far counts.
        return Lines(texts.begin() + std::min(m_seen, texts.size()), texts.end());
    }
    void Forget() { m_seen = log.texts().size(); }
    static Lines Names(const tkx::Vector<CStr>& list)
    {
        Lines names;
        for (const CStr& name : list)
            names.emplace_back(name.c_str());
        return names;
    }

    test::TempFolder folder;
    test::LogCapture log;
    QuestManager quests;
    size_t m_seen = 0;
};

TEST_F(QuestFile, RootsDecideTheResultAndIdsFollowThePostOrder)
{
    EXPECT_FALSE(Load("<other><quest Name='A'/></other>"));
    EXPECT_EQ(Errors(), Lines{"QuestManager::LoadFromXmlFile error - cannot find root node \"quests\""});
    EXPECT_EQ(quests.GetQuestCount(), 0);
    Forget();
    EXPECT_FALSE(quests.LoadFromXmlFile(CStr((folder / "missing.xml").c_str())));
    // Text that breaks off inside a tag is reported with the same "No file:" prefix as a path with
    // no file behind it, and the load fails in both cases.
    EXPECT_FALSE(Load("<quests><quest"));
    const Lines unread = Errors();
    // The size must be asserted before unread[1] is read. The rfind calls with position 0 test for
    // a prefix, so whatever the reader appends after the path is left open.
    ASSERT_EQ(unread.size(), 2u);
    EXPECT_EQ(unread[0].rfind("No file: " + folder / "missing.xml", 0), 0u) << unread[0];
    EXPECT_EQ(unread[1].rfind("No file: " + folder / "quests.xml", 0), 0u) << unread[1];
    Forget();

    EXPECT_TRUE(Load("<quests><note/></quests>")) << "a quests root without quests";
    EXPECT_EQ(quests.GetQuestCount(), 0);

    // Children are numbered before their parent: A1 is 0, A2 is 1, A is 2 and B is 3. A has an
    // explicit condition because a quest with children and none logs an error.
    ASSERT_TRUE(LoadQuests("<quest Name='A' SubQuestsCondition='or'><quest Name='A1'/><quest Name='A2'/></quest>"
                           "<quest Name='B'/>"));
    ASSERT_EQ(quests.GetQuestCount(), 4);
    const Lines order = {"A1", "A2", "A", "B"};
    for (int id = 0; id < 4; ++id)
        EXPECT_EQ(quests.GetQuest(id)->GetName().c_str(), order[id]) << id;
    EXPECT_EQ(Named("A").GetSubQuests(), (tkx::Vector<int>{0, 1}));
    EXPECT_EQ(Named("A1").GetParentId(), 2);
    EXPECT_EQ(Named("B").GetParentId(), -1);
    // Ids run from 0 to the count less one; one step outside at either end gives null, and an
    // unknown name gives -1.
    EXPECT_EQ(quests.GetQuest(-1), nullptr);
    EXPECT_EQ(quests.GetQuest(4), nullptr);
    EXPECT_EQ(quests.GetQuestId(CStr("a")), -1) << "names are case-sensitive";
}

TEST_F(QuestFile, AttributeTextsWithTheirDefaultsAndErrors)
{
    struct Case {
        const char* attributes;
        int quantifier;
        int state;
        int condition;
        long long timeForComplete;
        Lines errors;
    };
    const std::string bad = "Error loading quests: incorrect condition: ";
    // The two halves of ConditionToGive are read separately, with or without a separator. "taken"
    // lacks the quantifier, so it logs one error and still sets state 2; "soon" has neither half,
    // so it logs the same line twice and keeps both defaults. The condition word is
    // case-sensitive: "AND" is refused. 5000000000 does not fit 32 bits and must survive; the
    // twenty-digit number exceeds 64 bits and leaves -1.
    const Case cases[] = {
        {"", 0, 0, 0, -1, {}},
        {"ConditionToGive=''", 0, 0, 0, -1, {}},
        {"ConditionToGive='any failed'", 1, 1, 0, -1, {}},
        {"ConditionToGive='anyfailed'", 1, 1, 0, -1, {}},
        {"ConditionToGive='all_failed'", 0, 1, 0, -1, {}},
        {"ConditionToGive='any taken'", 1, 2, 0, -1, {}},
        {"ConditionToGive='taken'", 0, 2, 0, -1, {bad + "taken"}},
        {"ConditionToGive='soon'", 0, 0, 0, -1, {bad + "soon", bad + "soon"}},
        {"SubQuestsCondition='xor'", 0, 0, 2, -1, {}},
        {"SubQuestsCondition='AND'", 0, 0, 0, -1, {"Error: undefined quest type: AND"}},
        {"TimeForComplete='0'", 0, 0, 0, 0, {}},
        {"TimeForComplete='-5'", 0, 0, 0, -5, {}},
        {"TimeForComplete='600000'", 0, 0, 0, 600000, {}},
        {"TimeForComplete='5000000000'", 0, 0, 0, 5000000000LL, {}},
        {"TimeForComplete='99999999999999999999'", 0, 0, 0, -1,
         {"Error loading quest 'Q': TimeForComplete '99999999999999999999' is not a 64-bit number"}},
    };
    for (const Case& c : cases) {
        Forget();
        // A bad attribute does not fail the load: the result stays true and the trouble shows in
        // the log alone.
        ASSERT_TRUE(LoadQuests(std::string("<quest Name='Q' ") + c.attributes + "/>")) << c.attributes;
        const Quest& quest = Named("Q");
        EXPECT_EQ(quest.GetConditionToGive().quantifier, c.quantifier) << c.attributes;
        EXPECT_EQ(quest.GetConditionToGive().state, c.state) << c.attributes;
        EXPECT_EQ(quest.GetSubQuestsCondition(), c.condition) << c.attributes;
        EXPECT_EQ(quest.GetTimeForComplete(), c.timeForComplete) << c.attributes;
        // Zero and negative times are kept as read but set no limit, so 0 and -5 give false here
        // just as the default -1 does.
        EXPECT_EQ(quest.HasTimeLimit(), c.timeForComplete > 0) << c.attributes;
        EXPECT_EQ(Errors(), c.errors) << c.attributes;
    }
}

TEST_F(QuestFile, FlagsListsAndHooksAreRead)
{
    // Q has id 0 and names A, B and C before they are defined, so the links can be resolved only
    // after the whole file is read. "A, B;C" mixes separators, and the comma followed by a blank
    // must not yield an empty name. "YES", "yep" and "1" each switch a flag on.
    ASSERT_TRUE(LoadQuests("<quest Name='Q' Automatic='YES' CheckAll='yep' IsMain='1' Levels='demo;demo2'"
                           " PrecedingQuests='A, B;C' OnComplete='Done' OnFail='LOG(\"x\")' OnTake='T'"
                           " OnCanBeGiven='G'/><quest Name='A'/><quest Name='B'/><quest Name='C'/>"
                           "<quest Name='P' Automatic='maybe'/>"));
    const Quest& quest = Named("Q");
    EXPECT_TRUE(quest.IsAutomatic());
    EXPECT_TRUE(quest.IsCheckAll());
    EXPECT_TRUE(quest.IsMain());
    EXPECT_EQ(Names(quest.GetLevels()), (Lines{"demo", "demo2"}));
    EXPECT_EQ(Names(quest.GetPrecedingQuestNames()), (Lines{"A", "B", "C"}));
    EXPECT_EQ(quest.GetPrecedingQuests(), (tkx::Vector<int>{1, 2, 3}));
    // The reverse link is filled in by the load: A never mentions Q, yet lists it as following.
    EXPECT_EQ(Named("A").GetFollowingQuests(), (tkx::Vector<int>{0}));
    EXPECT_STREQ(quest.GetOnComplete().c_str(), "Done");
    EXPECT_STREQ(quest.GetOnFail().c_str(), "LOG(\"x\")");
    EXPECT_STREQ(quest.GetOnTake().c_str(), "T");
    EXPECT_STREQ(quest.GetOnCanBeGiven().c_str(), "G");
    EXPECT_FALSE(Named("P").IsAutomatic()) << "another word leaves the default";
    EXPECT_TRUE(Errors().empty());
}

TEST_F(QuestFile, BrokenLinksAndNamesAreLoggedAndTheLoadGoesOn)
{
    // Ids here are N1 0, N2 1, N 2, the first Q 3, the nameless quest 4 and the second Q 5. The
    // unknown name is reported last, after the warnings about names.
    ASSERT_TRUE(LoadQuests("<quest Name='N'><quest Name='N1'/><quest Name='N2'/></quest>"
                           "<quest Name='Q' PrecedingQuests='ghost N'/><quest/><quest Name='Q'/>"));
    EXPECT_EQ(Errors(), (Lines{"Error loading quest: the quest 'N' has children but there is no quest condition",
                               "Error loading quest: the quest 'N' has children but there is no quest condition",
                               "Warning: quest id=4 has no name", "Warning: quest name 'Q' is used more than once",
                               "Error: quest 'ghost' does not exist"}));
    EXPECT_EQ(Named("N").GetSubQuestsCondition(), ai::SUBQUESTS_AND);
    // The unknown name is dropped and the link to N, id 2, stays. Getting this list by name also
    // shows that the first of the two quests called Q keeps the name.
    EXPECT_EQ(Named("Q").GetPrecedingQuests(), (tkx::Vector<int>{2}));
    // A root quest has an empty parent name, which equals the name of quest 4. Looking it up like
    // any other name would make the nameless quest the parent of the roots.
    for (int id = 0; id < quests.GetQuestCount(); ++id)
        if (quests.GetQuest(id)->GetParentName().IsEmpty())
            EXPECT_EQ(quests.GetQuest(id)->GetParentId(), -1) << "a quest without a name is nobody's parent";
}

TEST_F(QuestFile, PrecedingLoopsAreReportedAndTheCheckEnds)
{
    struct Case {
        const char* quests;
        Lines report;
        size_t assertions;
    };
    const std::string head = "Error: loop in quests.xml (check PrecedingQuests):";
    // A report is the heading, then the walk along the preceding links until the starting quest
    // comes up again. In the second row A needs C, C needs B and B needs A, hence A, C, B, A. In
    // the third row the loops are separate, and each is told once although it could be entered
    // from either member.
    const Case cases[] = {
        {"<quest Name='S' PrecedingQuests='S'/>", {head, "S", "S"}, 1},
        {"<quest Name='A' PrecedingQuests='C'/><quest Name='B' PrecedingQuests='A'/>"
         "<quest Name='C' PrecedingQuests='B'/>",
         {head, "A", "C", "B", "A"}, 1},
        {"<quest Name='A' PrecedingQuests='B'/><quest Name='B' PrecedingQuests='A'/>"
         "<quest Name='X' PrecedingQuests='Y'/><quest Name='Y' PrecedingQuests='X'/>",
         {head, "A", "B", "A", head, "X", "Y", "X"}, 2},
    };
    for (const Case& c : cases) {
        Forget();
        // A fresh recorder for each row starts with no texts, so the count matches the loops of
        // that row: one assertion for each heading.
        test::AssertRecorder asserts;
        EXPECT_TRUE(LoadQuests(c.quests)) << c.quests;
        EXPECT_EQ(Errors(), c.report) << c.quests;
        EXPECT_EQ(asserts.texts(), Lines(c.assertions, "Critical error, see log")) << c.quests;
    }
}

TEST_F(QuestFile, MutuallyExclusiveGroups)
{
    test::AssertRecorder asserts;
    // The repeated A counts once, giving {0, 1}. In the second group "ghost" is skipped and B,
    // already taken, is reported but kept. The second MutuallyExclusives element leaves no trace:
    // reading it would report C as being in several groups, and no such line is expected.
    ASSERT_TRUE(LoadQuests("<quest Name='A'/><quest Name='B'/><quest Name='C'/>"
                           "<MutuallyExclusives><mutex quests='A B A'/><mutex quests='C ghost B'/><mutex/>"
                           "</MutuallyExclusives><MutuallyExclusives><mutex quests='C'/></MutuallyExclusives>"));
    EXPECT_EQ(Errors(), (Lines{"Error: Loading QuestManager: invalid quest name 'ghost' in mutex",
                               "Error: Loading QuestManager: quest name B exists in multiple mutexes"}));
    EXPECT_EQ(asserts.texts(), Lines(2, "Critical error, see log"));
    ASSERT_NE(quests.FindMutex(0), nullptr);
    EXPECT_EQ(*quests.FindMutex(0), (QuestManager::Mutex{0, 1}));
    EXPECT_EQ(*quests.FindMutex(2), (QuestManager::Mutex{1, 2})) << "the second group keeps B as well";
    // The pointers are compared, not the contents: B is in both groups and the lookup must stop at
    // the earlier one.
    EXPECT_EQ(quests.FindMutex(1), quests.FindMutex(0)) << "the first group that holds it";
    EXPECT_EQ(quests.FindMutex(3), nullptr);
}

}  // namespace
}  // namespace gltest
