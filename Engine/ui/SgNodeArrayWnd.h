// SgNodeArrayWnd shows existing scene-graph nodes, re-posed in front of the view's own camera
// (the pose of ModelViewWnd, perspective 1 .. 1000), over its picture: the vehicle preview of
// the garage, for one. Each listed node comes with a placement matrix applied before the pose
// and a subtree flag: a flagged node's descendants are drawn too, each at its place relative to
// that node. Only nodes of the classes in the class list are drawn (animated-model nodes unless
// a subclass replaces the list); the others are skipped. The nodes stay in the scene graph and
// are drawn in the state it keeps; the view neither owns nor watches them, so they must stay
// alive while listed (debug builds assert on a listed node the scene graph no longer holds).
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CMatrix.h"
#include "Engine/ui/ModelViewWnd.h"

class SgNode;

class SgNodeArrayWnd : public ModelViewWnd {
public:
    SgNodeArrayWnd();
    ~SgNodeArrayWnd() override;

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    bool Draw(const UiDrawContext& context) override;
    // Empties the node list.
    bool Done(int) override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    void AddNode(SgNode* node, const CMatrix& transform, bool subtree);
    // Empties the nodes, their transforms and flags; the class list stays.
    void ClearNodes();
    int GetNodeCount() const { return int(m_nodes.size()); }

protected:
    // The graph's drawing of one node as if its world matrix were the given one.
    virtual void RenderNode(SgNode* node, const CMatrix& matrix);
    // Each class of the list, then each node: the node when it is of the class, and the
    // descendants of the class below a flagged node.
    void RenderNodes();
    void RenderSubtree(SgNode* top, const tkx::Class* nodeClass, const CMatrix& matrix);

    tkx::Vector<SgNode*> m_nodes;
    tkx::Vector<CMatrix> m_transforms;
    tkx::Vector<bool> m_subtreeFlags;
    tkx::Vector<const tkx::Class*> m_nodeClasses;
};
