// Rope mode of a jointed object: the spline table built from the model's rest pose and the
// spline nodes posed over the skeleton pass of each update.
#include "GameLogic/Objects/Base/JointedObj.h"

#include "Core/math/CatmullRom.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/skelModel/AnimatedModelInstance.h"

#include <algorithm>
#include <cmath>

namespace ai {

namespace {

struct RestPose {
    tkx::Vector<float> z;  // the rest z of every node in model space
    tkx::Vector<int32_t> parent;
};

// Copies each node's rest height and parent index out of the model. A parent index outside the
// node range is stored as -1, so the later walks can use any non-negative parent as an index
// without checking it again.
RestPose ReadRestPose(const tkx::AnimatedModel& model)
{
    RestPose rest;
    const int count = int(model.m_Nodes.size());
    rest.z.resize(size_t(count));
    rest.parent.resize(size_t(count));
    for (int n = 0; n < count; ++n) {
        CMatrix matrix;
        rest.z[size_t(n)] = model.GetNodeMatrix(matrix, n).m43;
        const int parent = model.m_Nodes[size_t(n)].parent;
        rest.parent[size_t(n)] = parent >= 0 && parent < count ? parent : -1;
    }
    return rest;
}

// Volume nodes, roots and leaves.
tkx::Vector<bool> KeyNodes(const RestPose& rest, const tkx::Vector<int32_t>& volumeNodes)
{
    const size_t count = rest.parent.size();
    tkx::Vector<bool> key(count, true);
    // Every node starts as a key, and each node that is somebody's parent loses the mark, which
    // leaves the leaves. The roots must be marked again after this pass, because a root with
    // children has just been cleared.
    for (size_t n = 0; n < count; ++n)
        if (rest.parent[n] >= 0)
            key[size_t(rest.parent[n])] = false;
    for (size_t n = 0; n < count; ++n)
        if (rest.parent[n] < 0)
            key[n] = true;
    for (int32_t node : volumeNodes)
        if (node >= 0 && size_t(node) < count)
            key[size_t(node)] = true;
    return key;
}

// Whether a is an ancestor of n; the walk is bounded by the node count against parent cycles.
bool IsAncestor(const RestPose& rest, int a, int n)
{
    for (int p = rest.parent[size_t(n)], steps = 0; p >= 0 && steps < int(rest.parent.size());
         p = rest.parent[size_t(p)], ++steps)
        if (p == a)
            return true;
    return false;
}

}  // namespace

// Gives each non-key node four control nodes and a curve parameter. Key nodes that are its
// ancestors go to one list and key nodes that descend from it to the other. Key nodes on unrelated
// branches are in neither.
RopeSpline BuildRopeSpline(const tkx::AnimatedModel& model, const tkx::Vector<int32_t>& volumeNodes)
{
    const RestPose rest = ReadRestPose(model);
    const tkx::Vector<bool> key = KeyNodes(rest, volumeNodes);
    const int count = int(key.size());
    RopeSpline spline;
    for (int i = 0; i < count; ++i) {
        if (key[size_t(i)])
            continue;
        tkx::Vector<int32_t> above, below;
        for (int k = 0; k < count; ++k) {
            if (!key[size_t(k)])
                continue;
            if (IsAncestor(rest, k, i))
                above.push_back(k);
            else if (IsAncestor(rest, i, k))
                below.push_back(k);
        }
        // A non-key node has both a parent and a child, so a side can be empty only when the
        // parent links form a cycle. Such a node gets no entry.
        if (above.empty() || below.empty())
            continue;
        const auto nearer = [&](int a, int b) {
            return std::fabs(rest.z[size_t(a)] - rest.z[size_t(i)]) < std::fabs(rest.z[size_t(b)] - rest.z[size_t(i)]);
        };
        // The sort is stable and candidates were pushed in index order, so of two equally near
        // nodes the one with the lower index wins.
        std::stable_sort(above.begin(), above.end(), nearer);
        std::stable_sort(below.begin(), below.end(), nearer);
        RopeSplineNode& entry = spline[i];
        // The curve runs between the two middle entries, the nearest key above and the nearest
        // below. A side with a single key repeats it as the outer control point.
        entry.nodes = {above.size() > 1 ? above[1] : above[0], above[0], below[0],
                       below.size() > 1 ? below[1] : below[0]};
        const float span = rest.z[size_t(below[0])] - rest.z[size_t(above[0])];
        // With the upper key at z 2, the lower at z 6 and the node at z 3, t is (3 - 2) / (6 - 2)
        // = 0.25. Keys at equal height would divide by zero, so t is 0 and the node sits on the
        // upper key.
        entry.t = span != 0.0f ? (rest.z[size_t(i)] - rest.z[size_t(above[0])]) / span : 0.0f;
    }
    return spline;
}

void JointedObj::PoseRope()
{
    tkx::Vector<tkx::NodeTransform>& pose = m_memberModel.instance->m_Pose;
    // The index is not checked here, so the spline table has to belong to the same model as the
    // pose.
    const auto at = [&](int node) {
        const CMatrix& m = pose[size_t(node)].matrix;
        return CVector(m.m41, m.m42, m.m43);
    };
    for (const auto& [node, entry] : m_ropeSpline) {
        if (node >= int(pose.size()))
            continue;
        tkx::NodeTransform& transform = pose[size_t(node)];
        const CVector position = CatmullRom(at(entry.nodes[0]), at(entry.nodes[1]), at(entry.nodes[2]),
                                            at(entry.nodes[3]), entry.t);
        // The parent's matrix is read as it stands now, so a parent posed earlier in this loop
        // passes on its new rotation. The node's own rotation is relative to that parent.
        Quaternion parentRotation;
        if (transform.parent >= 0 && transform.parent < int(pose.size()))
            parentRotation.FromMatrix(pose[size_t(transform.parent)].matrix);
        transform.matrix.SetRotationTranslation(transform.rotation * parentRotation, position);
    }
}

}  // namespace ai
