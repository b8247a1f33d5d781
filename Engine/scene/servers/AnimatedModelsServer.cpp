// The server's life: construction, activation with the logo materials, the instance buffer and
// the impostor shaders, deactivation and the deletion of entries.
#include "Engine/scene/servers/AnimatedModelsServer.h"

#include "Core/cvar/EngineConfig.h"
#include "Engine/ReleaseShader.h"
#include "Engine/scene/servers/ImpostorResources.h"
#include "Engine/scene/shadows/ShadowManager.h"
#include "Engine/skelModel/ModelDevice.h"
#include "Engine/tkxapp.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/shaders/IHlslShader.h"
#include "dxrender9/shaders/ShaderMacro.h"

using namespace tkx;

namespace {

constexpr const char* kLogosModelGam = "data\\models\\Logos\\Logos.gam";
constexpr const char* kLogosModelSam = "data\\models\\Logos\\Logos.sam";
constexpr const char* kImpostorVertexShaderFile = "data/shaders/impostorTest_vs11.vs";
constexpr const char* kImpostorPixelShaderFile = "data/shaders/impostorTest_ps11.ps";
constexpr int kVertexShaderProfile = 0;
constexpr int kPixelShaderProfile = 3;
constexpr uint32_t kAnimationSectionHistory = 30;
constexpr int32_t kIntegerCounter = 1;

// Resolves the name once so that the server can keep the pointer; the result is null when the
// registry returns no entry.
CounterEntry* StartCounter(Counters& counters, const char* name)
{
    CounterEntry* counter = counters.GetEntry(counters.Register(name, false));
    if (counter) {
        counter->kind = kIntegerCounter;
        counter->value = 0;
    }
    return counter;
}

}  // namespace

DataServer* CreateAnimatedModelsServer(std::unique_ptr<IModelFileReader> reader,
                                       std::unique_ptr<IMeshMaterialManager> logos)
{
    return new AnimatedModelsServer(std::move(reader), std::move(logos));
}

AnimatedModelsServer::AnimatedModelsServer(std::unique_ptr<IModelFileReader> reader,
                                           std::unique_ptr<IMeshMaterialManager> logos)
    : m_reader(std::move(reader)), m_logos(std::move(logos))
{
    // Without an application the section and counter pointers keep their null defaults.
    if (tkxApplication* application = APP0) {
        Profiler& profiler = application->GetProfiler();
        m_animationSection = profiler.GetSection(profiler.AddSection("animated", kAnimationSectionHistory));
        m_nodeCounter = StartCounter(application->GetCounters(), "nodes");
        m_meshCounter = StartCounter(application->GetCounters(), "meshes");
    }
    // Taken once: the model effects are compiled with the macro the server starts with.
    if (IDevice* device = ModelDevice()) {
        // Both cases act on the device, so a macro set earlier does not outlast a change of the
        // setting.
        if (CVAR(g_globalModelsLightmap).GetB()) {
            ShaderMacro macro;
            macro.name = kGlobalLightmapMacro;
            macro.value = "true";
            device->SetShaderMacro(macro);
        } else {
            device->RemoveShaderMacro(kGlobalLightmapMacro);
        }
    }
}

// Deactivate has to run while the base class still holds the items, since their payloads are raw
// pointers that it deletes.
AnimatedModelsServer::~AnimatedModelsServer()
{
    Deactivate();
    if (m_logos)
        m_logos->Clear();
}

bool AnimatedModelsServer::Activate()
{
    if (m_logos)
        m_logos->Load(CVAR(loadFromGAM).GetB() ? kLogosModelGam : kLogosModelSam, CVAR(pathToBelongsToLogos).GetS());
    IDevice* device = ModelDevice();
    if (!device)
        return false;
    // Deactivate keeps this buffer, so a later activation reuses it instead of creating another.
    if (m_instanceIndexBuffer < 0)
        m_instanceIndexBuffer = CreateInstanceIndexBuffer(*device);
    // Activation can be repeated, so shaders held from an earlier one are given back before the
    // members are overwritten.
    ReleaseShader(m_impostorVertexShader);
    ReleaseShader(m_impostorPixelShader);
    m_impostorVertexShader = device->LoadHlslShader(kImpostorVertexShaderFile, "ImpostorVS", kVertexShaderProfile, {});
    if (!m_impostorVertexShader)
        return false;
    m_impostorPixelShader = device->LoadHlslShader(kImpostorPixelShaderFile, "ImpostorPS", kPixelShaderProfile, {});
    if (!m_impostorPixelShader)
        return false;
    // Reached with both shaders loaded. An earlier return leaves the flag unset, though the logos
    // and the buffer may already be loaded.
    m_active = true;
    // Items read before the shaders wait for their atlas until now.
    BuildImpostorTextures();
    return true;
}

// Entries go before the list is cleared, because clearing alone would drop the raw payload
// pointers and leak them. A second call finds no items and deletes nothing.
bool AnimatedModelsServer::Deactivate()
{
    DataServer::Deactivate();
    for (Item& item : Items())
        DeleteEntry(item);
    if (m_logos)
        m_logos->ReleaseModel();
    Items().clear();
    // The index is built from the items, so it must be redone once they are gone or names would
    // still resolve to old positions.
    RebuildNameIndex();
    ReleaseShader(m_impostorVertexShader);
    ReleaseShader(m_impostorPixelShader);
    return true;
}

void AnimatedModelsServer::DeleteEntry(Item& item)
{
    auto* entry = static_cast<ModelEntry*>(item.payload);
    // Cleared before the teardown so that the item holds no dangling pointer; a repeated call
    // stops at the null test.
    item.payload = nullptr;
    if (!entry)
        return;
    IDevice* device = ModelDevice();
    // Impostor resources are released through the device and before the entry that records them is
    // deleted.
    if (entry->useImpostors && device)
        ReleaseImpostor(*device, *entry);
    // Slots can be null, for instance where a level of detail is absent.
    for (std::unique_ptr<AnimatedModel>& model : entry->models)
        if (model)
            model->Clear();
    delete entry;
}

int AnimatedModelsServer::RenderItem(int, const void*)
{
    return 0;
}

const ModelEntry* AnimatedModelsServer::GetEntry(int item) const
{
    const Item* record = GetItem(item);
    // Null covers both a missing item and one without a payload. The cast relies on each payload
    // of this server being a ModelEntry.
    return record ? static_cast<const ModelEntry*>(record->payload) : nullptr;
}

ModelEntry* AnimatedModelsServer::MutableEntry(int item)
{
    return const_cast<ModelEntry*>(GetEntry(item));
}

AnimatedModel* AnimatedModelsServer::ModelOf(int item) const
{
    const ModelEntry* entry = GetEntry(item);
    // The entry keeps ownership, so the pointer is good until DeleteEntry runs for the item.
    return entry ? entry->models[0].get() : nullptr;
}
