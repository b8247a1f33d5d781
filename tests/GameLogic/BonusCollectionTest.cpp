// Bonus collections: binding the named bonuses, the kinds their bonuses pay, completion with its
// script in both forms and its failures, and the collection as data.
#include "BonusWorldFixture.h"

#include "Core/script/ScriptServer.h"
#include "Core/xml/XmlFile.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "support/TestLog.h"

#include <algorithm>
#include <sstream>

namespace bonuscollectiontest {
namespace {

using ai::Bonus;
using ai::BonusCollection;

// Drives bonus collections in a live world: the fixture defines a script function that logs a
// line, builds a collection from an XML element, and the tests take its bonuses by hand. Results
// are read through two channels, Kinds(), which empties the queue of notices at each call, and
// LinesWith(), which searches the log written after a mark. So a mark has to be set before the
// action it observes. Bonuses must carry their names before NewCollection runs, because Build
// finds them by name.
class Collections : public bonusworld::BonusWorld {
protected:
    Collections()
    {
        // The function is a global of the kernel's script server, which the fixture shares, so the
        // destructor has to take it away again.
        tkx::g_Kernel->GetScriptServer()->Execute("function collection_done() LOG('collection done') end",
                                                  "collection_test");
    }
    // Assigning nil removes the global, so the function cannot leak into a test that runs later.
    ~Collections() override { tkx::g_Kernel->GetScriptServer()->Execute("collection_done = nil", "collection_test"); }

    // A collection of the names with the script, built.
    BonusCollection* NewCollection(const char* names, const char* onComplete = "collection_done")
    {
        auto* collection = New<BonusCollection>("collection");
        // The names and the script pass through LoadFromXml as they would from a level, and Build
        // comes last because it needs the names already read.
        ref_ptr<tkx::cmn::XmlNode> element = ai::NewElement(file.get(), "Object");
        element->SetAttribute("BonusNames", names);
        element->SetAttribute("OnComplete", onComplete);
        collection->LoadFromXml(file.get(), element.get());
        collection->Build();
        return collection;
    }
    // Three bonuses "b1" to "b3" of the prototype "bonus".
    std::vector<Bonus*> NewBonuses()
    {
        // The middle one is of the prototype "rareBonus", which alone pays kind 9; a notice of
        // kind 10 for it can therefore come only from its place in a collection.
        return {NewBonus("bonus", {64, 5, 64}, "b1"), NewBonus("rareBonus", {70, 5, 64}, "b2"),
                NewBonus("bonus", {76, 5, 64}, "b3")};
    }
    // The log lines since the mark that hold the text.
    static std::vector<std::string> LinesWith(size_t mark, const std::string& text)
    {
        std::vector<std::string> lines;
        std::istringstream in(testlog::Since(mark));
        // An empty text is found at position 0 of every line, so LinesWith(mark, "") returns the
        // whole log since the mark, in order.
        for (std::string line; std::getline(in, line);)
            if (line.find(text) != std::string::npos)
                lines.push_back(line);
        return lines;
    }

    ref_ptr<tkx::cmn::XmlFile> file{tkx::g_Kernel->CreateXmlFile()};
};

TEST_F(Collections, BuildBindsTheNamedBonusesInOrderAndSkipsTheOthers)
{
    const std::vector<Bonus*> bonuses = NewBonuses();
    // A named object of the wrong class, as against "nobody", which names no object at all.
    test::Crate* crate = NewCrate(CVector(80, 5, 64));
    container->SetObjName(crate->GetId(), CStr("notABonus"));
    const size_t mark = testlog::Mark();
    BonusCollection* collection = NewCollection("b3 nobody notABonus b1 b2");
    // The names are listed as b3, b1, b2 while the objects were made as b1, b2, b3, so this order
    // shows that the list follows the names and not the creation.
    EXPECT_EQ(collection->GetBonusIds(),
              (tkx::Vector<ai::ObjId>{bonuses[2]->GetId(), bonuses[0]->GetId(), bonuses[1]->GetId()}));
    for (Bonus* bonus : bonuses)
        EXPECT_EQ(bonus->GetParent(), collection);
    EXPECT_EQ(crate->GetParent(), nullptr) << "the crate takes neither the collection's side nor its logo";
    // Two names fail to bind, yet a single line holds "Error": a name without an object is passed
    // over without one.
    EXPECT_EQ(LinesWith(mark, "Error").size(), 1u) << testlog::Since(mark);
    EXPECT_EQ(LinesWith(mark, "'notABonus' is not a bonus").size(), 1u);
    EXPECT_TRUE(collection->CanAddChild(Bonus::StaticClass()));
    EXPECT_FALSE(collection->CanAddChild(test::Crate::StaticClass()));

    // Built again (a saved game's load), the list is made anew.
    collection->Build();
    // Three and not six: a second Build must replace the ids, not append to them.
    EXPECT_EQ(collection->GetBonusIds().size(), 3u);
}

TEST_F(Collections, TheLastBonusCompletesTheCollectionAndRunsItsFunction)
{
    const std::vector<Bonus*> bonuses = NewBonuses();
    BonusCollection* collection = NewCollection("b1 b2 b3");
    const size_t mark = testlog::Mark();
    // The second of the list goes first, so the bonuses may be taken in any order.
    bonuses[1]->Take();
    EXPECT_EQ(Kinds(), std::vector<int>{10}) << "a bonus of a collection never pays its own kind";
    EXPECT_TRUE(IsRemoved(bonuses[1]));
    EXPECT_EQ(bonuses[1]->GetParent(), nullptr);
    bonuses[0]->Take();
    EXPECT_EQ(Kinds(), std::vector<int>{10});
    EXPECT_FALSE(collection->IsComplete());
    EXPECT_EQ(LinesWith(mark, "collection done").size(), 0u);

    bonuses[2]->Take();
    // One Take gives two notices: the last bonus's 10, then 23 for the whole collection.
    EXPECT_EQ(Kinds(), (std::vector<int>{10, 23}));
    EXPECT_TRUE(collection->IsComplete());
    EXPECT_TRUE(collection->GetBonusIds().empty());
    const std::vector<std::string> lines = LinesWith(mark, "");
    // Gives the index of the first line with the text, or the line count when no line has it. A
    // missing left-hand line thus fails EXPECT_LT, since no index exceeds the count.
    const auto at = [&](const std::string& text) {
        return std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }) -
               lines.begin();
    };
    EXPECT_LT(at("Bonus kind 10 by b3"), at("Bonus kind 23"));
    EXPECT_LT(at("Bonus kind 23"), at("collection done"));
    EXPECT_EQ(LinesWith(mark, "collection done").size(), 1u);
    EXPECT_EQ(LinesWith(mark, "Error").size(), 0u) << testlog::Since(mark);

    // The list is empty after completion and the notices were read above, so a second completion
    // would show up here as a new 23.
    collection->OnBonusTaken(bonuses[0]->GetId());
    EXPECT_EQ(Kinds(), std::vector<int>{}) << "an id not listed does nothing";
}

TEST_F(Collections, TheScriptIsAFunctionNameOrCodeAndItsFailuresAreLogged)
{
    // The rows are a bare function name, a call written as code, a name that does not exist, code
    // that raises an error, and no script at all.
    const struct {
        const char* onComplete;
        const char* logged;  // the line of the run, or of its error
        bool error;
    } cases[] = {
        {"collection_done", "collection done", false},
        {"collection_done()", "collection done", false},
        {"no_such_function", "no_such_function", true},
        {"error('boom')", "BonusCollection", true},
        {"", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.onComplete);
        Bonus* bonus = NewBonus("bonus", {64, 5, 64}, "only");
        BonusCollection* collection = NewCollection("only", c.onComplete);
        const size_t mark = testlog::Mark();
        bonus->Take();
        // Completion and payment hold in every row, so a failing script must not hold back either
        // of them.
        EXPECT_TRUE(collection->IsComplete());
        EXPECT_EQ(Kinds(), (std::vector<int>{10, 23}));
        EXPECT_EQ(LinesWith(mark, "Error").size(), c.error ? 1u : 0u) << testlog::Since(mark);
        // A row without expected text is skipped, because an empty text would match every line.
        if (*c.logged)
            EXPECT_EQ(LinesWith(mark, c.logged).size(), 1u) << testlog::Since(mark);
        // Take only marks the bonus as removed; deleting it here keeps it from standing beside the
        // next round's bonus, which is also named "only".
        container->DeleteMarkedObjects();
    }
}

TEST_F(Collections, NamesScriptRemainingIdsAndCompletionAreSaved)
{
    const std::vector<Bonus*> bonuses = NewBonuses();
    // "b3" is left out, so the saved ids must be those of two bonuses although three exist. The
    // script is only carried as text here, as no bonus is taken.
    BonusCollection* collection = NewCollection("b1 b2", "DemoDone()");
    ref_ptr<tkx::cmn::XmlNode> element = ai::NewElement(file.get(), "Object");
    collection->ResetSavedFlag();
    collection->SaveToXml(file.get(), element.get());
    EXPECT_STREQ(element->GetAttribute("BonusNames"), "b1 b2");
    EXPECT_STREQ(element->GetAttribute("OnComplete"), "DemoDone()");
    ref_ptr<tkx::cmn::XmlNode> runtime = ai::NewElement(file.get(), "Runtime");
    collection->SaveRuntimeToXml(file.get(), runtime.get());
    EXPECT_STREQ(runtime->GetAttribute("BonusIds"),
                 (std::to_string(bonuses[0]->GetId()) + " " + std::to_string(bonuses[1]->GetId())).c_str());
    EXPECT_STREQ(runtime->GetAttribute("Complete"), "0");

    // This one is never built by the test, so the ids it reports below come from the runtime
    // element alone.
    auto* loaded = New<BonusCollection>("collection");
    loaded->LoadFromXml(file.get(), element.get());
    EXPECT_EQ(loaded->GetBonusNames(), (tkx::Vector<CStr>{CStr("b1"), CStr("b2")}));
    EXPECT_STREQ(loaded->GetOnComplete().c_str(), "DemoDone()");
    // "5 x 9" loses only the word that is no number, and 99999999999, which is too large for 32
    // bits, is dropped while the 3 after it is kept. "1" and "true" both read as complete.
    const struct {
        const char* ids;
        const char* complete;
        tkx::Vector<ai::ObjId> read;
        bool completed;
    } cases[] = {
        {"5 9", "1", {5, 9}, true},
        {"5 x 9", "0", {5, 9}, false},
        {"", "true", {}, true},
        {"99999999999 3", "0", {3}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ids);
        runtime->SetAttribute("BonusIds", c.ids);
        runtime->SetAttribute("Complete", c.complete);
        // The same object is loaded in each round, so a load must replace what the last one left:
        // the empty list in the third row has to clear 5 and 9.
        loaded->LoadRuntimeFromXml(file.get(), runtime.get());
        EXPECT_EQ(loaded->GetBonusIds(), c.read);
        EXPECT_EQ(loaded->IsComplete(), c.completed);
    }
    // The last row left {3} and incomplete, so known values are loaded again before the save is
    // compared.
    runtime->SetAttribute("BonusIds", "5 9");
    runtime->SetAttribute("Complete", "1");
    loaded->LoadRuntimeFromXml(file.get(), runtime.get());
    ref_ptr<tkx::cmn::XmlNode> again = ai::NewElement(file.get(), "Runtime");
    loaded->SaveRuntimeToXml(file.get(), again.get());
    EXPECT_STREQ(again->GetAttribute("BonusIds"), "5 9");
    EXPECT_STREQ(again->GetAttribute("Complete"), "1");
}

}  // namespace
}  // namespace bonuscollectiontest
