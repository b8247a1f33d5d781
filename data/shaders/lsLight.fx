// A point light added onto the landscape: the cell's diffuse texture (stage 0) in the light's
// colour (USER_FLOAT3_PARAM), falling off to nothing at the light's reach.
#include "lightPass.fxh"
#include "cellVertex.fxh"

float3 lightColour : USER_FLOAT3_PARAM = {1, 1, 1};
texture diffuse : DIFFUSE_MAP_0;
sampler2D diffuseSampler = sampler_state { Texture = diffuse; MinFilter = Linear; MagFilter = Linear; };

vertex PointLightVS {
    in vec4 in_POSITION0;
    in ivec4 in_TEXCOORD0;
    out vec4 TEXCOORD0;
    out vec4 TEXCOORD1;
    out vec4 TEXCOORD2;
#include "cellPoint.fxh"

    void PointLightVS()
    {
        const CellPoint p = DecodeCellPoint(in_POSITION0, in_TEXCOORD0);
        gl_Position = vec4(p.position, 1.0) * total;
        TEXCOORD0 = vec4(p.diffuseUv, 0.0, 0.0);
        TEXCOORD1 = vec4(p.position, 1.0);
        TEXCOORD2 = vec4(p.normal, 0.0);
    }
}

pixel PointLightPS {
    in vec4 TEXCOORD0;
    in vec4 TEXCOORD1;
    in vec4 TEXCOORD2;
    out vec4 color;
#include "lightReach.fxh"

    void PointLightPS()
    {
        const vec3 toLight = normalize(lightPosition.xyz - TEXCOORD1.xyz + vec3(0.0, 1e-4, 0.0));
        const float lit = Reach(TEXCOORD1.xyz) * max(dot(normalize(TEXCOORD2.xyz), toLight), 0.0);
        color = vec4(texture(diffuseSampler, TEXCOORD0.xy).rgb * lightColour * lit, 1.0);
    }
}

technique PointLight <string VertexFormat = "VERTEX_XYZ"; bool Default = true; string Description = "A point light added onto the landscape";>
{
    pass { AlphaBlendEnable = true; SrcBlend = One; DestBlend = One; ZWriteEnable = false; VertexShader = PointLightVS; PixelShader = PointLightPS; }
}
