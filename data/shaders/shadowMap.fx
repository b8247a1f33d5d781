// Shadow casters written into a shadow map.
#include "scenePass.fxh"

technique ShadowMap <string VertexFormat = "VERTEX_XYZ"; bool Default = true; string Description = "Shadow casters written into a shadow map";>
{
    pass { AlphaBlendEnable = false; ZWriteEnable = true; VertexShader = PassVS; PixelShader = PassPS; }
}
