// Vertex stage of the grass. Every vertex of copy k of the model carries 2k in its fourth
// position component; instance k of the batch is c[30 + 2k] = (x, y, z, scale) and c[31 + 2k] =
// (sinYaw, cosYaw, sway x, sway z). The tuft is scaled, turned about y, its upper part swayed,
// and placed at the instance. Both ground grids are sampled at the instance's foot through their
// world-space transforms (u, v) = ((x + p.z) p.x, (z + p.w) p.y), so the whole tuft takes the
// colour and light of the ground it stands on; it fades out over the last fifth of drawDist. The
// shadow-map variant passes the position in the first shadow map on.
layout(location = 30) uniform vec4 c30[226];

uniform mat4 mViewProj;
uniform vec3 viewPos = vec3(0.0, 0.0, 0.0);
uniform float drawDist = 150.0;
uniform vec4 lightmapTexParams = vec4(0.0, 0.0, 0.0, 0.0);
uniform vec4 diffuseTexParams = vec4(0.0, 0.0, 0.0, 0.0);

in vec4 in_POSITION0;
in vec4 in_TEXCOORD0;
out vec4 TEXCOORD0;
out vec4 TEXCOORD1;
out vec4 COLOR0;
#ifdef COMPILE_SUPPORT_SHADOWMAP
uniform mat4 shadowmapMat0;
out vec4 TEXCOORD2;
#endif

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
    const float fade = clamp((drawDist - distance(world, viewPos)) / max(0.2 * drawDist, 1.0), 0.0, 1.0);
    COLOR0 = vec4(1.0, 1.0, 1.0, fade);
#ifdef COMPILE_SUPPORT_SHADOWMAP
    TEXCOORD2 = vec4(world, 1.0) * shadowmapMat0;
#endif
}
