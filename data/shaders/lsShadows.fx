// Projected shadows darkening the landscape cells of their texture (projectedShadows.fxh),
// fading out with the distance and inside the detail area.
#include "projectedShadows.fxh"
#include "cellVertex.fxh"

vertex CellShadowVS {
    in vec4 in_POSITION0;
    in ivec4 in_TEXCOORD0;
    out vec4 TEXCOORD0;
#include "cellPoint.fxh"

    void CellShadowVS()
    {
        const CellPoint p = DecodeCellPoint(in_POSITION0, in_TEXCOORD0);
        gl_Position = vec4(p.position, 1.0) * total;
        TEXCOORD0 = vec4(p.position, 1.0);
    }
}

pixel CellShadowPS {
    in vec4 TEXCOORD0;
    out vec4 color;
#include "shadowShade.fxh"

    void CellShadowPS()
    {
        const vec3 world = TEXCOORD0.xyz;
        const float shade = 1.0 - Coverage(world) * DistanceFade(world) * OutsideDetail(world);
        color = vec4(shade, shade, shade, 1.0);
    }
}

technique Shadow <string VertexFormat = "VERTEX_XYZ"; bool Default = true; string Description = "Projected shadows darkening the landscape";>
{
    pass { AlphaBlendEnable = true; SrcBlend = DestColor; DestBlend = Zero; ZWriteEnable = false; VertexShader = CellShadowVS; PixelShader = CellShadowPS; }
}
