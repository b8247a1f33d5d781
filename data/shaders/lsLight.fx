// A point light added onto the landscape: the cell's diffuse texture (stage 0) in the light's
// colour (USER_FLOAT3_PARAM), falling off to nothing at the light's reach.
#include "lightPass.fxh"
#include "cellVertex.fxh"

float3 lightColour : USER_FLOAT3_PARAM = {1, 1, 1};
texture diffuse : DIFFUSE_MAP_0;
sampler2D diffuseSampler = sampler_state { Texture = diffuse; MinFilter = Linear; MagFilter = Linear; MipFilter = Linear; };

vertex PointLightVS {
    in vec4 in_POSITION0;
    in ivec4 in_TEXCOORD0;
#include "lightReach.fxh"
#include "cellPoint.fxh"
    out vec4 TEXCOORD0;
    out vec4 COLOR0;

    void PointLightVS()
    {
        const CellPoint p = DecodeCellPoint(in_POSITION0, in_TEXCOORD0);
        gl_Position = vec4(p.position, 1.0) * total;
        const vec3 toLight = normalize(lightPosition.xyz - p.position + vec3(0.0, 1e-4, 0.0));
        TEXCOORD0 = vec4(p.diffuseUv, 0.0, 0.0);
        COLOR0 = vec4(lightColour * (Reach(p.position) * max(dot(p.normal, toLight), 0.0)), 1.0);
    }
}

pixel PointLightPS {
    in vec4 TEXCOORD0;
    in vec4 COLOR0;
    out vec4 color;

    void PointLightPS() { color = vec4(texture(diffuseSampler, TEXCOORD0.xy).rgb * COLOR0.rgb, 1.0); }
}

technique PointLight <string VertexFormat = "VERTEX_XYZ"; bool Default = true; string Description = "A point light added onto the landscape";>
{
    pass { AlphaBlendEnable = true; SrcBlend = One; DestBlend = One; ZWriteEnable = false; VertexShader = PointLightVS; PixelShader = PointLightPS; }
}
