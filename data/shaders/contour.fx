// The outline of a highlighted model in its contour colour.
#include "scenePass.fxh"

technique Contour <string VertexFormat = "VERTEX_XYZ"; bool Default = true; string Description = "The outline of a highlighted model in its contour colour";>
{
    pass { AlphaBlendEnable = true; SrcBlend = SrcAlpha; DestBlend = InvSrcAlpha; ZWriteEnable = false; VertexShader = PassVS; PixelShader = PassPS; }
}
