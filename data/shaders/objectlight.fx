// A point light added onto the objects.
#include "scenePass.fxh"

technique PointLight <string VertexFormat = "VERTEX_XYZ"; bool Default = true; string Description = "A point light added onto the objects";>
{
    pass { AlphaBlendEnable = true; SrcBlend = One; DestBlend = One; ZWriteEnable = false; VertexShader = PassVS; PixelShader = PassPS; }
}
