// The cell-mesh vertex of the terrain's vertex stages. A vertex is 12 bytes: the height, then
// four integers (dx x 128 + dz, the land-type slot, the normal's x and z components x 1024).
// The per-cell constants rebuild it in world space: c5 = (cell x, cell z, step length), and
// c6 and c7 are the diffuse and lightmap grids' (uo, vo, s) so that a grid texture is sampled at
// (uo + dx s, 1 - (vo + dz s)), the mapping roads and grass use too. c4 holds the fog band:
// 1 - ... = c4.x - depth x c4.y, clamped; g_FogPlanes gives the distances from the map's border
// lines, scaled by g_LayeredFogStart.
layout(location = 4) uniform vec4 c4;
layout(location = 5) uniform vec4 c5;
layout(location = 6) uniform vec4 c6;
layout(location = 7) uniform vec4 c7;

uniform mat4 mViewProj;
uniform mat4 g_FogPlanes;
uniform vec4 g_LayeredFogStart = vec4(1.0, 1.0, 1.0, 1.0);

in vec4 in_POSITION0;
in ivec4 in_TEXCOORD0;

struct CellVertex {
    vec3 position;
    // Unit normal, y up.
    vec3 normal;
    // (dx, dz) in height steps.
    vec2 steps;
};

CellVertex DecodeCellVertex()
{
    CellVertex v;
    const int grid = in_TEXCOORD0.x;
    v.steps = vec2(float(grid / 128), float(grid % 128));
    v.position = vec3(c5.x + v.steps.x * c5.z, in_POSITION0.x, c5.y + v.steps.y * c5.z);
    const vec2 across = vec2(in_TEXCOORD0.zw) / 1024.0;
    v.normal = vec3(across.x, sqrt(max(0.0, 1.0 - dot(across, across))), across.y);
    return v;
}

vec2 GridCoord(vec4 transform, vec2 steps)
{
    const vec2 uv = transform.xy + steps * transform.z;
    return vec2(uv.x, 1.0 - uv.y);
}

float TerrainFog(vec3 position, float depth)
{
    const float band = clamp(c4.x - depth * c4.y, 0.0, 1.0);
    const vec4 border = clamp((vec4(position, 1.0) * g_FogPlanes) * g_LayeredFogStart, 0.0, 1.0);
    return min(band, min(min(border.x, border.y), min(border.z, border.w)));
}
