// The numbered parameters through which the animated models server and the scene nodes of
// animated models talk. The node kinds answer the node parameters (GetParam/SetParam on the
// node); the server answers its item parameters (DataServer::GetItemParam/SetItemParam), each
// with the record named beside it.
#pragma once
#include "Core/KernelAllocator.h"

#include <cstdint>

class CMatrix;
class SgNode;

namespace tkx {
struct InstanceGeometry;
}  // namespace tkx

namespace model_node {

// tkx::AnimatedModelInstance*, owned by the node while it is attached; null otherwise.
constexpr int kInstance = 1;
// NodeEffectList*, owned by the node while it is attached with a valid item; null otherwise.
constexpr int kEffectList = 2;
// int32: the action, which also becomes the whole action list.
constexpr int kAction = 8704;
// int32: setting applies the skin number, reading gives the current one.
constexpr int kSkin = 8706;
// Set: an int32 configuration number. Get: the node's tkx::ModelConfiguration*.
constexpr int kConfiguration = 8707;
// int32: the action list becomes this one action; reading gives the list's first action.
constexpr int kFirstAction = 8708;
// int32: the action played, the list unchanged.
constexpr int kPlayAction = 8709;
// tkx::Vector<int32_t>: the whole action list, copied both ways.
constexpr int kActionList = 8710;
// int32: appended to the action list when it is not listed yet.
constexpr int kAddAction = 8711;
// int32: its first occurrence removed from the action list.
constexpr int kRemoveAction = 8712;
// Get: ActionInfoQuery, answered by the server.
constexpr int kActionInfo = 8713;
// Get: const tkx::Set<int32_t>* of model node indices whose effects the node suppresses; may
// be null.
constexpr int kSuppressedNodes = 8714;
// Set, value ignored: the current action list is handed to the server again.
constexpr int kRefreshActions = 8715;
// int32 0/1: while set the instance's time does not advance.
constexpr int kFrozen = 8716;
// int32 0/1: the node does not block movement; a blocking node holds an intersection shape.
constexpr int kPassable = 8717;
// Get: ICellShape*, the node's intersection shape; null while it is passable.
constexpr int kIntersectionShape = 8718;
// Set, int32 milliseconds: the kernel time of the last animation step.
constexpr int kLastAnimatedTime = 8719;
// int32 0/1: whether the node is drawn with impostors.
constexpr int kUseImpostors = 8720;
// int32 0/1: whether the node casts shadows.
constexpr int kCastShadow = 8721;
// Set, float: the playing animation's speed as a multiple of its own.
constexpr int kAnimationRate = 8722;
// Set, int32 milliseconds: the playing animation placed at that time from its start.
constexpr int kAnimationTime = 8723;

}  // namespace model_node

namespace model_item {

constexpr int kActionInfo = 8713;       // get, ActionInfoQuery
constexpr int kBoundingBox = 12288;     // get, BoundingBoxQuery
constexpr int kAccepted = 12289;        // get, nothing written
constexpr int kSoundLooped = 12294;     // get, int32: the action id in, its sound's looped flag out
constexpr int kActionDuration = 12296;  // get, ActionDurationQuery
constexpr int kMeshData = 16391;        // get, MeshDataRequest: fills the geometry
constexpr int kModel = 16394;           // get, tkx::AnimatedModel*: the item's model
constexpr int kAction = 8704;           // set, NodeActionRequest: kActionEffects, then kPlayAction
constexpr int kActionEffects = 8708;    // set, NodeActionRequest: effects, skin, configuration
constexpr int kPlayAction = 8709;       // set, NodeActionRequest: the instance plays the action
constexpr int kActionsEffects = 8710;   // set, NodeActionsRequest
constexpr int kFreeMeshData = 16392;    // set, MeshDataRequest: frees what kMeshData filled

}  // namespace model_item

struct ActionInfoQuery {
    int32_t action = 0;
    uint8_t animated = 0;          // the action's animation has more than one frame
    uint8_t hasEffects = 0;        // the action has link-point effects
    uint8_t hasSkin = 0;           // the action gives a skin
    uint8_t hasConfiguration = 0;  // the action gives a configuration
};

struct BoundingBoxQuery {
    SgNode* node = nullptr;
    float* box = nullptr;  // six floats out: min, max
};

// The layout of two int32 words: the action, then the seconds.
struct ActionDurationQuery {
    int32_t action = 0;
    float seconds = 0.0f;
};

struct MeshDataRequest {
    SgNode* node = nullptr;
    tkx::InstanceGeometry* geometry = nullptr;
};

struct NodeActionRequest {
    SgNode* node = nullptr;
    int32_t action = 0;
};

struct NodeActionsRequest {
    SgNode* node = nullptr;
    const tkx::Vector<int32_t>* actions = nullptr;
};

// What RenderItem draws for a model node: its render matrix, its opacity and the node.
struct ModelItemRender {
    const CMatrix* matrix = nullptr;
    float alpha = 1.0f;
    SgNode* node = nullptr;
};
