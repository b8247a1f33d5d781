// The check the model readers make of a node hierarchy read from a file before anything walks
// it: every parent names a node of the file (or is -1 for a root), and every chain of parents
// reaches a root within the node count.
#pragma once

namespace tkx {

enum class NodeChainFault { NONE, MISSING_PARENT, LOOP };

// The fault of the first node whose chain is broken, and that node; parentOf(k) is node k's
// parent index.
template <class ParentOf> NodeChainFault FindBrokenNodeChain(int count, ParentOf parentOf, int& node)
{
    for (node = 0; node < count; ++node)
        if (parentOf(node) < -1 || parentOf(node) >= count)
            return NodeChainFault::MISSING_PARENT;
    for (node = 0; node < count; ++node) {
        int steps = 0;
        for (int ancestor = node; ancestor >= 0; ancestor = parentOf(ancestor))
            if (++steps > count + 1)
                return NodeChainFault::LOOP;
    }
    return NodeChainFault::NONE;
}

}  // namespace tkx
