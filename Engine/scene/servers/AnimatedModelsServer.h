// The animated models server: the data server whose items are animated models. An item is one
// model file with the level-of-detail variants found beside it ("name_lod1" to "name_lod4"),
// eight flags the renderer and the scene read (user ints 0 shadow, 1 wind sway, 2 transparency
// mode, 4 tessellation, 5 terrain tracking, 6 shadow volume, 7 shadow receiving) and per-action
// sounds, attack frames, skins, configurations and link-point effects.
//
// Items come from descriptor files in the AnimatedModels format: root "AnimatedModels", one
// "model" element per item with its attributes, "sound" and "action" children and "lp" children
// of actions. Each level's server lists hand ReadItems the ids they want: items named again stay
// loaded (their cube-map bindings follow the current global cube map), the others are deleted
// and the later items move down; the missing ones are read from the file of the first request.
// LoadItem reads one item on request, without level-of-detail models or impostor.
//
// Activate loads the logo materials, the "InstancesInfo" buffer and the two impostor shaders;
// models that ask for impostors get their impostor resources (ImpostorResources.h) as they load.
// Models are read through the model file reader given at construction; the device is the
// application's.
//
// Scene nodes of animated models attach to the server (AttachNode): the server gives each an
// instance of its item's model and a list of the link-point effects it shows (NodeEffectList.h),
// binds its configuration, applies its skin and registers it for animation when the model
// animates. AnimateNode advances and evaluates a node's pose and moves its effect nodes; the
// item parameters (AnimatedModelParams.h) change actions, effects, skins and configurations and
// answer boxes, durations, sounds and mesh data. Configuration changes and effect restarts wait
// in two queues until SyncForRender, which runs once a frame while the render side waits.
//
// Render draws the nodes of one pass (AnimatedModelsServerRender.cpp): it lists their visible
// meshes with level of detail and material, or the nodes as impostors (ModelDrawLists.h),
// sorts the list, draws runs of equal meshes instanced where the device can
// (AnimatedModelsServerInstancing.cpp), the rest mesh by mesh with the pass's effect, textures
// and alpha test, and the impostors as cards of their atlas (AnimatedModelsServerImpostors.cpp),
// which is rendered once per item after its loading. The
// lit pass refreshes the frame-wide effect values first (ModelLightingCache.h), which every
// model effect then receives once.
//
// RenderTransparent draws the scene graph's see-through nodes after the others;
// RenderShadowVolumes hands the nodes' static meshes to a stencil shadow manager
// (Engine/scene/shadows), which no frame of the game creates: only a manager given with
// SetShadowManager draws.
#pragma once
#include "Engine/scene/servers/DataServer.h"
#include "Engine/scene/servers/IMeshMaterialManager.h"
#include "Engine/scene/servers/ModelDrawLists.h"
#include "Engine/scene/servers/ModelLightingCache.h"
#include "Engine/scene/servers/ModelEntry.h"
#include "Engine/skelModel/ConfigurationQueue.h"
#include "Engine/skelModel/IModelFileReader.h"

#include <cstdint>
#include <memory>

class SceneGraph;
class ShadowManager;

namespace tkx {
class IDevice;
class IEffect;
class AnimatedModelInstance;
class IHlslShader;
class ProfilerSection;
struct CounterEntry;
}  // namespace tkx

class AnimatedModelsServer final : public DataServer, public tkx::IConfigurationQueue, public tkx::KernelHeap {
public:
    static constexpr const char* kDescriptorRoot = "AnimatedModels";
    static constexpr const char* kGlobalLightmapMacro = "SUPPORT_GLOBAL_LIGHTMAP";

    // Either may be null: without a reader no model loads, without a material manager there
    // are no logo materials. Sets or removes the global-lightmap shader macro by
    // g_globalModelsLightmap.
    AnimatedModelsServer(std::unique_ptr<tkx::IModelFileReader> reader, std::unique_ptr<IMeshMaterialManager> logos);
    ~AnimatedModelsServer() override;

    // True, and active, only when both impostor shaders loaded.
    bool Activate() override;
    // Deletes every item and the logos model and gives the shaders back; the instance buffer
    // stays for the rest of the run.
    bool Deactivate() override;
    int LoadItem(const char* fileSpec, const CStr& id) override;
    // Nothing: the models are drawn in batches by Render.
    int RenderItem(int item, const void* parameters) override;
    void ReadItems(DescriptorList& descriptors) override;

    // Draws the nodes for the pass; always 1.
    int Render(SgNode** nodes, int count, ModelRenderParams params) override;
    // The see-through nodes of the frame, alpha-blended and nearest first, at their full detail,
    // each with its transparency values on the effects (AnimatedModelsServerTransparent.cpp).
    void RenderTransparent(SgNode** nodes, int count) override;
    // With g_stencilShadows on and a shadow manager, every static mesh of more than 9 triangles
    // of the nodes casts a stencil shadow volume along the sun (AnimatedModelsServerShadows.cpp);
    // always true.
    bool RenderShadowVolumes(SgNode** nodes, int count) override;
    // The owned manager of the stencil shadow volumes; none until one is given.
    void SetShadowManager(std::unique_ptr<ShadowManager> manager);
    ShadowManager* GetShadowManager() const { return m_shadowManager.get(); }
    // The lists of the pass: each node's visible meshes with its level of detail and material,
    // or the node as an impostor (mode 0 only). Meshes beyond the lists' room are dropped after
    // the assertion "numMeshes <= MAX_NUM_MESHES".
    void GatherVisibleMeshes(SgNode** nodes, int count, const ModelRenderParams& params, ModelDrawLists& lists);
    // Draws the listed entries not drawn yet, in the order given, one draw call each.
    void DrawWholeModels(MeshDrawEntry* entries, const int32_t* order, int count, const ModelRenderParams& params);
    // The lit pass's instanced stage: each run of at least g_minInstancingCount + 1 equal meshes
    // (mesh, material, no fog plane, not skinned) in the order given, up to the technique's
    // "MaxInstances" and at most 100, drawn with one call and marked drawn. Nothing in other
    // modes; streams 0 and 1 carry plain data again at the end.
    void DrawInstanced(MeshDrawEntry* entries, const int32_t* order, int count, const ModelRenderParams& params);
    // Whether a batch may start at sorted position i.
    bool CanStartInstanceBatch(const MeshDrawEntry* entries, const int32_t* order, int count, int i) const;
    // The instanced effect's world and total matrices and light directions of sorted positions
    // first to end - 1.
    void SetInstanceArrays(const MeshDrawEntry* entries, const int32_t* order, int first, int end,
                           tkx::IEffect* effect);
    // The impostors, sorted by item and fog plane, as camera-facing cards of their atlas view,
    // up to 60 per call.
    void DrawImpostors(const ImpostorEntry* entries, int32_t* order, int count);
    // Renders the nine views of every item that uses impostors and has no atlas yet into its
    // impostor texture.
    void BuildImpostorTextures();
    // One view of the model, turned by angle degrees about the vertical axis, into the 85 x 85
    // cell at (x, y) of the current render target.
    void RenderImpostorView(tkx::AnimatedModel& model, float angle, int x, int y);
    // Refreshes the frame-wide effect values and marks them all for upload: from the current
    // world and its landscape with world lighting, else the neutral values.
    void UpdateRenderParams(bool useWorldLighting);
    // Uploads the marked values that the effect declares.
    void UploadEffectParams(tkx::IEffect* effect);
    // FOG_PLANE for one mesh of a node: its border plane in the mesh's space, or the neutral
    // plane once after a node that had one.
    void SetFogPlaneParam(tkx::IEffect* effect, SgNode* node, const tkx::ModelMesh* mesh);
    // The node's border fog plane (a, b, c, d) in the space of the mesh (its model node's for a
    // rigid mesh, else the node's); scale is not removed.
    std::array<float, 4> ComputeObjectFogPlane(SgNode* node, const tkx::ModelMesh* mesh);
    // Saves the node's render matrix and writes it turned towards its impostor view.
    void ApplyImpostorTransition(const MeshDrawEntry& entry);
    const ModelLightingCache& GetLightingCache() const { return m_lighting; }

    // The base parameters, then those of AnimatedModelParams.h; false for an item out of range
    // (and -1) or an id the server does not know.
    bool GetItemParam(int item, int id, void* out) override;
    bool SetItemParam(int item, int id, const void* value) override;
    // Gives the node its instance and, for a valid item, its effect list, configuration model,
    // skin, impostor flag and transparency mode; registers it when the model animates.
    void AttachNode(SgNode* node) override;
    // Frees the node's instance and effect list (the effect nodes stay in the tree).
    void DetachNode(SgNode* node) override;
    // Advances the pose unless the node is frozen, evaluates it and moves the effect nodes to
    // their model nodes.
    void AnimateNode(int item, const NodeAnimation& animation, int unused) override;
    // Resolves the item handles of every effect record.
    void Refresh() override;
    // Hands the queued configurations to the render side and restarts the queued nodes.
    void SyncForRender() override;
    // The loaded-models report (AnimatedModelsServerReport.cpp): false when the file does not
    // open or a write failed.
    bool WriteModelsInfo(const char* fileName) override;

    void QueueConfiguration(tkx::ModelConfiguration* configuration) override;
    void RemoveConfiguration(tkx::ModelConfiguration* configuration) override;
    // The node restarts at the next SyncForRender.
    void QueueRestart(SgNode* node);

    IMeshMaterialManager* GetMeshMaterialManager() const { return m_logos.get(); }
    // Queries by item name (the name index, case-insensitive).
    // The node's rest-pose matrix, in model space or relative to its parent; false when the
    // item or the node is missing.
    bool GetNodeMatrix(const CStr& item, const char* node, CMatrix& out, bool local) const;
    // The model box's extent; (0,0,0) when the item is missing.
    CVector GetModelSize(const CStr& item) const;
    bool HasNode(const CStr& item, const char* node) const;

    // Null for an index out of range.
    const ModelEntry* GetEntry(int item) const;
    int GetInstanceIndexBuffer() const { return m_instanceIndexBuffer; }
    tkx::IHlslShader* GetImpostorVertexShader() const { return m_impostorVertexShader; }
    tkx::IHlslShader* GetImpostorPixelShader() const { return m_impostorPixelShader; }

private:
    struct ModelDescription;

    // Keeps the items a request names (flagging it), deletes the others; returns the number of
    // requests matched.
    size_t KeepListedItems(DescriptorList& descriptors);
    // The models of the document for the requests still unflagged; adds the time spent in the
    // model reader to modelTime.
    void LoadListedModels(tkx::cmn::XmlFile* document, tkx::cmn::XmlNode* root, DescriptorList& descriptors,
                          size_t toLoad, uint32_t& modelTime);
    // The entry of an element: sounds, model and (in bulk) its levels of detail, actions and
    // impostor; null when the model does not load.
    ModelEntry* MakeEntry(tkx::cmn::XmlFile* document, tkx::cmn::XmlNode* element, const ModelDescription& model,
                          bool bulk, uint32_t& modelTime);
    void LoadDetailLevels(ModelEntry& entry, const CStr& file);
    int AppendModelItem(ModelEntry* entry, const ModelDescription& model, const CStr& fileReference);
    // Asserts that no node of the current scene refers to an item at or after the position.
    void CheckNoNodeAtOrAfter(int position) const;
    void DeleteEntry(Item& item);
    bool LoadModel(tkx::AnimatedModel& model, const CStr& file);
    ModelEntry* MutableEntry(int item);
    // Model 0 of the item; null for an item out of range or without a model.
    tkx::AnimatedModel* ModelOf(int item) const;
    tkx::AnimatedModel* ModelByName(const CStr& item) const;
    bool GetActionParam(const ModelEntry& entry, int id, void* out);
    bool SetNodeAction(int item, int id, const void* value);
    // The rebuilt effects at their model nodes' rest pose, then the actions' skins and
    // configurations in order.
    void PlaceEffectsAndApplyActions(const ModelEntry& entry, SgNode* node, const int32_t* actions, size_t count);

    // The statistics line "name" value of the frame.
    static void AddStatLine(const char* name, int value);
    void SetLitPassStates(tkx::IDevice& device, const ModelRenderParams& params);
    void AppendImpostor(ModelDrawLists& lists, const ImpostorEntry& entry);
    void AppendNodeMeshes(ModelDrawLists& lists, SgNode* node, tkx::AnimatedModel* model, bool transition);
    // The effect of the entry's mesh in the pass, with its textures and alpha test bound.
    tkx::IEffect* BindPassMode(tkx::IDevice& device, const MeshDrawEntry& entry, const ModelRenderParams& params);
    tkx::IEffect* BindLightPass(tkx::IDevice& device, const MeshDrawEntry& entry, const ModelRenderParams& params,
                                SceneGraph* graph);
    tkx::IEffect* BindShadowCasterPass(tkx::IDevice& device, const tkx::MeshMaterial* material, SceneGraph* graph);
    void UploadShadowMapParams(tkx::IEffect& effect);
    // The material of the node's mesh: the logo-aware one, else the one of the node's skin.
    const tkx::MeshMaterial* NodeMeshMaterial(SgNode& node, const tkx::AnimatedModel& model,
                                              const tkx::ModelMesh& mesh) const;
    void SetTransparentPassStates(tkx::IDevice& device);
    // Draws the node's visible meshes with its transparency values; receivers gains each effect
    // that took any of them, once.
    void DrawTransparentNode(SgNode& node, tkx::AnimatedModel& model, int frame,
                             tkx::Vector<tkx::IEffect*>& receivers);
    // The landscape's border fog plane of the index in world space; the neutral plane without one.
    std::array<float, 4> WorldFogPlane(int index) const;
    // The mesh of the instance after the frame-wide values, without a fog plane.
    void DrawInstanceMesh(const tkx::AnimatedModelInstance& instance, tkx::AnimatedModel& model,
                          const tkx::ModelMesh& mesh, tkx::IEffect* effect);
    // The mesh of the node's instance, after the frame-wide values and the fog plane.
    void DrawMesh(SgNode* node, tkx::AnimatedModel* model, const tkx::ModelMesh* mesh, tkx::IEffect* effect);

    std::unique_ptr<tkx::IModelFileReader> m_reader;
    std::unique_ptr<IMeshMaterialManager> m_logos;
    int m_instanceIndexBuffer = -1;
    tkx::IHlslShader* m_impostorVertexShader = nullptr;
    tkx::IHlslShader* m_impostorPixelShader = nullptr;
    tkx::ProfilerSection* m_animationSection = nullptr;
    tkx::CounterEntry* m_nodeCounter = nullptr;
    tkx::CounterEntry* m_meshCounter = nullptr;
    tkx::Vector<tkx::ModelConfiguration*> m_pendingConfigurations;
    tkx::Vector<SgNode*> m_restarts;
    std::unique_ptr<ModelDrawLists> m_drawLists = std::make_unique<ModelDrawLists>();
    ModelLightingCache m_lighting;
    // The render matrix of the node drawn with its impostor turn.
    CMatrix m_savedRenderMatrix = CMatrix::Identity();
    std::unique_ptr<ShadowManager> m_shadowManager;
};

// A new, inactive server over the application's device.
DataServer* CreateAnimatedModelsServer(std::unique_ptr<tkx::IModelFileReader> reader,
                                       std::unique_ptr<IMeshMaterialManager> logos);
