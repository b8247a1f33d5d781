/*
 * Checks how game objects live, die, judge enemies and describe themselves, and how prototypes are
 * read from XML files that include one another. Most tests run on the GameObjects fixture, whose
 * container, prototype manager, event queue and assert list they share; the rounding test needs no
 * fixture. Objects made on the stack stay outside the container, while those from NewThing are
 * mostly handed to it and get their ids there. The loading tests write files to a temporary
 * folder, load the top one, then compare the log since a mark with the prototypes that result.
 */
#include "GameObjectFixture.h"

#include "GameLogic/Utils.h"
#include "support/TempFolder.h"

namespace gltest {
namespace {

using namespace ai;

// Two equal belongs always get 4, while any other pair gets the relation field, so a test steers
// hostility between different sides through that one number. It starts at 1, the value under which
// IsEnemy says yes; the changing calls do nothing.
struct RelationsFake : IRelationTable {
    int GetRelation(int a, int b) override { return a == b ? 4 : relation; }
    float GetTolerance(int, int) override { return 0.0f; }
    void SetTolerance(int, int, float) override {}
    void AddTolerance(int, int, float) override {}
    void OnPlayerHitsNeutral(Obj*, float) override {}
    int relation = 1;
};

TEST_F(GameObjects, NewObjectDefaultsAndSingleDeath)
{
    Thing* thing = NewThing();
    EXPECT_EQ(thing->GetFlags(), 17u);
    EXPECT_EQ(thing->GetBelong(), 1000);
    EXPECT_EQ(thing->GetParentId(), INVALID_ID);
    EXPECT_EQ(thing->GetLogo(), -1);
    EXPECT_EQ(thing->GetLastDamageSource(), INVALID_ID);
    EXPECT_EQ(thing->GetTimeout(), 0.0f);
    EXPECT_TRUE(thing->IsAlive());
    EXPECT_TRUE(thing->IsActiveInCinematic());
    // The parent is registered first because SetParent takes its id, and the death event is
    // addressed to that id.
    const ObjId parent = container->AddObject(NewThing());
    thing->SetParent(parent, false);
    container->AddObject(thing);
    thing->Kill();
    // The second Kill must find the object already dead and queue nothing, which is why exactly
    // one event is expected below.
    thing->Kill();
    ASSERT_EQ(queue.events.size(), 1u);
    EXPECT_EQ(queue.events[0].m_eventId, GE_OBJECT_DIE);
    EXPECT_EQ(queue.events[0].m_recipient, parent);
    EXPECT_EQ(queue.events[0].m_param1.AsInt(), thing->GetId());
}

TEST_F(GameObjects, RemoveOfUnregisteredObjectQueuesNothing)
{
    Thing thing;
    // The object lives on the stack and was never added, so Remove must mark it dead without
    // listing it for deletion; DeleteMarkedObjects would otherwise act on memory the container
    // does not own.
    thing.Remove();
    EXPECT_TRUE(thing.IsDead());
    EXPECT_FALSE(thing.IsAlive());
    container->DeleteMarkedObjects();
    EXPECT_EQ(container->GetCount(), 0);
}

TEST_F(GameObjects, EnemiesNeedLifeActivityAndHostility)
{
    RelationsFake relations;
    GetObjServices().relations = &relations;
    Thing a, b;
    // a keeps the default belong 1000, so the pair is 1000 and 1001 and the fake answers with its
    // relation field.
    b.SetBelong(1001);
    EXPECT_TRUE(a.IsEnemy(&b));
    for (int relation : {2, 3, 4}) {
        relations.relation = relation;
        EXPECT_FALSE(a.IsEnemy(&b)) << relation;
    }
    relations.relation = 1;
    // Both objects have belong 1000 here, so the fake returns 4 although its relation field is
    // hostile again.
    Thing same;
    EXPECT_FALSE(a.IsEnemy(&same));
    EXPECT_FALSE(a.IsEnemy(nullptr));
    // All four get the hostile belong 1001, so each refusal below must come from the object's own
    // state and not from the relation.
    Thing dead, removed, inactive, held;
    for (Thing* other : {&dead, &removed, &inactive, &held})
        other->SetBelong(1001);
    dead.Kill();
    removed.Remove();
    container->AddObject(NewThing());
    inactive.RemoveFromUpdateList();
    // Only a non-null address is wanted: it is the Thing's own and no real repository, so nothing
    // may read through it.
    held.SetParentRepository(reinterpret_cast<GeomRepository*>(&held));
    for (Thing* other : {&dead, &removed, &inactive, &held})
        EXPECT_FALSE(a.IsEnemy(other));
}

TEST_F(GameObjects, BelongReachesGrandchildren)
{
    Thing* root = NewThing();
    Thing* child = NewThing();
    Thing* grandchild = NewThing();
    container->AddObject(root);
    container->AddObject(child);
    container->AddObject(grandchild);
    root->AddChild(child);
    child->AddChild(grandchild);
    // Both links exist before the belong is set, so the value has to travel down two levels to
    // reach the grandchild.
    root->SetBelong(7);
    EXPECT_EQ(grandchild->GetBelong(), 7);
}

TEST_F(GameObjects, DescribeNamesWhatIsPresent)
{
    Thing thing;
    // An unregistered object prints id -1, and without a name the whole name part is left out, not
    // shown as empty quotes.
    thing.SetName(CStr());
    EXPECT_EQ(std::string(thing.Describe().c_str()), "Thing id = -1");
    thing.SetName("scout");
    EXPECT_EQ(std::string(thing.Describe().c_str()), "Thing id = -1 name = 'scout'");
}

TEST_F(GameObjects, FolderIncludesAreBoundedPerLoad)
{
    // Repeats the same Folder element, so one file can ask for another several times.
    const auto includes = [](const std::string& file, int times) {
        std::string text;
        for (int i = 0; i < times; ++i)
            text += "<Folder File=\"" + file + "\"/>";
        return text;
    };
    const auto item = [](const std::string& name) { return "<Item Class=\"Thing\" Name=\"" + name + "\"/>"; };
    const std::string recursive = "Error: recursive Folder include: ";
    const std::string stopped = "Error: Folder includes stopped at ";
    struct Case {
        std::vector<std::pair<std::string, std::string>> files;  // the first is loaded
        // This is a reference to one of the two strings above, which therefore must outlive the
        // cases.
        const std::string& line;
        int count;
    };
    std::vector<Case> cases = {
        {{{"s.xml", "<Prototypes>" + item("a") + includes("./s.xml", 2) + "</Prototypes>"}}, recursive, 1},
        {{{"top.xml", "<Prototypes><Folder File=\"sub/x.xml\"/></Prototypes>"},
          {"sub/x.xml", "<Prototypes>" + item("x") + includes("../sub/x.xml", 1) + "</Prototypes>"}},
         recursive,
         1},
    };
    // Each file includes the next four times: 4^12 reads without a budget.
    Case fanOut {{}, stopped, 0};
    for (int i = 0; i < 12; ++i)
        fanOut.files.push_back({"f" + std::to_string(i) + ".xml",
                                "<Prototypes>" + includes("f" + std::to_string(i + 1) + ".xml", 4) + "</Prototypes>"});
    // The last file ends the chain and holds no items, so the expected count stays 0 wherever
    // loading stops.
    fanOut.files.push_back({"f12.xml", "<Prototypes/>"});
    cases.push_back(fanOut);
    // A chain of distinct files deeper than the cap.
    Case deep {{}, stopped, 32};
    // Each file adds one item and then names the next. A count of 32 means d0 to d31 were read and
    // d32 was refused, so the missing d40 is never reached.
    for (int i = 0; i < 40; ++i)
        deep.files.push_back({"d" + std::to_string(i) + ".xml", "<Prototypes>" + item("d" + std::to_string(i)) +
                                                                    includes("d" + std::to_string(i + 1) + ".xml", 1) +
                                                                    "</Prototypes>"});
    cases.push_back(deep);
    for (const Case& c : cases) {
        test::TempFolder folder;
        for (const auto& [name, text] : c.files)
            folder.Write(name, text);
        const size_t mark = testlog::Mark();
        // The manager is not cleared between cases, so each load has to replace the prototypes of
        // the one before; otherwise the second case would count 2 instead of 1.
        prototypes.LoadFromFile((folder / c.files.front().first).c_str());
        const std::string log = testlog::Since(mark);
        const size_t first = log.find(c.line);
        EXPECT_NE(first, std::string::npos) << c.files.front().first;
        // The stop message must appear exactly once however many includes are skipped after it.
        // The recursion message may repeat, as s.xml includes itself twice.
        if (c.line == stopped) {
            EXPECT_EQ(log.find(c.line, first + 1), std::string::npos) << c.files.front().first;
        }
        EXPECT_EQ(prototypes.GetCount(), c.count) << c.files.front().first;
    }
}

TEST_F(GameObjects, ParentIsTheFirstPrototypeOfItsName)
{
    test::TempFolder folder;
    folder.Write("Objects.xml", "<Prototypes><Item Class=\"Thing\" Name=\"base\" Price=\"7\"/>"
                                "<Item Class=\"Thing\" Name=\"base\" Price=\"8\"/>"
                                "<Item Class=\"Thing\" Name=\"kid\" ParentPrototype=\"base\"/></Prototypes>");
    prototypes.LoadFromFile((folder / "Objects.xml").c_str());
    ASSERT_EQ(prototypes.GetCount(), 3);
    // The duplicate is kept, so the kid has index 2. Its price is 7 from the first base and not 8
    // from the second.
    EXPECT_EQ(prototypes.GetPrototypeInfo(2)->GetPrice(), 7);
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"!\"Critical error, see log\""});
}

TEST(GameUtils, RoundingAndDurability)
{
    struct Case {
        float x;
        int positive;
        int nonNegative;
    };
    // Halves go to the even neighbour, 2.5 to 2 and 3.5 to 4, but 0.3 and 0.5 are lifted to 1
    // instead of falling to 0. The functions part at 0.00005, which one still lifts to 1 and the
    // other takes as 0.
    for (const Case& c : {Case{0.3f, 1, 1}, Case{2.5f, 2, 2}, Case{3.5f, 4, 4}, Case{0.00005f, 1, 0}, Case{0.5f, 1, 1}}) {
        EXPECT_EQ(RoundToPositiveInt(c.x), c.positive) << c.x;
        EXPECT_EQ(RoundNonNegative(c.x), c.nonNegative) << c.x;
    }
    // A zero second argument gives 0 instead of a division by zero.
    EXPECT_EQ(GetDurabilityRatio(5.0f, 0.0f), 0.0f);
    EXPECT_EQ(GetDurabilityRatio(5.0f, 10.0f), 0.5f);
}

TEST_F(GameObjects, PrototypesFromIncludedFiles)
{
    test::TempFolder folder;
    // The include stands first, so its crate gets index 0, followed by child 1, later 2, kid 3 and
    // the second crate 4; odd has an unknown class and takes no index. The child names a parent
    // that is not loaded yet, so it is kept but inherits nothing.
    folder.Write("Mixed/Case/GameObjects.xml",
                 "<Prototypes><Folder File=\"parts\\More.xml\"/>"
                 "<Item Class=\"Thing\" Name=\"child\" ParentPrototype=\"later\"/>"
                 "<Item Class=\"Thing\" Name=\"later\" Price=\"5\" Abstract=\"yes\" IsUpdating=\"maybe\"/>"
                 "<Item Class=\"Thing\" Name=\"kid\" ParentPrototype=\"later\" Price=\"-3\"/>"
                 "<Item Class=\"Gizmo\" Name=\"odd\"/>"
                 "<Item Class=\"Thing\" Name=\"crate\" Price=\"0\"/></Prototypes>");
    folder.Write("Mixed/Case/parts/More.xml",
                 "<Prototypes><Folder File=\"More.xml\"/><Item Class=\"Thing\" Name=\"crate\" Price=\"9\"/></Prototypes>");
    const size_t mark = testlog::Mark();
    prototypes.LoadFromFile((folder / "Mixed/Case/GameObjects.xml").c_str());
    const std::string log = testlog::Since(mark);
    for (const char* line : {"Error: recursive Folder include: ", "Error: parent prototype 'later' is not loaded",
                             "Error: duplicate prototype in game objects: 'crate'", "Error: Invalid class name : <Gizmo>"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
    EXPECT_EQ(asserts.texts(), (std::vector<std::string>{"!\"Error occured, see log\"", "!\"Critical error, see log\""}));
    ASSERT_EQ(prototypes.GetCount(), 5);
    // A lookup by name finds the last duplicate, unlike the parent lookup, which takes the first.
    EXPECT_EQ(prototypes.GetPrototypeId("crate"), 4);
    EXPECT_EQ(prototypes.GetPrototypeInfo(0)->GetPrice(), 9);
    EXPECT_EQ(prototypes.GetPrototypeInfo(1)->GetPrice(), 0);
    const PrototypeInfo* later = prototypes.GetPrototypeInfo(2);
    EXPECT_TRUE(later->IsAbstract());
    // The unreadable value maybe leaves the flag on.
    EXPECT_TRUE(later->IsUpdating());
    const PrototypeInfo* kid = prototypes.GetPrototypeInfo(3);
    // The negative price is not taken, so the parent's 5 stays, while being abstract is not
    // inherited.
    EXPECT_EQ(kid->GetPrice(), 5);
    EXPECT_FALSE(kid->IsAbstract());
    // Valid indices are 0 to 4, so -1 and 5 lie just outside either end.
    EXPECT_EQ(std::string(prototypes.GetPrototypeName(-1).c_str()), "Unknown");
    EXPECT_EQ(std::string(prototypes.GetPrototypeName(5).c_str()), "Unknown");
    const size_t quiet = testlog::Mark();
    EXPECT_EQ(prototypes.GetPrototypeId(""), -1);
    EXPECT_EQ(testlog::Since(quiet), "");

    // Index 4 is the outer file's crate. The object is the first one in this container, so
    // Describe prints id 0.
    const ObjId id = container->CreateNewObject(4, "box", INVALID_ID, 3);
    Obj* box = container->GetEntityByObjId(id);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetBelong(), 3);
    EXPECT_EQ(box->GetSchwarz(), 1);
    EXPECT_EQ(std::string(box->Describe().c_str()), "Thing id = 0 prototype = 'crate' name = 'box'");
}

}  // namespace
}  // namespace gltest
