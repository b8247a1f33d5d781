// Availability spreading along the preceding links, over seeded random quest graphs, against the
// plain rule, which evaluates a quest once for every path that reaches it: the states and the
// "can be given" and "is taken" lines are the same; their order is the same too while every quest
// comes after the quests that precede it in the file, and may differ otherwise (a quest waiting in
// the queue is not evaluated again where a second copy would have been).
#include "Core/Random.h"
#include "GameLogic/Quest.h"
#include "GameLogic/QuestState.h"
#include "support/AssertRecorder.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace gltest {
namespace {

using Lines = std::vector<std::string>;

// The plain rule over the definitions: every following quest joins the queue, however often.
class PlainRule {
public:
    explicit PlainRule(const ai::QuestManager& quests)
        : m_quests(quests), m_status(quests.GetQuestCount(), 0), m_taken(quests.GetQuestCount(), false),
          m_available(quests.GetQuestCount(), false)
    {
    }
    void Load()
    {
        std::deque<int> roots;
        for (int id = 0; id < m_quests.GetQuestCount(); ++id)
            if (m_quests.GetQuest(id)->GetPrecedingQuests().empty())
                roots.push_back(id);
        Propagate(roots);
    }
    // Complete 1, failed 2.
    void Settle(int id, int status)
    {
        if (m_status[id] != 0)
            return;
        m_status[id] = status;
        Propagate({id});
    }
    bool IsAvailable(int id) const { return m_available[id]; }
    bool IsTaken(int id) const { return m_taken[id]; }
    Lines lines;

private:
    void Propagate(std::deque<int> queue)
    {
        while (!queue.empty()) {
            const int id = queue.front();
            queue.pop_front();
            Evaluate(id);
            for (int following : m_quests.GetQuest(id)->GetFollowingQuests())
                queue.push_back(following);
        }
    }
    void Evaluate(int id)
    {
        const ai::Quest& quest = *m_quests.GetQuest(id);
        const bool before = m_available[id];
        const tkx::Vector<int>& preceding = quest.GetPrecedingQuests();
        int passing = 0;
        for (int other : preceding)
            passing += quest.GetConditionToGive().state == ai::GIVE_ON_TAKEN ? m_taken[other]
                       : quest.GetConditionToGive().state == ai::GIVE_ON_FAILED ? m_status[other] == 2
                                                                                : m_status[other] == 1;
        const bool all = quest.GetConditionToGive().quantifier == ai::GIVE_WHEN_ALL;
        m_available[id] = preceding.empty() || (all ? passing == int(preceding.size()) : passing > 0);
        if (!m_available[id] || before)
            return;
        lines.push_back("Quest '" + std::string(quest.GetName().c_str()) + "' can be given now");
        if (quest.IsAutomatic() && !m_taken[id]) {
            m_taken[id] = true;
            lines.push_back("Quest '" + std::string(quest.GetName().c_str()) + "' is taken");
        }
    }

    const ai::QuestManager& m_quests;
    std::vector<int> m_status;
    std::vector<bool> m_taken;
    std::vector<bool> m_available;
};

// Up to 12 quests, each preceded by some of those before it, with random conditions and automatic
// takes; shuffled, the file lists them in a random order, so a quest may come before the quests
// that precede it.
std::string RandomQuests(int count, bool shuffled)
{
    static const char* const conditions[] = {"all complete", "any complete", "all failed", "any failed", "all taken",
                                             "any taken"};
    std::vector<std::string> elements;
    for (int i = 0; i < count; ++i) {
        std::string preceding;
        for (int j = 0; j < i; ++j)
            if (tkx::RandomBelow(3) == 0)
                preceding += "q" + std::to_string(j) + " ";
        elements.push_back("<quest Name='q" + std::to_string(i) + "' PrecedingQuests='" + preceding +
                           "' ConditionToGive='" + conditions[tkx::RandomBelow(6)] + "' Automatic='" +
                           (tkx::RandomBelow(2) ? "1" : "0") + "'/>");
    }
    for (int i = shuffled ? count - 1 : 0; i > 0; --i)
        std::swap(elements[i], elements[tkx::RandomBelow(i + 1)]);
    std::string body;
    for (const std::string& element : elements)
        body += element;
    return body;
}

Lines PropagationLines(const Lines& texts, size_t from)
{
    Lines lines;
    for (size_t i = from; i < texts.size(); ++i)
        if (texts[i].find("' can be given now") != std::string::npos || texts[i].find("' is taken") != std::string::npos)
            lines.push_back(texts[i]);
    return lines;
}

void ComparePropagations(bool shuffled)
{
    test::TempFolder folder;
    for (unsigned seed = 1; seed <= 150; ++seed) {
        test::LogCapture log;
        tkx::SRand(seed);
        ai::QuestManager quests;
        ai::g_QuestManager = &quests;
        const int count = tkx::RandomInt(2, 12);
        ASSERT_TRUE(quests.LoadFromXmlFile(
            CStr(folder.Write("quests.xml", "<quests>" + RandomQuests(count, shuffled) + "</quests>").c_str())));
        ai::QuestStateManager states;
        PlainRule plain(quests);
        states.LoadFromXml(nullptr, nullptr);
        plain.Load();
        for (int step = 0; step < 4; ++step) {
            const int id = tkx::RandomBelow(count);
            const bool complete = tkx::RandomBelow(2) == 0;
            const CStr name = quests.GetQuest(id)->GetName();
            if (complete)
                states.CompleteQuest(name);
            else
                states.FailQuest(name);
            plain.Settle(id, complete ? 1 : 2);
        }
        Lines lines = PropagationLines(log.texts(), 0);
        if (shuffled) {
            std::sort(lines.begin(), lines.end());
            std::sort(plain.lines.begin(), plain.lines.end());
        }
        EXPECT_EQ(lines, plain.lines) << "seed " << seed;
        for (int id = 0; id < count; ++id) {
            EXPECT_EQ(states.GetQuestStateByIndex(id)->CanBeGiven(), plain.IsAvailable(id)) << seed << " q" << id;
            EXPECT_EQ(states.GetQuestStateByIndex(id)->IsTaken(), plain.IsTaken(id)) << seed << " q" << id;
        }
        ai::g_QuestManager = nullptr;
    }
}

TEST(QuestPropagation, QuestsAfterTheirPrecedingOnesGiveThePlainRulesStatesAndOrder)
{
    ComparePropagations(false);
}

TEST(QuestPropagation, QuestsInAnyOrderGiveThePlainRulesStatesAndLines)
{
    ComparePropagations(true);
}

TEST(QuestPropagation, ALoopOfPrecedingQuestsEnds)
{
    test::TempFolder folder;
    test::LogCapture log;
    ai::QuestManager quests;
    ai::g_QuestManager = &quests;
    {
        test::AssertRecorder asserts;
        ASSERT_TRUE(quests.LoadFromXmlFile(CStr(
            folder.Write("quests.xml", "<quests><quest Name='R'/><quest Name='A' PrecedingQuests='R B' ConditionToGive='any complete'/>"
                                       "<quest Name='B' PrecedingQuests='A'/></quests>")
                .c_str())));
        EXPECT_EQ(asserts.texts(), Lines{"Critical error, see log"});
    }
    ai::QuestStateManager states;
    states.LoadFromXml(nullptr, nullptr);
    states.CompleteQuest(CStr("R"));
    EXPECT_TRUE(states.CanQuestBeGiven(CStr("A")));
    const Lines texts = log.texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Error: quests stop being given at a loop of PrecedingQuests"), 2)
        << "once at the load, once after the completion";
    ai::g_QuestManager = nullptr;
}

}  // namespace
}  // namespace gltest
