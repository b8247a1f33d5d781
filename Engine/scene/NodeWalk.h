// Walks over the scene nodes below a node (not the node itself) with an explicit stack, as the
// scene graph's operations on whole subtrees do.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/Object.h"
#include "Engine/scene/nodes/SgNode.h"

inline SgNode* AsSceneNode(Object* object)
{
    if (!object)
        return nullptr;
    // Most nodes of a tree are plain scene nodes; they need no walk up the class chain.
    const tkx::Class* cl = object->GetClass();
    const bool isNode = cl == SgNode::StaticClass() || cl->IsKindOf(SgNode::StaticClass());
    return isNode ? static_cast<SgNode*>(object) : nullptr;
}

// Calls visit on every scene node below top.
template <class Visit> void ForEachNodeBelow(Object* top, Visit visit)
{
    tkx::Vector<Object*> stack;
    for (Object* child = top->GetFirstChild(); child; child = child->GetNextSibling())
        stack.push_back(child);
    while (!stack.empty()) {
        Object* object = stack.back();
        stack.pop_back();
        if (SgNode* node = AsSceneNode(object))
            visit(node);
        for (Object* child = object->GetFirstChild(); child; child = child->GetNextSibling())
            stack.push_back(child);
    }
}
