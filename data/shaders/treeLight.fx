// A point light added onto the trees (leaves lit from both sides), fading to nothing at its radius.
#include "modelPass.fxh"

vertex PointLightVS {
    in vec4 in_POSITION0;
    in vec4 in_NORMAL0;
    out vec4 TEXCOORD0;

    void PointLightVS()
    {
        vec4 position = vec4(in_POSITION0.xyz, 1.0);
        gl_Position = position * total;
        float reach = clamp(1.0 - length(lightPosition.xyz - position.xyz) / max(radius, 1e-4), 0.0, 1.0);
        float falloff = reach * reach;
        vec3 normal = in_NORMAL0.xyz * inversesqrt(max(dot(in_NORMAL0.xyz, in_NORMAL0.xyz), 1e-12));
        vec3 toLight = lightPosition.xyz - position.xyz;
        toLight *= inversesqrt(max(dot(toLight, toLight), 1e-12));
        float lit = falloff * abs(dot(normal, toLight));
        TEXCOORD0 = vec4(lit, lit, lit, 1.0);
    }
}

pixel PointLightPS {
    in vec4 TEXCOORD0;
    out vec4 color;

    void PointLightPS() { color = TEXCOORD0; }
}

technique PointLight <string VertexFormat = "VERTEX_XYZNT1"; bool Default = true; string Description = "A point light added onto the trees (leaves lit from both sides)";>
{
    pass { AlphaBlendEnable = true; SrcBlend = One; DestBlend = One; ZWriteEnable = false; VertexShader = PointLightVS; PixelShader = PointLightPS; }
}
