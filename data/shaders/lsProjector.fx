// A projector's light added onto the landscape: the projected texture (stage 0) over the cell's
// diffuse texture (stage 1), lit along the projector's direction and falling off with the
// distance. USER_FLOAT4x4_PARAM takes a world point to the projector's texture space,
// USER_FLOAT3_PARAM points back toward the projector.
#include "lightPass.fxh"
#include "cellVertex.fxh"

float4x4 toProjector : USER_FLOAT4x4_PARAM;
float3 towardProjector : USER_FLOAT3_PARAM = {0, 1, 0};
texture projected : DIFFUSE_MAP_0;
texture diffuse : DIFFUSE_MAP_1;
sampler2D projectedSampler = sampler_state { Texture = projected; MinFilter = Linear; MagFilter = Linear; AddressU = Clamp; AddressV = Clamp; };
sampler2D diffuseSampler = sampler_state { Texture = diffuse; MinFilter = Linear; MagFilter = Linear; };

vertex ProjectorVS {
    in vec4 in_POSITION0;
    in ivec4 in_TEXCOORD0;
    out vec4 TEXCOORD0;
    out vec4 TEXCOORD1;
    out vec4 TEXCOORD2;
    out vec4 TEXCOORD3;
#include "cellPoint.fxh"

    void ProjectorVS()
    {
        const CellPoint p = DecodeCellPoint(in_POSITION0, in_TEXCOORD0);
        gl_Position = vec4(p.position, 1.0) * total;
        TEXCOORD0 = vec4(p.position, 1.0) * toProjector;
        TEXCOORD1 = vec4(p.diffuseUv, 0.0, 0.0);
        TEXCOORD2 = vec4(p.position, 1.0);
        TEXCOORD3 = vec4(p.normal, 0.0);
    }
}

pixel ProjectorPS {
    in vec4 TEXCOORD0;
    in vec4 TEXCOORD1;
    in vec4 TEXCOORD2;
    in vec4 TEXCOORD3;
    out vec4 color;
#include "lightReach.fxh"

    void ProjectorPS()
    {
        if (TEXCOORD0.w <= 0.0)
            discard;
        const vec2 uv = TEXCOORD0.xy / TEXCOORD0.w;
        if (any(lessThan(uv, vec2(0.0))) || any(greaterThan(uv, vec2(1.0))))
            discard;
        const vec3 toward = normalize(towardProjector + vec3(0.0, 1e-6, 0.0));
        const float lit = Reach(TEXCOORD2.xyz) * max(dot(normalize(TEXCOORD3.xyz), toward), 0.0);
        color = vec4(texture(projectedSampler, uv).rgb * texture(diffuseSampler, TEXCOORD1.xy).rgb * lit, 1.0);
    }
}

technique Projector <string VertexFormat = "VERTEX_XYZ"; bool Default = true; string Description = "A projector's light added onto the landscape";>
{
    pass { AlphaBlendEnable = true; SrcBlend = One; DestBlend = One; ZWriteEnable = false; VertexShader = ProjectorVS; PixelShader = ProjectorPS; }
}
