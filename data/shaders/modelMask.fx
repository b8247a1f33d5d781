// The painted model material of custom skins: the diffuse map tinted through the mask map by the
// skin's three colours, then lit as the diffuse material (modelLit.fxh).
#define MODEL_MASK_TINT 1
#include "modelLit.fxh"
