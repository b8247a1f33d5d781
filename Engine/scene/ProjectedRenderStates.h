// The depth states of everything drawn on top of geometry already in the depth buffer
// (projected textures, light pools, decals, projected shadows, sprites, particles): the overlay
// passes the depth test at equal depth without writing it and is pulled slightly toward the
// viewer by the biases g_overlaySlopeScale and g_overlayZBias. Every push is matched by one pop.
#pragma once

namespace tkx {
class IDevice;
}

// Pushes depth mode 2 (test less-or-equal, no writes), the compare less-or-equal, the
// slope-scaled depth bias and the depth bias.
void PushProjectedRenderStates(tkx::IDevice& device);
// Pops the four states again: the depth mode before the compare, which the mode would
// otherwise overwrite with its own.
void PopProjectedRenderStates(tkx::IDevice& device);
