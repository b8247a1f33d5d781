// The container's saved form (id generations and top-level objects), the object names file and
// the container's script methods.
#include "GameObjectFixture.h"

#include "Core/script/ScriptError.h"
#include "Core/script/ScriptServer.h"
#include "Core/script/sArgStack.h"
#include "GameLogic/Objects/Base/ObjAI.h"
#include "support/PrototypeObjectLoader.h"
#include "support/TempFolder.h"
#include "support/XmlTestUtil.h"

#include <string>
#include <vector>

namespace gltest {
namespace {

using namespace ai;
using tkx::cmn::XmlNode;

// Fixture with a prototype file of its own. Saving goes through SaveAll, which leaves the element
// in saved for closer inspection.
class ContainerPersistence : public GameObjects {
protected:
    ContainerPersistence()
    {
        RegisterObjAIFunctions(nullptr);
        // The order of the items gives the prototype ids that Make takes: 0 is the plain thing, 1
        // the trigger.
        folder.Write("Objects.xml", "<Prototypes><Item Class=\"Thing\" Name=\"thing\"/>"
                                    "<Item Class=\"Trigger\" Name=\"trigger\"/></Prototypes>");
        prototypes.LoadFromFile((folder / "Objects.xml").c_str());
    }
    // CreateObject returns an id, which is turned back into a pointer at once. That pointer is
    // good until the object is deleted, so tests that need the id later read it beforehand.
    Obj* Make(int prototype = 0, const char* name = "")
    {
        return container->GetEntityByObjId(container->CreateObject(prototype, name, INVALID_ID));
    }
    // The container saved into a fresh element; the names of its children.
    std::vector<std::string> SaveAll()
    {
        saved = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "DynamicScene");
        container->SaveToXml(document.get(), saved.get());
        std::vector<std::string> names;
        auto child = test::NewHandle(*document);
        // One handle serves as both cursor and result: NextSibling overwrites it with the
        // following node.
        for (bool found = saved->FirstChild(child.get()); found; found = child->NextSibling(child.get())) {
            const char* name = child->GetAttribute("Name");
            // An entry is the element's tag, followed by a blank and the Name attribute if there
            // is one: "Object kept", but plain "ObjContainerRuntime".
            names.push_back(std::string(child->GetValue()) + (name ? std::string(" ") + name : ""));
        }
        return names;
    }
    // The count of objects a slot has already given up, which is the generation its next id will
    // carry.
    int Generation(int slot) const { return container->GetAllObjects().GetRecord(slot).m_totalObjects; }

    test::TempFolder folder;
    test::PrototypeObjectLoader loader;
    // Declared before saved, so the node handle is released first and its document afterwards.
    test::XmlHeld<tkx::cmn::XmlFile> document = test::NewDocument();
    test::XmlHeld<XmlNode> saved;
};

using Names = std::vector<std::string>;

TEST_F(ContainerPersistence, IdGenerationsAreSavedOnlyInSavedGamesAndOnlyWhenThereAreAny)
{
    container->SetSaveMode(SAVE_MODE_SAVED_GAME);
    // No object has been deleted yet, every generation is 0, and so even a saved game gets no
    // runtime element.
    EXPECT_EQ(SaveAll(), Names{});
    Obj* gone = Make();
    // Must be read before the deletion, after which gone points to a destroyed object.
    const int slot = ObjIdSlot(gone->GetId());
    gone->Remove();
    container->DeleteMarkedObjects();
    Make(0, "kept");
    // The generation is now above 0, but level data still leaves it out. In a saved game it
    // appears, ahead of the objects.
    container->SetSaveMode(SAVE_MODE_LEVEL);
    EXPECT_EQ(SaveAll(), Names{"Object kept"});
    container->SetSaveMode(SAVE_MODE_SAVED_GAME);
    EXPECT_EQ(SaveAll(), (Names{"ObjContainerRuntime", "Object kept"}));
    auto node = test::NewHandle(*document);
    saved->FirstChild(node.get(), "ObjContainerRuntime");
    node->FirstChild(node.get(), "Node");
    EXPECT_STREQ(node->GetAttribute("Id"), std::to_string(slot).c_str());
    EXPECT_STREQ(node->GetAttribute("TotalObjects"), "1");
    // No second node follows: slots whose generation is still 0 are not listed.
    EXPECT_FALSE(node->NextSibling(node.get()));
}

TEST_F(ContainerPersistence, OnlyObjectsWithoutParentOrPassageAreTopLevelAndMode2LeavesTriggersOut)
{
    Obj* truck = Make(0, "truck");
    Obj* wheel = Make(0, "wheel");
    // The link has two halves, the parent's id in the child and the child in the parent's list;
    // both are set here by hand.
    wheel->SetParent(truck->GetId(), false);
    truck->AddChild(wheel);
    // An object on its way to another map is left out although it has no parent.
    Make(0, "traveller")->PassToAnotherMap();
    Make(1, "welcome");
    EXPECT_EQ(SaveAll(), (Names{"Object truck", "Object welcome"}));
    container->SetSaveMode(SAVE_MODE_NO_TRIGGERS);
    EXPECT_EQ(SaveAll(), Names{"Object truck"});
    // The same truck was written twice without an "already saved" assertion, so each save of the
    // container begins a new pass for its objects.
    EXPECT_TRUE(asserts.texts().empty());
}

TEST_F(ContainerPersistence, NodeStatesOutsideTheirRangesChangeNothing)
{
    // Slots run from 0 to 16383 and counts from 0 to 131071. The first nodes miss these ranges by
    // one, by sign, by size or by a missing attribute. The last two are valid and show that bad
    // nodes do not end the reading.
    auto states = test::ParseDocument(
        "<ObjContainerRuntime><Node Id='16384' TotalObjects='4'/><Node Id='-1' TotalObjects='4'/>"
        "<Node TotalObjects='4'/><Node Id='1' TotalObjects='-2'/><Node Id='2' TotalObjects='131072'/>"
        "<Node Id='3' TotalObjects='99999999999'/><Node Id='4'/><Node Id='5' TotalObjects='131071'/>"
        "<Node Id='6' TotalObjects='8'/></ObjContainerRuntime>");
    auto root = test::NewHandle(*states);
    states->FirstChild(root.get());
    container->LoadNodeStatesFromXml(states.get(), root.get());
    // Slots 0 and MAX_OBJECTS - 1 are checked because a bad id would land there if it were cut
    // down to the slot's bits: 16384 gives 0, -1 gives 16383.
    for (int slot : {0, 1, 2, 3, 4, MAX_OBJECTS - 1})
        EXPECT_EQ(Generation(slot), 0) << slot;
    EXPECT_EQ(Generation(5), MAX_OBJ_GENERATION);
    EXPECT_EQ(Generation(6), 8);
}

TEST_F(ContainerPersistence, SavedGameComesBackUnderTheSameIdsAndGenerations)
{
    // Three objects made and dropped raise three slots above generation 0, so the round trip is
    // not tested on fresh slots alone.
    for (int i = 0; i < 3; ++i)
        Make()->Remove();
    container->DeleteMarkedObjects();
    const std::vector<ObjId> ids = {Make(0, "a")->GetId(), Make(0, "b")->GetId(), Make(0, "c")->GetId()};
    // Object b is gone before the save. Its id must stay dead after loading, which the last checks
    // look at.
    container->GetEntityByObjId(ids[1])->Remove();
    container->DeleteMarkedObjects();
    std::vector<int> generations;
    for (int slot = 0; slot < 8; ++slot)
        generations.push_back(Generation(slot));
    container->SetSaveMode(SAVE_MODE_SAVED_GAME);
    SaveAll();
    // The element has to hang in the document before that is turned into text; the restore below
    // works from the text alone.
    document->AppendChild(saved.get());
    const std::string text = test::SaveToString(*document);

    // Clears everything, so that whatever is found later comes from the saved text.
    container->Clear(true);
    auto restored = test::ParseDocument(text);
    auto root = test::NewHandle(*restored);
    restored->FirstChild(root.get(), "DynamicScene");
    auto runtime = test::NewHandle(*restored);
    root->FirstChild(runtime.get(), "ObjContainerRuntime");
    // The generations are read before the objects, in the order in which they were written.
    container->LoadNodeStatesFromXml(restored.get(), runtime.get());
    auto object = test::NewHandle(*restored);
    // Both calls filter by the tag, so the runtime element is not handed to the loader as an
    // object.
    for (bool found = root->FirstChild(object.get(), "Object"); found; found = object->NextSibling(object.get(), "Object"))
        loader.LoadObject(restored.get(), object.get());
    EXPECT_EQ(container->GetObjIdByName("a"), ids[0]);
    EXPECT_EQ(container->GetObjIdByName("b"), INVALID_ID);
    EXPECT_EQ(container->GetObjIdByName("c"), ids[2]);
    for (int slot = 0; slot < 8; ++slot)
        EXPECT_EQ(Generation(slot), generations[slot]) << slot;
    // An object made after loading must not revive b's id, and it carries the saved generation of
    // its slot. The lookup in generations relies on that slot being among the first eight.
    const ObjId fresh = Make()->GetId();
    EXPECT_TRUE(fresh != ids[1] && ObjIdGeneration(fresh) == generations[ObjIdSlot(fresh)]);
    EXPECT_TRUE(asserts.texts().empty());
}

TEST_F(ContainerPersistence, ObjectNamesFile)
{
    // Of two entries with the same name the later wins, an element with another tag is ignored,
    // and an entry without FullName reads as empty.
    folder.Write("names.xml", "<ObjectNames><Object Name='Bar01' FullName='The Rusty Nail'/><Other Name='x' FullName='y'/>"
                              "<Object Name='Bar01' FullName='Rusty Nail'/><Object Name='Gate'/></ObjectNames>");
    folder.Write("wrong.xml", "<Names><Object Name='Well' FullName='Old well'/></Names>");
    folder.Write("broken.xml", "<ObjectNames><Object Name='Well'</ObjectNames>");
    // Wrong root, broken syntax and missing file each have a message of their own, which must be
    // followed directly by the path.
    const struct {
        const char* file;
        const char* message;
    } failures[] = {
        {"wrong.xml", "Error: Tag <ObjectNames> not found in file: "},
        {"broken.xml", "Error: cannot parse "},
        {"missing.xml", "Error: cannot open "},
    };
    for (const auto& failure : failures) {
        // Limits the search to what this one load writes, so a message from an earlier round
        // cannot satisfy it.
        const size_t mark = testlog::Mark();
        container->LoadObjectNamesFromXML(CStr((folder / failure.file).c_str()));
        EXPECT_NE(testlog::Since(mark).find(std::string(failure.message) + (folder / failure.file)),
                  std::string::npos)
            << failure.file;
    }
    // "Well" occurs in both the wrong and the broken file, so an empty answer shows that a failed
    // load leaves no entries behind.
    EXPECT_STREQ(container->GetObjFullName(CStr("Well")).c_str(), "");
    container->LoadObjectNamesFromXML(CStr((folder / "names.xml").c_str()));
    EXPECT_STREQ(container->GetObjFullName(CStr("Bar01")).c_str(), "Rusty Nail");
    EXPECT_STREQ(container->GetObjFullName(CStr("Gate")).c_str(), "");
    EXPECT_STREQ(container->GetObjFullName(CStr("x")).c_str(), "");
    // The names are dropped even by the clear without force.
    container->Clear(false);
    EXPECT_STREQ(container->GetObjFullName(CStr("Bar01")).c_str(), "");
}

// One shared value stands for all pairs of different sides, whichever they are; a side with itself
// always gives 4. The script uses a single pair, so this is enough to follow set and increase.
struct TolerancesFake : IRelationTable {
    int GetRelation(int, int) override { return 2; }
    float GetTolerance(int a, int b) override { return a == b ? 4.0f : tolerance; }
    void SetTolerance(int, int, float value) override { tolerance = value; }
    void AddTolerance(int, int, float delta) override { tolerance += delta; }
    void OnPlayerHitsNeutral(Obj*, float) override {}
    float tolerance = 2.0f;
};

// Called with the container and the id of a deleted object. It expects one object on entry and
// creates a second, so it returns 2. The tolerance check may compare exactly, since 1.5, 0.25 and
// 1.75 have exact binary forms.
constexpr const char* kContainerScript = R"(
function container_methods(container, gone)
    assert(container:GetEntityByObjId(gone) == nil)
    assert(container:size() == 1)
    local id = container:CreateNewObject(container:GetPrototypeId("thing"), "made", -1, 3)
    local made = container:GetEntityByObjName("made")
    assert(made:GetId() == id and made:GetBelong() == 3)
    assert(container:GetEntityByObjId(id) == made)
    assert(container:IsSaveAllowed())
    container:AllowSave(false)
    assert(not container:IsSaveAllowed())
    container:SetTolerance(1001, 1002, 1.5)
    container:IncTolerance(1001, 1002, 0.25)
    assert(container:GetTolerance(1001, 1002) == 1.75)
    container:SetGameTime(9, 30, 2, 3, 1212)
    assert(container:GetGameTime() ~= nil and container:Get24HourTime() ~= nil)
    assert(container:GetHeight(10, 20) == 0)
    container:MessageBox(1, 2, nil)
    container:PauseGameTime()
    return container:size()
end
)";

TEST_F(ContainerPersistence, ScriptsReachTheContainerThroughItsMethods)
{
    TolerancesFake relations;
    GetObjServices().relations = &relations;
    ScriptServer* server = tkx::g_Kernel->GetScriptServer();
    ASSERT_EQ(server->Execute(kContainerScript, "container_script_test"), SCRIPT_OK);
    Obj* gone = Make();
    const ObjId goneId = gone->GetId();
    gone->Remove();
    container->DeleteMarkedObjects();
    Make(0, "kept");
    sArgStack stack;
    // The arguments are pushed in the order of the script function's parameters.
    stack.PushIn().SetObject(container.get());
    stack.PushIn().SetInt(goneId);
    ASSERT_EQ(server->CallFunction("container_methods", stack, 1), SCRIPT_OK) << GetLastScriptError()->m_message.c_str();
    // Script numbers come back as floats. The two objects are the kept one and the one the script
    // made.
    EXPECT_EQ(static_cast<int>(stack.NextOut().GetFloat()), 2);
    // These checks read the container from outside the script, so its calls must have changed the
    // real object.
    EXPECT_FALSE(container->IsSaveAllowed());
    EXPECT_TRUE(container->IsGameTimePaused());
    EXPECT_EQ(container->GetGameTime().GetDate(), (tkx::Vector<int>{9, 30, 2, 3, 1212}));
}

}  // namespace
}  // namespace gltest
