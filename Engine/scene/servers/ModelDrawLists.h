// The lists one call of the animated-model renderer draws from: every visible mesh of the
// nodes handed to it, with the material and the level-of-detail model chosen for its node, and
// the nodes drawn as impostors. GatherVisibleMeshes (AnimatedModelsServer) fills them afresh
// on every call; the sorts permute only the index arrays, so that entries stay where they were
// written. Both lists hold at most kMaxMeshes entries; the storage is one block that the server
// keeps between calls, so that nothing is allocated per node or per mesh.
#pragma once
#include "Core/KernelAllocator.h"

#include <array>
#include <cstdint>

class SgNode;
struct ModelEntry;

namespace tkx {
class AnimatedModel;
class ModelMesh;
struct MeshMaterial;
}  // namespace tkx

// One visible mesh of one node.
struct MeshDrawEntry {
    const tkx::ModelMesh* mesh = nullptr;
    const tkx::MeshMaterial* material = nullptr;  // null: drawn without material
    SgNode* node = nullptr;
    tkx::AnimatedModel* model = nullptr;  // the node's level-of-detail model
    bool drawn = false;
    // Drawn as geometry, turned towards the heading of the node's impostor view.
    bool transition = false;
};

// One node drawn as its impostor.
struct ImpostorEntry {
    SgNode* node = nullptr;
    tkx::AnimatedModel* model = nullptr;  // the item's full-detail model
    const ModelEntry* record = nullptr;   // the item's impostor resources
};

struct ModelDrawLists : tkx::KernelHeap {
    static constexpr int kMaxMeshes = 5000;

    std::array<MeshDrawEntry, kMaxMeshes> meshes;
    std::array<int32_t, kMaxMeshes> meshOrder;
    int meshCount = 0;
    std::array<ImpostorEntry, kMaxMeshes> impostors;
    std::array<int32_t, kMaxMeshes> impostorOrder;
    int impostorCount = 0;
};

// Stable sorts of the first count indices. The instancing key: the material's plain effect,
// its texture bindings, the material, the mesh, then the node's fog plane ascending (-1, no
// plane, first). The plain key: the plain effect, then the texture bindings. Identities compare
// by address.
void SortByInstancingKey(const MeshDrawEntry* entries, int32_t* order, int count);
void SortByPlainKey(const MeshDrawEntry* entries, int32_t* order, int count);

// Stable sort of the first count impostor indices by the node's server item, then its fog plane
// (both ascending).
void SortImpostors(const ImpostorEntry* entries, int32_t* order, int count);

// The level of detail of a squared camera distance: 3 beyond 300 units, 2 beyond 200, 1 beyond
// 100, else 0 (strict comparisons).
int DetailLevelForDistance(float squaredDistance);
