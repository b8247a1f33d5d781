// The detail texture's shadows darkening the road pieces ahead of the viewer
// (projectedShadows.fxh), fading out toward the edge of the detail square. The vertices are in
// world space.
#include "projectedShadows.fxh"

vertex RoadShadowVS {
    in vec4 in_POSITION0;
    out vec4 TEXCOORD0;

    void RoadShadowVS()
    {
        const vec4 position = vec4(in_POSITION0.xyz, 1.0);
        gl_Position = position * total;
        TEXCOORD0 = position;
    }
}

pixel RoadDetailShadowPS {
    in vec4 TEXCOORD0;
    out vec4 color;
#include "shadowShade.fxh"

    void RoadDetailShadowPS()
    {
        const vec3 world = TEXCOORD0.xyz;
        const float shade = 1.0 - Coverage(world) * (1.0 - OutsideDetail(world));
        color = vec4(shade, shade, shade, 1.0);
    }
}

technique DetailShadow <string VertexFormat = "VERTEX_XYZ"; bool Default = true; string Description = "Detailed projected shadows darkening the roads";>
{
    pass { AlphaBlendEnable = true; SrcBlend = DestColor; DestBlend = Zero; ZWriteEnable = false; VertexShader = RoadShadowVS; PixelShader = RoadDetailShadowPS; }
}
