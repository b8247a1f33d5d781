// Projected shadows darkening the roads.
#include "scenePass.fxh"

technique Shadow <string VertexFormat = "VERTEX_XYZ"; bool Default = true; string Description = "Projected shadows darkening the roads";>
{
    pass { AlphaBlendEnable = true; SrcBlend = DestColor; DestBlend = Zero; ZWriteEnable = false; VertexShader = PassVS; PixelShader = PassPS; }
}
