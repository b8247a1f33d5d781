/*
 * Checks how a road manager turns road sets and road maps into linked nodes with pieces, and how
 * it reports input it can't use. Most tests write models, load a set file that names them, load a
 * map whose nodes name the set, then look nodes up by name and read the kind, model and piece they
 * got. Sets are loaded before the map, and the pieces already stand when the map load returns. The
 * last test needs no manager: it sorts the vertices of a hand-made mesh into borders directly.
 */
#include "Core/cvar/EngineConfig.h"
#include "Engine/skelModel/ModelMesh.h"
#include "support/LogCapture.h"

#include "RoadFixture.h"

#include <algorithm>
#include <cstring>

namespace roadnetworktest {

using roadtest::NodeSpec;
using roadtest::PieceSpec;

// Starts each test with a flat level and a "demo" set that has one straight model and one end cap,
// but with no map, so the root has no children until the test loads some.
class RoadNetwork : public roadtest::RoadTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadLevel());
        roads->Init();
        ASSERT_TRUE(LoadSets(DemoSets()));
    }
    // Compares the whole text, so a message that merely contains the words doesn't count.
    bool Logged(const std::string& text) const
    {
        const std::vector<std::string> texts = log.texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

// A piece belongs to the node it starts from, so the last node of a chain has a kind but no
// geometry. Three nodes give two pieces, A to B and B to C. Both are caps, and the second is
// mirrored so that it closes the other end.
TEST_F(RoadNetwork, ChainsEndInCapsAndWhereTwoChainsMeetThePiecesAreStraight)
{
    struct Expected {
        const char* node;
        int kind;
        bool mirrored;
        bool piece;
    };
    const struct {
        const char* what;
        std::vector<NodeSpec> nodes;
        std::vector<Expected> expected;
    } cases[] = {
        {"three nodes", Chain({{40, 40}, {80, 40}, {120, 40}}),
         {{"A", kRoadEnd, false, true}, {"B", kRoadEnd, true, true}, {"C", kRoadEnd, false, false}}},
        {"two nodes", Chain({{40, 40}, {80, 40}}), {{"A", kRoadEnd, false, true}, {"B", kRoadEnd, false, false}}},
        {"two chains meeting at Q and R, 0.5 apart",
         {{"P", 40, 40, "Q", ""}, {"Q", 80, 40, "", "P"}, {"R", 80.5f, 40, "S", ""}, {"S", 120, 40, "", "R"}},
         {{"P", kRoadStraight, false, true}, {"Q", kRoadStraight, false, false}, {"R", kRoadStraight, false, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Chain names its nodes A, B, C in each case, so the nodes of the case before must be gone
        // before Node looks one up. Clearing is followed by Init and a fresh load of the sets, in
        // the same order as in SetUp.
        roads->Clear();
        roads->Init();
        ASSERT_TRUE(LoadSets(DemoSets()));
        ASSERT_TRUE(LoadMap(c.nodes));
        for (const Expected& e : c.expected) {
            SCOPED_TRACE(e.node);
            const RoadNode* node = Node(e.node);
            ASSERT_NE(nullptr, node);
            EXPECT_EQ(e.kind, node->m_pieceKind);
            EXPECT_EQ(e.mirrored, node->m_mirrored);
            EXPECT_EQ(e.piece, node->m_geom != nullptr);
        }
    }
    // The map of the last case is still loaded here. Q ends one chain and R begins the next, half
    // a unit away. No link in the map joins them, so the manager pairs them by their places.
    EXPECT_EQ(Node("R"), Node("Q")->m_twin);
    EXPECT_EQ(Node("Q"), Node("R")->m_twin);
}

// The two limits differ. With two straight models, number 5 becomes the last index, 1. With one
// skin, number 7 becomes the count, also 1, which is one past the last skin index.
TEST_F(RoadNetwork, ModelAndSkinNumbersAreClampedToTheKindsModels)
{
    const std::string first = WriteModel("one.sam", roadtest::Piece({})), second = WriteModel("two.sam", roadtest::Piece({}));
    // The first item has no type and still counts as straight: only with both models in the kind
    // can B reach index 1.
    ASSERT_TRUE(LoadSets("<Roads><Set name=\"demo\"><Item model=\"" + first + "\"/><Item model=\"" + second +
                         "\" type=\"0\"/></Set></Roads>"));
    // Four nodes are needed for B to have a straight piece, since the pieces from A and from C are
    // the end caps.
    std::vector<NodeSpec> nodes = Chain({{40, 40}, {80, 40}, {120, 40}, {160, 40}});
    nodes[1].extra = "ModelNum=\"5\" skinNumber=\"7\"";
    nodes[2].extra = "ModelNum=\"-2\"";
    ASSERT_TRUE(LoadMap(nodes));
    EXPECT_EQ(1, Node("B")->m_modelNum) << "the last model";
    EXPECT_EQ(1, Node("B")->m_skinNumber) << "the model's skin count";
    EXPECT_EQ(0, Node("C")->m_modelNum) << "a negative number leaves the default";
}

// A set's index is its place in the file. If a set without usable items were dropped, the sets
// after it would move down by one.
TEST_F(RoadNetwork, ASetWhoseItemsFailKeepsItsPlaceAndName)
{
    const std::string good = WriteModel("good.sam", roadtest::Piece({}));
    const std::string missing = environment.Files() / "missing.sam";
    ASSERT_TRUE(LoadSets("<Roads><Set name=\"broken\"><Item model=\"" + missing + "\"/><Item model=\"" + good +
                         "\" type=\"7\"/></Set><Set name=\"demo\"><Item model=\"" + good + "\"/></Set></Roads>"));
    // Two sets and not three: loading a set file replaces the set that SetUp loaded.
    ASSERT_EQ(2, roads->GetRoadSetCount());
    EXPECT_EQ(0, roads->GetRoadSetIndex("broken"));
    EXPECT_EQ(1, roads->GetRoadSetIndex("demo"));
    for (const RoadKindModels& kind : roads->GetRoadSet(0)->m_kinds)
        EXPECT_TRUE(kind.m_models.empty() && kind.m_edgeLists.empty());
    EXPECT_EQ(1u, roads->GetRoadSet(1)->m_kinds[kRoadStraight].m_models.size());
    EXPECT_TRUE(Logged("RoadManager error( model not loaded ): " + missing));
    EXPECT_TRUE(Logged("RoadManager error( piece type out of 0..3 ): " + good));
    // An index on either side of the valid range 0..1 gives an empty name.
    EXPECT_STREQ("", roads->GetRoadSetName(-1).c_str());
    EXPECT_STREQ("", roads->GetRoadSetName(2).c_str());
    EXPECT_STREQ("demo", roads->GetRoadSetName(1).c_str());
    // The set names no wheel trace texture, so it takes the one from the configuration variable.
    EXPECT_EQ(CVAR(skidTexName).GetS(), roads->GetRoadSet(1)->m_wheelTraceTexture);
}

// A failed set load leaves the one set from SetUp in place, and none of the three failed map loads
// adds a node.
TEST_F(RoadNetwork, UnreadableFilesAreLoggedAndKeepWhatWasLoaded)
{
    const std::string missing = environment.Files() / "nothing.xml";
    EXPECT_FALSE(roads->LoadRoadSets(missing.c_str()));
    EXPECT_EQ(1, roads->GetRoadSetCount());
    EXPECT_TRUE(Logged("Can't read roadset file: " + missing));
    const struct {
        const char* what;
        std::string content;
        std::string message;
    } maps[] = {
        {"missing", "", "Error: RoadManager can't read the file: "},
        {"broken", "<Roads><RoadNode", "Error: RoadManager: error in parsing: "},
        {"another root", "<Streets/>", "Error: RoadManager can't find Root node in "},
    };
    for (const auto& m : maps) {
        SCOPED_TRACE(m.what);
        // The case without content writes no file, so its path leads nowhere. Each case has its
        // own path, which keeps a message logged for an earlier case from passing for this one.
        const std::string path =
            m.content.empty() ? missing : environment.Files().Write(std::string(m.what) + ".xml", m.content);
        EXPECT_FALSE(roads->LoadRoads(path.c_str()));
        const std::vector<std::string> texts = log.texts();
        // Only the start of the message is compared, so text after the path, such as the details
        // of a parse error, doesn't matter.
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                [&](const std::string& t) { return t.rfind(m.message + path, 0) == 0; }));
    }
    EXPECT_EQ(0, roads->GetRoot()->GetChildCount());
}

// An element is skipped with a log line while the rest of the map still loads: the valid node
// comes last and is the only child. A missing class attribute is reported as an empty class name.
TEST_F(RoadNetwork, OnlyRoadNodeClassesAreMadeFromTheMap)
{
    ASSERT_TRUE(LoadMapXml("<Roads><RoadNode class=\"GeomObjectRoad\" name=\"X\"/><RoadNode class=\"Nope\" name=\"Y\"/>"
                           "<RoadNode name=\"Z\"/><RoadNode class=\"RoadNode\" name=\"A\" roadset=\"demo\"/></Roads>"));
    ASSERT_EQ(1, roads->GetRoot()->GetChildCount());
    EXPECT_NE(nullptr, Node("A"));
    for (const char* name : {"GeomObjectRoad", "Nope", ""})
        EXPECT_TRUE(Logged(std::string("Error: RoadManager: a road node of the class \"") + name + "\" is skipped"));
}

// Two causes lead to the same result and the same message: A names a set that doesn't exist, and J
// has a kind for which its set holds no model. The map still loads, and both nodes keep their
// place in the network.
TEST_F(RoadNetwork, ANodeWithoutItsSetOrAModelOfItsKindGetsNoPiece)
{
    std::vector<NodeSpec> nodes = Chain({{40, 40}, {80, 40}});
    std::vector<NodeSpec> junction = {{"J", 40, 100, "K", ""}, {"K", 80, 100, "N", "J"}, {"N", 120, 100, "", "K"},
                                      {"L", 40, 140, "", ""}, {"M", 40, 60, "", ""}};
    // J now has links in three directions, forward along z and both ways along x, which makes it a
    // junction.
    junction[0].extra = "FwdXLink=\"L\" BackXLink=\"M\"";
    std::string xml = MapXml(nodes, "unknown");
    // MapXml gives all its nodes one set, so two maps are joined into one document: the closing
    // tag of the first and the opening tag of the second are cut away.
    xml = xml.substr(0, xml.size() - std::strlen("</Roads>")) + MapXml(junction).substr(std::strlen("<Roads>"));
    ASSERT_TRUE(LoadMapXml(xml));
    EXPECT_EQ(-1, Node("A")->m_roadSetIndex);
    EXPECT_EQ(nullptr, Node("A")->m_geom);
    EXPECT_EQ(kRoadJunction, Node("J")->m_pieceKind);
    EXPECT_EQ(nullptr, Node("J")->m_geom) << "the set has no T-junction";
    EXPECT_TRUE(Logged("RoadManager: the road node A has no model of its road set for its piece; it gets none"));
    EXPECT_TRUE(Logged("RoadManager: the road node J has no model of its road set for its piece; it gets none"));
}

// Vertices on a border closer than the border's duplicate distance repeat the first one.
TEST(RoadSetBorders, FrontDuplicatesLieWithinAHundredthOtherBordersWithinATenth)
{
    // The expected lists below hold indices into this array, 0 to 12. The order of the rows
    // matters, because the earlier of two close vertices is the one that is kept.
    const float positions[][3] = {
        {-1, 0, 2}, {1, 0, 2}, {0, 0, 2}, {0.005f, 0, 2}, {0.05f, 0, 2},  // front: corners, middle, two near it
        {1, 0, -2}, {-1, 0, -2}, {0.05f, 0, -2}, {0, 0, -2},             // back
        {-1, 0, 0}, {-1, 0, 0.08f}, {1, 0, 1}, {0, 0, 0},                // left, right, interior
    };
    tkx::ModelMesh mesh;
    // A vertex is just three floats, 12 bytes, so the array can be copied in as it is.
    mesh.vertexStride = 12;
    mesh.vertexCount = int32_t(std::size(positions));
    mesh.vertices.resize(sizeof positions);
    std::memcpy(mesh.vertices.data(), positions, sizeof positions);
    float bounds[6];
    roadset::ComputeBounds(mesh, bounds);
    // The order is least x, least z, greatest x, greatest z, then the length along z (2 - -2 = 4)
    // and the width across x (1 - -1 = 2).
    EXPECT_EQ((std::vector<float>{-1, -2, 1, 2, 4, 2}), std::vector<float>(bounds, bounds + 6));
    RoadBorderLists edges, duplicates;
    roadset::ClassifyBorders(mesh, bounds, edges, duplicates);
    using List = tkx::Vector<int32_t>;
    // Vertex 3 lies 0.005 from vertex 2, under the limit of 0.01, and is a duplicate. Vertex 4
    // lies 0.05 away and stays.
    EXPECT_EQ((List{0, 2, 4, 1}), edges[kBorderFront]) << "sorted by x, corners included";
    EXPECT_EQ((List{3}), duplicates[kBorderFront]);
    // Duplicates are found in array order, before the sort. Vertex 7 at x 0.05 comes before vertex
    // 8 at x 0, so 7 stays and 8 is dropped, though 8 would sort first.
    EXPECT_EQ((List{6, 7, 5}), edges[kBorderBack]) << "sorted by x";
    EXPECT_EQ((List{8}), duplicates[kBorderBack]) << "0.05 from 7, which the front border would keep";
    // Vertices 0 and 6 also have x = -1, but corners belong to the front and back borders alone.
    // Vertex 10 is 0.08 from vertex 9, within the limit of 0.1.
    EXPECT_EQ((List{9}), edges[kBorderLeft]);
    EXPECT_EQ((List{10}), duplicates[kBorderLeft]);
    EXPECT_EQ((List{11}), edges[kBorderRight]);
}

}  // namespace roadnetworktest
