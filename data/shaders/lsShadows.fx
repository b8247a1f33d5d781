// Projected shadows darkening the landscape.
#include "scenePass.fxh"

technique Shadow <string VertexFormat = "VERTEX_XYZ"; bool Default = true; string Description = "Projected shadows darkening the landscape";>
{
    pass { AlphaBlendEnable = true; SrcBlend = DestColor; DestBlend = Zero; ZWriteEnable = false; VertexShader = PassVS; PixelShader = PassPS; }
}
