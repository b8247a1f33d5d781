/*
 * Tests how the live world of a level is read from XML and written back: objects, players, ids,
 * level tables and the extra state of a saved game. Most tests hand scene text to the fixture,
 * which loads it through the dynamic scene, then look at the object container, the log and the
 * recorded asserts or events. The save mode is a setting of the global container, not an argument
 * of the load, so it is set before a load or save and put back afterwards. Tests that run several
 * cases also clear the players and the objects between them.
 */
#include "Core/xml/XmlFile.h"
#include "GameLogic/DynamicQuestLists.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "GameLogic/Objects/Base/ProcessManager.h"
#include "GameLogic/WareDropList.h"
#include "LevelLoadFixture.h"

#include <algorithm>

namespace liveworldfiletest {

using levelloadfixture::EventApplication;
using levelloadfixture::TestPlayer;
using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

std::string Text(const char* text)
{
    // A missing attribute comes as a null pointer, from which a string must not be built. The
    // replacement text also keeps a missing attribute apart from an empty one.
    return text ? text : "(none)";
}

// Brings the player "Traveller" in from another map as the passage's first step does.
class PassageDouble final : public ai::IPassageLoad {
public:
    // A passage is always under way for this double; the case without one leaves the service
    // pointer null instead.
    bool IsPassageInProgress() const override { return true; }
    void BeforeLoad() override
    {
        calls.push_back("before");
        const int prototype = ai::GetPrototypeManager()->GetPrototypeId(CStr("player"));
        ai::Obj* traveller = ai::theObjects->GetEntityByObjId(ai::theObjects->CreateObject(prototype, "Traveller", -1));
        // Marked as passing and added as a player before the file's objects are read, so the
        // traveller already holds the first place when a player from the file turns up.
        traveller->PassToAnotherMap();
        ai::g_GameLogic->AddPlayer(traveller);
    }
    void AfterLoad() override { calls.push_back("after"); }
    void Discard() override { calls.push_back("discard"); }
    std::vector<std::string> calls;
};

bool& GenerationAllowed()
{
    // Lives as long as the process, so a value set by one load is still there for the next.
    static bool allowed = true;
    return allowed;
}

void SetGeneration(bool allowed)
{
    GenerationAllowed() = allowed;
}

// Starts the level but does not run the full server load, so the tests call the dynamic scene
// directly on a container without objects.
class LiveWorldFile : public levelloadfixture::LevelLoad {
protected:
    LiveWorldFile()
    {
        LoadPrototypes();
        logic->StartLevel(world.get());
        ai::GetLevelServices().setInfectionZoneGeneration = &SetGeneration;
    }
    // The element saved in the mode, as a new document holds it.
    ref_ptr<XmlNode> Save(int mode)
    {
        // Kept in a member because the element's children are read through the document after this
        // method returns. The next save replaces it.
        document = ref_ptr<XmlFile>(tkx::g_Kernel->CreateXmlFile());
        ref_ptr<XmlNode> element = ai::NewElement(document.get(), "DynamicScene");
        ai::theObjects->SetSaveMode(mode);
        ai::gDynamicScene->SaveToXml(document.get(), element.get());
        document->AppendChild(element.get());
        // Put back at once, so whatever the test does next with the container runs in level mode.
        ai::theObjects->SetSaveMode(ai::SAVE_MODE_LEVEL);
        return element;
    }
    static std::vector<std::string> ChildNames(XmlFile* file, const XmlNode* element)
    {
        std::vector<std::string> names;
        // The null name lets every child element through, whatever it is called, in document
        // order.
        ai::ForEachChildElement(file, element, nullptr, [&](XmlNode* child) { names.push_back(child->GetValue()); });
        return names;
    }
    int Died(int id) const
    {
        // Sees just the events that the application has already received, so the queue has to be
        // dispatched before this is asked.
        return int(std::count(application.events.begin(), application.events.end(),
                              EventApplication::Event{ai::AE_OBJECT_DIED, id}));
    }
    ref_ptr<XmlFile> document;
};

TEST_F(LiveWorldFile, ALevelWithoutObjectsGivesPlayer1AsTheFirstPlayer)
{
    // An empty scene is still a valid one: the load succeeds and makes the player itself, from the
    // prototype "player" and with owner 1100.
    ASSERT_TRUE(LoadSceneText("<DynamicScene/>"));
    ai::Obj* player = FirstPlayer();
    ASSERT_NE(nullptr, player);
    EXPECT_EQ(1u, logic->GetPlayers().size());
    EXPECT_STREQ("Player1", player->GetName().c_str());
    EXPECT_EQ(player, Named("Player1"));
    EXPECT_EQ(prototypes.GetPrototypeId(CStr("player")), player->GetPrototypeId());
    EXPECT_EQ(1100, player->GetBelong());
}

TEST_F(LiveWorldFile, ALoadedPlayerTakesTheFirstPlaceUnlessTheFirstPlayerIsPassingIn)
{
    const struct {
        bool passing;
        const char* first;
        const char* gone;
    } cases[] = {{false, "P2", "P1"}, {true, "Traveller", "P2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        PassageDouble passage;
        ai::GetLevelServices().passage = c.passing ? &passage : nullptr;
        const std::string players = c.passing ? "<Object Prototype=\"player\" Name=\"P2\"/>"
                                              : "<Object Prototype=\"player\" Name=\"P1\"/>"
                                                "<Object Prototype=\"player\" Name=\"P2\"/>";
        ASSERT_TRUE(LoadSceneText("<DynamicScene>" + players + "</DynamicScene>"));
        ASSERT_NE(nullptr, FirstPlayer());
        EXPECT_STREQ(c.first, FirstPlayer()->GetName().c_str());
        EXPECT_EQ(FirstPlayer(), Named(c.first));
        EXPECT_EQ(1u, logic->GetPlayers().size());
        EXPECT_EQ(nullptr, Named(c.gone));
        EXPECT_EQ((c.passing ? std::vector<std::string>{"before", "after", "discard"} : std::vector<std::string>{}),
                  passage.calls);
        // The double lives for one turn of the loop, so the service must not keep pointing to it.
        ai::GetLevelServices().passage = nullptr;
        logic->ClearPlayers();
        ai::theObjects->Clear(true);
    }
}

TEST_F(LiveWorldFile, SavedIdsAndTheSavedGameSwitchesAreReadOnlyInModeOne)
{
    const struct {
        int mode;
        bool keepsId;
        // The level case comes first because the saved game case leaves the generation flag false,
        // while the level case expects to find it still true.
        float accumulator;
        bool generationAllowed;
    } cases[] = {{ai::SAVE_MODE_LEVEL, false, 0.0f, true}, {ai::SAVE_MODE_SAVED_GAME, true, 0.5f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ai::theObjects->SetSaveMode(c.mode);
        // A value that neither case expects. The level load has to bring it to 0 and the saved
        // game load to the file's 0.5, so a load that left it alone would fail both.
        ai::gDynamicScene->SetPhysicsTimeAccumulator(3.0f);
        ASSERT_TRUE(LoadSceneText("<DynamicScene PhysicTimeAccumulator=\"0.5\" InfectionZoneGenerationAllowed=\"0\">"
                                  "<Object Prototype=\"thing\" Name=\"crate\" ObjectId=\"7\"/></DynamicScene>"));
        ASSERT_NE(nullptr, Named("crate"));
        EXPECT_EQ(c.keepsId, Named("crate")->GetId() == 7);
        EXPECT_FLOAT_EQ(c.accumulator, ai::gDynamicScene->GetPhysicsTimeAccumulator());
        EXPECT_EQ(c.generationAllowed, GenerationAllowed());
        ai::theObjects->SetSaveMode(ai::SAVE_MODE_LEVEL);
        logic->ClearPlayers();
        ai::theObjects->Clear(true);
    }
}

TEST_F(LiveWorldFile, ObjectsLoadedDeadOrRemovedAreAnnouncedOncePerFlag)
{
    // Flags: 17 by default, 2 removed, 8 dead.
    ASSERT_TRUE(LoadSceneText("<DynamicScene><Object Prototype=\"thing\" Name=\"dead\" Flags=\"25\"/>"
                              "<Object Prototype=\"thing\" Name=\"removed\" Flags=\"19\"/>"
                              "<Object Prototype=\"thing\" Name=\"both\" Flags=\"27\"/>"
                              "<Object Prototype=\"thing\" Name=\"alive\"/></DynamicScene>"));
    application.DispatchEvents();
    EXPECT_EQ(1, Died(Named("dead")->GetId()));
    // An object loaded as removed can still be found by name, because nothing has purged the
    // marked objects yet.
    EXPECT_EQ(1, Died(Named("removed")->GetId()));
    EXPECT_EQ(2, Died(Named("both")->GetId()));
    EXPECT_EQ(0, Died(Named("alive")->GetId()));
    EXPECT_EQ(1, std::count(application.events.begin(), application.events.end(), EventApplication::Event{66544, 0}));
}

TEST_F(LiveWorldFile, TheLevelTablesAreWrittenInEveryModeAndTheSavedGameOnesInModeOne)
{
    ASSERT_TRUE(LoadSceneText("<DynamicScene LastId=\"41\"><AllowedWaresForDrop Prototypes=\"fuel\"/>"
                              "<TargetNamesForDestroy Names=\"Bandit1, Bandit2\"/>"
                              "<Object Prototype=\"thing\" Name=\"crate\"/></DynamicScene>"));
    // A slot used twice gives the container's id state something to save.
    Named("crate")->Remove();
    ai::theObjects->DeleteMarkedObjects();
    ai::theObjects->CreateObject(prototypes.GetPrototypeId(CStr("thing")), "crate", -1);
    const struct {
        int mode;
        std::vector<std::string> children;
        const char* accumulator;
    } cases[] = {
        {ai::SAVE_MODE_LEVEL, {"TargetNamesForDestroy", "AllowedWaresForDrop", "Object", "Object"}, "(none)"},
        {ai::SAVE_MODE_SAVED_GAME,
         {"relationship", "SkinManager", "TargetNamesForDestroy", "AllowedWaresForDrop", "ObjContainerRuntime", "Object",
          "Object"},
         "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const ref_ptr<XmlNode> element = Save(c.mode);
        EXPECT_EQ(c.children, ChildNames(document.get(), element.get()));
        EXPECT_EQ("41", Text(element->GetAttribute("LastId")));
        EXPECT_EQ(c.accumulator, Text(element->GetAttribute("PhysicTimeAccumulator")));
        // Read with a comma and a space between the names, written back with a space alone.
        EXPECT_EQ("Bandit1 Bandit2",
                  Text(ai::FirstChildElement(document.get(), element.get(), "TargetNamesForDestroy")->GetAttribute("Names")));
        EXPECT_EQ("fuel", Text(ai::FirstChildElement(document.get(), element.get(), "AllowedWaresForDrop")
                                   ->GetAttribute("Prototypes")));
    }
}

// A saved game's table replaces the current one; the reference is then read again from the file.
TEST_F(LiveWorldFile, ASavedGamesTableIsFollowedByTheReferenceFile)
{
    test::LogCapture log;
    // The mode is on for the load alone, since it decides whether the saved table is taken from
    // the file.
    ai::theObjects->SetSaveMode(ai::SAVE_MODE_SAVED_GAME);
    ASSERT_TRUE(LoadSceneText("<DynamicScene><relationship Table='saved'/></DynamicScene>"));
    ai::theObjects->SetSaveMode(ai::SAVE_MODE_LEVEL);
    std::vector<std::string> calls;
    // Other lines are ignored; what counts is that the saved table comes first and the defaults
    // after it.
    for (const std::string& line : log.texts())
        if (line.rfind("call: Relationship.", 0) == 0)
            calls.push_back(line);
    EXPECT_EQ(calls, (std::vector<std::string>{"call: Relationship.LoadXml saved",
                                               "call: Relationship.LoadDefaults Relationship.xml"}));
}

TEST_F(LiveWorldFile, BrokenObjectsAreReportedAndTheLoadGoesOn)
{
    test::LogCapture log;
    ASSERT_TRUE(LoadSceneText("<DynamicScene><Object Prototype=\"thing\" Name=\"twin\"/>"
                              "<Object Prototype=\"nosuch\" Name=\"ghost\"/>"
                              "<Object Prototype=\"thing\" Name=\"twin\"/>"
                              "<Object Prototype=\"chain\" Name=\"links\"/></DynamicScene>"));
    const std::vector<std::string> lines = log.texts();
    // Looks for a whole line, not a part of one, so the exact wording of the messages is under
    // test.
    const auto logged = [&](const std::string& text) {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    };
    EXPECT_TRUE(logged("Error: unknown prototype in DynamicScene.xml: 'nosuch'"));
    EXPECT_TRUE(logged("Attempting to load object twin of prototype thing, but an object with this name already exists!"));
    // The three faults end differently: an unknown prototype yields no object, a name already in
    // use is only reported, and an object found invalid stays in the world.
    EXPECT_EQ(nullptr, Named("ghost"));
    // Both twins stay.
    int twins = 0;
    for (ai::Obj* obj : ai::ObjectsOf<ai::Obj>())
        twins += obj->GetName() == "twin";
    EXPECT_EQ(2, twins);
    ASSERT_NE(nullptr, Named("links"));
    EXPECT_TRUE(logged("Error: invalid object in DynamicScene: " + std::string(Named("links")->Describe().c_str())));
    // The invalid object is the single one that also raises an assert; the other two faults go to
    // the log alone.
    EXPECT_EQ(std::vector<std::string>{"!\"Critical error, see log\""}, asserts.texts());
    EXPECT_NE(nullptr, FirstPlayer());
}

TEST_F(LiveWorldFile, ASavedIdAlreadyTakenLeavesTheObjectOut)
{
    const struct {
        const char* scene;
        const char* line;
    } cases[] = {
        {"<Object Prototype=\"thing\" Name=\"first\" ObjectId=\"7\"/><Object Prototype=\"thing\" Name=\"second\" "
         "ObjectId=\"7\"/>",
         "Error: ObjectId 7 of 'thing' in DynamicScene.xml is taken: object skipped"},
        {"<Object Prototype=\"thing\" Name=\"first\" ObjectId=\"7\"><Object Prototype=\"thing\" Name=\"second\" "
         "ObjectId=\"7\"/></Object>",
         "Error: ObjectId 7 of 'thing' in DynamicScene.xml is taken: object skipped"},
        {"<Object Prototype=\"thing\" Name=\"first\" ObjectId=\"7\"/><Object Prototype=\"thing\" Name=\"second\" "
         "ObjectId=\"16391\"/>",
         "Error: ObjectId 16391 of 'thing' in DynamicScene.xml is taken: object skipped"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        test::LogCapture log;
        // In level mode the ids in the file would not be kept, and there would be no clash to
        // test.
        ai::theObjects->SetSaveMode(ai::SAVE_MODE_SAVED_GAME);
        ASSERT_TRUE(LoadSceneText((std::string("<DynamicScene>") + c.scene + "</DynamicScene>").c_str()));
        ai::theObjects->SetSaveMode(ai::SAVE_MODE_LEVEL);
        ASSERT_NE(nullptr, Named("first"));
        EXPECT_EQ(7, Named("first")->GetId());
        EXPECT_EQ(nullptr, Named("second"));
        // Matters for the nested case: the refused child must not be left hanging in its parent's
        // list.
        EXPECT_TRUE(Named("first")->GetChildren().empty());
        const std::vector<std::string> lines = log.texts();
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end());
        logic->ClearPlayers();
        ai::theObjects->Clear(true);
    }
}

TEST_F(LiveWorldFile, ObjectsNestedTooDeepAreLeftOut)
{
    // Forty objects, each inside the one before. Levels 0 to 31 make the 32 that are allowed;
    // level 32 is left out together with the seven below it.
    std::string nested;
    for (int level = 0; level < 40; ++level)
        nested += "<Object Prototype=\"thing\" Name=\"level" + std::to_string(level) + "\">";
    for (int level = 0; level < 40; ++level)
        nested += "</Object>";
    test::LogCapture log;
    ASSERT_TRUE(LoadSceneText("<DynamicScene>" + nested + "</DynamicScene>"));
    EXPECT_NE(nullptr, Named("level31"));
    EXPECT_EQ(nullptr, Named("level32"));
    // The count proves that nothing under the skipped object came in by another way: 32 levels and
    // one player make 33.
    EXPECT_EQ(32 + 1, ai::theObjects->GetCount()) << "the levels and the player";
    const std::vector<std::string> lines = log.texts();
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(),
                                     "Error: objects nested deeper than 32 in DynamicScene.xml: 'thing' skipped"));
}

TEST_F(LiveWorldFile, TheWareDropListKeepsOnlyKnownWarePrototypes)
{
    test::LogCapture log;
    ASSERT_TRUE(LoadSceneText("<DynamicScene><AllowedWaresForDrop Prototypes=\"fuel nosuch thing\"/></DynamicScene>"));
    // Of the three names only "fuel" stays. "nosuch" has no prototype and "thing" has one that is
    // not a ware, so each gets its own message and its own assert.
    EXPECT_EQ(std::vector<int>{prototypes.GetPrototypeId(CStr("fuel"))},
              std::vector<int>(ai::GetAllowedWaresForDrop().begin(), ai::GetAllowedWaresForDrop().end()));
    const std::vector<std::string> lines = log.texts();
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(),
                                     "Error: invalid prototype: 'nosuch' in AllowedWaresForDrop in dynamicscene.xml"));
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(),
                                     "Error: not prototype of Ware: 'thing' in AllowedWaresForDrop in dynamicscene.xml"));
    EXPECT_EQ(2u, asserts.texts().size());
}

// A missing file and one that does not parse each load nothing, with a line of their own.
TEST_F(LiveWorldFile, AFileThatDoesNotReadLoadsNothing)
{
    test::LogCapture log;
    const std::string path = folder / "missing.xml";
    EXPECT_FALSE(ai::gDynamicScene->LoadFromFile(CStr(path.c_str()), ai::LoadFilter()));
    // Cut off in the middle of a tag, so the parser itself fails. The next text parses well but
    // has the wrong root element.
    EXPECT_FALSE(LoadSceneText("<DynamicScene><Object Prototype=\"thing\""));
    EXPECT_FALSE(LoadSceneText("<Other/>"));
    // The default player belongs to a load that succeeds. A failed one leaves the world without
    // any, unlike an empty scene.
    EXPECT_EQ(nullptr, FirstPlayer());
    const std::vector<std::string> lines = log.texts();
    // Stops the test here if the number of lines is wrong, since the checks below index all three.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Error: No DynamicScene file: " + path);
    EXPECT_EQ(lines[1], "Error: DynamicScene file does not parse: " + (folder / "scene.xml") + " (Error parsing Element.)");
    EXPECT_EQ(lines[2], "Error: No DynamicScene element in file: " + (folder / "scene.xml"));
}

// A file of more objects than the id table holds: one line for it, the rest of it refused, and
// the slots the game needs while it runs are left free.
TEST_F(LiveWorldFile, AFileOfMoreObjectsThanTheGameTakesIsCutWithOneLine)
{
    std::string scene = "<DynamicScene>";
    // Makes 16384 + 16 = 16400 objects. With 1024 slots kept free the load takes 16384 - 1024 =
    // 15360 of them and refuses the last 1040. They have no names, so no line about a name in use
    // gets in the way.
    for (int i = 0; i < ai::MAX_OBJECTS + 16; ++i)
        scene += "<Object Prototype=\"thing\"/>";
    test::LogCapture log;
    ASSERT_TRUE(LoadSceneText(scene + "</DynamicScene>"));
    EXPECT_TRUE(asserts.texts().empty());
    const std::vector<std::string> lines = log.texts();
    // One line for the whole cut, not one for each refused object.
    EXPECT_EQ(1, std::count_if(lines.begin(), lines.end(), [](const std::string& line) { return line.rfind("Error", 0) == 0; }));
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(),
                                     "Error: DynamicScene.xml holds more objects than the game takes (16384, with 1024 kept "
                                     "free): the rest of the file is refused"));
    // The player is made from the slots kept free, which leaves 1024 - 1 = 1023.
    EXPECT_EQ(ai::theObjects->GetAllObjects().GetFreeSlotCount(), 1024u - (FirstPlayer() ? 1u : 0u));
}

TEST_F(LiveWorldFile, ASavedGameComesBackIntoAFreshContainerAsItWas)
{
    ASSERT_TRUE(LoadSceneText("<DynamicScene><Object Prototype=\"thing\" Name=\"first\"/>"
                              "<Object Prototype=\"thing\" Name=\"scrap\"/>"
                              "<Object Prototype=\"thing\" Name=\"second\"/></DynamicScene>"));
    ai::Obj* first = Named("first");
    ai::Obj* second = Named("second");
    // A slot released: only the container's id state keeps its generation.
    const ai::ObjId scrapId = Named("scrap")->GetId();
    Named("scrap")->Remove();
    ai::theObjects->DeleteMarkedObjects();
    // These values are set apart from what the scene text gave, so a field lost in saving or
    // loading shows as a difference between the two snapshots.
    first->SetBelong(1005);
    first->SetTimeout(4.5f);
    first->SetLastDamageSource(second->GetId());
    second->AddEventRecipient(ai::GE_OBJECT_DIE, first->GetId());
    ai::theProcessManager->PostEvent(ai::GE_OBJECT_DIE, second->GetId(), first->GetId(), 2.0f, tkx::AIParam(),
                                     tkx::AIParam(), 1);
    // Set back to 0 before the load, so the 77 found at the end can only have come from the file.
    logic->SetLastId(77);

    struct Snapshot {
        std::vector<std::string> objects;
        std::vector<std::string> events;
        std::vector<int> generations;
    };
    // Turns the state into text and numbers that outlive the objects, because the objects are
    // destroyed before the second snapshot. It goes through the global pointers, so the second
    // call reads the new process manager's queue.
    const auto snapshot = [] {
        Snapshot result;
        for (const ai::Obj* obj : ai::ObjectsOf<const ai::Obj>()) {
            std::string recipients;
            for (const auto& record : obj->GetEventRecipients())
                for (const ai::ObjId id : record.recipients)
                    recipients += std::to_string(record.eventId) + ":" + std::to_string(id) + " ";
            result.objects.push_back(std::string(obj->GetName().c_str()) + " " + std::to_string(obj->GetId()) + " " +
                                     std::to_string(obj->GetBelong()) + " " + std::to_string(obj->GetTimeout()) + " " +
                                     std::to_string(obj->GetLastDamageSource()) + " " + recipients);
        }
        // Reads the slot records directly, since a released slot has no object left to show its
        // generation.
        for (int32_t slot = 0; slot < 16; ++slot)
            result.generations.push_back(ai::theObjects->GetAllObjects().GetRecord(slot).m_totalObjects);
        for (const ai::GameEvent& event : ai::theProcessManager->GetQueue())
            result.events.push_back(std::to_string(event.m_eventId) + " " + std::to_string(event.m_recipient) + " " +
                                    std::to_string(event.m_sender) + " " + std::to_string(event.m_timeOut));
        return result;
    };
    const Snapshot before = snapshot();

    const ref_ptr<XmlNode> saved = Save(ai::SAVE_MODE_SAVED_GAME);
    // The event queue is saved into an element of its own; the scene element does not carry it.
    const ref_ptr<XmlNode> queue = ai::NewElement(document.get(), "ProcessManager");
    ai::theProcessManager->SaveToXml(document.get(), queue.get());

    logic->ClearPlayers();
    // The old objects have to go first: with their ids still in use, the load would refuse the
    // saved ones as taken.
    ai::theObjects->Clear(true);
    logic->SetLastId(0);
    ai::ProcessManager fresh;
    // Takes the place of the level's own manager, so events found afterwards were read from the
    // file and not left over in the old queue.
    fresh.SetGlobal();
    ai::theObjects->SetSaveMode(ai::SAVE_MODE_SAVED_GAME);
    ASSERT_TRUE(ai::gDynamicScene->LoadFromXml(document.get(), saved.get(), ai::LoadFilter()));
    fresh.LoadFromXml(document.get(), queue.get());
    ai::theObjects->SetSaveMode(ai::SAVE_MODE_LEVEL);

    const Snapshot after = snapshot();
    EXPECT_EQ(before.objects, after.objects);
    EXPECT_EQ(before.events, after.events);
    EXPECT_EQ(before.generations, after.generations);
    EXPECT_EQ(77u, logic->GetLastId());
    // The restored generations keep new ids away from every saved one.
    const ai::ObjId next = ai::theObjects->CreateObject(prototypes.GetPrototypeId(CStr("thing")), "next", -1);
    // The scrap's slot is free and may be used again, but under another id. Otherwise something
    // saved with the old id could end up meaning the new object.
    EXPECT_NE(scrapId, next);
}

}  // namespace liveworldfiletest
