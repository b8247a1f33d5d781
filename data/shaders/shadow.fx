// A caster's projected shadow texture drawn dark.
#include "scenePass.fxh"

technique Shadow <string VertexFormat = "VERTEX_XYZ"; bool Default = true; string Description = "A caster's projected shadow texture drawn dark";>
{
    pass { AlphaBlendEnable = false; ZWriteEnable = true; VertexShader = PassVS; PixelShader = PassPS; }
}
