// A point light added onto the roads.
#include "scenePass.fxh"

technique PointLight <string VertexFormat = "VERTEX_XYZ"; bool Default = true; string Description = "A point light added onto the roads";>
{
    pass { AlphaBlendEnable = true; SrcBlend = One; DestBlend = One; ZWriteEnable = false; VertexShader = PassVS; PixelShader = PassPS; }
}
