// The overlay depth states, and the scene's choice of the projector and light effects for a
// model by its own effect.
#include "Engine/scene/ProjectedRenderStates.h"

#include "Core/cvar/EngineConfig.h"
#include "Engine/scene/SceneGraph.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/effects/IEffect.h"

#include <cstring>

namespace {

constexpr int kDepthTestNoWrite = 2;
constexpr int kCompareLessEqual = 3;
constexpr const char* kTreeTechnique = "TreeTech";

bool IsTreeEffect(tkx::IEffect* effect)
{
    return effect && effect->GetTechniqueCount() > 0 &&
           std::strcmp(effect->GetTechnique(0).name.c_str(), kTreeTechnique) == 0;
}

}  // namespace

void PushProjectedRenderStates(tkx::IDevice& device)
{
    device.PushAndSetDepthMode(kDepthTestNoWrite);
    device.PushAndSetDepthFunc(kCompareLessEqual);
    device.PushAndSetSlopeScaleDepthBias(CVAR(g_overlaySlopeScale).GetF());
    device.PushAndSetDepthBias(CVAR(g_overlayZBias).GetF());
}

void PopProjectedRenderStates(tkx::IDevice& device)
{
    // The depth mode sets its own compare: the compare of before is restored after it.
    device.PopDepthMode();
    device.PopDepthFunc();
    device.PopSlopeScaleDepthBias();
    device.PopDepthBias();
}

tkx::IEffect* SceneGraph::GetProjectorModelShader(tkx::IEffect* modelEffect) const
{
    return IsTreeEffect(modelEffect) ? m_shadow.treeProjectorShader : m_shadow.objProjectorShader;
}

tkx::IEffect* SceneGraph::GetLightModelShader(tkx::IEffect* modelEffect) const
{
    return IsTreeEffect(modelEffect) ? m_shadow.treeLightShader : m_shadow.objectLightShader;
}
