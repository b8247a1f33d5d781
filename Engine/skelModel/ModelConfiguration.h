// A scene node's choice of which meshes of its model to show. The model's configuration groups
// each offer variants (sets of the group's meshes); a configuration picks one variant per group
// and is numbered in mixed radix, the first group the most significant digit. The game sets the
// whole number (SetConfiguration) or single digits through the per-group choices
// (AnimatedModel::SetConfigurationMask, read back with GetMeshMask).
//
// The main thread owns the number, the choices and the mesh list. The render side draws from a
// copy that changes only in SyncRenderList, which the animated models server runs for every
// queued selector while the render side waits (ConfigurationQueue.h).
#pragma once
#include "Core/KernelAllocator.h"

#include <cstdint>

namespace tkx {

class AnimatedModel;
class ModelMesh;

class ModelConfiguration : public KernelHeap {
public:
    ModelConfiguration() = default;
    ~ModelConfiguration();
    ModelConfiguration(const ModelConfiguration&) = delete;
    ModelConfiguration& operator=(const ModelConfiguration&) = delete;

    // Binds the model and applies the number (clamped to its configurations); null empties the
    // lists at the next synchronisation.
    void SetModel(AnimatedModel* model);
    // Unbound, only the number is kept; bound, a new number (clamped) is applied.
    void SetConfiguration(uint32_t number);
    // The render copy of the mesh list, when the list changed since the last copy.
    void SyncRenderList();

    const Vector<const ModelMesh*>& GetMeshList() const;       // main thread
    const Vector<const ModelMesh*>& GetVisibleMeshes() const;  // render side
    const Vector<uint8_t>& GetMeshMask() const;                // main thread

    // The changed list is put in the server's queue.
    void MarkChanged();

    uint32_t m_Number = 0;
    Vector<const ModelMesh*> m_MeshList;
    Vector<const ModelMesh*> m_RenderMeshList;
    bool m_Dirty = false;
    Vector<uint8_t> m_Choices;  // the chosen variant per group, in group order
    AnimatedModel* m_Model = nullptr;
};

}  // namespace tkx
