// The plain records an AnimatedModel (AnimatedModel.h) is made of, apart from its meshes
// (ModelMesh.h) and its materials (MeshMaterial.h): the node hierarchy, the keyframe animations,
// the rigid-body shapes the game builds bodies from, the joint limits of rag-dolls and the
// configuration groups from which mesh combinations are chosen. The model readers fill them;
// the records whose files store them byte for byte keep that layout (static_asserts below).
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CVector.h"
#include "Core/math/Quaternion.h"
#include "Core/stringtkx.h"

#include <cstdint>
#include <string_view>

namespace tkx {

// The text of a fixed, normally NUL-terminated name field; a field filled to its end without a
// terminator ends at the field's end.
template <size_t N> std::string_view FixedName(const char (&field)[N])
{
    size_t length = 0;
    while (length < N && field[length])
        ++length;
    return {field, length};
}

// A bone or a link point. Names beginning with "LP_" are link points where the game attaches
// wheels, guns, trailers and lights.
struct ModelNode {
    char name[40] = {};
    int32_t index = 0;
    int32_t parent = -1;  // -1 for a root
    CVector position{0.0f, 0.0f, 0.0f};  // rest pose, relative to the parent
    Quaternion rotation;                 // rest pose, relative to the parent
};

// A node's pose in one frame of an animation, relative to its parent.
struct AnimationKey {
    int16_t node = 0;
    CVector position{0.0f, 0.0f, 0.0f};
    Quaternion rotation;
};

// While its animation plays, an entry with flags 0 gives the node another parent; playback
// applies no entry with other flags.
struct NodeReparent {
    int16_t node = 0;
    int32_t flags = 0;
    int16_t newParent = -1;
};

struct ModelAnimation {
    static constexpr int kNameLength = 28;

    int16_t trackCount = 0;  // nodes with a key in every frame
    int16_t frameCount = 0;
    int16_t frameTime = 0;   // milliseconds per frame
    int16_t next = -1;       // the animation that follows; -1 stops on the last frame, its own index loops
    int32_t actionId = 0;    // the model action it serves
    char name[kNameLength] = {};
    Vector<NodeReparent> reparents;
    Vector<AnimationKey> keys;  // frameCount x trackCount, frame by frame
};

// A primitive shape for the game's rigid bodies, 48 bytes as the model files store it.
struct PhysicShape {
    enum Kind : int32_t { BOX = 0, SPHERE = 1, CAPSULE = 2 };

    int32_t kind = BOX;
    CVector position{0.0f, 0.0f, 0.0f};  // centre in model space
    Quaternion rotation;
    CVector size{0.0f, 0.0f, 0.0f};      // box: full extents; sphere: radius; capsule: radius, length
    int32_t group = 0;                   // game-defined
};
static_assert(sizeof(PhysicShape) == 48);

// A shape bound to the node whose body it is (rag-dolls and composite objects).
struct NodeShape : PhysicShape {
    int32_t node = 0;
};
static_assert(sizeof(NodeShape) == 52);

// Rotation limits of one node in radians; without file data the full turn both ways.
struct NodeJointLimits {
    static constexpr float kFullTurn = 6.2831855f;

    int32_t node = 0;
    CVector minimum{-kFullTurn, -kFullTurn, -kFullTurn};
    CVector maximum{kFullTurn, kFullTurn, kFullTurn};
};
static_assert(sizeof(NodeJointLimits) == 28);

struct CollisionTriangle {
    uint16_t vertices[3] = {};
};
static_assert(sizeof(CollisionTriangle) == 6);

// A group of meshes that vary together; each variant lists positions within meshes.
struct ConfigurationGroup {
    CStr name;
    Vector<int32_t> meshes;
    int32_t largest = 0;   // meshes in the first (largest) variant
    int32_t smallest = 0;  // meshes in the smallest variant; 0 admits the empty one
    Vector<Vector<int32_t>> variants;
};

}  // namespace tkx
