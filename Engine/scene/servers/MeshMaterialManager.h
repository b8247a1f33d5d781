// The animated models server's logo materials (IMeshMaterialManager.h). The logos model is read
// with AnimatedModel::Load (loadFromGAM chooses the file the server names); the table file has
// the root "Belongs" with "Belong" elements of the integer attributes "id" and "logo", and an
// element without one of them repeats the previous element's value.
//
// A logo mesh shows the logo in the node's user word 4362 when it is set (not -1), else the
// logo the table gives the belong in user word 4353, else logo 0. A logo that is not among the
// logos becomes logo 0, or the mesh model's first material of row 0 when there are no logos.
#pragma once
#include "Core/KernelAllocator.h"
#include "Engine/scene/servers/IMeshMaterialManager.h"

#include <cstdint>
#include <memory>

class MeshMaterialManager final : public IMeshMaterialManager, public tkx::KernelHeap {
public:
    static constexpr int kLogoParam = 4362;
    static constexpr int kBelongParam = 4353;

    MeshMaterialManager();
    ~MeshMaterialManager() override;

    void Load(const CStr& modelPath, const CStr& tablePath) override;
    void ReleaseModel() override;
    void Clear() override;

    int GetCount() const override;
    tkx::TexHandle GetEntryId(int index) const override;
    CStr GetEntryName(int index) const override;
    int FindEntry(const CStr& name) const override;

    int GetBelongLogo(int belong) const override;
    void SetBelongLogo(int belong, int logo) override;
    void EraseBelong(int belong) override;

    const tkx::MeshMaterial* GetMeshMaterial(SgNode& node, const tkx::AnimatedModel& model,
                                             const tkx::ModelMesh& mesh) const override;

private:
    void ReadTable(const CStr& path);

    std::unique_ptr<tkx::AnimatedModel> m_logos;
    tkx::Map<int32_t, int32_t> m_belongs;
};
