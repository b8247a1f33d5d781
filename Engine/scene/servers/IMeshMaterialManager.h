// The logo materials the animated models server holds: the logos model, whose first skin row
// has one material per logo, and the table of which logo each belong shows. The server loads
// them when it is activated, drops the model when it is deactivated and everything when it is
// destroyed; the renderer asks which material a mesh of a node is drawn with, the interface
// lists the logos and the network counts them.
#pragma once
#include "dxrender9/DeviceTypes.h"

class CStr;
class SgNode;

namespace tkx {
class AnimatedModel;
class ModelMesh;
struct MeshMaterial;
}  // namespace tkx

class IMeshMaterialManager {
public:
    virtual ~IMeshMaterialManager() = default;
    // Loads the logos model and then the belongs table; both log their own failures.
    virtual void Load(const CStr& modelPath, const CStr& tablePath) = 0;
    // Clears and deletes the logos model; the table stays.
    virtual void ReleaseModel() = 0;
    // Releases the model and empties the table.
    virtual void Clear() = 0;

    // The logos: the materials of row 0 of the logos model; 0 without one.
    virtual int GetCount() const = 0;
    // The device texture of the logo's first binding; -1 for an index that is not a logo.
    virtual tkx::TexHandle GetEntryId(int index) const = 0;
    // The texture file name of the logo's first binding, which names the logo in saved data;
    // empty for an index that is not a logo or a logo without a binding.
    virtual CStr GetEntryName(int index) const = 0;
    // The first logo whose name equals the text, case-sensitive; -1 for none.
    virtual int FindEntry(const CStr& name) const = 0;

    // The logo the table gives the belong, -1 for a belong it does not list.
    virtual int GetBelongLogo(int belong) const = 0;
    virtual void SetBelongLogo(int belong, int logo) = 0;
    virtual void EraseBelong(int belong) = 0;

    // The material the mesh of the node's model is drawn with: its own in the node's skin row,
    // or for a logo mesh (negative material index) the logo of the node's game object; null
    // when there is none.
    virtual const tkx::MeshMaterial* GetMeshMaterial(SgNode& node, const tkx::AnimatedModel& model,
                                                     const tkx::ModelMesh& mesh) const = 0;
};
