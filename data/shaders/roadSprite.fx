// A sprite laid onto the roads.
#include "scenePass.fxh"

technique Sprite <string VertexFormat = "VERTEX_XYZ"; bool Default = true; string Description = "A sprite laid onto the roads";>
{
    pass { AlphaBlendEnable = true; SrcBlend = SrcAlpha; DestBlend = InvSrcAlpha; ZWriteEnable = false; VertexShader = PassVS; PixelShader = PassPS; }
}
