// Playback of an instance: binding, starting animations, stepping frames and the pose's keys.
// Node matrices and skinning are the model's (AnimatedModelAnimate.cpp, AnimatedModelSkinning.cpp).
#include "Engine/skelModel/AnimatedModelInstance.h"

#include "Engine/skelModel/AnimatedModel.h"

#include <algorithm>
#include <cmath>

namespace tkx {

namespace {

// Behind by more than this many spans, a looping or stopped animation skips whole cycles, so one
// long step costs no more than a few cycles of frame steps.
constexpr int64_t kCyclesKept = 8;

float Clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

CVector Lerp(const CVector& a, const CVector& b, float t)
{
    return CVector(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
}

}  // namespace

Quaternion PoseSlerp(const Quaternion& a, const Quaternion& b, float t)
{
    const float c = Quaternion::Dot(a, b);
    const float m = std::fabs(c);
    float wa = 1.0f - t;
    float wb = t;
    // Near agreement the linear weights stay, because the spherical ones divide by sqrt(1 - m *
    // m), which goes to zero there. For a dot product of 0.5 the angle is 60 degrees and s about
    // 1.155, so t = 0.5 gives both sides a weight of about 0.577.
    if (1.0f - m >= 0.001f) {
        const float angle = std::acos(std::min(m, 1.0f));
        const float s = 1.0f / std::sqrt(1.0f - m * m);
        wb = s * std::sin(t * angle);
        wa = s * std::sin(angle - t * angle);
    }
    // A quaternion and its negative are the same rotation, so flipping b's weight when the dot
    // product is negative takes the shorter way round.
    if (c < 0.0f)
        wb = -wb;
    return a * wa + b * wb;
}

void AnimatedModelInstance::SetModel(AnimatedModel* model)
{
    Reset();
    if (!model)
        return;
    // The bounds and the model are stored before the animation test, so a model without animations
    // still has both. Its m_NoAnimation stays true, and GetNodeTransform then answers with the
    // model's own transform.
    m_BoundsMin = model->m_BoundsMin;
    m_BoundsMax = model->m_BoundsMax;
    m_Model = model;
    if (model->m_Animations.empty()) {
        m_NoAnimation = true;
        return;
    }
    m_NoAnimation = false;
    // The poses are sized before ResetPoseToRest, which fills only as many entries as m_Pose
    // already has.
    m_Pose.resize(model->m_Nodes.size());
    m_PreviousPose.resize(model->m_Nodes.size());
    ResetPoseToRest();
    const size_t meshCount = model->m_Meshes.size();
    m_SkinnedVertices.assign(meshCount, {});
    m_MeshVertexFormats.resize(meshCount);
    m_MeshVertexStrides.resize(meshCount);
    for (size_t i = 0; i < meshCount; ++i) {
        const ModelMesh& mesh = model->m_Meshes[i];
        m_MeshVertexFormats[i] = mesh.vertexFormat;
        m_MeshVertexStrides[i] = mesh.vertexStride;
        // Other kinds keep an empty block, so the outer array can still be indexed by mesh. 500
        // vertices with a stride of 32 get 16000 bytes.
        if (mesh.kind == ModelMesh::SKINNED && mesh.vertexCount > 0 && mesh.vertexStride > 0)
            m_SkinnedVertices[i].resize(size_t(mesh.vertexCount) * size_t(mesh.vertexStride));
    }
    m_FrameRemaining = 0;
    m_Blending = false;
    // Reset has cleared m_Animation, so this call only puts m_Frame at 0; Animate then works from
    // the rest pose set above.
    Update(0);
    model->Animate(*this, false, nullptr);
}

void AnimatedModelInstance::Reset()
{
    m_BoundsMin = m_BoundsMax = CVector(0.0f, 0.0f, 0.0f);
    m_NoAnimation = true;
    m_Model = nullptr;
    m_Animation = nullptr;
    m_Pose = {};
    m_PreviousPose = {};
    m_Frame = m_FrameTime = m_FrameRemaining = 0;
    m_PoseStamp = m_PlayState = -1;
    for (Vector<uint8_t>& block : m_SkinnedVertices)
        block = {};
    m_BlendFrames = 0;
    m_Blending = false;
    m_CycleLogged = false;
}

void AnimatedModelInstance::Release()
{
    Reset();
    m_SkinnedVertices = {};
    m_MeshVertexFormats = {};
    m_MeshVertexStrides = {};
}

bool AnimatedModelInstance::SetAction(int action)
{
    if (!m_Model || m_Model->m_Animations.empty() || action < 0 || action >= AnimatedModel::kActionCount)
        return false;
    // The table entry may itself be out of range for an action without an animation;
    // SetAnimation's range check turns that into false.
    return SetAnimation(m_Model->m_ActionAnimations[size_t(action)]);
}

bool AnimatedModelInstance::SetAnimation(int index)
{
    if (!m_Model || m_Model->m_Animations.empty() || index < 0 || index >= int(m_Model->m_Animations.size()))
        return false;
    // The stamp is -1 from an Update or SetAnimation until the pose is evaluated with another
    // stamp, so an unevaluated pose is not blended from. The copy must come before ResetPoseToRest
    // overwrites m_Pose.
    if (m_Animation && m_PoseStamp != -1) {
        m_PreviousPose = m_Pose;
        m_BlendFrames = kBlendFrames;
        m_Blending = true;
    } else {
        m_Blending = false;
    }
    const ModelAnimation& animation = m_Model->m_Animations[size_t(index)];
    // This points into the model's animation array, so that array must not be resized or freed
    // while the instance plays.
    m_Animation = &animation;
    m_Frame = 0;
    m_FrameTime = m_FrameRemaining = animation.frameTime;
    m_PlayState = 0;
    m_PoseStamp = -1;
    // Nodes the new animation has no key for would otherwise keep values from the old one.
    // Reparenting comes second because the reset writes the model's parents back.
    ResetPoseToRest();
    ApplyReparents(animation);
    return true;
}

void AnimatedModelInstance::Update(int milliseconds)
{
    const ModelAnimation* animation = PlayingAnimation();
    if (!animation || m_FrameTime < 1) {
        m_Frame = 0;
        return;
    }
    const int64_t frameTime = m_FrameTime;
    // 64-bit arithmetic keeps frame count times frame time, and a long delay, from overflowing.
    const int64_t period = int64_t(animation->frameCount) * frameTime;
    int64_t remaining = m_FrameRemaining;
    if (remaining > period)
        remaining %= period;
    remaining -= milliseconds;
    const int own = AnimationIndex();
    // Only looping or stopping animations may drop cycles; a chained one has to reach its
    // successor. A cycle is frameCount - 1 steps, since the last frame wraps to 0. With 11 frames
    // of 30 ms a cycle is 300 ms: 3100 ms behind becomes 100 + 8 * 300 = 2500, at the same place
    // in the loop.
    if (animation->next < 0 || animation->next == own) {
        const int64_t cycle = std::max<int64_t>(animation->frameCount - 1, 1) * frameTime;
        if (-remaining > kCyclesKept * cycle)
            remaining = -((-remaining) % cycle) - kCyclesKept * cycle;
    }
    // With 30 ms frames, 10 ms left and a step of 45, remaining goes -35, -5, 25 and the frame
    // moves on by two. An exact 0 also steps. The loop ends only because m_FrameTime is at least
    // 1.
    while (remaining <= 0) {
        ++m_Frame;
        remaining += m_FrameTime;
        const ModelAnimation& current = *m_Animation;
        if (m_Frame >= current.frameCount - 1) {
            if (current.next < 0) {
                m_PlayState = 1;
                m_Frame = std::max(current.frameCount - 1, 0);
            } else if (current.next == AnimationIndex()) {
                m_Frame = 0;
            } else if (SetAnimation(current.next)) {
                // The new animation begins with its full first frame; time beyond the switch is
                // not carried over. One without frames or frame time must leave the loop here, as
                // adding its frame time could never bring remaining above zero.
                remaining = m_FrameRemaining;
                if (!PlayingAnimation() || m_FrameTime < 1)
                    break;
            } else {
                m_Frame = 0;  // a next index outside the model: play on as a loop
            }
        }
        // A blend started outside Update counts from 7 to 0 in seven steps, where its weight is
        // already 1, and the eighth step switches it off.
        if (m_Blending && --m_BlendFrames < 0)
            m_Blending = false;
    }
    m_FrameRemaining = int32_t(remaining);
    m_PoseStamp = -1;
}

void AnimatedModelInstance::SetFrameTime(int milliseconds)
{
    // The time already spent in the frame is kept: 10 ms left of 40, changed to 100, becomes 70
    // left. A shorter frame time can make the result negative, and the next Update then steps on.
    m_FrameRemaining += milliseconds - m_FrameTime;
    m_FrameTime = milliseconds;
}

bool AnimatedModelInstance::SetAnimationPosition(float fraction)
{
    const ModelAnimation* animation = PlayingAnimation();
    if (!animation || m_FrameTime < 1)
        return true;
    const int64_t frameTime = m_FrameTime;
    const int frameCount = animation->frameCount;
    // Clamping does not remove a NaN, and converting one to an integer below would be undefined,
    // so non-finite input counts as 0.
    const float f = std::isfinite(fraction) ? Clamp01(fraction) : 0.0f;
    // With 11 frames of 30 ms, 0.5 gives p = 165: frame 5, 15 ms into it, and 30 - 15 - 1 = 14 ms
    // remaining.
    const int64_t p = int64_t(double(frameCount) * double(frameTime) * double(f));
    const int lastSpan = frameCount < 2 ? 0 : frameCount - 2;
    m_Frame = int32_t(std::clamp<int64_t>(p / frameTime, 0, lastSpan));
    m_FrameRemaining = int32_t(frameTime - p % frameTime - 1);
    return true;
}

const CMatrix& AnimatedModelInstance::GetNodeTransform(int node) const
{
    // Static because a reference is returned, which must outlive the call.
    static const CMatrix identity = CMatrix::Identity();
    if (!m_Model)
        return identity;
    if (m_NoAnimation || node < 0 || node >= int(m_Pose.size()))
        return m_Model->m_Transform;
    return m_Pose[size_t(node)].matrix;
}

void AnimatedModelInstance::EvaluatePose(int stamp)
{
    if (stamp >= 0 && stamp == m_PoseStamp)
        return;
    // Recorded before the early returns, so a pose that gets no keys still counts as evaluated for
    // this stamp.
    m_PoseStamp = stamp;
    const ModelAnimation* animation = PlayingAnimation();
    if (!animation)
        return;
    // An animation without key tracks (a model without nodes) leaves the bind pose.
    const int tracks = std::max<int>(animation->trackCount, 0);
    const int frames = animation->frameCount;
    // Keys are stored frame by frame, one per track: with 4 tracks, frame 2 starts at key 8.
    // Checking the size for the whole animation covers the next frame's row as well.
    if (tracks == 0 || m_Frame < 0 || m_Frame >= frames || size_t(frames) * size_t(tracks) > animation->keys.size())
        return;
    const AnimationKey* a = &animation->keys[size_t(m_Frame) * size_t(tracks)];
    const AnimationKey* b = a;
    float t = 0.0f;
    // A stopped animation keeps b equal to a and t at 0, so it holds its last frame. While
    // playing, 10 ms left of 30 gives t of about 0.67.
    if (m_PlayState == 0) {
        b = &animation->keys[size_t((m_Frame + 1) % frames) * size_t(tracks)];
        t = m_FrameTime < 1 ? 0.0f : Clamp01(1.0f - float(m_FrameRemaining) / float(m_FrameTime));
    }
    for (int k = 0; k < tracks; ++k) {
        // Only the first key's node is read, so both rows must list the nodes in the same track
        // order.
        const int node = a[k].node;
        if (node < 0 || node >= int(m_Pose.size()))
            continue;
        NodeTransform& transform = m_Pose[size_t(node)];
        transform.rotation = PoseSlerp(a[k].rotation, b[k].rotation, t);
        transform.position = Lerp(a[k].position, b[k].position, t);
    }
    if (m_Blending)
        BlendFromPreviousPose(tracks);
}

const ModelAnimation* AnimatedModelInstance::PlayingAnimation() const
{
    return m_Animation && m_Animation->frameCount > 0 ? m_Animation : nullptr;
}

int AnimatedModelInstance::AnimationIndex() const
{
    return m_Model && m_Animation ? int(m_Animation - m_Model->m_Animations.data()) : -1;
}

void AnimatedModelInstance::ResetPoseToRest()
{
    const Vector<ModelNode>& nodes = m_Model->m_Nodes;
    for (size_t i = 0; i < m_Pose.size() && i < nodes.size(); ++i) {
        NodeTransform& transform = m_Pose[i];
        transform.rotation = nodes[i].rotation;
        transform.position = nodes[i].position;
        transform.parent = nodes[i].parent;
        // Marks the matrix as out of date, so that it is built again from the values set here.
        transform.stamp = NodeTransform::kNoStamp;
    }
}

void AnimatedModelInstance::ApplyReparents(const ModelAnimation& animation)
{
    const int count = int(m_Pose.size());
    for (const NodeReparent& reparent : animation.reparents) {
        // A negative newParent passes and leaves the node without a parent; entries with non-zero
        // flags are ignored.
        const bool valid = reparent.node >= 0 && reparent.node < count && reparent.newParent < count;
        if (reparent.flags == 0 && valid)
            m_Pose[size_t(reparent.node)].parent = reparent.newParent;
    }
}

void AnimatedModelInstance::BlendFromPreviousPose(int trackCount)
{
    const float total = float(m_FrameTime) * float(kBlendFrames);
    // With 30 ms frames the blend lasts 210 ms. At m_BlendFrames 4 and 15 ms remaining, 105 ms are
    // still to go, so w is 0.5. Despite its name, elapsed holds the time left.
    const float elapsed = float(m_FrameTime) * float(m_BlendFrames - 1) + float(m_FrameRemaining);
    const float w = total > 0.0f ? Clamp01(1.0f - elapsed / total) : 1.0f;
    const size_t count = std::min({size_t(trackCount), m_Pose.size(), m_PreviousPose.size()});
    for (size_t i = 0; i < count; ++i) {
        NodeTransform& current = m_Pose[i];
        const NodeTransform& previous = m_PreviousPose[i];
        // Rotation and position are relative to the parent, so values under different parents
        // cannot be mixed; such a node takes its new pose at once.
        if (previous.parent != current.parent)
            continue;
        current.rotation = PoseSlerp(previous.rotation, current.rotation, w);
        current.position = Lerp(previous.position, current.position, w);
    }
}

}  // namespace tkx
