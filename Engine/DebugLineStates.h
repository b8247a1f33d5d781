// The flat state in which debug overlays draw their lines over the world: no lighting, no fog,
// texture stages 0 to 7 unbound (so every line shows its vertex colour) and a plain white
// material. SetDebugLineStates pushes lighting and fog; RestoreDebugLineStates pops them again.
// The passes after the overlay bind their own textures and material.
#pragma once

namespace tkx {

class IDevice;

inline constexpr int kDebugLineTextureStages = 8;

void SetDebugLineStates(IDevice& device);
void RestoreDebugLineStates(IDevice& device);

}  // namespace tkx
