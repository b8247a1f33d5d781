// A projector's light added onto the landscape.
#include "scenePass.fxh"

technique Projector <string VertexFormat = "VERTEX_XYZ"; bool Default = true; string Description = "A projector's light added onto the landscape";>
{
    pass { AlphaBlendEnable = true; SrcBlend = One; DestBlend = One; ZWriteEnable = false; VertexShader = PassVS; PixelShader = PassPS; }
}
