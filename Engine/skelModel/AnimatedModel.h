// AnimatedModel is the engine's in-memory skeletal model: a hierarchy of nodes (bones and link
// points), meshes attached to one node or skinned over several, keyframe animations bound to
// the 32 model actions, rows of materials (skins), a collision mesh and physics shapes for the
// game's rigid bodies, joint limits and the configuration groups of mesh combinations.
//
// A reader (draft .sam or tagged .gam file, chosen by Load) fills a new model once; users share it and each
// user that animates it keeps its own instance with the pose. During play the model changes only
// through its skin rows, on the main thread while the render thread is idle. Rows are the unit
// of device resources: a row is loaded (its effects and textures exist) or released (null
// effects, handles -1). The readers load the rows that m_LoadAllSkins and m_LoadedSkinRows
// name; ApplySkinSelection changes that later. Effects and textures are made through the
// application's render device; without one nothing is loaded.
//
// The counts of nodes, meshes and animations are the sizes of their vectors. The destructor
// and Clear release everything on the device that the model holds; an owner may call Clear
// and then delete the model.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CMatrix.h"
#include "Core/math/CVector.h"
#include "Core/stringtkx.h"
#include "Engine/skelModel/MeshMaterial.h"
#include "Engine/skelModel/ModelMesh.h"
#include "Engine/skelModel/ModelRecords.h"

#include <array>
#include <cstdint>
#include <utility>

namespace tkx {

class AnimatedModelInstance;
class IEffect;
struct DraftAnimation;
struct DraftMesh;
struct DraftNode;
class ModelConfiguration;
struct EffectUserParam;
struct SkinSelection;

class AnimatedModel : public KernelHeap {
public:
    static constexpr int kActionCount = 32;
    // The skin rows a model holds at most: the readers refuse files of more, the writers refuse
    // to write more and AddSkinRows adds none past it. A row without materials takes no bytes of
    // a file, so only this bounds what a file's row count allocates.
    static constexpr int kMaxSkinRows = 65535;

    AnimatedModel();
    ~AnimatedModel();
    AnimatedModel(const AnimatedModel&) = delete;
    AnimatedModel& operator=(const AnimatedModel&) = delete;

    // Releases what the readers made, device resources included; a second call finds nothing.
    void Clear();

    // The tagged .gam reader while the console variable loadFromGAM is on, else the draft reader,
    // on the same file name; that reader's result.
    bool Load(const char* path, bool useNextActions);
    // Tagged model files (GamRecords.h). Reads a ".gam" file into the empty model; the flag as
    // for LoadFromDraft. False, with one log line, for a file that can't be read; the owner then
    // destroys the model.
    bool LoadGAM(const char* path, bool useNextActions);
    // Writes the model as a version 1 tagged file.
    bool SaveGAM(const char* path) const;

    // Draft model files (Engine/DraftModel). Reads a ".sam" file into the empty model; with
    // useNextActions the animations continue with the animation of their action's default next
    // action, else each loops. False, with one log line, for a file that can't be read; the
    // owner then destroys the model.
    bool LoadFromDraft(const char* path, bool useNextActions);
    // Writes the model as a version 2 draft file.
    bool Save(const char* path) const;
    // The runtime nodes, meshes (with their device buffers), bind matrices and animations from
    // the draft records of a file that the reader has checked; then the action binding and the
    // configuration set-up. False after a variable-size component where none is allowed.
    bool ImportSam(const char* path, bool useNextActions, const Vector<DraftNode>& nodes, Vector<DraftMesh>& meshes,
                   const Vector<DraftAnimation>& animations);

    // Rest pose. Names compare byte for byte and the first node in order wins.
    int GetNodeIndexByName(const char* name) const;
    // The node's rest-pose model-space matrix; the identity for an index out of range.
    CMatrix& GetNodeMatrix(CMatrix& out, int index) const;
    // False, with out the identity, when no node has the name; local only ignores the parents.
    bool GetNodeMatrixByName(const char* name, CMatrix& out, bool localOnly) const;
    const PhysicShape* GetPhysicShape(int index) const;
    const NodeShape* GetNodeShape(int index) const;
    // The triangles that go with these vertices are m_CollisionTriangles.
    const Vector<CVector>* GetCollisionVertices() const { return &m_CollisionVertices; }
    // The material of the mesh in the row (row 0 when the row is out of range; the first
    // material of row 0 for a negative material index); null when there is none.
    const MeshMaterial* GetMeshMaterial(const ModelMesh& mesh, int row) const;

    // Skin rows (AnimatedModelSkins.cpp). Rows and indices out of range do nothing, or give
    // null, -1 or an empty name.
    bool IsSkinRowLoaded(int row) const;
    // The row's missing effects and textures loaded; loaded ones are kept.
    void LoadSkinResources(int row);
    void ReleaseSkinResources(int row);
    // Loads the rows the selection wants and releases the others, then keeps the selection.
    void ApplySkinSelection(const SkinSelection& selection);
    // Inserts a copy of the row at the position (clamped to the row count) with resources of
    // its own, loaded at once whatever the selection says. Rows after it move up by one;
    // m_LoadedSkinRows keeps its indices.
    void AddSkinRow(int position, const SkinRow& row);
    // Once per model: count copies of row 0 inserted before the last row (skin colouring).
    // A count of 0 leaves the model free to run it later; a count that would pass kMaxSkinRows
    // adds nothing and is logged.
    void AddSkinRows(int count);
    ShaderParam* GetShaderParam(int row, int material, int index);
    const ShaderParam* GetShaderParam(int row, int material, int index) const;
    void SetShaderParamValue(int row, int material, int index, const float value[16]);
    TexHandle GetBindingTexture(int row, int material, int binding) const;
    // The binding takes the named texture through the texture table, loaded at once with the
    // sampler settings of the kind when the row holds resources; its old texture is given back.
    void ReplaceBindingTexture(int row, int material, int binding, const CStr& textureName, int kind);
    CStr GetBindingTextureName(int row, int material, int binding) const;
    // The material's parameter list rebuilt from its effect's user parameters: identity
    // matrices and zero vectors.
    static void BuildShaderParams(MeshMaterial& material, const Vector<EffectUserParam>& userParams);

    // Material resources (AnimatedModelMaterials.cpp).
    // The texture table's path for the name, else the model's folder + "\" + the name; always
    // with backslashes and in lower case.
    CStr ResolveTexturePath(const CStr& textureName) const;
    // Loads the texture with the sampler settings of the binding kind into the handle; a kind
    // outside 0..5 leaves the handle alone. A handle left at -1 is logged.
    void LoadBindingTexture(const CStr& path, int kind, TexHandle& texture) const;
    // Cube-map bindings follow the global environment cube map: renamed in every row, reloaded
    // in the loaded rows.
    void RefreshGlobalCubeMap();
    // The variants of data/shaders/<name>.fx that the device and the effect allow, each with
    // its default technique; a variant that can't be built keeps what it had. An empty name
    // builds nothing.
    void LoadMaterialPasses(const CStr& effectName, std::array<MaterialPass, MaterialPass::COUNT>& passes) const;

    // Actions (AnimatedModelActions.cpp). The readers bind after reading the animations: each
    // action gets the first animation of its name; every animation then loops, or, with default
    // next actions, continues with the animation of its action's default next action (-1 stops).
    void BindAnimationsToActions(bool defaultNextActions);
    // The action's animation, null for an action out of range or without one.
    const ModelAnimation* GetActionAnimation(int action) const;
    // The action's animation continues with the next action's (-1 when that has none); shared by
    // every instance of the model.
    void SetNextAction(int action, int nextAction);
    // Frame count - 1 of the action's animation; 0 without one or when not wanted.
    int GetActionLastFrame(int action, bool wanted) const;
    // Milliseconds per frame of the action's animation; 0 without one.
    int GetActionFrameTime(int action) const;

    // Playback (AnimatedModelAnimate.cpp): the instance's keys, node matrices and skinned meshes
    // for the current frame stamp; the skinning covers the configuration's meshes, or all of them
    // for null.
    bool Animate(AnimatedModelInstance& instance, bool skipVertexCopy, const ModelConfiguration* configuration);
    // The node's matrix and its ancestors' that are not current for the stamp, parents first.
    void UpdateNodeMatrix(AnimatedModelInstance& instance, int stamp, int node) const;

    // Skinning (AnimatedModelSkinning.cpp). With a configuration, its list for the calling thread.
    void UpdateSkinnedMeshes(AnimatedModelInstance& instance, bool skipVertexCopy,
                             const ModelConfiguration* configuration) const;
    // The mesh's vertices (unless skipped) and its skinned positions and normals into the block.
    void SkinMesh(const AnimatedModelInstance& instance, const ModelMesh& mesh, Vector<uint8_t>& destination,
                  bool skipVertexCopy) const;

    // Drawing (AnimatedModelDraw.cpp), on the render side. Meshes on node -1 are not drawn.
    // One indexed draw of the mesh: rigid meshes under their node's matrix, skinned ones from the
    // instance's block through the streaming buffer, static ones in model space.
    void DrawMesh(int meshIndex, const AnimatedModelInstance& instance, IEffect* effect) const;
    // The configuration's render-side meshes placed by the view matrix, with the row's materials
    // and the default effect values.
    void RenderMeshes(const CMatrix& view, const AnimatedModelInstance& instance,
                      const ModelConfiguration& configuration, int skinRow) const;
    // Every mesh; the default effect values only when asked for.
    void RenderAllMeshes(const CMatrix& view, const AnimatedModelInstance& instance, int skinRow,
                         bool setDefaults) const;
    // The lighting, fog, time, lightmap and user values the model effects expect; nothing for null.
    static void SetDefaultEffectParams(IEffect* effect);

    // Configurations (AnimatedModelConfigurations.cpp).
    void GenerateConfigurationVariants();
    void AssignMeshConfigurationGroups();
    // m_ConfigurationCount := the product of the groups' variant counts (1 without groups).
    void CountConfigurations();
    // At least 1.
    uint32_t ConfigurationCount() const;
    // The selector's number (clamped) split into its choices, and its mesh list rebuilt.
    void ApplyConfiguration(ModelConfiguration& selector) const;
    // The choices (each clamped to its group's variants) set and turned into the number.
    void SetConfigurationMask(ModelConfiguration& selector, const Vector<uint8_t>& choices) const;
    // The meshes of the chosen variants, in group order; the selector queued for its copy.
    void BuildVisibleMeshes(ModelConfiguration& selector) const;

    Vector<CMatrix> m_BindMatrices;  // per node: the inverse of its rest-pose model-space matrix
    int16_t m_HeaderMeshCounts[3] = {};  // meshes of kind 1, 2 and 4 as the file header states
    CStr m_FileName;  // the file name of the loaded file, normalised
    CStr m_FilePath;  // its folder
    bool m_DefaultStandAnimation = false;  // set by the owner: a draft model without animations gets "STAND1"
    bool m_Composite = false;  // set by the owner before loading: the model is a composite object's
    bool m_NoPhysicsData = false;  // set by the readers: no collision vertices and no physic shapes
    Vector<ModelNode> m_Nodes;
    CMatrix m_Transform = CMatrix::Identity();  // the node matrix of an instance without animation
    Vector<ModelMesh> m_Meshes;
    Vector<ModelAnimation> m_Animations;
    std::array<int16_t, kActionCount> m_ActionAnimations;  // per action: its animation, -1 none
    Vector<CVector> m_CollisionVertices;
    Vector<CollisionTriangle> m_CollisionTriangles;
    Vector<PhysicShape> m_PhysicShapes;
    Vector<NodeShape> m_NodeShapes;
    Map<int32_t, NodeJointLimits> m_JointLimits;
    Vector<SkinRow> m_Skins;  // every row holds the same number of materials
    bool m_LoadAllSkins = true;
    Set<int32_t> m_LoadedSkinRows;  // the loaded rows while m_LoadAllSkins is false
    bool m_UsesGlobalCubeMap = false;
    bool m_SkinsExtended = false;  // AddSkinRows has run
    Vector<ConfigurationGroup> m_ConfigurationGroups;
    int32_t m_ConfigurationCount = 0;  // the product of the groups' variant counts
    CVector m_BoundsMin{0.0f, 0.0f, 0.0f};
    CVector m_BoundsMax{0.0f, 0.0f, 0.0f};

private:
    const SkinRow* Row(int row) const;
    SkinRow* Row(int row) { return const_cast<SkinRow*>(std::as_const(*this).Row(row)); }
    const MeshMaterial* Material(int row, int material) const;
    MeshMaterial* Material(int row, int material)
    {
        return const_cast<MeshMaterial*>(std::as_const(*this).Material(row, material));
    }
    const TextureBinding* Binding(int row, int material, int binding) const;
    // The missing effects and textures of the row; cube maps from the global cube map, or like
    // every other binding through the texture table.
    void LoadRowResources(SkinRow& row, bool globalCubeMaps) const;
    void DrawWithMaterial(int meshIndex, const AnimatedModelInstance& instance, int skinRow, bool setDefaults) const;
};

}  // namespace tkx
