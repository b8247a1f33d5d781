/*
 * Holds the process-wide override behind the render thread queries; a set pointer wins, so whoever
 * installs one must clear it before the object dies.
 */
#include "Engine/RenderThreadState.h"

#include "Engine/SynchronizationData.h"
#include "Engine/tkxapp.h"

namespace tkx {

namespace {
const RenderThreadState* g_installedState = nullptr;
}  // namespace

const RenderThreadState* GetRenderThreadState()
{
    if (g_installedState)
        return g_installedState;
    return APP0 ? APP0->GetSyncData() : nullptr;
}

void SetRenderThreadState(const RenderThreadState* state)
{
    g_installedState = state;
}

}  // namespace tkx
