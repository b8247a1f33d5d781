// One user's playback of an AnimatedModel: the current animation, its frame and timing, the
// evaluated pose (one NodeTransform per node) and the skinned vertices of the model's kind-2
// meshes. A scene node (through the animated models server), a model preview or a particle owns
// one; the model itself is shared and not owned.
//
// An instance is bound once with SetModel, played with SetAction or SetAnimation and Update, and
// evaluated with AnimatedModel::Animate, which interpolates the keys, blends a new animation in
// from the previous pose over seven frame steps, builds the node matrices parents first (each
// once per frame stamp) and skins the meshes. Release frees it before its owner does. Main
// thread only; the render side reads the matrices and skinned blocks of the last evaluation.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CMatrix.h"
#include "Core/math/CVector.h"
#include "Core/math/Quaternion.h"

#include <cstdint>

namespace tkx {

class AnimatedModel;
struct ModelAnimation;

// A node's state in one pose.
struct NodeTransform {
    static constexpr int32_t kNoStamp = -1000;

    int32_t stamp = kNoStamp;  // frame stamp of the last matrix evaluation
    CMatrix matrix = CMatrix::Identity();  // model space, row vectors
    Quaternion rotation;       // relative to the parent
    CVector position{0.0f, 0.0f, 0.0f};
    int32_t parent = -1;       // the model's parent unless the animation reparents the node
};

// The interpolation of poses: linear when the quaternions nearly agree (1 - |a.b| < 0.001), else
// spherical, along the shorter arc; the result is not normalised.
Quaternion PoseSlerp(const Quaternion& a, const Quaternion& b, float t);

// The instance's current geometry for users on the CPU, one entry per mesh in every array.
// Rigid and static meshes give their source vertices and the matrix of their node (null without
// a node or a pose); skinned meshes give the instance's block, already in model space, and null.
struct InstanceGeometry {
    int meshCount = 0;
    Vector<const void*> vertices;
    Vector<int32_t> vertexCounts;
    Vector<const uint16_t*> indices;
    Vector<int32_t> triangleCounts;
    Vector<uint8_t> flags;  // 0 for every mesh
    Vector<const CMatrix*> worldMatrices;
    Vector<int32_t> vertexFormats;
    Vector<int32_t> vertexStrides;
};

class AnimatedModelInstance : public KernelHeap {
public:
    static constexpr int kBlendFrames = 7;

    AnimatedModelInstance() = default;
    ~AnimatedModelInstance() { Release(); }
    AnimatedModelInstance(const AnimatedModelInstance&) = delete;
    AnimatedModelInstance& operator=(const AnimatedModelInstance&) = delete;

    // Binds the model (after a Reset) and evaluates its rest pose at once; a model without
    // animations leaves the instance without a pose.
    void SetModel(AnimatedModel* model);
    // Detached from the model, skinned blocks and poses freed.
    void Reset();
    // Reset, and the per-mesh tables freed too.
    void Release();

    // False, changing nothing, for an action outside 0..31 or one the model has no animation for.
    bool SetAction(int action);
    // Starts the animation, blending from the current pose when that pose has been evaluated;
    // false, changing nothing, for an index out of range.
    bool SetAnimation(int index);
    // Advances the current animation by the milliseconds: next frames, loops, stops and chains.
    void Update(int milliseconds);
    // Playback speed: the time left to the next frame moves by the change.
    void SetFrameTime(int milliseconds);
    // The current animation placed at the fraction (0..1) of its length.
    bool SetAnimationPosition(float fraction);
    // The node's model-space matrix; the model's m_Transform without a pose or for an index out
    // of range.
    const CMatrix& GetNodeTransform(int node) const;
    // Interpolates the keys of the current frame, once per stamp (a negative stamp always).
    void EvaluatePose(int stamp);

    void GetGeometry(InstanceGeometry& out) const;
    void FreeGeometry(InstanceGeometry& geometry) const;

    // The current animation, null when none or when it has no frames to play.
    const ModelAnimation* PlayingAnimation() const;

    CVector m_BoundsMin{0.0f, 0.0f, 0.0f};
    CVector m_BoundsMax{0.0f, 0.0f, 0.0f};
    bool m_NoAnimation = true;
    AnimatedModel* m_Model = nullptr;
    const ModelAnimation* m_Animation = nullptr;
    Vector<NodeTransform> m_Pose;  // one per model node
    int32_t m_Frame = 0;
    int32_t m_FrameTime = 0;       // milliseconds per frame
    int32_t m_FrameRemaining = 0;  // milliseconds to the next frame
    int32_t m_PoseStamp = -1;      // -1: the keys must be evaluated again
    int32_t m_PlayState = -1;      // -1 never started, 0 playing, 1 stopped on the last frame
    Vector<Vector<uint8_t>> m_SkinnedVertices;  // per mesh; kind 2 only, vertex count x stride
    Vector<int32_t> m_MeshVertexFormats;
    Vector<int32_t> m_MeshVertexStrides;
    int32_t m_BlendFrames = 0;
    bool m_Blending = false;
    Vector<NodeTransform> m_PreviousPose;  // the pose when the animation changed
    bool m_CycleLogged = false;            // a parent cycle of this model has been reported

private:
    int AnimationIndex() const;
    void ResetPoseToRest();
    void ApplyReparents(const ModelAnimation& animation);
    void BlendFromPreviousPose(int trackCount);
};

}  // namespace tkx
