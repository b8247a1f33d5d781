// A projector's light added onto the roads: the projected texture (stage 0) on the road's
// surface, taken as facing up, falling off with the distance. USER_FLOAT4x4_PARAM takes a world
// point to the projector's texture space.
#include "lightPass.fxh"

float4x4 toProjector : USER_FLOAT4x4_PARAM;
float3 towardProjector : USER_FLOAT3_PARAM = {0, 1, 0};
texture projected : DIFFUSE_MAP_0;
sampler2D projectedSampler = sampler_state { Texture = projected; MinFilter = Linear; MagFilter = Linear; AddressU = Clamp; AddressV = Clamp; };

vertex ProjectorVS {
    in vec4 in_POSITION0;
#include "lightReach.fxh"
    out vec4 TEXCOORD0;
    out vec4 TEXCOORD1;

    void ProjectorVS()
    {
        const vec3 position = in_POSITION0.xyz;
        gl_Position = vec4(position, 1.0) * total;
        TEXCOORD0 = vec4(position, 1.0) * toProjector;
        const vec3 toward = towardProjector * inversesqrt(max(dot(towardProjector, towardProjector), 1e-12));
        TEXCOORD1 = vec4(Reach(position) * max(toward.y, 0.0) * 0.5, 0.0, 0.0, 0.0);
    }
}

pixel ProjectorPS {
    in vec4 TEXCOORD0;
    in vec4 TEXCOORD1;
    out vec4 color;

    void ProjectorPS()
    {
        if (TEXCOORD0.w <= 0.0)
            discard;
        const vec2 uv = TEXCOORD0.xy / TEXCOORD0.w;
        if (any(lessThan(uv, vec2(0.0))) || any(greaterThan(uv, vec2(1.0))))
            discard;
        color = vec4(texture(projectedSampler, uv).rgb * TEXCOORD1.x, 1.0);
    }
}

technique Projector <string VertexFormat = "VERTEX_XYZ"; bool Default = true; string Description = "A projector's light added onto the roads";>
{
    pass { AlphaBlendEnable = true; SrcBlend = One; DestBlend = One; ZWriteEnable = false; VertexShader = ProjectorVS; PixelShader = ProjectorPS; }
}
