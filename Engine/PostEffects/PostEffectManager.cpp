/*
 * Owns the effect models, the sequences built from them and the running steps, and drives them
 * frame by frame. Initialize fills the parameter table first, then loads models and sequences that
 * refer to it, then prepares the drawing resources. Requests wait in a queue until ProcessRequests
 * turns them into StartEffect and KillEffect calls. Steps are never deleted where they end: they
 * go on a removal list that the next Render empties before it updates the rest, so a step can
 * finish from inside its own Update.
 */
#include "Engine/PostEffects/PostEffectManager.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/PostEffects/PostEffect.h"
#include "Engine/ThreadChecks.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/tkxapp.h"
#include "dxrender9/IDevice.h"

#include <algorithm>

namespace tkx {

PostEffectManager::PostEffectManager(IDevice* device) : m_device(device) {}

PostEffectManager::~PostEffectManager()
{
    Clear();
}

bool PostEffectManager::Initialize()
{
    RegisterWithDevice();
    // The parameter table has to be filled before LoadEffects, because models are constructed with
    // it.
    ResetParams();
    CStr error;
    ref_ptr<cmn::XmlFile> file(cmn::ReadXmlFile(kEffectsFile, &error));
    if (!file) {
        LogLine(LOG_INFO, CStr("PostEffectManager:: cannot load  ") + kEffectsFile + ", err: " + error);
        return false;
    }
    ref_ptr<cmn::XmlNode> effects(file->CreateNode(cmn::XML_EMPTY));
    // A file without an "Effects" element is no failure: the manager becomes ready with no
    // sequences.
    if (file->FirstChild(effects.get(), "Effects"))
        LoadEffects(*file, *effects);
    OnDeviceReset();
    LoadTextures();
    LoadShaders();
    // Set last, so that Render draws no passes before the targets, textures and shaders have been
    // through their loading.
    m_ready = true;
    return true;
}

bool PostEffectManager::Reload()
{
    // Clear deletes steps and models that the render side uses in Render, so that thread has to be
    // idle first.
    WaitForRenderThread();
    Clear();
    return Initialize();
}

void PostEffectManager::Clear()
{
    for (PostEffect* effect : m_activeEffects)
        delete effect;
    for (PostEffectModel* model : m_models)
        delete model;
    m_activeEffects.clear();
    // The removal list only repeats pointers owned by the active list, so it is emptied without
    // deleting.
    m_removeList.clear();
    m_models.clear();
    m_sequence.clear();
    m_params.clear();
    ReleaseResources();
    UnregisterFromDevice();
    m_ready = false;
}

// The table maps names to records inside this object, so clearing it destroys no record. After
// Clear the lookups by name fail until this runs again.
void PostEffectManager::ResetParams()
{
    m_params.clear();
    for (int id = 0; id < kPostEffectParamCount; ++id) {
        m_paramRecords[id].Reset(kPostEffectParamDefaults[id]);
        m_params[CStr(kPostEffectParamNames[id])] = &m_paramRecords[id];
    }
}

void PostEffectManager::LoadEffects(cmn::XmlFile& file, const cmn::XmlNode& effects)
{
    ref_ptr<cmn::XmlNode> node(file.CreateNode(cmn::XML_EMPTY));
    // Models are read in a pass of their own before the sequences, so a sequence may name a model
    // that stands after it in the file.
    for (bool found = effects.FirstChild(node.get(), "Model"); found; found = node->NextSibling(node.get(), "Model")) {
        auto* model = new PostEffectModel(m_params);
        model->LoadFromXml(file, *node);
        m_models.push_back(model);
    }
    for (bool found = effects.FirstChild(node.get(), "Sequence"); found;
         found = node->NextSibling(node.get(), "Sequence"))
        LoadSequence(file, *node);
}

void PostEffectManager::LoadSequence(cmn::XmlFile& file, const cmn::XmlNode& element)
{
    EffectSequence sequence;
    cmn::ReadXmlBool(sequence.loop, &element, "Loop");
    CStr name;
    cmn::ReadXmlString(name, &element, "Name");
    ref_ptr<cmn::XmlNode> unit(file.CreateNode(cmn::XML_EMPTY));
    for (bool found = element.FirstChild(unit.get(), "Unit"); found; found = unit->NextSibling(unit.get(), "Unit")) {
        CStr modelName;
        cmn::ReadXmlString(modelName, unit.get(), "Name");
        // The first match in loading order wins. Steps keep plain pointers, so one model may serve
        // several steps and sequences, and shares its state between them.
        const auto model = std::find_if(m_models.begin(), m_models.end(),
                                        [&](const PostEffectModel* m) { return m->FindByName(modelName); });
        if (model == m_models.end()) {
            LogLine(LOG_INFO, CStr("PostEffectManager: sequence ") + name + ": no model named \"" + modelName +
                                  "\", step left out");
            // Later steps move up: if the second of three units is unknown, the third becomes step
            // 1.
            continue;
        }
        sequence.steps.push_back(*model);
    }
    // A later sequence of the same name replaces the earlier one.
    m_sequence[name] = sequence;
}

bool PostEffectManager::GetParam(const CStr& name, float& value) const
{
    const auto found = m_params.find(name);
    if (found == m_params.end())
        return false;
    value = found->second->Get();
    return true;
}

bool PostEffectManager::SetParam(const CStr& name, float value)
{
    const auto found = m_params.find(name);
    if (found == m_params.end())
        return false;
    found->second->Set(value);
    return true;
}

void PostEffectManager::RequestEffect(const CStr& name, float value, int startStep)
{
    AssertMainThread();
    m_requests.push_back({name, value, startStep, true});
}

void PostEffectManager::RequestKill(const CStr& name)
{
    AssertMainThread();
    m_requests.push_back({name, 0.0f, 0, false});
}

void PostEffectManager::ProcessRequests()
{
    // Order matters for equal names. If nothing of that name runs, a start followed by a kill
    // still applies the model's start values, as the step's constructor does that, but the step is
    // removed before its first update.
    for (const EffectRequest& request : m_requests) {
        if (request.start)
            StartEffect(request.name, request.value, request.startStep);
        else
            KillEffect(request.name);
    }
    m_requests.clear();
}

bool PostEffectManager::StartEffect(const CStr& name, float value, int startStep)
{
    AssertRenderSide();
    const auto found = m_sequence.find(name);
    if (found == m_sequence.end())
        return false;
    EffectSequence& sequence = found->second;
    // Step 0 of a running sequence is a restart. The kill clears the running flag, so the flag
    // must be set after it, not before.
    if (sequence.running && startStep == 0)
        Assert(KillEffect(name), "KillEffect( effName )");
    sequence.running = true;
    int step = startStep;
    // In a looping sequence of 3 steps, step 3 becomes step 0; a negative step does too. An empty
    // sequence is refused even when it loops, since there is no step 0 to take. Clearing the flag
    // is also how the normal end of a sequence is recorded, when its last step asks for the next
    // one.
    if (step < 0 || size_t(step) >= sequence.steps.size()) {
        if (!sequence.loop || sequence.steps.empty()) {
            sequence.running = false;
            return false;
        }
        step = 0;
    }
    m_activeEffects.push_back(new PostEffect(*sequence.steps[size_t(step)], value, *this, step, name));
    return true;
}

bool PostEffectManager::KillEffect(const CStr& name)
{
    AssertRenderSide();
    const auto effect = std::find_if(m_activeEffects.begin(), m_activeEffects.end(),
                                     [&](const PostEffect* e) { return e->GetName() == name; });
    if (effect == m_activeEffects.end())
        return false;
    const auto sequence = m_sequence.find(name);
    if (Assert(sequence != m_sequence.end(), "(seqItor = m_sequence.find(effName)) != m_sequence.end()"))
        sequence->second.running = false;
    // The flag drops at once, but the step stays in the active list until RemoveScheduled, so a
    // second kill before then can find it again.
    m_removeList.push_back(*effect);
    return true;
}

void PostEffectManager::ScheduleRemoval(PostEffect* effect)
{
    AssertRenderSide();
    m_removeList.push_back(effect);
}

bool PostEffectManager::IsSequenceRunning(const CStr& name) const
{
    const auto found = m_sequence.find(name);
    return found != m_sequence.end() && found->second.running;
}

void PostEffectManager::RemoveScheduled()
{
    for (PostEffect* effect : m_removeList) {
        const auto active = std::find(m_activeEffects.begin(), m_activeEffects.end(), effect);
        // A step can be listed twice, for instance after two kills in one queue. The first entry
        // deletes it; the second no longer finds it among the active ones and is skipped, which
        // prevents a double delete.
        if (active == m_activeEffects.end())
            continue;
        m_activeEffects.erase(active);
        delete effect;
    }
    m_removeList.clear();
}

void PostEffectManager::Render(bool frameCopied)
{
    AssertRenderSide();
    // Runs before the updates so that a killed or finished step is not advanced again. The loop
    // below goes by index and rereads the size because an Update may append a step and move the
    // vector's storage, which would invalidate iterators.
    RemoveScheduled();
    // Steps started during the pass (the next of a sequence) are updated in it too.
    for (size_t i = 0; i < m_activeEffects.size(); ++i)
        m_activeEffects[i]->Update();
    // Steps keep advancing when nothing can be drawn, so sequences still run to their end.
    if (m_ready && m_device)
        DrawPasses(frameCopied);
}

void ReleaseDeviceTexture(TexHandle& handle)
{
    // Without an application or device the handle is left unchanged.
    if (IDevice* device = APP0 ? APP0->GetDevice() : nullptr)
        device->ReleaseTexture(handle);
}

}  // namespace tkx
