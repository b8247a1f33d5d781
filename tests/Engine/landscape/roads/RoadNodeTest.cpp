/*
 * Checks what a single road node does with its map attributes: the height it settles on, the
 * attributes it writes back, and the curve it spans with its neighbours. Nodes are made by loading
 * a map through the manager and are then asked directly. One test also saves the network and loads
 * it again, to show that links survive as names in the file and come back as pointers.
 */
#include "Core/Kernel.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"

#include "RoadFixture.h"

#include <map>

namespace roadnodetest {

using roadtest::NodeSpec;
using roadtest::PieceSpec;

// Keeps the flat terrain at height 6 and gives the straight model a height of 2 (from 0.15 to
// 2.15), the two numbers on which the expected cliff height rests.
class RoadNodes : public roadtest::RoadTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadLevel());
        roads->Init();
        // The straight piece stands 2 units high: its left column is lifted.
        PieceSpec straight;
        straight.height = [](int column, int) { return column == 0 ? 2.15f : 0.15f; };
        ASSERT_TRUE(LoadSets(DemoSets(straight)));
    }
    // Collects the attributes into a sorted map, so that two elements can be compared whatever
    // order their attributes were written in.
    static std::map<std::string, std::string> Attributes(const tkx::cmn::XmlNode& node)
    {
        std::map<std::string, std::string> attributes;
        ref_ptr<tkx::cmn::XmlAttribute> attribute(node.CreateAttributeHandle());
        // One handle serves the whole walk: FirstAttribute fills it, and Next moves that same
        // handle on until none is left.
        for (bool found = node.FirstAttribute(attribute.get()); found; found = attribute->Next(attribute.get()))
            attributes[attribute->GetName()] = attribute->GetValue();
        return attributes;
    }
};

// A node that is no cliff is put at height 0, whatever its org says. A cliff node at 0.05 is set
// to the terrain less half the height of its straight model, 6 - 2 / 2 = 5, while one at 0.2 keeps
// its own height. Without a set there is no model to measure, so the height stays as read.
TEST_F(RoadNodes, HeightsFollowTheCliffRuleAndNegativeNumbersAreIgnored)
{
    const struct {
        const char* name;
        const char* attributes;
        const char* set;
        float y;
    } cases[] = {
        {"ground", "org=\"10 7 10\"", "demo", 0.0f},
        {"cliffOnTheTerrain", "org=\"10 0.05 10\" AsCliff=\"yes\"", "demo", 6.0f - 1.0f},
        {"cliffAbove", "org=\"10 0.2 10\" AsCliff=\"1\"", "demo", 0.2f},
        {"cliffWithoutItsSet", "org=\"10 0.05 10\" AsCliff=\"true\"", "unknown", 0.05f},
    };
    std::string xml = "<Roads>";
    for (const auto& c : cases)
        xml += std::string("<RoadNode class=\"RoadNode\" name=\"") + c.name + "\" roadset=\"" + c.set + "\" " +
               c.attributes + " skinNumber=\"-3\"/>";
    // Each node also carries skin number -3, which is ignored and leaves the default of 0.
    ASSERT_TRUE(LoadMapXml(xml + "</Roads>"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.y, Node(c.name)->m_org.y, 1e-5f);
        EXPECT_EQ(0, Node(c.name)->m_skinNumber);
    }
    // The count must be exactly one: the message comes once, and only for the node whose set is
    // unknown.
    const std::vector<std::string> texts = log.texts();
    EXPECT_EQ(1, std::count(texts.begin(), texts.end(),
                            "RoadNode: cliff node cliffWithoutItsSet has no straight model of its road set; its height "
                            "is kept"));
}

// The maps must be equal, so an attribute too many fails the test just as a missing one does. A
// has no BackZLink and must not write one.
TEST_F(RoadNodes, WritingANodeThatWasReadGivesItsAttributesBack)
{
    const std::map<std::string, std::string> written = {
        {"class", "RoadNode"},    {"name", "A"},         {"roadset", "demo"},
        {"skinNumber", "0"},      {"FwdZLink", "B"},     {"FwdXLink", "C"},
        {"org", "10.000 0.000 20.500"}, {"ModelNum", "0"},
    };
    std::string xml = "<Roads><RoadNode";
    for (const auto& [name, value] : written)
        xml += " " + name + "=\"" + value + "\"";
    // AsCliff="no" is read but isn't among the expected attributes: a node that is no cliff leaves
    // it out when written.
    xml += " AsCliff=\"no\"/><RoadNode class=\"RoadNode\" name=\"B\" roadset=\"demo\" org=\"60 0 20\" BackZLink=\"A\"/>"
           "<RoadNode class=\"RoadNode\" name=\"C\" roadset=\"demo\" org=\"10 0 60\"/></Roads>";
    ASSERT_TRUE(LoadMapXml(xml));
    ref_ptr<tkx::cmn::XmlFile> file(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<tkx::cmn::XmlNode> element(file->CreateNode(tkx::cmn::XML_ELEMENT, "RoadNode"));
    ASSERT_TRUE(Node("A")->WriteToXmlNode(file.get(), element.get()));
    EXPECT_EQ(written, Attributes(*element));

    // A saved road map reads back into the same network.
    const std::string saved = environment.Files() / "saved.xml";
    // The manager is emptied before the saved file is read, so the three nodes found afterwards
    // can only come from that file.
    ASSERT_TRUE(roads->SaveRoads(saved.c_str()));
    roads->Clear();
    roads->Init();
    ASSERT_TRUE(LoadSets(DemoSets()));
    ASSERT_TRUE(roads->LoadRoads(saved.c_str()));
    ASSERT_EQ(3, roads->GetRoot()->GetChildCount());
    EXPECT_EQ(Node("B"), Node("A")->m_links[RoadNode::kFwdZ]);
    EXPECT_FLOAT_EQ(20.5f, Node("A")->m_org.z);
}

// B has one node before it and two after it, so the curve between B and C rests on four real
// places, evenly spaced in a line. An offset of 2 moves the point by 2 * 1.05 = 2.1 to its side,
// which puts the two sides 4.2 apart.
TEST_F(RoadNodes, OffsetsPushTheCurveAcrossAFlatStraightRoad)
{
    ASSERT_TRUE(LoadMap(Chain({{40, 100}, {80, 100}, {120, 100}, {160, 100}})));
    const RoadNode& middle = *Node("B");
    const CVector left = middle.GetSplinePoint(0.5f, -2.0f), right = middle.GetSplinePoint(0.5f, 2.0f);
    const CVector centre = middle.GetSplinePoint(0.5f, 0.0f);
    EXPECT_NEAR(4.2f, (right - left).Length(), 1e-4f) << "five percent wider";
    EXPECT_NEAR(102.1f, left.z, 1e-4f) << "along +x the left side lies towards +z";
    EXPECT_NEAR(100.0f, centre.z, 1e-4f);
    EXPECT_NEAR(100.0f, centre.x, 1e-3f) << "halfway between B and C";
}

// A missing neighbour is replaced by the node's own place, so all points of the curve coincide and
// the result doesn't depend on t.
TEST_F(RoadNodes, ANodeWithoutNeighboursIsItsOwnCurve)
{
    ASSERT_TRUE(LoadMap({{"alone", 30, 40, "", ""}}));
    const RoadNode& node = *Node("alone");
    for (const CVector& point : {node.GetPrevPoint(), node.GetNextPoint(), node.GetNextNextPoint()}) {
        EXPECT_FLOAT_EQ(30.0f, point.x);
        EXPECT_FLOAT_EQ(40.0f, point.z);
    }
    // The weights sum to one but for rounding.
    for (const float t : {0.0f, 0.3f, 1.0f}) {
        EXPECT_NEAR(30.0f, node.GetSplinePoint(t, 0.0f).x, 1e-4f);
        EXPECT_NEAR(40.0f, node.GetSplinePoint(t, 0.0f).z, 1e-4f);
    }
}

}  // namespace roadnodetest
