// A point light added onto the roads: the light's colour (USER_FLOAT3_PARAM) on the road's
// surface, taken as facing up, falling off to nothing at the light's reach.
#include "lightPass.fxh"

float3 lightColour : USER_FLOAT3_PARAM = {1, 1, 1};

vertex PointLightVS {
    in vec4 in_POSITION0;
#include "lightReach.fxh"
    out vec4 COLOR0;

    void PointLightVS()
    {
        const vec3 position = in_POSITION0.xyz;
        gl_Position = vec4(position, 1.0) * total;
        const vec3 toLight = normalize(lightPosition.xyz - position + vec3(0.0, 1e-4, 0.0));
        COLOR0 = vec4(lightColour * (Reach(position) * max(toLight.y, 0.0) * 0.5), 1.0);
    }
}

pixel PointLightPS {
    in vec4 COLOR0;
    out vec4 color;

    void PointLightPS() { color = COLOR0; }
}

technique PointLight <string VertexFormat = "VERTEX_XYZ"; bool Default = true; string Description = "A point light added onto the roads";>
{
    pass { AlphaBlendEnable = true; SrcBlend = One; DestBlend = One; ZWriteEnable = false; VertexShader = PointLightVS; PixelShader = PointLightPS; }
}
