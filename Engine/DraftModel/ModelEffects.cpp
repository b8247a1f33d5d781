/*
 * Decides whether an effect variant can be built by testing each of its bits in turn and
 * collecting the compile switch for each one that passes.
 */
#include "Engine/DraftModel/ModelEffects.h"

#include "Engine/scene/SceneGraph.h"
#include "Engine/skelModel/MeshMaterial.h"
#include "Engine/skelModel/ModelDevice.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/effects/IEffect.h"

namespace tkx {

namespace {

constexpr int kInstancingSwitch = 0;
constexpr int kShadowMapSwitch = 1;

int CurrentMaxInstances(IEffect* effect)
{
    const int technique = effect->GetTechniqueIndex();
    // An index outside the technique list counts as no instancing.
    return technique >= 0 && technique < effect->GetTechniqueCount() ? effect->GetTechnique(technique).maxInstances : 0;
}

}  // namespace

bool CanBuildPassVariant(int variant, Vector<int>& switches, IEffect* plain)
{
    if (variant & MaterialPass::INSTANCED) {
        IDevice* device = ModelDevice();
        if (!device || !device->GetFeature(FEATURE_INSTANCING) || !plain || CurrentMaxInstances(plain) == 0)
            return false;
        switches.push_back(kInstancingSwitch);
    }
    if (variant & MaterialPass::SHADOW_MAP) {
        // When this fails for a variant with both bits, the instancing switch is already in the
        // list, so use the list only after true.
        if (!SceneGraph::AreShadowMapsAvailable())
            return false;
        switches.push_back(kShadowMapSwitch);
    }
    return true;
}

}  // namespace tkx
