#include "Engine/scene/TransparencyPolicy.h"

#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"

bool DefaultTransparencyPolicy::ComputeTransparency(SgNode*, float)
{
    return true;
}

float DefaultTransparencyPolicy::GetRadius()
{
    return CVAR(g_transparentRadius).GetF();
}

bool DefaultTransparencyPolicy::CheckNode(SgNode*)
{
    return false;
}

void DefaultTransparencyPolicy::Update() {}
