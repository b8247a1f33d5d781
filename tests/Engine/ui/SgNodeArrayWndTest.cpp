// The scene-node view on a station over a recording device, with the scene graph of a scene
// world double and the graph's node drawing recorded: the pose and placements of listed nodes,
// the class filter with node classes of the test, subtrees drawn at their relative places, the
// empty list, and the check of nodes the graph no longer holds.
#include "Core/math/CMatrix.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/scene/nodes/SgNode.h"
#include "Engine/ui/SgNodeArrayWnd.h"
#include "support/AssertRecorder.h"
#include "support/SceneWorldDouble.h"
#include "support/XmlTestUtil.h"
#include "tests/Engine/ui/UiDeviceFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace sgnodearraywndtest {

// Two node kinds for the filter: models and decals.
class ShownModelNode : public SgNode {
public:
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
};
tkx::Class ShownModelNode::s_class = {"ShownModelNode", sizeof(ShownModelNode), tkx::CreateInstanceOf<ShownModelNode>,
                                      &SgNode::StaticClass};

class ShownDecalNode : public SgNode {
public:
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
};
tkx::Class ShownDecalNode::s_class = {"ShownDecalNode", sizeof(ShownDecalNode), tkx::CreateInstanceOf<ShownDecalNode>,
                                      &SgNode::StaticClass};

// The view with the graph's drawing of a node recorded and its class list set by the test, as
// the game's preview windows set theirs.
class RecordingNodeView final : public SgNodeArrayWnd {
public:
    struct Drawn {
        SgNode* node;
        CMatrix matrix;
    };
    void UseClasses(std::initializer_list<const tkx::Class*> classes) { m_nodeClasses.assign(classes); }
    std::vector<SgNode*> DrawnNodes() const
    {
        std::vector<SgNode*> nodes;
        for (const Drawn& d : drawn)
            nodes.push_back(d.node);
        return nodes;
    }
    std::vector<Drawn> drawn;

protected:
    void RenderNode(SgNode* node, const CMatrix& matrix) override { drawn.push_back({node, matrix}); }
};

CMatrix Translation(float x, float y, float z)
{
    CMatrix m = CMatrix::Identity();
    m.m41 = x, m.m42 = y, m.m43 = z;
    return m;
}

void ExpectMatrix(const CMatrix& expected, const CMatrix& actual)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(expected.Data()[i], actual.Data()[i], 1e-4f) << "element " << i;
}

class SgNodeArrayWndTest : public UiDeviceTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Bring());
        ui.host.device = m_device;
    }

    // A node of the kind under the parent (the scene root for null) at the local position.
    template <class Node> Node* Add(SgNode* parent, const CVector& position)
    {
        Node* node = new Node;
        (parent ? parent : world.graph.GetRoot())->AddChild(node);
        node->SetOrigin(position);
        return node;
    }
    // The render copies of the transforms, as the frame's update makes them.
    void Prepare()
    {
        world.graph.Purge();
        world.graph.Update(false);
    }
    // A view of the rectangle over the pose's translation, with the shared target of its size.
    void Create(RecordingNodeView& view, const char* org, const char* translation)
    {
        auto node = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Node");
        node->SetAttribute("org", org);
        node->SetAttribute("ModelTranslation", translation);
        ASSERT_TRUE(view.ReadFromXmlNode(document.get(), node.get()));
    }

    testsupport::SceneWorldDouble world;
    test::XmlHeld<tkx::cmn::XmlFile> document = test::NewDocument();
};

TEST_F(SgNodeArrayWndTest, ListedNodesAreDrawnHalfTurnedInFrontOfTheCameraAfterTheirPlacement)
{
    auto* first = Add<ShownModelNode>(nullptr, {50, 0, 0});
    auto* second = Add<ShownModelNode>(nullptr, {0, 0, 0});
    Prepare();
    RecordingNodeView view;
    Create(view, "0 0 300 150", "0 0 10");
    view.UseClasses({ShownModelNode::StaticClass()});
    view.AddNode(first, CMatrix::Identity(), false);
    view.AddNode(second, Translation(3, 0, 0), false);
    Calls().Clear();
    view.Draw({});
    ASSERT_EQ((std::vector<SgNode*> {first, second}), view.DrawnNodes());
    CMatrix turned = CMatrix::Identity();
    turned.m11 = turned.m33 = -1;
    turned.m43 = 10;
    ExpectMatrix(turned, view.drawn[0].matrix);
    turned.m41 = -3;
    ExpectMatrix(turned, view.drawn[1].matrix);

    EXPECT_EQ(2u, Calls().Count("SetRenderTarget"));
    ASSERT_EQ(1u, ui.gfx.textures.size());
    const dlgtest::TextureDraw& shown = ui.gfx.textures[0];
    int width = 0, height = 0;
    m_device->GetTextureSize(shown.texture, &width, &height);
    EXPECT_EQ(512, width);
    EXPECT_EQ((std::vector<float> {0, 0.25f, 1, 0.75f}),
              (std::vector<float> {shown.u0, shown.v0, shown.u1, shown.v1}));
}

TEST_F(SgNodeArrayWndTest, ByDefaultOnlyAnimatedModelNodesAreDrawn)
{
    auto* model = Add<SgAnimatedModelNode>(nullptr, {0, 0, 0});
    auto* other = Add<ShownModelNode>(nullptr, {0, 0, 0});
    Prepare();
    RecordingNodeView view;
    Create(view, "0 0 64 64", "0 0 10");
    view.AddNode(other, CMatrix::Identity(), false);
    view.AddNode(model, CMatrix::Identity(), false);
    view.Draw({});
    EXPECT_EQ((std::vector<SgNode*> {model}), view.DrawnNodes());
}

TEST_F(SgNodeArrayWndTest, FlaggedSubtreesDrawTheirNodesOfEachClassAtTheirPlacesRelativeToTheListedNode)
{
    auto* holder = Add<ShownDecalNode>(nullptr, {100, 0, 0});
    auto* body = Add<ShownModelNode>(holder, {0, 2, 0});
    auto* plain = Add<SgNode>(body, {0, 0, 0});
    auto* wheel = Add<ShownModelNode>(plain, {1, 0, 0});
    auto* decal = Add<ShownDecalNode>(holder, {0, 0, 5});
    auto* elsewhere = Add<ShownModelNode>(nullptr, {0, 0, 0});
    Prepare();
    RecordingNodeView view;
    Create(view, "0 0 64 64", "0 0 0");
    const CMatrix turn = view.GetPoseMatrix();

    view.UseClasses({ShownModelNode::StaticClass()});
    view.AddNode(holder, CMatrix::Identity(), true);
    view.Draw({});
    ASSERT_EQ((std::vector<SgNode*> {body, wheel}), view.DrawnNodes()) << "the holder is not a model";
    ExpectMatrix(CMatrix::Multiply(Translation(0, 2, 0), turn), view.drawn[0].matrix);
    ExpectMatrix(CMatrix::Multiply(Translation(1, 2, 0), turn), view.drawn[1].matrix);

    // Per class in the list's order; a listed node inside a flagged subtree is drawn twice.
    view.UseClasses({ShownDecalNode::StaticClass(), ShownModelNode::StaticClass()});
    view.AddNode(body, CMatrix::Identity(), false);
    view.AddNode(elsewhere, CMatrix::Identity(), true);
    view.drawn.clear();
    view.Draw({});
    EXPECT_EQ((std::vector<SgNode*> {holder, decal, body, wheel, body, elsewhere}), view.DrawnNodes());
    ExpectMatrix(CMatrix::Multiply(Translation(0, 0, 5), turn), view.drawn[1].matrix);
}

TEST_F(SgNodeArrayWndTest, AnEmptyListDrawsOnlyThePictureAndThePane)
{
    auto* node = Add<ShownModelNode>(nullptr, {0, 0, 0});
    Prepare();
    RecordingNodeView view;
    Create(view, "0 0 64 64", "0 0 10");
    view.UseClasses({ShownModelNode::StaticClass()});
    view.SetPaneFlags(7);
    for (const bool done : {false, true}) {
        view.AddNode(node, CMatrix::Identity(), true);
        if (done)
            EXPECT_TRUE(view.Done(0));
        else
            view.ClearNodes();
        EXPECT_EQ(0, view.GetNodeCount());
        Calls().Clear();
        ui.gfx.ClearDraws();
        view.Draw({});
        EXPECT_TRUE(view.drawn.empty());
        EXPECT_EQ(0u, Calls().Count("SetRenderTarget")) << "the target is not even cleared";
        EXPECT_TRUE(ui.gfx.textures.empty()) << "no picture, no target";
        EXPECT_EQ(1u, ui.gfx.panes.size());
    }
}

TEST_F(SgNodeArrayWndTest, DebugBuildsAssertOnAListedNodeTheGraphNoLongerHolds)
{
#ifdef NDEBUG
    GTEST_SKIP() << "the check is made in debug builds";
#endif
    auto* held = Add<ShownModelNode>(nullptr, {0, 0, 0});
    ShownModelNode loose;
    Prepare();
    RecordingNodeView view;
    Create(view, "0 0 64 64", "0 0 10");
    view.UseClasses({ShownModelNode::StaticClass()});
    view.AddNode(&loose, CMatrix::Identity(), false);
    view.AddNode(held, CMatrix::Identity(), false);
    test::AssertRecorder asserts;
    view.Draw({});
    EXPECT_EQ(std::vector<std::string> {"SgNodeArrayWnd: a listed node is not in the scene graph"}, asserts.texts());
    EXPECT_EQ(std::vector<SgNode*> {held}, view.DrawnNodes());
}

}  // namespace sgnodearraywndtest
