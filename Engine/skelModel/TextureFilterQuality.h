// The texture filter of the model shaders. g_texturesFilter (default 4) selects the shader
// macros MIN_MAG_FILTER and MIP_FILTER: 3 gives "Anisotropic" and "Linear", 5 "Linear" and
// "Linear", any other value "Linear" and "Point". The option windows call
// ApplyTextureFilterQuality after the setting changes: it sets both macros and reloads the
// device's shaders and effects.
#pragma once

namespace tkx {

void ApplyTextureFilterQuality();

}  // namespace tkx
