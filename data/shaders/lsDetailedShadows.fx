// The detail texture's shadows darkening the landscape cells ahead of the viewer
// (projectedShadows.fxh), fading out toward the edge of the detail square.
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

pixel CellDetailShadowPS {
    in vec4 TEXCOORD0;
    out vec4 color;
#include "shadowShade.fxh"

    void CellDetailShadowPS()
    {
        const vec3 world = TEXCOORD0.xyz;
        const float shade = 1.0 - Coverage(world) * (1.0 - OutsideDetail(world));
        color = vec4(shade, shade, shade, 1.0);
    }
}

technique DetailShadow <string VertexFormat = "VERTEX_XYZ"; bool Default = true; string Description = "Detailed projected shadows darkening the landscape";>
{
    pass { AlphaBlendEnable = true; SrcBlend = DestColor; DestBlend = Zero; ZWriteEnable = false; VertexShader = CellShadowVS; PixelShader = CellDetailShadowPS; }
}
