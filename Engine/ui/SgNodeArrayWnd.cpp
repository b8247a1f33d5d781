/*
 * Draws the listed scene-graph nodes into a render texture and lays that texture over the window's
 * picture. Draw opens the target pass, sets the device state and calls RenderNodes, which hands
 * flagged nodes on to RenderSubtree; both reach the graph through RenderNode. The node, transform
 * and flag vectors run in parallel: entry j of each describes one listed node, so they must grow
 * and empty together.
 */
#include "Engine/ui/SgNodeArrayWnd.h"

#include "Core/Assert.h"
#include "Engine/DeviceValues.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/scene/NodeWalk.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/ui/WndServices.h"
#include "dxrender9/IDevice.h"

tkx::Class SgNodeArrayWnd::s_class = {"SgNodeArrayWnd", sizeof(SgNodeArrayWnd),
                                      tkx::CreateInstanceOf<SgNodeArrayWnd>, &ImageWnd::StaticClass};

namespace {

constexpr float kNodeViewNear = 1.0f, kNodeViewFar = 1000.0f;
#ifdef NDEBUG
constexpr bool kCheckNodeLifetimes = false;
#else
constexpr bool kCheckNodeLifetimes = true;
#endif

// The work stack of the subtree walks, shared by every view: drawing is never re-entered.
tkx::Vector<SgNode*>& SubtreeStack()
{
    static tkx::Vector<SgNode*> stack;
    return stack;
}

// The listed nodes that the graph no longer holds, found without touching them.
tkx::Set<const SgNode*> NodesNotInGraph(SceneGraph& graph, const tkx::Vector<SgNode*>& nodes)
{
    // Starts from every listed pointer and strikes out those met in the graph. Only addresses are
    // compared, so a node that is already deleted can be listed here without being dereferenced.
    tkx::Set<const SgNode*> missing(nodes.begin(), nodes.end());
    missing.erase(graph.GetRoot());
    ForEachNodeBelow(graph.GetRoot(), [&](SgNode* node) { missing.erase(node); });
    return missing;
}

}  // namespace

SgNodeArrayWnd::SgNodeArrayWnd()
{
    m_nodeClasses.push_back(SgAnimatedModelNode::StaticClass());
}

// The wait stands in the destructor body because the member vectors are destroyed right after it.
SgNodeArrayWnd::~SgNodeArrayWnd() { tkx::WaitForRenderThread(); }

Object* SgNodeArrayWnd::Clone() const
{
    tkx::Assert(false, "this class must not be copied");
    return nullptr;
}

void SgNodeArrayWnd::AddNode(SgNode* node, const CMatrix& transform, bool subtree)
{
    m_nodes.push_back(node);
    m_transforms.push_back(transform);
    m_subtreeFlags.push_back(subtree);
}

void SgNodeArrayWnd::ClearNodes()
{
    m_nodes.clear();
    m_transforms.clear();
    m_subtreeFlags.clear();
}

bool SgNodeArrayWnd::Done(int)
{
    ClearNodes();
    return true;
}

void SgNodeArrayWnd::RenderNode(SgNode* node, const CMatrix& matrix)
{
    if (SceneGraph* graph = GetSceneGraph())
        graph->RenderNodeWithMatrix(node, matrix);
}

void SgNodeArrayWnd::RenderSubtree(SgNode* top, const tkx::Class* nodeClass, const CMatrix& matrix)
{
    // Undoes the top node's own world matrix, leaving each descendant's place relative to it. With
    // the top at x 10, a descendant at x 12 and a matrix that moves to x 3, the descendant is
    // drawn at x 5.
    const CMatrix fromTop = top->GetRenderMatrix().Inverse();
    tkx::Vector<SgNode*>& stack = SubtreeStack();
    stack.clear();
    stack.push_back(top);
    while (!stack.empty()) {
        SgNode* node = stack.back();
        stack.pop_back();
        for (Object* child = node->GetFirstChild(); child; child = child->GetNextSibling()) {
            SgNode* below = AsSceneNode(child);
            if (!below)
                continue;
            if (below->IsKindOf(nodeClass))
                RenderNode(below, CMatrix::Multiply(CMatrix::Multiply(below->GetRenderMatrix(), fromTop), matrix));
            // Pushed whether or not the node itself was of the class, so a matching node below one
            // of another class is still found. The top node is not drawn here; RenderNodes does
            // that.
            if (below->GetFirstChild())
                stack.push_back(below);
        }
    }
}

void SgNodeArrayWnd::RenderNodes()
{
    SceneGraph* graph = GetSceneGraph();
    tkx::Set<const SgNode*> missing;
    if (kCheckNodeLifetimes && graph) {
        missing = NodesNotInGraph(*graph, m_nodes);
        tkx::Assert(missing.empty(), "SgNodeArrayWnd: a listed node is not in the scene graph");
    }
    const CMatrix pose = GetPoseMatrix();
    // A node that passes the kind test for two listed classes is drawn once for each.
    for (const tkx::Class* nodeClass : m_nodeClasses) {
        for (size_t j = 0; j < m_nodes.size(); ++j) {
            SgNode* node = m_nodes[j];
            if (missing.count(node))
                continue;
            const CMatrix matrix = CMatrix::Multiply(m_transforms[j], pose);
            if (node->IsKindOf(nodeClass))
                RenderNode(node, matrix);
            // Independent of the test above: a flagged node of another class still has its
            // descendants searched.
            if (m_subtreeFlags[j])
                RenderSubtree(node, nodeClass, matrix);
        }
    }
}

bool SgNodeArrayWnd::Draw(const UiDrawContext& context)
{
    DrawPictureAndFrame(context, false);
    tkx::IDevice* device = StationDevice();
    if (m_nodes.empty() || !device)
        return true;
    // Leaving here is balanced, as no device state has been pushed yet. From here on each push
    // needs its pop before the pass ends.
    if (!BeginTargetPass(*device))
        return true;
    device->PushAndSetFogEnable(false);
    device->PushAndSetDepthMode(kDepthTestAndWrite);
    // Not pushed: the end of the target pass brings the projection back.
    const CMatrix projection = Perspective(kNodeViewNear, kNodeViewFar);
    device->SetProjectionMatrix(&projection);
    SetViewLight(*device);
    RenderNodes();
    device->PopDepthMode();
    device->PopFogEnable();
    device->RenderToTexEnd();
    DrawRenderTexture(context, false);
    return true;
}
