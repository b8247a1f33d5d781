// An object's XML element: what is written in level data and in saved games, the single write
// per save pass, loading back, affixes and cloning.
#include "GameObjectFixture.h"

#include "GameLogic/Objects/Base/ObjAI.h"
#include "GameLogic/Objects/Base/ProcessManager.h"
#include "support/PrototypeObjectLoader.h"
#include "support/TempFolder.h"
#include "support/XmlTestUtil.h"

#include <map>
#include <string>
#include <utility>

namespace gltest {
namespace {

using namespace ai;
using tkx::cmn::XmlNode;

// Type 0 makes a prefix and type 1 a suffix. The name is kept as a bare pointer, so it has to
// outlive the affix, as string literals do.
struct PersistenceAffix : IAffix {
    PersistenceAffix(int id, int type, const char* name) : id(id), type(type), name(name) {}
    int GetId() const override { return id; }
    int GetType() const override { return type; }
    bool CanApplyTo(Obj*) const override { return true; }
    const char* GetName() const override { return name; }
    int GetResourceType() const override { return 7; }
    int id;
    int type;
    const char* name;
};

// Two affixes of the resource type "Gun" (7): the prefix "sharp" (1) and the suffix "of speed" (2).
struct PersistenceAffixes : IAffixRegistry, IResourceTypes {
    // Name and resource type must both match; otherwise -1, which the loader has to treat as an
    // unknown affix.
    int FindAffixId(const char* name, int resourceType) override
    {
        for (const PersistenceAffix* affix : {&sharp, &speed})
            if (resourceType == 7 && std::string(name) == affix->name)
                return affix->id;
        return -1;
    }
    IAffix* GetAffix(int id) override { return id == 1 ? &sharp : id == 2 ? &speed : nullptr; }
    void GetGroupsForResource(int, tkx::Vector<int32_t>& groups) override { groups.clear(); }
    int GetRandomAffixId(int) override { return -1; }
    int GetResourceId(const char* name) override { return std::string(name) == "Gun" ? 7 : -1; }
    CStr GetResourceName(int id) override { return CStr(id == 7 ? "Gun" : ""); }
    const ResourceType* GetResourceType(int) override { return nullptr; }
    void GetKindsOf(int, tkx::Vector<int32_t>& ids) override { ids.clear(); }
    int GetPartResourceId(const char*) override { return -1; }
    bool IsKindOf(int type, int ancestor) override { return type == ancestor; }
    PersistenceAffix sharp{1, 0, "sharp"};
    PersistenceAffix speed{2, 1, "of speed"};
};

// Fixture for saving single objects. Save writes with document, while Load reads from a text
// parsed into parsed, so written and read elements live in separate documents.
class ObjPersistence : public GameObjects {
protected:
    ObjPersistence()
    {
        RegisterObjAIFunctions(nullptr);
        // Publishes the member as the global process manager. The destructor clears the pointer
        // before the member itself is destroyed.
        theProcessManager = &events;
        folder.Write("Objects.xml", "<Prototypes><Item Class=\"Thing\" Name=\"thing\"/></Prototypes>");
        prototypes.LoadFromFile((folder / "Objects.xml").c_str());
    }
    ~ObjPersistence() override { theProcessManager = nullptr; }

    Thing* Make(const char* name = "")
    {
        // The cast holds because prototype 0 is the only one in the file and its class is Thing.
        return static_cast<Thing*>(container->GetEntityByObjId(container->CreateObject(0, name, INVALID_ID)));
    }
    // A child known to its parent, as the classes that hold children link them.
    Thing* MakeChild(Thing* parent, const char* name)
    {
        Thing* child = Make(name);
        child->SetParent(parent->GetId(), false);
        parent->AddChild(child);
        return child;
    }
    // Calls the object directly, without a save of the container around it. No new pass is begun,
    // so a second Save of the same object needs ResetSavedFlag first.
    test::XmlHeld<XmlNode> Save(Obj* obj)
    {
        auto element = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Object");
        obj->SaveToXml(document.get(), element.get());
        return element;
    }
    // The first element of the text, held with its document.
    XmlNode* Parse(const std::string& text)
    {
        parsed = test::ParseDocument(text);
        root = test::NewHandle(*parsed);
        parsed->FirstChild(root.get());
        return root.get();
    }
    void Load(Obj* obj, const std::string& text)
    {
        XmlNode* element = Parse(text);
        obj->LoadFromXml(parsed.get(), element);
    }
    // The child elements' names in order.
    static std::vector<std::string> Children(const XmlNode* node, tkx::cmn::XmlFile& file)
    {
        std::vector<std::string> names;
        auto child = test::NewHandle(file);
        for (bool found = node->FirstChild(child.get()); found; found = child->NextSibling(child.get()))
            names.push_back(child->GetValue());
        return names;
    }
    // The handle goes into held, so the returned pointer stays good until the fixture is destroyed
    // and calls can be nested.
    XmlNode* Child(const XmlNode* node, const char* name)
    {
        held.push_back(test::NewHandle(*document));
        node->FirstChild(held.back().get(), name);
        return held.back().get();
    }

    test::TempFolder folder;
    ProcessManager events;
    test::PrototypeObjectLoader loader;
    test::XmlHeld<tkx::cmn::XmlFile> document = test::NewDocument();
    test::XmlHeld<tkx::cmn::XmlFile> parsed;
    test::XmlHeld<XmlNode> root;
    // Declared after document, and therefore released before it.
    std::vector<test::XmlHeld<XmlNode>> held;
};

using Attrs = std::map<std::string, std::string>;

TEST_F(ObjPersistence, FreshObjectWritesItsPrototypeAndInSavedGamesItsIdAndAnEmptyRuntime)
{
    Thing* thing = Make();
    auto level = Save(thing);
    EXPECT_EQ(test::AttributesOf(level.get()), (Attrs{{"Prototype", "thing"}}));
    EXPECT_TRUE(Children(level.get(), *document).empty());
    container->SetSaveMode(SAVE_MODE_SAVED_GAME);
    // The object was already written once above; without the reset the second write would count as
    // a repeat and leave out nearly everything.
    thing->ResetSavedFlag();
    auto saved = Save(thing);
    EXPECT_EQ(test::AttributesOf(saved.get()), (Attrs{{"ObjectId", std::to_string(thing->GetId())}, {"Prototype", "thing"}}));
    ASSERT_EQ(Children(saved.get(), *document), std::vector<std::string>{"Runtime"});
    // The Runtime element is written even when there is nothing to put in it.
    EXPECT_FALSE(Child(saved.get(), "Runtime")->HasContent());
    EXPECT_TRUE(asserts.texts().empty());
}

TEST_F(ObjPersistence, FlagsAndTimeoutsAreWrittenOnlyWhenTheyMatter)
{
    container->SetSaveMode(SAVE_MODE_SAVED_GAME);
    Thing* alive = Make();
    EXPECT_EQ(test::AttributesOf(Save(alive).get()).count("Flags"), 0u);
    Thing* dead = Make();
    dead->Kill();
    // A fresh object has the flags 17, which are not written. Kill adds 8, and the resulting 25
    // differs from the default, so it appears.
    EXPECT_EQ(test::AttributesOf(Save(dead).get()).at("Flags"), "25");

    // Timeouts closer to zero than about a thousandth are left out, whatever their sign. Others
    // are written with three decimals, so -2.5 becomes "-2.500".
    const struct {
        float timeout;
        const char* written;  // empty: not written
    } cases[] = {{0.0005f, ""}, {-0.0009f, ""}, {0.002f, "0.002"}, {-2.5f, "-2.500"}};
    for (const auto& c : cases) {
        Thing* thing = Make();
        thing->SetTimeout(c.timeout);
        auto element = Save(thing);
        const Attrs runtime = test::AttributesOf(Child(element.get(), "Runtime"));
        // A missing attribute is compared as empty text, which is how the table marks values that
        // are not written.
        EXPECT_EQ(runtime.count("TimeOut") ? runtime.at("TimeOut") : "", c.written) << c.timeout;
    }
}

TEST_F(ObjPersistence, SubscribersAreCommaSeparatedAndReadAtBlanksToo)
{
    container->SetSaveMode(SAVE_MODE_SAVED_GAME);
    Thing* thing = Make();
    thing->AddEventRecipient(GE_OBJECT_DIE, 5);
    thing->AddEventRecipient(GE_OBJECT_DIE, 9);
    thing->AddEventRecipient(GE_SUBSCRIBE, 4);
    // The only recipient of this event is taken away again, and an event without recipients must
    // not be written: a single Event element is expected.
    thing->RemoveEventRecipient(GE_SUBSCRIBE, 4);
    auto element = Save(thing);
    XmlNode* recipients = Child(Child(element.get(), "Runtime"), "EventRecipients");
    ASSERT_EQ(Children(recipients, *document), std::vector<std::string>{"Event"});
    EXPECT_EQ(test::AttributesOf(Child(recipients, "Event")), (Attrs{{"EventId", "GE_OBJECT_DIE"}, {"Objects", "5,9"}}));

    // Commas and blanks both separate ids, also in mixture and at the ends, and none of them
    // yields an empty or zero id.
    for (const char* objects : {"5,9", "5 9", " 5 , 9 "}) {
        Thing* loaded = Make();
        Load(loaded, std::string("<Object Prototype='thing'><Runtime><EventRecipients><Event EventId='GE_OBJECT_DIE' "
                                 "Objects='") + objects + "'/><Event EventId='GE_NO_SUCH' Objects='3'/>"
                                 "</EventRecipients></Runtime></Object>");
        ASSERT_EQ(loaded->GetEventRecipients().size(), 2u) << objects;
        EXPECT_EQ(loaded->GetEventRecipients()[0].eventId, GE_OBJECT_DIE);
        EXPECT_EQ(loaded->GetEventRecipients()[0].recipients, (tkx::Vector<ObjId>{5, 9})) << objects;
        // An event name that is not known does not drop the entry; it is kept under GE_UNKNOWN.
        EXPECT_EQ(loaded->GetEventRecipients()[1].eventId, GE_UNKNOWN);
    }
}

TEST_F(ObjPersistence, BelongOfTheElementStaysWithItsObjectNotWithItsChildren)
{
    Thing* thing = Make();
    // The outer Belong of 7 must not leak inwards: kid has none of its own and ends with 1000, not
    // 7, while guard keeps its 3.
    Load(thing, "<Object Prototype='thing' Belong='7' Logo='3'><Object Prototype='thing' Name='kid'/>"
                "<Object Prototype='thing' Name='guard' Belong='3'/><Object Prototype='nothing'/></Object>");
    EXPECT_EQ(thing->GetBelong(), 7);
    EXPECT_EQ(thing->GetLogo(), 3);
    // Three child elements were handed to the loader, as loads shows, but the one with an unknown
    // prototype yields no object and is not linked.
    ASSERT_EQ(thing->GetChildren().size(), 2u);
    EXPECT_EQ(container->GetEntityByObjName("kid")->GetBelong(), 1000);
    EXPECT_EQ(container->GetEntityByObjName("guard")->GetBelong(), 3);
    EXPECT_EQ(loader.loads, 3);
}

TEST_F(ObjPersistence, OnlyAnUnnamedUnchangedObjectIsTheSameAsItsPrototype)
{
    // One change at a time is enough to end the sameness: a name, a death, or another side.
    EXPECT_TRUE(Make()->IsSameAsPrototype());
    EXPECT_FALSE(Make("named")->IsSameAsPrototype());
    Thing* dead = Make();
    dead->Kill();
    EXPECT_FALSE(dead->IsSameAsPrototype());
    Thing* sided = Make();
    sided->SetBelong(4);
    EXPECT_FALSE(sided->IsSameAsPrototype());
}

TEST_F(ObjPersistence, CloneIsANewObjectWithTheSamePropertiesAndCopiesOfTheChildren)
{
    Thing* truck = Make("Truck01");
    truck->SetBelong(5);
    // The child has a property of its own, so the test can tell a real copy from a new object made
    // from the prototype.
    Thing* wheel = MakeChild(truck, "wheel");
    wheel->SetLogo(2);
    // A mode other than the one cloning might work in is set beforehand, so the check after the
    // clone shows that the caller's mode comes back.
    container->SetSaveMode(SAVE_MODE_SAVED_GAME);
    Obj* clone = truck->CloneObject();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(container->GetSaveMode(), SAVE_MODE_SAVED_GAME);
    // Only the top object gets the prefix; the child's copy keeps its name. Original and copy then
    // share "wheel", so the test goes through the children and compares pointers, not names.
    EXPECT_STREQ(clone->GetName().c_str(), "Clone_Truck01");
    EXPECT_STREQ(truck->GetName().c_str(), "Truck01");
    EXPECT_EQ(container->GetEntityByObjName("Truck01"), truck);
    EXPECT_EQ(container->GetEntityByObjName("Clone_Truck01"), clone);
    EXPECT_EQ(clone->GetBelong(), 5);
    ASSERT_EQ(clone->GetChildren().size(), 1u);
    const Obj* copy = clone->GetChildren().begin()->second;
    EXPECT_NE(copy, wheel);
    EXPECT_STREQ(copy->GetName().c_str(), "wheel");
    EXPECT_EQ(copy->GetLogo(), 2);
    // The copied wheel must not have been hung on the original as well.
    EXPECT_EQ(truck->GetChildren().size(), 1u);
}

TEST_F(ObjPersistence, SecondWriteInOnePassIsACriticalErrorAndWritesAtMostTheFlags)
{
    Thing* thing = Make("once");
    thing->Kill();
    Save(thing);
    // Marked after the first write, so the message found must come from the second.
    const size_t mark = testlog::Mark();
    auto second = Save(thing);
    EXPECT_NE(testlog::Since(mark).find("Error: Thing id = " + std::to_string(thing->GetId()) +
                                        " prototype = 'thing' name = 'once' is already saved to XML"),
              std::string::npos);
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"!\"Critical error, see log\""});
    // The flags are written before the repeat is noticed; name and prototype would follow and are
    // missing.
    EXPECT_EQ(test::AttributesOf(second.get()), (Attrs{{"Flags", "25"}}));
    thing->ResetSavedFlag();
    // After the reset the write is complete again: prototype, name and flags.
    EXPECT_EQ(test::AttributesOf(Save(thing).get()).size(), 3u);
}

TEST_F(ObjPersistence, AffixesAreWrittenByNameAndAnUnknownOneIsReported)
{
    PersistenceAffixes affixes;
    // One object serves both interfaces: the affixes themselves and the names of the resource
    // types they belong to.
    GetObjServices().affixes = &affixes;
    GetObjServices().resourceTypes = &affixes;
    Thing* gun = Make();
    ASSERT_TRUE(gun->ApplyAffix(&affixes.sharp));
    ASSERT_TRUE(gun->ApplyAffix(&affixes.speed));
    auto element = Save(gun);
    // Prefixes come before suffixes, and each is stored by name with its resource's name. The
    // numeric ids do not appear in the element.
    EXPECT_EQ(Children(element.get(), *document), (std::vector<std::string>{"Prefix", "Suffix"}));
    EXPECT_EQ(test::AttributesOf(Child(element.get(), "Prefix")), (Attrs{{"name", "sharp"}, {"targetResource", "Gun"}}));
    EXPECT_EQ(test::AttributesOf(Child(element.get(), "Suffix")), (Attrs{{"name", "of speed"}, {"targetResource", "Gun"}}));

    Thing* loaded = Make();
    const size_t mark = testlog::Mark();
    // The unknown prefix comes first, so the test also shows that it is reported and skipped
    // without stopping the ones after it.
    Load(loaded, "<Object Prototype='thing' AffixesWasApplied='yes'><Prefix name='dull' targetResource='Gun'/>"
                 "<Prefix name='sharp' targetResource='Gun'/><Suffix name='of speed' targetResource='Gun'/></Object>");
    EXPECT_NE(testlog::Since(mark).find("Error: trying to apply invalid prefix: name = 'dull', resource = 'Gun' to Thing"),
              std::string::npos);
    EXPECT_EQ(loaded->GetPrefixes(), tkx::Vector<int32_t>{1});
    EXPECT_EQ(loaded->GetSuffixes(), tkx::Vector<int32_t>{2});
    // "yes" is read as true, and true is written as "1", so the text changes on the way through
    // although the meaning does not.
    EXPECT_EQ(test::AttributesOf(Save(loaded).get()).at("AffixesWasApplied"), "1");
}

TEST_F(ObjPersistence, RuntimeStateComesBackAndItsFlagsOverrideTheElements)
{
    container->SetSaveMode(SAVE_MODE_SAVED_GAME);
    Thing* thing = Make();
    thing->SetTimeout(2.5f);
    thing->SetLastDamageSource(12);
    thing->AddModifier("Belong", "= 3");
    auto element = Save(thing);
    Thing* loaded = Make();
    // This modifier must disappear: loading replaces the list instead of adding to it, so just the
    // saved one is left. Its property name comes back in lower case, "belong".
    loaded->AddModifier("Logo", "+ 1");
    loaded->LoadFromXml(document.get(), element.get());
    EXPECT_EQ(loaded->GetFlags(), thing->GetFlags());
    EXPECT_FLOAT_EQ(loaded->GetTimeout(), 2.5f);
    EXPECT_EQ(loaded->GetLastDamageSource(), 12);
    ASSERT_EQ(loaded->GetModifiers().size(), 1u);
    EXPECT_STREQ(loaded->GetModifiers()[0].GetPropertyName().c_str(), "belong");
    EXPECT_EQ(loaded->GetModifiers()[0].GetOperation(), MO_SET);

    // A negative value is ignored and the flags held so far stay: 17 from the fresh object, or 9
    // from the element. A valid Runtime value replaces the element's, 25 over 1, and one too large
    // for 32 bits stops at 0x7FFFFFFF.
    const struct {
        const char* text;
        uint32_t flags;
    } cases[] = {
        {"<Object Prototype='thing' Flags='-4'/>", 17},
        {"<Object Prototype='thing' Flags='1'><Runtime Flags='25'/></Object>", 25},
        {"<Object Prototype='thing' Flags='9'><Runtime Flags='-1'/></Object>", 9},
        {"<Object Prototype='thing' Flags='99999999999'/>", 0x7FFFFFFFu},
    };
    for (const auto& c : cases) {
        // A new object for each case, so the 17 in the first row is really the fresh state and not
        // left over from another row.
        Thing* flagged = Make();
        Load(flagged, c.text);
        EXPECT_EQ(flagged->GetFlags(), c.flags) << c.text;
    }
}

}  // namespace
}  // namespace gltest
