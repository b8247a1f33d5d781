/*
 * Checks how ServerLists fills its data servers from a level list and a common list, falls back to
 * default lists, reports progress, refreshes the servers and saves them to XML again. The servers
 * are fakes that append to one shared event list, so a test can compare the order of calls across
 * servers and against the loading screen. The fixture is itself such a set of servers with a
 * temporary folder for the lists; tests that load repeatedly or read back a saved file build
 * further sets. The last test loads the demo content instead of written lists.
 */
#include "Engine/scene/servers/ServerLists.h"

#include "Engine/scene/SceneDoubles.h"
#include "Core/file/FileServer.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "FakeServers.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/UiStringsDouble.h"
#include "support/WorkingFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

using servertest::FakeDataServer;

namespace {

// Position of LightsServer in ServerLists::kTypeNames. The plain numbers given to Server() in the
// tests are positions in the same table, such as 0 for animated models and 7 for decals.
constexpr int kLights = 1;

using test::Logged;

// rfind with position 0 can match only at the start of the text, so this is a prefix test that
// does not search the rest of the line.
bool AnyLineStartsWith(const test::LogCapture& log, const std::string& start)
{
    for (const std::string& text : log.texts())
        if (text.rfind(start, 0) == 0)
            return true;
    return false;
}

// An empty body still gives a readable document with a Servers root. Tests use that for a list
// that adds nothing, which is different from an unreadable list that leads to the fallback.
std::string ServersFile(const std::string& body)
{
    return "<?xml version=\"1.0\" ?>\n<Servers>" + body + "</Servers>\n";
}

using FakeStrings = test::UiStringsDouble;

// The eight listed servers as fakes that write into one event list, and their loader.
struct ServerSet {
    // Creates the fakes in the order of kTypeNames, so that position i has the same meaning in
    // fakes, in the array given to ServerLists and in Server(i). The fakes are held by pointer, so
    // their addresses stay valid while the vector grows.
    ServerSet()
    {
        ServerLists::Servers servers{};
        for (int i = 0; i < ServerLists::kServerCount; ++i) {
            fakes.push_back(std::make_unique<FakeDataServer>(&events, ServerLists::kTypeNames[i]));
            servers[size_t(i)] = fakes.back().get();
        }
        lists = std::make_unique<ServerLists>(servers);
    }
    // The fakes point at this object's events and the loader at this object's fakes, so a copy
    // would still be tied to the original.
    ServerSet(const ServerSet&) = delete;
    ServerSet& operator=(const ServerSet&) = delete;

    FakeDataServer& Server(int position) { return *fakes[size_t(position)]; }

    // Declared first and so destroyed last: the fakes keep a pointer to it, and the loader,
    // declared last, goes before the fakes it points to.
    std::vector<std::string> events;
    std::vector<std::unique_ptr<FakeDataServer>> fakes;
    std::unique_ptr<ServerLists> lists;
};

// The default lists are loose files of the data sources, found below the working folder.
class DefaultLists {
public:
    // The working folder is changed before the names are added, since they are relative to it. The
    // destructor body runs before m_working is destroyed, so the names are also removed while that
    // folder is still current.
    explicit DefaultLists(const std::filesystem::path& folder) : m_working(folder)
    {
        for (const char* name : kNames)
            tkx::g_Kernel->GetFileServer()->AddFile(name);
    }
    ~DefaultLists()
    {
        for (const char* name : kNames)
            tkx::g_Kernel->GetFileServer()->RemoveFile(name);
    }

private:
    static constexpr const char* kNames[] = {ServerLists::kDefaultLevelList, ServerLists::kDefaultCommonList};
    test::WorkingFolder m_working;
};

// Deriving from ServerSet lets a test use lists, events and Server() directly. A set lives for one
// test, so no items or events carry over to the next.
class ServerListsTest : public ::testing::Test, public ServerSet {
protected:
    // Writing the same name again replaces the list, which the loops over several level lists rely
    // on.
    std::string Write(const std::string& name, const std::string& body) { return folder.Write(name, ServersFile(body)); }

    test::TempFolder folder;
};

// The level's items come first and the common list's are appended, so lights end up as "lamp",
// "street". A server with an empty element and one with no element at all both take their items
// from the common list.
TEST_F(ServerListsTest, AServerMissingFromTheLevelListLoadsFromTheCommonListInAnyElementOrder)
{
    const std::string common = Write("common.xml",
                                     "<AnimatedModelsServer><Item id=\"truck\" file=\"m\\truck.xml\"/></AnimatedModelsServer>"
                                     "<LightsServer><Item id=\"street\" file=\"l\\street.xml\"/></LightsServer>");
    const std::string inOrder = "<AnimatedModelsServer/><LightsServer><Item id=\"lamp\" file=\"l\\lamp.xml\"/></LightsServer>";
    // Holds an unknown element, which is skipped, and a second LightsServer element, whose items
    // must not appear because the first element of a name is the one read.
    const std::string reversed =
        "<Notes/><LightsServer><Item id=\"lamp\" file=\"l\\lamp.xml\"/></LightsServer>"
        "<LightsServer><Item id=\"ignored\" file=\"l\\x.xml\"/></LightsServer><SoundsServer/>";
    for (const std::string& level : {inOrder, reversed}) {
        // A new set for each list, otherwise the items of the first round would still be there in
        // the second.
        ServerSet fresh;
        ASSERT_TRUE(fresh.lists->LoadServers(Write("level.xml", level).c_str(), common.c_str(), false)) << level;
        EXPECT_EQ((std::vector<std::string>{"truck"}), fresh.Server(0).Ids()) << level;
        EXPECT_EQ((std::vector<std::string>{"lamp", "street"}), fresh.Server(kLights).Ids()) << level;
        for (int i = 2; i < ServerLists::kServerCount; ++i)
            EXPECT_EQ(0, fresh.Server(i).GetItemCount()) << ServerLists::kTypeNames[i];
    }
}

// Ids are matched without regard to case: "flag" from the common list counts as the level's
// "Flag", and both the spelling and the path of the level list are kept.
TEST_F(ServerListsTest, AnIdInBothListsGivesOneItemFromTheLevelList)
{
    const std::string level = Write("level.xml", "<SpritesServer><Item id=\"Flag\" file=\"level.dds\"/></SpritesServer>");
    const std::string common = Write("common.xml", "<SpritesServer><Item id=\"flag\" file=\"common.dds\"/></SpritesServer>");
    ASSERT_TRUE(lists->LoadServers(level.c_str(), common.c_str(), false));
    EXPECT_EQ((std::vector<std::string>{"Flag"}), Server(2).Ids());
    EXPECT_STREQ("level.dds", Server(2).GetItemPath(0).c_str());
}

TEST_F(ServerListsTest, TheLoadingScreenShowsEachServerThenItsPrecachingText)
{
    const std::string level = Write("level.xml",
                                    "<LightsServer><Item id=\"a\" file=\"a\"/><Item id=\"b\" file=\"b\"/></LightsServer>");
    const std::string common = Write("common.xml", "");
    FakeStrings strings;
    // Only one server name has a string, so the others show how a missing string appears: the id
    // followed by "MISSING!".
    strings.values = {{"Loading", "Loading"}, {"Precaching", "Precaching"}, {"LightsServer", "Lights"}};
    lists->SetUiStrings(&strings);
    // Writes into the same list as the fakes, which makes the order of screen updates and
    // precaching calls comparable.
    lists->SetLoadingScreen([this](int percent, const CStr* text) {
        events.push_back("screen " + std::to_string(percent) + " " + (text ? text->c_str() : "(none)"));
    });
    ASSERT_TRUE(lists->LoadServers(level.c_str(), common.c_str(), false));
    // A server first shows 0 percent, then one line before each item with the share already
    // loaded. For the two lights that is 0 * 100 / 2 = 0 and 1 * 100 / 2 = 50, so 100 is not
    // shown.
    const std::vector<std::string> expected = {
        "screen 0 Loading AnimatedModelsServerMISSING!",
        "AnimatedModelsServer: RenderItem -4 Precaching: AnimatedModelsServerMISSING!",
        "screen 0 Loading Lights",
        "screen 0 Loading Lights",
        "screen 50 Loading Lights",
        "LightsServer: RenderItem -4 Precaching: Lights",
    };
    // Must stop the test when there are too few events, because the range built below would
    // otherwise run past the end of the list.
    ASSERT_LE(expected.size(), events.size());
    EXPECT_EQ(expected, std::vector<std::string>(events.begin(), events.begin() + ptrdiff_t(expected.size())));
    // Each of the eight servers gives one screen line and one precaching line, and the two lights
    // add one line each: 8 * 2 + 2 = 18.
    EXPECT_EQ(ServerLists::kServerCount * 2 + 2, int(events.size()));
    EXPECT_EQ("DecalsServer: RenderItem -4 Precaching: DecalsServerMISSING!", events.back());
    // The progress text is set only during loading and is taken away from the server afterwards.
    EXPECT_EQ(nullptr, Server(kLights).GetProgressText());
}

// With neither strings nor a screen callback set, only the eight precaching events remain, and
// their text is the bare type name without "MISSING!".
TEST_F(ServerListsTest, WithoutAProgressDisplayTheServersStillLoadAndPrecache)
{
    const std::string level = Write("level.xml", "<MusicServer><Item id=\"theme\" file=\"theme.ogg\"/></MusicServer>");
    ASSERT_TRUE(lists->LoadServers(level.c_str(), Write("common.xml", "").c_str(), true));
    EXPECT_EQ((std::vector<std::string>{"theme"}), Server(5).Ids());
    EXPECT_EQ(ServerLists::kServerCount, int(events.size()));
    EXPECT_EQ("AnimatedModelsServer: RenderItem -4 Precaching: AnimatedModelsServer", events.front());
}

// A file that cannot be opened, one that cannot be parsed and one without a Servers root each log
// a line of their own, and all three then load the default level list.
TEST_F(ServerListsTest, AnUnreadableLevelListFallsBackToTheDefaultList)
{
    Write("data/models/servers.xml", "<DecalsServer><Item id=\"crack\" file=\"crack.dds\"/></DecalsServer>");
    const std::string common = Write("common.xml", "");
    const std::string missing = folder / "levels/nothere.xml";
    const std::string broken = folder.Write("broken.xml", "<Servers><Item>");
    const std::string rootless = folder.Write("rootless.xml", "<Other/>");
    const DefaultLists defaults(folder.path());
    const struct {
        std::string path;
        std::string line;
    } cases[] = {
        {missing, "Load servers: ReadXmlFile: Cannot open file " + missing},
        {broken, "Load servers: ReadXmlFile: Cannot parse file " + broken},
        {rootless, "Load servers: cannot find Servers"},
    };
    for (const auto& c : cases) {
        // New servers and a new log for each case, so that neither "crack" nor a logged line can
        // come from the case before.
        ServerSet fresh;
        test::LogCapture log;
        ASSERT_TRUE(fresh.lists->LoadServers(c.path.c_str(), common.c_str(), false)) << c.path;
        EXPECT_TRUE(Logged(log, c.line)) << c.line;
        EXPECT_EQ((std::vector<std::string>{"crack"}), fresh.Server(7).Ids()) << c.path;
    }
}

// An empty path asks for the default list and is no error, so nothing is logged. The order is the
// same as with named lists: level items before common ones.
TEST_F(ServerListsTest, AnEmptyPathReadsTheDefaultListWithoutAMessage)
{
    Write("data/models/servers.xml", "<LightsServer><Item id=\"lamp\" file=\"lamp.xml\"/></LightsServer>");
    Write("data/models/commonservers.xml", "<LightsServer><Item id=\"sun\" file=\"sun.xml\"/></LightsServer>");
    const DefaultLists defaults(folder.path());
    test::LogCapture log;
    ASSERT_TRUE(lists->LoadServers("", "", true));
    EXPECT_EQ((std::vector<std::string>{"lamp", "sun"}), Server(kLights).Ids());
    EXPECT_FALSE(AnyLineStartsWith(log, "Load servers:"));
}

// Both lists have to be readable before the first server is touched. In the second pair the level
// list is good and only the common one fails, yet "lamp" is not loaded either.
TEST_F(ServerListsTest, AnUnreadableFallbackFailsBeforeAnyServerLoads)
{
    const std::string good = Write("good.xml", "<LightsServer><Item id=\"lamp\" file=\"lamp.xml\"/></LightsServer>");
    // Only the working folder is set here, and no default lists are written below it, so the
    // fallback cannot be opened.
    const test::WorkingFolder working(folder.path());
    for (const auto& [level, common] : std::vector<std::pair<std::string, std::string>>{{"", good}, {good, ""}}) {
        ServerSet fresh;
        test::LogCapture log;
        EXPECT_FALSE(fresh.lists->LoadServers(level.c_str(), common.c_str(), false));
        const std::string fallback = level.empty() ? "data\\models\\servers.xml" : "data\\models\\commonservers.xml";
        EXPECT_TRUE(Logged(log, "Load servers: ReadXmlFile: Cannot open file " + fallback)) << fallback;
        // No events at all means that no server was asked to precache either, beyond having no
        // items.
        EXPECT_TRUE(fresh.events.empty());
        for (int i = 0; i < ServerLists::kServerCount; ++i)
            EXPECT_EQ(0, fresh.Server(i).GetItemCount());
    }
}

// The order comes from the position in the array and not from the type: with particles placed
// first they are refreshed first. Null entries, both the one given and those left out at the end,
// are skipped.
TEST_F(ServerListsTest, RefreshFollowsTheListOrder)
{
    ServerLists::Servers servers{&Server(3), nullptr, &Server(0)};
    ServerLists partial(servers);
    partial.RefreshServers();
    EXPECT_EQ((std::vector<std::string>{"ParticlesServer: Refresh", "AnimatedModelsServer: Refresh"}), events);
    events.clear();
    lists->RefreshServers();
    ASSERT_EQ(size_t(ServerLists::kServerCount), events.size());
    for (int i = 0; i < ServerLists::kServerCount; ++i)
        EXPECT_EQ(std::string(ServerLists::kTypeNames[i]) + ": Refresh", events[size_t(i)]);
}

// The saved file holds the merged result of both lists, so loading it with an empty common list
// must give the same items in the same order.
TEST_F(ServerListsTest, SavedServersLoadBackToTheSameItems)
{
    const std::string level = Write("level.xml",
                                    "<DecalsServer><Item id=\"crack\" file=\"d\\crack.dds\" params=\"p\"/></DecalsServer>"
                                    "<AnimatedModelsServer><Item id=\"truck\" file=\"m\\truck.xml\"/></AnimatedModelsServer>");
    const std::string common = Write("common.xml",
                                     "<AnimatedModelsServer><Item id=\"tree\" file=\"m\\tree.xml\"/></AnimatedModelsServer>"
                                     "<SoundsServer><Item id=\"beep\" file=\"s\\sounds.xml\"/></SoundsServer>");
    ASSERT_TRUE(lists->LoadServers(level.c_str(), common.c_str(), false));
    const std::string saved = folder / "saved.xml";
    ASSERT_TRUE(lists->SaveServers(saved.c_str()));

    const std::string text = test::ReadWholeFile(saved);
    size_t position = 0;
    // Each search starts where the last name was found, so a name written before its predecessor
    // would not be found. This checks the order of the elements, which is that of kTypeNames even
    // though the level list names decals first.
    for (const char* name : ServerLists::kTypeNames) {
        const size_t found = text.find(std::string("<") + name, position);
        ASSERT_NE(std::string::npos, found) << name;
        position = found;
    }
    ServerSet reloaded;
    ASSERT_TRUE(reloaded.lists->LoadServers(saved.c_str(), Write("empty.xml", "").c_str(), false));
    for (int i = 0; i < ServerLists::kServerCount; ++i) {
        EXPECT_EQ(Server(i).Ids(), reloaded.Server(i).Ids()) << ServerLists::kTypeNames[i];
        for (int item = 0; item < Server(i).GetItemCount(); ++item)
            EXPECT_STREQ(Server(i).GetItemPath(item).c_str(), reloaded.Server(i).GetItemPath(item).c_str());
    }
    // "tree" came from the common list and is now read from the saved file, after the level's
    // "truck".
    EXPECT_EQ((std::vector<std::string>{"truck", "tree"}), reloaded.Server(0).Ids());
}

// A node kind that answers its server item.
class ItemNode : public scenetest::ScriptedNode {
public:
    // The server may be null, which makes a node that has an item number but belongs to no server.
    ItemNode(INodeServer* kindServer, int item) : m_item(item) { server = kindServer; }
    // The item is written as an int32_t, so the caller has to pass a pointer to one. Other ids go
    // to the base node.
    bool GetParam(int id, void* value) override
    {
        if (id != kServerItemParam)
            return ScriptedNode::GetParam(id, value);
        *static_cast<int32_t*>(value) = m_item;
        return true;
    }

private:
    int m_item;
};

// The result joins the indices passed in, 5 and 0, with those of the graph's nodes on the model
// server, 4 and 2. That leaves 0, 2, 4, 5: m1 and m3 are dropped, and m4, used by two nodes, is
// listed once.
TEST_F(ServerListsTest, UsedServersListOnlyTheUsedModelItemsInIndexOrder)
{
    for (const char* id : {"m0", "m1", "m2", "m3", "m4"})
        Server(0).AddRuntimeItem(id);
    // Gets index 5 and, unlike the runtime items before it, a file path that has to survive the
    // saving.
    Server(0).LoadItem("file:m\\m5.xml", "m5");
    Server(kLights).AddRuntimeItem("lamp");
    // Not one of the listed servers. Its node carries index 1, which would bring in m1 if the
    // index were taken without comparing the server.
    FakeDataServer unlisted;
    unlisted.AddRuntimeItem("other");

    scenetest::FakeWorld world;
    SgNode* root = world.graph.GetRoot();
    auto* top = new ItemNode(&Server(0), 4);
    root->AddChild(top);
    top->AddChild(new ItemNode(&Server(0), 2));
    // A node with no item has index -1 and must add nothing.
    top->AddChild(new ItemNode(&Server(0), -1));
    top->AddChild(new ItemNode(&Server(kLights), 0));
    // Index 3 without a server must not count as model m3.
    auto* plain = new ItemNode(nullptr, 3);
    root->AddChild(plain);
    plain->AddChild(new ItemNode(&unlisted, 1));
    plain->AddChild(new ItemNode(&Server(0), 4));

    const std::string saved = folder / "used.xml";
    ASSERT_TRUE(lists->SaveUsedServers(saved.c_str(), tkx::Set<int>{5, 0}));

    ServerSet reloaded;
    ASSERT_TRUE(reloaded.lists->LoadServers(saved.c_str(), Write("empty.xml", "").c_str(), false));
    EXPECT_EQ((std::vector<std::string>{"m0", "m2", "m4", "m5"}), reloaded.Server(0).Ids());
    // Items are numbered anew on loading: m5 had index 5 and is now the fourth item, index 3, with
    // its path unchanged.
    EXPECT_STREQ("m\\m5.xml", reloaded.Server(0).GetItemPath(3).c_str());
    // The lamp is not written although a node uses it, since only model items are listed. The
    // elements of the other servers are still there, but empty.
    for (int i = 1; i < ServerLists::kServerCount; ++i)
        EXPECT_EQ(0, reloaded.Server(i).GetItemCount()) << ServerLists::kTypeNames[i];
    EXPECT_NE(std::string::npos, test::ReadWholeFile(saved).find("<DecalsServer"));
}

// Both ways of saving return false and log the same line, hence the count of 2. The missing
// folders are not created.
TEST_F(ServerListsTest, AnUnwritableTargetIsLoggedAndReportedAsAFailure)
{
    Server(0).AddRuntimeItem("m0");
    const std::string target = folder / "no/such/folder/servers.xml";
    test::LogCapture log;
    EXPECT_FALSE(lists->SaveServers(target.c_str()));
    EXPECT_FALSE(lists->SaveUsedServers(target.c_str(), tkx::Set<int>{0}));
    const std::string line = "Save servers: could not save servers into file " + target;
    const std::vector<std::string> texts = log.texts();
    EXPECT_EQ(2, std::count(texts.begin(), texts.end(), line)) << line;
    EXPECT_FALSE(std::filesystem::exists(target));
}

}  // namespace

namespace {

// The interface strings of a resource file ("resource" root, "string" elements).
FakeStrings ReadStrings(const std::string& path)
{
    FakeStrings strings;
    CStr error;
    ref_ptr<tkx::cmn::XmlFile> document(tkx::cmn::ReadXmlFile(path.c_str(), &error));
    // ASSERT macros return without a value and cannot be used in this function, so the failure is
    // recorded here and an empty set is returned below.
    EXPECT_TRUE(document) << error.c_str();
    if (!document)
        return strings;
    ref_ptr<tkx::cmn::XmlNode> root(document->CreateNode(tkx::cmn::XML_EMPTY));
    EXPECT_TRUE(document->FirstChild(root.get(), "resource"));
    ref_ptr<tkx::cmn::XmlNode> entry(document->CreateNode(tkx::cmn::XML_EMPTY));
    // The one entry node serves as the cursor: NextSibling reads its position and overwrites it
    // with the next "string" element. If an id occurs twice, the later value stays.
    for (bool found = root->FirstChild(entry.get(), "string"); found; found = entry->NextSibling(entry.get(), "string"))
        strings.values[entry->GetAttribute("id")] = entry->GetAttribute("value");
    return strings;
}

TEST(ServerListsDemo, TheDemoListsLoadWithTheDemoStrings)
{
    const char* source = std::getenv("SKIDRAIL_SOURCE_DIR");
    ASSERT_NE(nullptr, source);
    const std::string data = std::string(source) + "/data/";
    const FakeStrings strings = ReadStrings(data + "if/strings/uiEditStrings.xml");
    for (const char* id : {"Loading", "Precaching"})
        EXPECT_EQ(1u, strings.values.count(id)) << id;
    for (const char* id : ServerLists::kTypeNames)
        EXPECT_EQ(1u, strings.values.count(id)) << id;

    ServerSet set;
    set.lists->SetUiStrings(&strings);
    std::vector<std::string> screens;
    // Screen lines go into a list of their own, which leaves only the precaching events in
    // set.events, one per server.
    set.lists->SetLoadingScreen([&screens](int percent, const CStr* text) {
        screens.push_back(std::to_string(percent) + " " + text->c_str());
    });
    test::LogCapture log;
    ASSERT_TRUE(set.lists->LoadServers((data + "models/servers.xml").c_str(), (data + "models/commonservers.xml").c_str(),
                                       false));
    // A list that could not be read would log a line and fall back, so an empty log shows that the
    // named files themselves were used.
    EXPECT_TRUE(log.texts().empty());
    // These comparisons cover the whole list in order, level items before common ones. An item
    // added to the demo lists has to be added here at the same place.
    EXPECT_EQ((std::vector<std::string>{"demo_crate", "demo_tower", "demo_rover", "demo_walker", "demo_ragdoll",
                                        "demo_humanoid", "demo_portrait", "demo_rope", "demo_tie_rope", "demo_tree", "demo_pine", "demo_bollard", "demo_shard", "rocket_body", "demo_barrel", "demo_pole",
                                        "demo_crate_broken", "demo_barrel_broken", "prim3", "zerosphere", "skins5", "boundsonly",
                                        "hauler_chassis", "hauler_cabin", "hauler_basket", "hauler_wheel",
                                        "hauler_shock_absorber", "hauler_trailer_chassis", "fivewheeler_chassis",
                                        "fivewheeler_cabin",
                                        "dmgCabin", "hauler_cannon", "hauler_machinegun", "hauler_cannongun", "hauler_machinegungun", "hauler_flag", "autogun_base", "autogun_wreck", "boss_metal_arm",
                                        "demo_submarine", "demo_bat", "boss_walker_platform", "boss_walker_arm",
                                        "boss04_core", "boss04_fin", "boss04_station", "boss04_drone", "boss03_body",
                                        "boss03_cab", "boss03_wing", "dust_town", "dust_town_gate"}),
              set.Server(0).Ids());
    EXPECT_EQ((std::vector<std::string>{"yard_lamp", "street_lamp", "lamp"}), set.Server(1).Ids());
    EXPECT_EQ((std::vector<std::string>{"flag"}), set.Server(2).Ids());
    EXPECT_EQ((std::vector<std::string>{"weather_rain", "weather_lightning", "fire_smoke", "fire_sparks", "fire_glow",
                                        "wheel_hit", "water_splash", "splinter_splash", "sparkle", "sparkle_slow", "skid_dust",
                                        "road_smoke", "plasma_chain", "lightning_bolt", "veh_fireball",
                                        "veh_black_smoke", "blast_glow", "bullet_tracer", "rocket_trail"}),
              set.Server(3).Ids());
    EXPECT_EQ((std::vector<std::string>{"demo_beep", "weather_rain", "S_RECHARGE_WEAPON", "vehicle_horn", "engine_idle",
                                        "gun_shot", "machine_gun_burst", "bullet_impact", "explosion"}),
              set.Server(4).Ids());
    EXPECT_EQ((std::vector<std::string>{"headlight"}), set.Server(6).Ids());
    EXPECT_EQ((std::vector<std::string>{"hole", "scorch", "DC_BULLET", "DC_CLASH"}), set.Server(7).Ids());
    // The models take one line at the start and one per item, so with n items they fill indices 0
    // to n and the first line of the lights is at n + 1.
    EXPECT_EQ("0 Loading lights", screens.at(set.Server(0).Ids().size() + 1));
    EXPECT_EQ("LightsServer: RenderItem -4 Precaching: lights", set.events.at(1));

    // The light items name descriptors of the demo content.
    for (int item = 0; item < set.Server(1).GetItemCount(); ++item) {
        // The path is built from the item's id and not from its file entry, so a demo light's id
        // and the name of its descriptor have to agree.
        const std::string path = data + "models/lights/" + set.Server(1).GetItemName(item).c_str() + ".xml";
        CStr error;
        ref_ptr<tkx::cmn::XmlFile> light(tkx::cmn::ReadXmlFile(path.c_str(), &error));
        ASSERT_TRUE(light) << error.c_str();
        ref_ptr<tkx::cmn::XmlNode> element(light->CreateNode(tkx::cmn::XML_EMPTY));
        EXPECT_TRUE(light->FirstChild(element.get(), "Light")) << path;
        EXPECT_NE(nullptr, element->GetAttribute("Radius")) << path;
    }
}

}  // namespace
