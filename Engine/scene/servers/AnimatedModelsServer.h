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
#pragma once
#include "Engine/scene/servers/DataServer.h"
#include "Engine/scene/servers/IMeshMaterialManager.h"
#include "Engine/scene/servers/ModelEntry.h"
#include "Engine/skelModel/IModelFileReader.h"

#include <cstdint>
#include <memory>

namespace tkx {
class IHlslShader;
class ProfilerSection;
struct CounterEntry;
}  // namespace tkx

class AnimatedModelsServer final : public DataServer, public tkx::KernelHeap {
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
    // The models are drawn by the animated-model renderer, which this build does not have.
    void RenderItem(int item, const void* parameters) override;
    void ReadItems(DescriptorList& descriptors) override;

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

    std::unique_ptr<tkx::IModelFileReader> m_reader;
    std::unique_ptr<IMeshMaterialManager> m_logos;
    int m_instanceIndexBuffer = -1;
    tkx::IHlslShader* m_impostorVertexShader = nullptr;
    tkx::IHlslShader* m_impostorPixelShader = nullptr;
    tkx::ProfilerSection* m_animationSection = nullptr;
    tkx::CounterEntry* m_nodeCounter = nullptr;
    tkx::CounterEntry* m_meshCounter = nullptr;
};

// A new, inactive server over the application's device.
DataServer* CreateAnimatedModelsServer(std::unique_ptr<tkx::IModelFileReader> reader,
                                       std::unique_ptr<IMeshMaterialManager> logos);
