// The blur of the shadow textures: Tech1 for projected shadows, Tech2 for shadow maps.
#include "scenePass.fxh"

technique Tech1 <string VertexFormat = "VERTEX_XYZ"; bool Default = true; string Description = "Blur of the projected shadow textures";>
{
    pass { AlphaBlendEnable = true; SrcBlend = SrcAlpha; DestBlend = InvSrcAlpha; ZEnable = false; VertexShader = PassVS; PixelShader = PassPS; }
}

technique Tech2 <string VertexFormat = "VERTEX_XYZ"; string Description = "Blur of the shadow maps";>
{
    pass { AlphaBlendEnable = false; ZEnable = false; VertexShader = PassVS; PixelShader = PassPS; }
}
