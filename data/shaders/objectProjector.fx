// A projector's light added onto the objects: a round spot over the projector's texture
// square, fading with the distance to the projector.
#include "modelPass.fxh"

vertex ProjectorVS {
    in vec4 in_POSITION0;
    in vec4 in_NORMAL0;
    out vec4 TEXCOORD0;
    out vec4 TEXCOORD1;

    void ProjectorVS()
    {
        vec4 position = vec4(in_POSITION0.xyz, 1.0);
        gl_Position = position * total;
        float reach = clamp(1.0 - length(lightPosition.xyz - position.xyz) / max(radius, 1e-4), 0.0, 1.0);
        float falloff = reach * reach;
        TEXCOORD0 = position * toProjector;
        vec3 normal = in_NORMAL0.xyz * inversesqrt(max(dot(in_NORMAL0.xyz, in_NORMAL0.xyz), 1e-12));
        vec3 direction = towardProjector * inversesqrt(max(dot(towardProjector, towardProjector), 1e-12));
        TEXCOORD1 = vec4(falloff * max(dot(normal, direction), 0.0), 0.0, 0.0, 0.0);
    }
}

pixel ProjectorPS {
    in vec4 TEXCOORD0;
    in vec4 TEXCOORD1;
    out vec4 color;

    void ProjectorPS()
    {
        vec2 spot = TEXCOORD0.xy / max(abs(TEXCOORD0.w), 1e-4) * 2.0 - 1.0;
        float lit = TEXCOORD0.w > 0.0 ? clamp(1.0 - dot(spot, spot), 0.0, 1.0) * TEXCOORD1.x : 0.0;
        color = vec4(lit, lit, lit, 1.0);
    }
}

technique Projector <string VertexFormat = "VERTEX_XYZNT1"; bool Default = true; string Description = "A projector's light added onto the objects";>
{
    pass { AlphaBlendEnable = true; SrcBlend = One; DestBlend = One; ZWriteEnable = false; VertexShader = ProjectorVS; PixelShader = ProjectorPS; }
}
