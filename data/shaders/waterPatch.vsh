// The water patch vertex of the water's vertex stages: (x step, z step, slot, 0) as four
// integers.
// The batch holds one register per patch from c30: (col x 32, height, row x 32, 0); c13.x is the
// world length of one step. The fog is the terrain's band (g_FogTerm: 1 - depth ... = x - depth
// y) and its border fog (g_FogPlanes scaled by g_LayeredFogStart).
in ivec4 in_POSITION0;

layout(location = 13) uniform vec4 c13;
layout(location = 30) uniform vec4 c30[226];
uniform mat4 mViewProj;
uniform vec4 g_FogTerm;
uniform mat4 g_FogPlanes;
uniform vec4 g_LayeredFogStart = vec4(1.0, 1.0, 1.0, 1.0);

vec3 PatchPosition()
{
    const vec4 cell = c30[in_POSITION0.z];
    const vec2 steps = vec2(in_POSITION0.xy);
    return vec3(cell.x + steps.x * c13.x, cell.y, cell.z + steps.y * c13.x);
}

// The vertex's place inside its patch, 0..1 on both axes.
vec2 PatchCoord(float stepsReciprocal)
{
    return vec2(in_POSITION0.xy) * stepsReciprocal;
}

float BandFog(float depth)
{
    return clamp(g_FogTerm.x - depth * g_FogTerm.y, 0.0, 1.0);
}

float WaterFog(vec3 position, float depth)
{
    const float band = BandFog(depth);
    const vec4 border = clamp((vec4(position, 1.0) * g_FogPlanes) * g_LayeredFogStart, 0.0, 1.0);
    return min(band, min(min(border.x, border.y), min(border.z, border.w)));
}
