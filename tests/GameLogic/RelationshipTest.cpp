// The relationship table: lookups and changes, the file's two forms and their writers, the
// reference copy, and the local player's hits on another side.
#include "PlayerWorldFixture.h"

#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Perks/PerkDefinitions.h"
#include "GameLogic/Relationship.h"
#include "support/AssertRecorder.h"
#include "support/TempFolder.h"
#include "support/TestLog.h"
#include "support/XmlTestUtil.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace relationshiptest {
namespace {

using ai::Relationship;

// The printed document with every run of blanks, tabs and line breaks as one blank.
std::string Flat(const std::string& text)
{
    // A blank is added only behind a character that is not one, so leading blanks vanish and a
    // trailing run stays as one blank: "\n <a>\n  <b>\n" becomes "<a> <b> ". The expected texts in
    // the writer test rely on this and hold one blank between elements, whatever the indentation
    // of the printed document.
    std::string flat;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        if (!blank)
            flat += c;
        else if (!flat.empty() && flat.back() != ' ')
            flat += ' ';
    }
    return flat;
}

// The fixture holds one live table, and each Read, ReadBack or LoadFromFile works on that same
// object. A test that reads several times therefore also checks that a load replaces what the load
// before it left behind.
class RelationshipTable : public ::testing::Test {
protected:
    RelationshipTable()
    {
        testlog::Open();
        container->SetGlobal();
    }
    // The body runs before the members are destroyed, so the global pointer is already null when
    // the container goes.
    ~RelationshipTable() override { ai::theObjects = nullptr; }

    // The table read from a "relationship" element of these attributes and children.
    void Read(const std::string& attributes, const std::string& children = "")
    {
        auto document = test::ParseDocument("<relationship " + attributes + ">" + children + "</relationship>");
        auto root = test::NewHandle(*document);
        // The same handle is passed on to LoadFromXml, so the element must have been found first.
        // A failing ASSERT leaves just this helper: the calling test goes on with the table as it
        // was.
        ASSERT_TRUE(document->FirstChild(root.get(), "relationship"));
        table.LoadFromXml(document.get(), root.get());
    }
    // The table written in the container's save mode.
    std::string Written(int saveMode)
    {
        // SaveToXml gets no mode as an argument. The form it writes follows the mode of the global
        // container, so the mode has to be set before the call, and it is put back to the level
        // mode afterwards for whatever the test does next.
        container->SetSaveMode(saveMode);
        auto document = test::NewDocument();
        auto element = test::Hold(document->CreateNode(tkx::cmn::XML_ELEMENT, "relationship"));
        document->AppendChild(element.get());
        table.SaveToXml(document.get(), element.get());
        container->SetSaveMode(ai::SAVE_MODE_LEVEL);
        return test::SaveToString(*document);
    }
    void ReadBack(const std::string& text)
    {
        // Whatever the printed document has before the element, such as an XML declaration, is cut
        // off before parsing. The check must come first, because substr throws when it is given
        // npos.
        const size_t start = text.find("<relationship");
        ASSERT_NE(start, std::string::npos) << text;
        auto document = test::ParseDocument(text.substr(start));
        auto root = test::NewHandle(*document);
        ASSERT_TRUE(document->FirstChild(root.get(), "relationship"));
        table.LoadFromXml(document.get(), root.get());
    }
    std::string File(const std::string& attributes, const std::string& children = "")
    {
        // Every call uses the same file name, so a test has to load one file before it asks for
        // the next.
        return folder.Write("Relationship.xml", "<relationship " + attributes + ">" + children + "</relationship>");
    }

    // Declared first and so destroyed last: the table and the folder go while the container still
    // exists.
    std::unique_ptr<ai::ObjContainer> container = std::make_unique<ai::ObjContainer>();
    test::TempFolder folder;
    Relationship table;
};

TEST_F(RelationshipTable, ToleranceMapsToTheKindsAndChangesKeepTheirBounds)
{
    // The table spans ids 1 to 3. The ids 4 and 7 used below lie outside it, yet equal ids count
    // as own (4.0) even there, since that answer needs no entry.
    Read("MinPlayerID='1' MaxPlayerID='3' DefaultTolerance='neutral'");
    EXPECT_FLOAT_EQ(table.GetTolerance(7, 7), 4.0f) << "equal ids, outside the table";
    EXPECT_EQ(table.GetRelation(7, 7), ai::RELATION_OWN);
    EXPECT_FLOAT_EQ(table.GetTolerance(1, 7), 2.0f) << "outside: the default";
    // A kind is matched with a small margin: 1.0009 still counts as 1, while 1.0011 does not. A
    // value that matches no kind, such as 1.0011 or 5, is answered as neutral (2), though the
    // stored tolerance keeps its exact value.
    const struct {
        float tolerance;
        int relation;
    } kinds[] = {{1.0f, 1}, {1.0009f, 1}, {1.0011f, 2}, {2.0f, 2}, {3.0f, 3}, {4.0f, 4}, {5.0f, 2}};
    for (const auto& kind : kinds) {
        // The value is set for (1, 2) and read for (2, 1): a pair has one tolerance, whichever id
        // comes first. SetTolerance takes 4 and 5 as they are, unlike AddTolerance below.
        table.SetTolerance(1, 2, kind.tolerance);
        EXPECT_FLOAT_EQ(table.GetTolerance(2, 1), kind.tolerance) << "both directions";
        EXPECT_EQ(table.GetRelation(1, 2), kind.relation) << kind.tolerance;
    }
    table.SetTolerance(1, 2, 2.0f);
    // AddTolerance holds its result between 0 and 3: 2 - 10 = -8 becomes 0, and 0 + 10 = 10
    // becomes 3, the value of an ally. Own (4) can be reached through SetTolerance but not by
    // adding.
    table.AddTolerance(2, 1, -10.0f);
    EXPECT_FLOAT_EQ(table.GetTolerance(1, 2), 0.0f);
    table.AddTolerance(1, 2, 10.0f);
    EXPECT_FLOAT_EQ(table.GetTolerance(2, 1), 3.0f) << "increments alone never make own";
    // Id 4 is past the last id of the table, so nothing is stored and the pair (1, 4) still
    // answers the default 2.0 at the end.
    table.SetTolerance(1, 4, 3.0f);
    table.AddTolerance(2, 2, 1.0f);
    // A stored NaN would fail every later comparison, with the bounds as well as with the kinds,
    // so the value has to be turned away before it reaches the table.
    table.SetTolerance(1, 2, std::numeric_limits<float>::quiet_NaN());
    table.AddTolerance(1, 2, std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(table.GetTolerance(1, 2), 3.0f) << "numbers that are not finite are refused";
    EXPECT_FLOAT_EQ(table.GetTolerance(1, 4), 2.0f);
    // An unknown kind and an unknown name do not fail: both are answered with neutral.
    EXPECT_EQ(table.GetRelationName(9), "neutral");
    EXPECT_EQ(table.GetRelationByName("Ally"), ai::RELATION_NEUTRAL) << "names are case-sensitive";
}

TEST_F(RelationshipTable, TheElementsIdsAndFormsMakeTheTable)
{
    // A set joins each id of forwhom with each id of who, and blanks, commas, semicolons and
    // brackets all separate ids. The first set gives 1-2, 1-3, 2-2 and 2-3 the ally value. The
    // second then covers 3-1, where the unknown name puts the default 1.0 over the 3.0, and 3-9,
    // which lies outside. The pair 2-2 stays own.
    Read("MinPlayerID='1' MaxPlayerID='3' DefaultTolerance='enemy'",
         "<set forwhom='1 2' who='2,3' tolerance='ally'/><set forwhom='(3)' who='1;9' tolerance='nonsense'/>");
    EXPECT_FLOAT_EQ(table.GetTolerance(1, 2), 3.0f);
    EXPECT_FLOAT_EQ(table.GetTolerance(2, 3), 3.0f);
    EXPECT_FLOAT_EQ(table.GetTolerance(1, 3), 1.0f) << "a later set with an unknown name: the default";
    EXPECT_FLOAT_EQ(table.GetTolerance(2, 2), 4.0f);

    // With the lowest id above the highest there is no table at all. The set for 5 and 6 has
    // nowhere to go, and every pair of different ids gets the default, ally.
    Read("MinPlayerID='10' MaxPlayerID='5' DefaultTolerance='ally'", "<set forwhom='5' who='6' tolerance='enemy'/>");
    EXPECT_FALSE(table.HasTable());
    EXPECT_EQ(table.GetRelation(5, 6), ai::RELATION_ALLY);

    // The span is limited to 1000 ids counted from the lowest: 0 to 4999 becomes 0 to 999.
    Read("MinPlayerID='0' MaxPlayerID='4999'");
    EXPECT_EQ(table.GetMaxId(), 999);
    // The full int range holds 2^32 ids, more than an int or a 32-bit unsigned can count. The
    // limit must still come out as 1000 ids, so the highest becomes -2147483648 + 999 =
    // -2147482649.
    Read("MinPlayerID='-2147483648' MaxPlayerID='2147483647'");
    EXPECT_EQ(table.GetMaxId(), -2147483648 + 999) << "the span counted without overflow";

    // The recorder is made here so that it holds just the assertions of the reads that follow.
    test::AssertRecorder asserts;
    // An unknown form asserts, but the ids and the default are taken all the same. Just the
    // children are skipped, so the pair 1-2 has the default 2.0 and not the 3.0 of the set.
    Read("MinPlayerID='1' MaxPlayerID='3' DefaultTolerance='neutral' FormatType='2'",
         "<set forwhom='1' who='2' tolerance='ally'/>");
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"Invalid format type for relationship"});
    EXPECT_TRUE(table.HasTable());
    EXPECT_FLOAT_EQ(table.GetTolerance(1, 2), 2.0f);

    // In this form an outer Belong gives one id and its inner elements the other, with a free
    // number as tolerance. The unusable entries leave the table as it was: a missing tolerance and
    // "nan" keep the starting 1.0, and an outer element without an id is passed over.
    Read("MinPlayerID='1' MaxPlayerID='3' FormatType='1'",
         "<Belong id='1'><Belong id='2' tolerance='1.25'/><Belong id='3'/><Belong id='1' tolerance='0'/></Belong>"
         "<Belong><Belong id='3' tolerance='3'/></Belong><Belong id='2'><Belong id='3' tolerance='nan'/></Belong>");
    EXPECT_FLOAT_EQ(table.GetTolerance(2, 1), 1.25f);
    EXPECT_FLOAT_EQ(table.GetTolerance(1, 3), 1.0f) << "the LoadFromXml of a saved game starts from enemy";
    EXPECT_FLOAT_EQ(table.GetTolerance(2, 3), 1.0f);
}

TEST_F(RelationshipTable, SetFormKeepsTheKindsAndBelongFormThreeDecimals)
{
    Read("MinPlayerID='1' MaxPlayerID='3' DefaultTolerance='enemy'");
    // 1.7 and 1.23456 match no kind, so the two forms must treat them differently: one rounds to a
    // kind's name, the other to three decimals.
    table.SetTolerance(1, 2, 1.7f);
    table.SetTolerance(1, 3, 1.23456f);
    table.SetTolerance(2, 3, 3.0f);
    // Each pair is written once, under its lower id, and ids of the same kind share one set. For
    // id 1 both 2 and 3 come out as neutral, giving who="2 3". Id 2 then lists just 3.
    const std::string set = Written(ai::SAVE_MODE_LEVEL);
    EXPECT_NE(Flat(set).find("FormatType=\"0\">"
                             " <set forwhom=\"1\" who=\"2 3\" tolerance=\"neutral\" />"
                             " <set forwhom=\"2\" who=\"3\" tolerance=\"ally\" /> </relationship>"),
              std::string::npos)
        << set;
    // The same table in the other form: 1.7 is printed as 1.700, 1.23456 is rounded to 1.235 and 3
    // becomes 3.000.
    const std::string belong = Written(ai::SAVE_MODE_SAVED_GAME);
    EXPECT_NE(Flat(belong).find("FormatType=\"1\"> <Belong id=\"1\"> <Belong id=\"2\" tolerance=\"1.700\" />"
                                " <Belong id=\"3\" tolerance=\"1.235\" /> </Belong> <Belong id=\"2\">"
                                " <Belong id=\"3\" tolerance=\"3.000\" /> </Belong> </relationship>"),
              std::string::npos)
        << belong;

    // The set form is read first, which overwrites 1.7 with the neutral 2.0. When 1.7 is there
    // again after the second read, it can have come from the Belong text alone.
    ReadBack(set);
    EXPECT_FLOAT_EQ(table.GetTolerance(1, 2), 2.0f);
    EXPECT_FLOAT_EQ(table.GetTolerance(3, 1), 2.0f);
    ReadBack(belong);
    EXPECT_FLOAT_EQ(table.GetTolerance(1, 2), 1.7f);
    EXPECT_FLOAT_EQ(table.GetTolerance(1, 3), 1.235f);
    EXPECT_EQ(table.GetMinId(), 1);

    test::AssertRecorder asserts;
    // A mode that is neither level nor saved game asserts once and writes no form and no
    // tolerances, so the document does not claim a form it lacks.
    const std::string neither = Written(ai::SAVE_MODE_NO_TRIGGERS);
    EXPECT_EQ(asserts.texts().size(), 1u);
    EXPECT_EQ(neither.find("FormatType"), std::string::npos) << neither;
    EXPECT_EQ(neither.find("tolerance"), std::string::npos) << neither;
}

TEST_F(RelationshipTable, TheReferenceIsTheFileAndPicksTheNearestKind)
{
    // The four values are chosen for the choice of the nearest kind. 1.5 lies midway between enemy
    // and neutral, and 2.5 midway between neutral and ally. 3.4 is 0.4 from ally and 0.6 from own,
    // and 9 is beyond the last kind, so own is nearest.
    const std::string path = File("MinPlayerID='1' MaxPlayerID='5' FormatType='1'",
                                  "<Belong id='1'><Belong id='2' tolerance='1.5'/><Belong id='3' tolerance='2.5'/>"
                                  "<Belong id='4' tolerance='3.4'/><Belong id='5' tolerance='9'/></Belong>");
    // The live table is loaded from the same file first, because LoadReferenceFromFile expects
    // both to have the same ids.
    table.LoadFromFile(CStr(path.c_str()));
    // The live value is moved away from the file's 1.5, so that the checks below can tell the two
    // tables apart.
    table.SetTolerance(1, 2, 0.5f);
    table.LoadReferenceFromFile(CStr(path.c_str()));
    EXPECT_FLOAT_EQ(table.GetTolerance(1, 2), 0.5f) << "the live table stays";
    EXPECT_FLOAT_EQ(table.GetReferenceTolerance(2, 1), 1.5f);
    EXPECT_EQ(table.GetReferenceRelation(1, 2), ai::RELATION_ENEMY) << "a tie goes to the default";
    EXPECT_EQ(table.GetReferenceRelation(1, 3), ai::RELATION_NEUTRAL) << "then to the earlier kind";
    EXPECT_EQ(table.GetReferenceRelation(1, 4), ai::RELATION_ALLY);
    EXPECT_EQ(table.GetReferenceRelation(1, 5), ai::RELATION_OWN);

    // The mark is taken before the load, so the search covers just what this load logs. A file
    // that is not there is reported, and the table keeps its values, here the 0.5 from above.
    const size_t mark = testlog::Mark();
    table.LoadFromFile(CStr((folder / "missing.xml").c_str()));
    EXPECT_NE(testlog::Since(mark).find("Error: No Relationship file: "), std::string::npos);
    EXPECT_FLOAT_EQ(table.GetTolerance(1, 2), 0.5f);
}

// A reference file of other ids asserts; the live table keeps its ids and default, and the
// reference answers within its own.
TEST_F(RelationshipTable, AReferenceOfOtherIdsKeepsBothTablesInBounds)
{
    // The string returned by File lives until the end of the full statement, so the pointer from
    // c_str() stays valid for the whole load.
    table.LoadFromFile(CStr(File("MinPlayerID='1' MaxPlayerID='3' DefaultTolerance='neutral'",
                                 "<set forwhom='1' who='3' tolerance='ally'/>")
                                .c_str()));
    test::AssertRecorder asserts;
    // Both ends differ, 2 to 60 against 1 to 3, so both assertions are expected, the highest id
    // first. Loading goes on after them.
    table.LoadReferenceFromFile(CStr(File("MinPlayerID='2' MaxPlayerID='60' DefaultTolerance='enemy'",
                                          "<set forwhom='2' who='60' tolerance='ally'/>")
                                         .c_str()));
    EXPECT_EQ(asserts.texts(), (std::vector<std::string>{"m_MaxID == oldMaxId", "m_MinID == oldMinId"}));
    EXPECT_EQ(table.GetMinId(), 1);
    EXPECT_EQ(table.GetMaxId(), 3);
    EXPECT_EQ(table.GetDefaultRelation(), ai::RELATION_NEUTRAL);
    EXPECT_FLOAT_EQ(table.GetTolerance(1, 3), 3.0f);
    EXPECT_FLOAT_EQ(table.GetReferenceTolerance(2, 60), 3.0f);
    // Id 1 is below the reference's lowest id 2. The 2.0 is the neutral default of the live table,
    // since the reference file's own default is enemy. The pair 2-3 lies within the reference and
    // has no set, so it shows that file's 1.0.
    EXPECT_FLOAT_EQ(table.GetReferenceTolerance(1, 3), 2.0f) << "outside the reference: the default";
    EXPECT_FLOAT_EQ(table.GetReferenceTolerance(2, 3), 1.0f);
}

// Stands in for the quest factory and notes each request as kind, target and hirer. It answers
// null, so the caller has to cope with a quest that was not made.
class PeaceQuests : public ai::IDynamicQuestFactory {
public:
    ai::DynamicQuest* CreateQuest(int kind, ai::ObjId target, ai::ObjId hirer) override
    {
        made.push_back({kind, target, hirer});
        return nullptr;
    }
    std::vector<std::vector<int>> made;
};

class Town : public ai::Obj {
public:
    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }
};
// Defined outside the class, since sizeof(Town) needs the complete type. The last entry names
// ai::Obj as the parent class.
tkx::Class Town::s_class = {"Town", sizeof(Town), nullptr, &ai::Obj::StaticClass};

class PlayerHits : public playerworld::PlayerWorld {
protected:
    PlayerHits()
    {
        // The service holds a plain pointer to a member of this fixture. The destructor sets it
        // back to null before that member is destroyed.
        ai::GetObjServices().dynamicQuests = &quests;
        player = NewPlayer();
        player->AddChild(NewHauler());
        victim = NewHauler();
        victim->SetBelong(2);
        // Making the player and the vehicles may have sent events. They are dropped so that a test
        // sees just those of its own hits.
        game.events.clear();
    }
    ~PlayerHits() override { ai::GetObjServices().dynamicQuests = nullptr; }

    // The live table and its reference from the file; the player is side 1, the victim 2.
    void Load(float reference, float live)
    {
        // One nested pair is enough, since a tolerance holds in both directions.
        const std::string path = folder.Write(
            "Relationship.xml", "<relationship MinPlayerID='1' MaxPlayerID='3' FormatType='1'><Belong id='2'>"
                                "<Belong id='1' tolerance='" + std::to_string(reference) + "'/></Belong></relationship>");
        table.LoadFromFile(CStr(path.c_str()));
        table.LoadReferenceFromFile(CStr(path.c_str()));
        // Must follow both loads: the live table moves to its own value while the reference keeps
        // that of the file. Side 3 is made neutral to the player, so a town of side 3 can serve as
        // hirer.
        table.SetTolerance(2, 1, live);
        table.SetTolerance(3, 1, 2.0f);
    }
    std::vector<std::vector<int>> RelationEvents()
    {
        std::vector<std::vector<int>> sent;
        for (const ai::GameEvent& event : game.events)
            if (event.m_eventId == ai::GE_RELATION_CHANGED && event.m_param1.GetType() == tkx::AIPARAM_ID)
                sent.push_back({event.m_sender, event.m_recipient, event.m_param1.AsInt()});
        // Reading also empties the list, so each call returns the events sent since the call
        // before.
        game.events.clear();
        return sent;
    }
    Town* NewTown(int belong)
    {
        auto* town = new Town;
        container->AddObject(town);
        town->SetBelong(belong);
        return town;
    }

    PeaceQuests quests;
    test::TempFolder folder;
    Relationship table;
    ai::Player* player = nullptr;
    ai::Vehicle* victim = nullptr;
    livetest::ScopedClass townClass{&Town::s_class};
};

TEST_F(PlayerHits, ASideTurnedHostileQuarrelsOnlyWhenTheFileHadItFriendly)
{
    // The first town belongs to the victim's side and is made before the friendly one, so taking
    // simply the first town in the world would give the wrong hirer.
    NewTown(2);
    const Town* friendly = NewTown(3);
    // The live tolerance falls below 1 in every case, and the reference decides what follows. 1.3
    // is nearest to enemy (1), so nothing is reported; 1.6 and 2.0 are nearest to neutral (2), so
    // the side counts as turned.
    const struct {
        float reference;
        int quarrels;
    } cases[] = {{1.3f, 0}, {1.6f, 1}, {2.0f, 1}};
    for (const auto& c : cases) {
        Load(c.reference, 1.2f);
        // The counter and the quest list would otherwise add up over the cases. After the loop
        // they hold the results of the last case, which the checks below use.
        player->GetPerks().ResetCounter(ai::PC_NEUTRALS_QUARRELLED);
        quests.made.clear();
        // Tolerance falls by four times the amount passed: 1.2 - 4 * 0.075 = 0.9.
        table.OnPlayerHitsNeutral(victim, 0.075f);
        EXPECT_NEAR(table.GetTolerance(1, 2), 0.9f, 1e-5f) << c.reference;
        EXPECT_EQ(player->GetPerks().GetCounter(ai::PC_NEUTRALS_QUARRELLED), c.quarrels) << c.reference;
        const std::vector<std::vector<int>> events = RelationEvents();
        EXPECT_EQ(events.empty(), c.quarrels == 0) << c.reference;
        EXPECT_EQ(quests.made.size(), size_t(c.quarrels)) << c.reference;
    }
    const int v = victim->GetId(), p = player->GetId();
    EXPECT_EQ(quests.made, (std::vector<std::vector<int>>{{4, v, friendly->GetId()}}))
        << "the first town that tolerates the player's side";

    // The counter is not reset here. It stands at 1 from the last case, this hit makes it 2, and
    // the second hit must leave it there.
    Load(2.0f, 1.2f);
    table.OnPlayerHitsNeutral(victim, 0.075f);
    const std::vector<std::vector<int>> events = RelationEvents();
    // Two events go out, one from the victim and one from the player. Each is addressed to the
    // sender's parent and carries the side of the other party.
    EXPECT_EQ(events, (std::vector<std::vector<int>>{{v, victim->GetParentId(), 1}, {p, player->GetParentId(), 2}}));
    // Again four times the amount: 0.9 - 4 * 0.1 = 0.5. The side was below 1 before this hit, so
    // no line is crossed and nothing is announced.
    table.OnPlayerHitsNeutral(victim, 0.1f);
    EXPECT_NEAR(table.GetTolerance(2, 1), 0.5f, 1e-5f);
    EXPECT_TRUE(RelationEvents().empty()) << "a side already hostile only loses tolerance";
    EXPECT_EQ(player->GetPerks().GetCounter(ai::PC_NEUTRALS_QUARRELLED), 2);
}

TEST_F(PlayerHits, WithoutATownOrAVictimNothingIsAsked)
{
    Load(2.0f, 1.2f);
    // With no town in the world there is nobody to hire, so no quest is requested, but both events
    // are still sent.
    table.OnPlayerHitsNeutral(victim, 0.075f);
    EXPECT_TRUE(quests.made.empty());
    EXPECT_EQ(RelationEvents().size(), 2u);
    test::AssertRecorder asserts;
    // A null victim asserts and the call ends without using it.
    table.OnPlayerHitsNeutral(nullptr, 0.5f);
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"victim"});
}

}  // namespace
}  // namespace relationshiptest
