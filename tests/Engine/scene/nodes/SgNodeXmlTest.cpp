// The scene nodes' XML attributes: the transform of every node, the server item by name, and
// the attributes of the animated-model, particle and sprite kinds, written and read back.
#include "Core/Kernel.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Engine/scene/nodes/NodeKindServers.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/scene/nodes/SgParticlesNode.h"
#include "Engine/scene/nodes/SgSpriteNode.h"
#include "Engine/scene/servers/AnimatedModelParams.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "support/LogCapture.h"
#include "support/XmlTestUtil.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace sgnodexmltest {

using Attributes = std::map<std::string, std::string>;
using tkx::tkxApplication;

// Nodes are described as XML strings, built by the kernel from their class attribute, and checked
// through their getters or through the attributes they write. Read is the way in, Write the way
// out, and Reread joins the two so that a value can be followed through a full round trip. Members
// are destroyed in reverse order, so the nodes go first, while the document, the world and the
// application they were made under still exist.
class NodeXml : public testing::Test {
protected:
    // The node the element describes, read in both passes.
    SgNode* Read(const std::string& element)
    {
        // Replaces the document of the previous Read. Nodes made earlier stay alive in m_nodes, so
        // a test can hold several at once.
        m_document = test::ParseDocument(element);
        auto handle = test::NewHandle(*m_document);
        EXPECT_TRUE(m_document->FirstChild(handle.get(), "Node"));
        Object* object = tkx::g_Kernel->New(handle->GetAttribute("class"));
        auto* node = dynamic_cast<SgNode*>(object);
        EXPECT_NE(nullptr, node);
        // The fixture owns the node from here on, even if a reading pass fails, so callers must
        // not delete the returned pointer.
        m_nodes.emplace_back(node);
        EXPECT_TRUE(node->ReadFromXmlNode(m_document.get(), handle.get()));
        EXPECT_TRUE(node->PostReadFromXmlNode(m_document.get(), handle.get()));
        return node;
    }
    Attributes Write(SgNode& node)
    {
        auto document = test::NewDocument();
        auto element = test::NewHandle(*document, 2, "Node");
        EXPECT_TRUE(node.WriteToXmlNode(document.get(), element.get()));
        return test::AttributesOf(element.get());
    }
    SgNode* Reread(SgNode& node)
    {
        // The class attribute is among those written, which lets Read build the same kind again.
        // Values are pasted in without escaping, so test elements must keep to values without
        // quotes, ampersands or angle brackets.
        std::string element = "<Node";
        for (const auto& [name, value] : Write(node))
            element += " " + name + "=\"" + value + "\"";
        return Read(element + "/>");
    }

    nodekinds::NodeKindsApplication m_app;
    testsupport::SceneWorldDouble m_world;
    test::XmlHeld<tkx::cmn::XmlFile> m_document;
    std::vector<std::unique_ptr<SgNode>> m_nodes;
};

TEST_F(NodeXml, ANodeAtTheOriginIsWrittenWithoutOriginAndReadsBackNotTerrainRelative)
{
    // orgRel is read on its own but written only along with a non-zero origin, so the flag is lost
    // on the way back. Comparing the whole map also shows that a default rotation or scale is not
    // written.
    SgNode* node = Read(R"(<Node name="n" class="SgNode" orgRel="1"/>)");
    EXPECT_TRUE(node->IsTerrainRelative());
    EXPECT_EQ((Attributes{{"name", "n"}, {"class", "SgNode"}}), Write(*node));
    EXPECT_FALSE(Reread(*node)->IsTerrainRelative());

    SgNode* moved = Read(R"(<Node name="m" class="SgNode" org="1 2.5 -3" orgRel="1" rot="0 0.7071 0 0.7071"
                         scale="2 2 2"/>)");
    // Positions and scales are written with three decimals and rotations with four, so finer
    // values would not survive a round trip exactly.
    const Attributes written = Write(*moved);
    EXPECT_EQ("1.000 2.500 -3.000", written.at("org"));
    EXPECT_EQ("1", written.at("orgRel"));
    EXPECT_EQ("0.0000 0.7071 0.0000 0.7071", written.at("rot"));
    EXPECT_EQ("2.000 2.000 2.000", written.at("scale"));
}

TEST_F(NodeXml, TransformAttributesReadAsScanned)
{
    // A first scale component of 0 leaves the scale at 1 1 1. With a non-zero first component,
    // missing ones become 0, so "3" gives 3 0 0. Rotations have no such fallback: "0.5 0.25"
    // leaves z and w at 0, and junk gives all zeros, not the identity.
    const struct {
        const char* attributes;
        Quaternion rotation;
        CVector scale;
    } cases[] = {
        {R"(scale="0 2 2")", {0, 0, 0, 1}, {1, 1, 1}},
        {R"(scale="2 0 0")", {0, 0, 0, 1}, {2, 0, 0}},
        {R"(scale="3")", {0, 0, 0, 1}, {3, 0, 0}},
        {R"(rot="0.5 0.25")", {0.5f, 0.25f, 0, 0}, {1, 1, 1}},
        {R"(rot="junk")", {0, 0, 0, 0}, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        SgNode* node = Read(std::string(R"(<Node name="n" class="SgNode" )") + c.attributes + "/>");
        const Quaternion& q = node->GetRotation();
        EXPECT_TRUE(q.x == c.rotation.x && q.y == c.rotation.y && q.z == c.rotation.z && q.w == c.rotation.w)
            << c.attributes;
        const CVector& s = node->GetScale();
        EXPECT_TRUE(s.x == c.scale.x && s.y == c.scale.y && s.z == c.scale.z) << c.attributes;
    }
}

TEST_F(NodeXml, SpriteValuesRoundTripAsThirtyTwoBitPatterns)
{
    SgNode* sprite = Read(R"(<Node name="s" class="SgSpriteNode" sprColor="4294967295" sprMode="-1"
                          sprIfps="99999999999" sprLooped="x"/>)");
    // The period keeps its low 32 bits: 99999999999 - 23 * 4294967296 = 1215752191. In the same
    // way 4294967295 becomes -1. The word x reads as 0, as do the two values whose attributes are
    // left out.
    const struct {
        int param;
        int32_t value;
    } expected[] = {{SgSpriteNode::kColorParam, -1},
                    {SgSpriteNode::kModeParam, -1},
                    {SgSpriteNode::kPeriodParam, int32_t(uint32_t(99999999999ull))},
                    {SgSpriteNode::kLoopedParam, 0},
                    {SgSpriteNode::kTimeStartedParam, 0},
                    {SgSpriteNode::kAngularPeriodParam, 0}};
    for (SgNode* node : {sprite, Reread(*sprite)})
        for (const auto& e : expected) {
            // A start value that no row expects, so a GetParam that writes nothing is noticed.
            int32_t value = 12345;
            node->GetParam(e.param, &value);
            EXPECT_EQ(e.value, value) << e.param;
        }
    const Attributes written = Write(*sprite);
    // The stored -1 is written as an unsigned decimal, which is the form it was read from.
    EXPECT_EQ("4294967295", written.at("sprColor"));
    EXPECT_EQ("0", written.at("sprAngularSpeed"));
}

TEST_F(NodeXml, ParticleNodesAlwaysWriteTheirEmitterMesh)
{
    SgNode* plain = Read(R"(<Node name="p" class="SgParticlesNode"/>)");
    EXPECT_EQ("-1", Write(*plain).at("psNumEmitterMesh"));
    SgNode* emitting = Read(R"(<Node name="q" class="SgParticlesOpaqueNode" psNumEmitterMesh="3"/>)");
    EXPECT_EQ(3, static_cast<SgParticlesNode*>(emitting)->GetEmitterMesh());
    EXPECT_EQ("3", Write(*Reread(*emitting)).at("psNumEmitterMesh"));
}

TEST_F(NodeXml, ServerItemsByName)
{
    // Has to exist before the unknown name is read, or the message would not be captured.
    test::LogCapture log;
    // The lookup ignores case, and the name is written back in the server's spelling, not the
    // element's.
    SgNode* known = Read(R"(<Node name="a" class="SgSpriteNode" id="SECOND"/>)");
    EXPECT_EQ(1, known->GetServerItem());
    EXPECT_EQ("second", Write(*known).at("id"));
    SgNode* unknown = Read(R"(<Node name="b" class="SgSpriteNode" id="nosuch"/>)");
    EXPECT_EQ(0, unknown->GetServerItem());
    EXPECT_TRUE(
        test::Logged(log, "ReadFromXmlNode: GetItemByName for name = nosuch failed for node b. Taking a 0 model."));
    // A kind without a server takes the number itself.
    SgNode* loadpoint = Read(R"(<Node name="c" class="SgLoadpointNode" id="4"/>)");
    EXPECT_EQ(4, loadpoint->GetServerItem());
    // A missing id differs from an unknown one: the item stays -1 and does not fall back to 0.
    EXPECT_EQ(-1, Read(R"(<Node name="d" class="SgSpriteNode"/>)")->GetServerItem());
}

class ModelNodeXml : public NodeXml {
protected:
    ModelNodeXml()
    {
        m_model.m_NoPhysicsData = true;
        // The answer ignores the item number, so every item of this server has the same model.
        m_app.Server(tkxApplication::kAnimatedModelsServer).Answer(model_item::kModel, [this](int, void* out) {
            *static_cast<tkx::AnimatedModel**>(out) = &m_model;
        });
    }
    tkx::AnimatedModel m_model;
};

TEST_F(ModelNodeXml, PassableIsWrittenOnlyWhereItDiffersFromTheModel)
{
    auto* node = static_cast<SgAnimatedModelNode*>(Read(R"(<Node name="m" class="SgAnimatedModelNode" id="first"/>)"));
    EXPECT_TRUE(node->IsPassable());  // the model's default
    const Attributes plain = Write(*node);
    EXPECT_EQ(0u, plain.count("passable"));
    EXPECT_EQ("0", plain.at("ndmAction"));
    EXPECT_EQ(0u, plain.count("skin") + plain.count("cfg") + plain.count("CastShadow"));

    auto* blocking = static_cast<SgAnimatedModelNode*>(
        Read(R"(<Node name="b" class="SgAnimatedModelNode" id="first" passable="no" ndmAction="4" CastShadow="no"/>)"));
    EXPECT_FALSE(blocking->IsPassable());
    const Attributes written = Write(*blocking);
    // The two flags are both read from words, but passable is written as a digit and CastShadow as
    // a word.
    EXPECT_EQ("0", written.at("passable"));
    EXPECT_EQ("4", written.at("ndmAction"));
    EXPECT_EQ("no", written.at("CastShadow"));
    EXPECT_EQ(4, blocking->GetAction());
}

TEST_F(ModelNodeXml, CastShadowWords)
{
    // Case does not matter, and "nope" counts as a no. A word that is neither leaves the flag as
    // it was, which is why "maybe" is tried from both starting values.
    const struct {
        const char* word;
        bool before;
        bool after;
    } cases[] = {{"YES", false, true}, {"nope", true, false}, {"maybe", false, false}, {"maybe", true, true}};
    for (const auto& c : cases) {
        m_document = test::ParseDocument(std::string(R"(<Node name="m" CastShadow=")") + c.word + "\"/>");
        auto handle = test::NewHandle(*m_document);
        ASSERT_TRUE(m_document->FirstChild(handle.get(), "Node"));
        // Read is bypassed because the flag must be set before the element is read. That is also
        // why the element needs no class.
        auto node = std::make_unique<SgAnimatedModelNode>();
        const int32_t before = c.before ? 1 : 0;
        node->SetParam(model_node::kCastShadow, &before);
        EXPECT_TRUE(node->ReadFromXmlNode(m_document.get(), handle.get()));
        EXPECT_EQ(c.after, node->CastsShadow()) << c.word << " " << c.before;
    }
}

TEST_F(ModelNodeXml, AnUnknownModelOnAServerWithoutItemsLeavesTheNodeWithoutOne)
{
    nodekinds::RecordingNodeServer empty(std::vector<const char*>{});
    m_app.UseServer(tkxApplication::kAnimatedModelsServer, &empty);
    SgNode* node = Read(R"(<Node name="m" class="SgAnimatedModelNode" id="nosuch"/>)");
    // The fallback to item 0 needs an item 0. With an empty server the node ends up with -1.
    EXPECT_EQ(-1, node->GetServerItem());
    // The server is a local of this test and dies before the fixture does, so the node has to be
    // deleted while its server still exists.
    m_nodes.clear();
}

}  // namespace sgnodexmltest
