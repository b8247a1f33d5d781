// Vertex stage of the grass under projected shadows: the grass of grassTest_vs11.vs (instance k
// of the batch is c[30 + 2k] = (x, y, z, scale) and c[31 + 2k] = (sinYaw, cosYaw, sway x,
// sway z); both ground grids sampled at the instance's foot), with the point in the cell's shadow
// texture (textureTransform, first and third outputs) and the cell's channel TFactor (the
// weather's shadow transparency / 128) faded out from FadeStart to FadeEnd away from the eye.
layout(location = 30) uniform vec4 c30[226];

uniform mat4 mViewProj;
uniform vec4 viewPos = vec4(0.0, 0.0, 0.0, 1.0);
uniform float drawDist = 150.0;
uniform vec4 lightmapTexParams = vec4(0.0, 0.0, 0.0, 0.0);
uniform vec4 diffuseTexParams = vec4(0.0, 0.0, 0.0, 0.0);
uniform mat4 textureTransform;
uniform vec4 TFactor = vec4(0.0, 0.0, 0.0, 0.0);
uniform float FadeStart = 0.0;
uniform float FadeEnd = 1000.0;

in vec4 in_POSITION0;
in vec4 in_TEXCOORD0;
out vec4 TEXCOORD0;
out vec4 TEXCOORD1;
out vec4 TEXCOORD2;
out vec4 COLOR0;
out vec4 COLOR1;

const float kSway = 0.08;

vec2 GroundCoord(vec4 params, vec3 foot)
{
    return vec2((foot.x + params.z) * params.x, (foot.z + params.w) * params.y);
}

void GrassVS()
{
    const int k = int(in_POSITION0.w + 0.5);
    const vec4 place = c30[k];
    const vec4 turn = c30[k + 1];
    const vec3 local = in_POSITION0.xyz * place.w;
    vec3 turned = vec3(local.x * turn.y + local.z * turn.x, local.y, local.z * turn.y - local.x * turn.x);
    turned.xz += turn.zw * kSway * max(local.y, 0.0);
    const vec3 world = place.xyz + turned;
    gl_Position = vec4(world, 1.0) * mViewProj;
    TEXCOORD0 = vec4(in_TEXCOORD0.xy, 0.0, 0.0);
    TEXCOORD1 = vec4(GroundCoord(diffuseTexParams, place.xyz), GroundCoord(lightmapTexParams, place.xyz));
    TEXCOORD2 = vec4(world, 1.0) * textureTransform;
    const float eyeDistance = distance(world, viewPos.xyz);
    const float fade = clamp((drawDist - eyeDistance) / max(0.2 * drawDist, 1.0), 0.0, 1.0);
    COLOR0 = vec4(1.0, 1.0, 1.0, fade);
    const float shadowFade = clamp((FadeEnd - eyeDistance) / max(FadeEnd - FadeStart, 1.0), 0.0, 1.0);
    COLOR1 = TFactor * (128.0 * shadowFade);
}
