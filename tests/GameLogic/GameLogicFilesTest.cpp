// The files the game logic reads itself: global properties, triggers and model names, and the
// demo level's files.
#include "GameObjectFixture.h"

#include "GameLogic/GameLogicFiles.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <string>

namespace gltest {
namespace {

using namespace ai;

// Adds written files and three prototypes to the object fixture. The prototypes take their ids
// from file order: door is 0, cart is 1 and trigger is 2. The tests pass these numbers to
// CreateObject and GetLocForm, so the order in Objects.xml must stay.
class GameLogicFiles : public GameObjects {
protected:
    GameLogicFiles()
    {
        folder.Write("Objects.xml", "<Prototypes><Item Class=\"Thing\" Name=\"door\"/><Item Class=\"Thing\" Name=\"cart\"/>"
                                    "<Item Class=\"Trigger\" Name=\"trigger\"/></Prototypes>");
        prototypes.LoadFromFile((folder / "Objects.xml").c_str());
    }
    // LoadProperties writes into the one g_GlobalProperties that the whole program shares. Without
    // this copy back, the step time of good.xml would stay in force for later tests.
    ~GameLogicFiles() override { g_GlobalProperties = savedProperties; }

    CStr Path(const char* name) const { return CStr((folder / name).c_str()); }
    // The cast gives null when the name belongs to an object of another class, so a non-null
    // result proves the type as well as the name.
    TestTrigger* TriggerNamed(const char* name) { return dynamic_cast<TestTrigger*>(container->GetEntityByObjName(name)); }
    static CStr Source(const char* relative)
    {
        // With the variable unset the path is taken from the working directory, so the test must
        // then be started in the source root.
        const char* source = std::getenv("SKIDRAIL_SOURCE_DIR");
        return CStr((std::string(source ? source : ".") + "/" + relative).c_str());
    }

    test::TempFolder folder;
    const GlobalProperties savedProperties = g_GlobalProperties;
};

TEST_F(GameLogicFiles, TriggersOfOneNameShareOneTriggerAndOtherObjectsAreLeftAlone)
{
    // Takes the name door with an object that is no trigger, so that the trigger of that name in
    // the file has something to clash with.
    container->CreateObject(0, "door", INVALID_ID);
    // Four cases in one file: a new name, an empty name, a name held by another kind of object,
    // and a name repeated.
    folder.Write("triggers.xml", "<triggers><trigger Name='alarm'/><trigger Name=''/><trigger Name='door'/>"
                                 "<trigger Name='alarm' active='0'/></triggers>");
    folder.Write("cinema.xml", "<triggers><trigger Name='alarm' active='1'/><trigger Name='intro'/></triggers>");
    const size_t mark = testlog::Mark();
    LoadTriggers(Path("triggers.xml"));
    LoadTriggers(Path("cinema.xml"));
    const std::string log = testlog::Since(mark);
    EXPECT_NE(log.find("Error: empty trigger name"), std::string::npos) << log;
    EXPECT_NE(log.find("Error: trigger door names an object that is not a trigger: Thing id = 0 prototype = 'door'"),
              std::string::npos)
        << log;
    // Two warnings are due for three alarm entries: the first entry makes the trigger, the second
    // in the same file and the third in cinema.xml find it there.
    const std::string twice = "Attempting to load trigger alarm, but a trigger with this name already exists!";
    ASSERT_NE(log.find(twice), std::string::npos) << log;
    EXPECT_NE(log.find(twice, log.find(twice) + 1), std::string::npos) << log;
    TestTrigger* alarm = TriggerNamed("alarm");
    ASSERT_NE(alarm, nullptr);
    // The entries all reach one object: two from triggers.xml and one from cinema.xml make 3. Each
    // of them also starts the trigger, and the last one read leaves its active value, "1".
    EXPECT_EQ(alarm->definitions, 3);
    EXPECT_EQ(alarm->starts, 3);
    EXPECT_EQ(alarm->lastActive, "1");
    EXPECT_EQ(alarm->GetBelong(), -1);
    ASSERT_NE(TriggerNamed("intro"), nullptr);
    // door, alarm and intro. The entry with the empty name and the trigger called door made no
    // object.
    EXPECT_EQ(container->GetCount(), 3);

    // Restoring a saved game refreshes the definitions without a message.
    container->SetSaveMode(SAVE_MODE_SAVED_GAME);
    const size_t restore = testlog::Mark();
    LoadTriggers(Path("cinema.xml"));
    EXPECT_EQ(testlog::Since(restore).find("Attempting"), std::string::npos);
    // Only the warning is dropped in this mode: the entry is still applied, which takes the count
    // from 3 to 4.
    EXPECT_EQ(alarm->definitions, 4);
}

TEST_F(GameLogicFiles, ModelNamesKeepTheNameAndAFormThatIsNeverNegative)
{
    // The form -3 becomes 0, 2 stays 2 and the text x gives 0. The Other element must be passed
    // over, or door would be named No, and the second cart entry replaces the name of the first.
    folder.Write("names.xml", "<ModelNames><Item id='door' value='Gate' locForm='-3'/><Item id='cart' value='Cart' "
                              "locForm='2'/><Item id='trigger' value='Switch' locForm='x'/><Other id='door' value='No'/>"
                              "<Item id='cart' value='Hand cart' locForm='2'/></ModelNames>");
    LoadModelNames(Path("names.xml"));
    EXPECT_STREQ(prototypes.GetLocalizedName(CStr("door")).c_str(), "Gate");
    EXPECT_STREQ(prototypes.GetLocalizedName(CStr("cart")).c_str(), "Hand cart");
    EXPECT_EQ(prototypes.GetLocForm(0), 0);
    EXPECT_EQ(prototypes.GetLocForm(1), 2);
    EXPECT_EQ(prototypes.GetLocForm(2), 0);

    folder.Write("models.xml", "<Models><Item id='door' value='Hatch'/></Models>");
    const size_t mark = testlog::Mark();
    LoadModelNames(Path("models.xml"));
    EXPECT_NE(testlog::Since(mark).find("Error: Tag <models> not found in file: " + folder / "models.xml"),
              std::string::npos);
    // The refused file changes nothing: door keeps Gate from the earlier load and does not become
    // Hatch.
    EXPECT_STREQ(prototypes.GetLocalizedName(CStr("door")).c_str(), "Gate");
}

TEST_F(GameLogicFiles, PropertiesThatCannotBeReadLeaveTheValuesInForce)
{
    // The first file does not parse, as its Physics tag is never closed; the second parses but has
    // another root. Both carry a step time, so a value taken from them by mistake could show up in
    // the comparison below.
    folder.Write("broken.xml", "<Properties><Physics PhysicStepTime='0.02'</Properties>");
    folder.Write("wrong.xml", "<Settings><Physics PhysicStepTime='0.02'/></Settings>");
    const float step = g_GlobalProperties.m_physicStepTime;
    // The text expected for broken.xml ends at the opening bracket, which leaves the parser's own
    // wording after it free to vary.
    const struct {
        const char* file;
        std::string message;
    } failures[] = {
        {"missing.xml", "Error: cannot open " + folder / "missing.xml"},
        {"broken.xml", "Error: cannot parse " + folder / "broken.xml" + " ( "},
        {"wrong.xml", "Error: Tag <Properties> not found in file: " + folder / "wrong.xml"},
    };
    for (const auto& failure : failures) {
        const size_t mark = testlog::Mark();
        LoadProperties(Path(failure.file));
        EXPECT_NE(testlog::Since(mark).find(failure.message), std::string::npos) << testlog::Since(mark);
        EXPECT_EQ(g_GlobalProperties.m_physicStepTime, step);
    }
    // Must stand before good.xml is loaded: a file that cannot be read is only logged, while the
    // load below does raise asserts.
    EXPECT_TRUE(asserts.texts().empty());
    folder.Write("good.xml", "<Properties><Physics PhysicStepTime='0.02'/></Properties>");
    LoadProperties(Path("good.xml"));
    EXPECT_FLOAT_EQ(g_GlobalProperties.m_physicStepTime, 0.02f);
    // The sections the short file lacks are critical errors of their own.
    EXPECT_EQ(asserts.texts(), std::vector<std::string>(2, "!\"Critical error, see log\""));
}

TEST_F(GameLogicFiles, DemoLevelFilesLoadCleanly)
{
    // The search covers the log of all three loads, so one logged "Error" from any of them fails
    // the test.
    const size_t mark = testlog::Mark();
    container->LoadObjectNamesFromXML(Source("data/maps/demo/object_names.xml"));
    LoadTriggers(Source("data/maps/demo/triggers.xml"));
    LoadModelNames(Source("data/if/diz/model_names.xml"));
    EXPECT_EQ(testlog::Since(mark).find("Error"), std::string::npos) << testlog::Since(mark);
    EXPECT_STREQ(container->GetObjFullName(CStr("DustTownBar")).c_str(), "The Rusty Nail");
    ASSERT_NE(TriggerNamed("QuarryGateReached"), nullptr);
    EXPECT_EQ(TriggerNamed("QuarryGateReached")->lastActive, "0");
    EXPECT_NE(TriggerNamed("Welcome"), nullptr);
    EXPECT_STREQ(prototypes.GetLocalizedName(CStr("dustHaulerWheel")).c_str(), "Dust Hauler wheel");
}

}  // namespace
}  // namespace gltest
