// Detailed projected shadows darkening the landscape.
#include "scenePass.fxh"

technique DetailShadow <string VertexFormat = "VERTEX_XYZ"; bool Default = true; string Description = "Detailed projected shadows darkening the landscape";>
{
    pass { AlphaBlendEnable = true; SrcBlend = DestColor; DestBlend = Zero; ZWriteEnable = false; VertexShader = PassVS; PixelShader = PassPS; }
}
