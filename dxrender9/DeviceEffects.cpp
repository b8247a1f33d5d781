// The device's effects: the registry keyed by normalised file name and sorted switches, their
// reload (a trial load first, then the registered object again, technique kept) and the reset
// steps.
#include "Core/Assert.h"
#include "dxrender9/CDevice.h"
#include "dxrender9/effects/EffectImpl.h"

#include <algorithm>

namespace tkx {

// Looks the effect up in the registry first and compiles only on a miss. A null name gives null.
// Whichever way the effect is found, the caller gets a reference to give back with Release.
IEffect* CDevice::LoadEffect(const char* fileName, bool autoParameters, const Vector<int>& compileSwitches)
{
    CheckRenderThread();
    if (!fileName)
        return nullptr;
    EffectKey key;
    key.name = fileName;
    key.name.NormalizeBackslashPath();
    key.switches = compileSwitches;
    // Sorting and dropping duplicates makes the key independent of how the switches were listed:
    // {3, 1, 3} and {1, 3} find the same effect.
    std::sort(key.switches.begin(), key.switches.end());
    key.switches.erase(std::unique(key.switches.begin(), key.switches.end()), key.switches.end());
    const auto found = m_effects.find(key);
    if (found != m_effects.end()) {
        found->second->AddRef();
        return found->second;
    }
    auto* effect = new EffectImpl(*this, autoParameters);
    if (!effect->LoadFromFile(fileName, key.switches)) {
        // No reference has been added yet, so a failed load is deleted directly and leaves no
        // entry in the map.
        delete effect;
        return nullptr;
    }
    effect->AddRef();
    effect->SetRegistered(true);
    // The map stores the bare pointer and takes no reference for itself.
    m_effects[key] = effect;
    return effect;
}

void CDevice::UnregisterEffect(const EffectKey& key)
{
    m_effects.erase(key);
}

// A file that fails its trial leaves its effect with the objects it already had and turns the
// result false, while the loop goes on with the other effects.
bool CDevice::ReloadEffects()
{
    bool result = true;
    EffectImpl trial(*this, false);
    for (auto& [key, effect] : m_effects) {
        // Name and switches are copied, so the reload below doesn't read its arguments from the
        // object it is refilling.
        const CStr fileName = effect->FileName();
        const Vector<int> switches = effect->CompileParams();
        const int technique = effect->GetTechniqueIndex();
        if (trial.LoadFromFile(fileName.c_str(), switches)) {
            trial.ReleaseEffectObjects();
            effect->ReleaseEffectObjects();
            Assert(effect->LoadFromFile(fileName.c_str(), switches), "effect->LoadFromFile( fileName.c_str(), compileParams )");
        } else {
            trial.ReleaseEffectObjects();
            result = false;
        }
        effect->SetTechnique(technique);
    }
    return result;
}

void CDevice::OnLostDeviceEffects()
{
    for (auto& [key, effect] : m_effects)
        effect->OnLostDevice();
}

void CDevice::OnResetDeviceEffects()
{
    for (auto& [key, effect] : m_effects)
        effect->OnResetDevice();
}

}  // namespace tkx
