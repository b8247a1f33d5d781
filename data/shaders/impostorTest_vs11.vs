// Vertex stage of the impostors: card i of the batch (its number in the vertex's z) reads c[20 +
// i] = (x, y, z, view + 100 x hundredths of the scale): the card, scaled, turned to face the
// camera by mBillboard and stood at (x, y, z), shows the atlas cell of its view (column view mod
// 3, row view div 3, 85 of 256 texels square). Fog: the terrain's band by depth (g_FogTerm: 1 at
// x / y in front of the eye, 0 at (x - 1) / y) and the border plane g_fogPlane (fogged where
// the plane's value drops below 0 .. 1).
layout(location = 20) uniform vec4 c20[60];

uniform mat4 mViewProj;
uniform mat4 mBillboard;
uniform vec3 g_FogTerm = vec3(1.0, 0.0, 0.0);
uniform vec4 g_fogPlane = vec4(1.0, 0.0, 0.0, 10000.0);
uniform vec4 globalLightmapParams = vec4(0.0, 0.0, 0.5, 0.5);

in vec4 in_POSITION0;
in vec4 in_TEXCOORD0;
out vec4 TEXCOORD0;
out float FOG;

const float kCell = 85.0 / 256.0;

void ImpostorVS()
{
    const vec4 place = c20[int(in_POSITION0.z + 0.5)];
    const float hundredths = floor(place.w / 100.0 + 0.001);
    const int view = int(place.w - 100.0 * hundredths + 0.5);
    const float scale = hundredths / 100.0;
    const vec3 corner = (vec4(in_POSITION0.x * scale, in_POSITION0.y * scale, 0.0, 0.0) * mBillboard).xyz;
    const vec4 world = vec4(place.xyz + corner, 1.0);
    gl_Position = world * mViewProj;
    const vec2 cell = vec2(float(view % 3), float(view / 3));
    TEXCOORD0 = vec4((cell + in_TEXCOORD0.xy) * kCell, world.xz * globalLightmapParams.xy + globalLightmapParams.zw);
    const float band = clamp(g_FogTerm.x - gl_Position.w * g_FogTerm.y, 0.0, 1.0);
    FOG = min(band, clamp(dot(world, g_fogPlane), 0.0, 1.0));
}
