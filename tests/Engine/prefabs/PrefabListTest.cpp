// Prefab lists from list files and prefab files in a temporary folder: single and multi
// prefabs, duplicate names, naming warnings, failures of every kind, templates kept out of the
// scene, and placing by name through the application.
#include "Engine/prefabs/PrefabList.h"

#include "Engine/scene/nodes/NodeKindServers.h"
#include "Engine/scene/nodes/SgNode.h"
#include "support/AssertRecorder.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace prefablisttest {

// Writes small prefab files and a list file naming them into a temporary folder, loads them into a
// PrefabList and checks entries, name lookup, log lines and assertions. PrefabFile and ListFile
// wrap the given text in the root elements, and Load joins the list file to the loader. The last
// test goes on to hand the loaded list to the application and place nodes from it by name. Texts
// go into the XML unescaped, so names and paths must not hold quotes or ampersands.
class Prefabs : public testing::Test {
protected:
    // A prefab file of the elements; its path.
    std::string PrefabFile(const std::string& name, const std::string& nodes)
    {
        return m_folder.Write(name, "<Prefabs>" + nodes + "</Prefabs>");
    }
    // A list file naming the files; its path.
    std::string ListFile(const std::vector<std::string>& files)
    {
        std::string items;
        for (const std::string& file : files)
            items += "<Item file=\"" + file + "\"/>";
        // The name is fixed, so a test that loads several times reuses the same list file.
        return m_folder.Write("prefabs.xml", "<PrefabFiles>" + items + "</PrefabFiles>");
    }
    bool Load(const std::vector<std::string>& files) { return CreatePrefabsFromFile(m_list, ListFile(files).c_str()); }
    // A missing variant gives "(none)", so a failed comparison prints something readable instead
    // of building a string from null.
    std::string NameOf(int index, int variant = 0) const
    {
        const SgNode* node = m_list.GetVariant(index, variant);
        return node ? node->GetName().c_str() : "(none)";
    }

    // Members are destroyed in reverse, so the list goes first, while the world and the
    // application still exist.
    nodekinds::NodeKindsApplication m_app;
    testsupport::SceneWorldDouble m_world;
    test::TempFolder m_folder;
    PrefabList m_list;
};

TEST_F(Prefabs, SingleAndMultiPrefabsAndTheLastOfTwoNamesWins)
{
    const std::string first = PrefabFile("a.xml", R"(<Node name="lamp" class="SgNode"/>
        <Node name="fire" multi="yes">
            <Node name="fire_a" class="SgSpriteNode"/><Node name="fire_b" class="SgLinesNode"/>
        </Node>)");
    const std::string second = PrefabFile("b.xml", R"(<Node name="lamp" class="SgSpriteNode" id="second"/>)");
    // A listed file that doesn't exist is skipped and the load still succeeds, unlike a file that
    // exists but doesn't parse.
    ASSERT_TRUE(Load({first, m_folder.path().string() + "/missing.xml", second}));
    // Both lamps keep their entries: lamp 0, fire 1, lamp 2. Only the lookup by name prefers the
    // later one, and it is case-sensitive.
    ASSERT_EQ(3, m_list.GetPrefabCount());
    EXPECT_EQ(2, m_list.GetPrefabIndex("lamp"));
    EXPECT_EQ(-1, m_list.GetPrefabIndex("Lamp"));
    EXPECT_EQ("SgSpriteNode", std::string(m_list.GetVariant(2, 0)->GetClassName()));
    EXPECT_EQ(1, m_list.GetVariant(2, 0)->GetServerItem());
    EXPECT_EQ(2, m_list.GetVariantCount(1));
    EXPECT_EQ("fire_b", NameOf(1, 1));
}

TEST_F(Prefabs, AlternativeNamesShouldContainThePrefabName)
{
    const struct {
        const char* alternative;
        // The test is whether the alternative contains "smoke", with case counting: "smokea" and
        // "smoke" pass, "Smoke" and "fog" don't.
        bool warned;
    } cases[] = {{"smokea", false}, {"smoke", false}, {"Smoke", true}, {"fog", true}};
    for (const auto& c : cases) {
        // A new log and list for each case, so a warning from an earlier case can't satisfy a
        // later one.
        test::LogCapture log;
        PrefabList list;
        const std::string file = PrefabFile("multi.xml", std::string(R"(<Node name="smoke" multi="1"><Node name=")") +
                                                             c.alternative + R"(" class="SgNode"/></Node>)");
        // The name mismatch only warns; the prefab loads in all four cases.
        ASSERT_TRUE(CreatePrefabsFromFile(list, ListFile({file}).c_str()));
        EXPECT_EQ(c.warned, test::Logged(log, "Warning: multieffect child names doesn't match for parent name. "
                                              "For effect smoke"))
            << c.alternative;
    }
}

TEST_F(Prefabs, FailingPrefabsAreLoggedAndTheRestLoads)
{
    test::LogCapture log;
    test::AssertRecorder asserts;
    // Three ways to fail, then a good prefab: an unknown class, two children of one name, and a
    // multi whose only alternative has an unknown class.
    const std::string file = PrefabFile("f.xml", R"(<Node name="ghost" class="NoSuchClass"/>
        <Node name="twins" class="SgNode"><Node name="t" class="SgNode"/><Node name="t" class="SgNode"/></Node>
        <Node name="empty" multi="true"><Node name="empty1" class="Nothing"/></Node>
        <Node name="crate" class="SgNode"/>)");
    ASSERT_TRUE(Load({file}));
    for (const char* name : {"ghost", "twins"})
        EXPECT_TRUE(test::Logged(log, std::string("Error: Couldn't load prefab '") + name +
                                          ". Check if you have child nodes with duplicate names."))
            << name;
    // The multi whose alternatives all fail still has its entry, after the assertion.
    EXPECT_EQ(std::vector<std::string>{"!effData.effects.empty()"}, asserts.texts());
    // The failed single prefabs take no index, so "empty" is 0 and "crate" is 1. A caller must
    // therefore expect an entry with no variants.
    ASSERT_EQ(2, m_list.GetPrefabCount());
    EXPECT_EQ(0, m_list.GetPrefabIndex("empty"));
    EXPECT_EQ(0, m_list.GetVariantCount(0));
    EXPECT_EQ(1, m_list.GetPrefabIndex("crate"));
}

TEST_F(Prefabs, AFileThatDoesNotParseEndsTheLoadAndKeepsWhatCameBefore)
{
    test::LogCapture log;
    const std::string good = PrefabFile("good.xml", R"(<Node name="crate" class="SgNode"/>)");
    // The Node is never closed, so the closing Prefabs tag doesn't match.
    const std::string bad = PrefabFile("bad.xml", R"(<Node name="broken" class="SgNode">)");
    EXPECT_FALSE(Load({good, bad}));
    // The crate was added before the bad file stopped the load, so it can be reached by index but
    // not by name.
    ASSERT_EQ(1, m_list.GetPrefabCount());
    EXPECT_EQ(-1, m_list.GetPrefabIndex("crate"));  // the index was not rebuilt
    bool shown = false;
    // Compares only the start of each line, because what follows the prefix is not fixed by the
    // test.
    for (const std::string& line : log.texts())
        shown = shown || line.rfind("MessageBox: error: Can't parse: ", 0) == 0;
    EXPECT_TRUE(shown);

    // A list that does not parse is logged; one that does not open is not.
    PrefabList list;
    EXPECT_FALSE(CreatePrefabsFromFile(list, m_folder.Write("list.xml", "<PrefabFiles>").c_str()));
    bool logged = false;
    for (const std::string& line : log.texts())
        logged = logged || line.rfind("CreatePrefabsFromFile(): Can't parse: ", 0) == 0;
    EXPECT_TRUE(logged);
    EXPECT_FALSE(CreatePrefabsFromFile(list, (m_folder.path() / "none.xml").c_str()));
}

TEST_F(Prefabs, TemplatesStayOutOfTheSceneAndPlacingClonesThem)
{
    test::AssertRecorder asserts;
    const std::string file = PrefabFile("p.xml", R"(<Node name="pit" class="SgParticlesNode" id="first">
            <Node name="pit_mark" class="SgLoadpointNode" id="1"/></Node>
        <Node name="none" multi="true"/>)");
    ASSERT_TRUE(Load({file}));
    // The multi prefab without alternatives.
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"!effData.effects.empty()"});
    const SgNode* pit = m_list.GetVariant(0, 0);
    // Loading builds the template without registering it, and both node lists of the graph stay
    // empty.
    EXPECT_EQ(0, pit->GetRegistration() & SgNode::kRegistered);
    EXPECT_EQ(0u, m_world.graph.GetMainNodes().size() + m_world.graph.GetRenderNodes().size());

    test::LogCapture log;
    // Handles are looked up by name through the application, so it needs the list first.
    m_app.SetPrefabList(&m_list);
    const auto handle = m_app.GetServerItemHandle("pit");
    SgNode* placed = m_app.CreateNodeFromHandle(handle);
    ASSERT_NE(nullptr, placed);
    // A different node with the same name, its child copied along, and registered, unlike its
    // template.
    EXPECT_NE(pit, placed);
    EXPECT_EQ("pit", std::string(placed->GetName().c_str()));
    EXPECT_EQ(1, placed->GetChildCount());
    EXPECT_EQ(1, placed->GetRegistration() & SgNode::kRegistered);
    // The placed node was never given a parent, so the test deletes it itself. The template stays
    // with the list.
    delete placed;
    // A multi prefab without alternatives places nothing.
    EXPECT_EQ(nullptr, m_app.CreateNodeFromHandle(m_app.GetServerItemHandle("none")));
    EXPECT_TRUE(test::Logged(log, "CreateNodeFromHandle: prefab 'none' has no node"));
    // The application outlives the list in the fixture, so it must let go of the pointer before
    // the list is destroyed.
    m_app.SetPrefabList(nullptr);
}

}  // namespace prefablisttest
