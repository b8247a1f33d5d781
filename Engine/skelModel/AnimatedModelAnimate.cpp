// Evaluation of an instance for the current frame: keys, node matrices down the hierarchy, and
// the skinned meshes.
#include "Engine/skelModel/AnimatedModel.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/timer/Timer.h"
#include "Engine/skelModel/AnimatedModelInstance.h"

namespace tkx {

namespace {

// Most chains are short; the vector is reserved for this many nodes.
constexpr size_t kUsualChainLength = 8;

}  // namespace

bool AnimatedModel::Animate(AnimatedModelInstance& instance, bool skipVertexCopy, const ModelConfiguration* configuration)
{
    if (instance.m_NoAnimation)
        return true;
    const int stamp = g_Kernel->GetTimer()->GetFrameCount();
    instance.EvaluatePose(stamp);
    for (int node = 0; node < int(instance.m_Pose.size()); ++node)
        UpdateNodeMatrix(instance, stamp, node);
    UpdateSkinnedMeshes(instance, skipVertexCopy, configuration);
    return true;
}

// The chain runs from the node up to the first ancestor whose matrix is current (or a root). A
// cycle in the parent links (from a file or from reparent records) would never end it: the walk
// stops after as many links as there are nodes, and the topmost entry is built as a root.
void AnimatedModel::UpdateNodeMatrix(AnimatedModelInstance& instance, int stamp, int node) const
{
    Vector<NodeTransform>& pose = instance.m_Pose;
    const int count = int(pose.size());
    if (node < 0 || node >= count)
        return;
    const auto current = [stamp](const NodeTransform& transform) { return stamp >= 0 && transform.stamp == stamp; };
    if (current(pose[size_t(node)]))
        return;
    Vector<int> chain;
    chain.reserve(kUsualChainLength);
    bool cut = false;
    for (int link = node;;) {
        chain.push_back(link);
        const NodeTransform& transform = pose[size_t(link)];
        if (current(transform) || transform.parent < 0 || transform.parent >= count)
            break;
        if (int(chain.size()) >= count) {
            cut = true;
            break;
        }
        link = transform.parent;
    }
    if (cut && !instance.m_CycleLogged) {
        instance.m_CycleLogged = true;
        LogF(LOG_INFO, "AnimatedModel::UpdateNodeMatrix -- cyclic node hierarchy in %s", m_FileName.c_str());
    }
    for (size_t i = chain.size(); i-- > 0;) {
        NodeTransform& transform = pose[size_t(chain[i])];
        if (current(transform))
            continue;
        CMatrix matrix;
        matrix.SetRotationTranslation(transform.rotation, transform.position);
        const bool top = i + 1 == chain.size();
        const int parent = transform.parent;
        if (parent >= 0 && parent < count && !(top && cut))
            matrix = CMatrix::Multiply(matrix, pose[size_t(parent)].matrix);
        transform.matrix = matrix;
        transform.stamp = stamp;
    }
}

}  // namespace tkx
