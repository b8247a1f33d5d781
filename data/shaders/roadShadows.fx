// Projected shadows darkening the road pieces of their texture's cells (projectedShadows.fxh),
// fading out with the distance and inside the detail area. The vertices are in world space.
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

pixel RoadShadowPS {
    in vec4 TEXCOORD0;
    out vec4 color;
#include "shadowShade.fxh"

    void RoadShadowPS()
    {
        const vec3 world = TEXCOORD0.xyz;
        const float shade = 1.0 - Coverage(world) * DistanceFade(world) * OutsideDetail(world);
        color = vec4(shade, shade, shade, 1.0);
    }
}

technique Shadow <string VertexFormat = "VERTEX_XYZ"; bool Default = true; string Description = "Projected shadows darkening the roads";>
{
    pass { AlphaBlendEnable = true; SrcBlend = DestColor; DestBlend = Zero; ZWriteEnable = false; VertexShader = RoadShadowVS; PixelShader = RoadShadowPS; }
}
