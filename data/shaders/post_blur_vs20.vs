// One blur pass between the bloom targets: four taps on the diagonals at the distance c0.x,
// counted in texels of a quarter-size target of the screen c1.xy (so a half-size target blurs
// twice as many of its texels). The passes grow the distance by one each.
#include "postQuad.vsh"
out vec4 TEXCOORD0;
out vec4 TEXCOORD1;
out vec4 TEXCOORD2;
out vec4 TEXCOORD3;

layout(location = 0) uniform vec4 c0;
layout(location = 1) uniform vec4 c1;

void VS_Blur()
{
    gl_Position = QuadPosition();
    const vec2 step = c0.x * 4.0 / c1.xy;
    TEXCOORD0 = vec4(in_TEXCOORD0.xy + vec2(-step.x, -step.y), 0.0, 1.0);
    TEXCOORD1 = vec4(in_TEXCOORD0.xy + vec2(step.x, -step.y), 0.0, 1.0);
    TEXCOORD2 = vec4(in_TEXCOORD0.xy + vec2(-step.x, step.y), 0.0, 1.0);
    TEXCOORD3 = vec4(in_TEXCOORD0.xy + vec2(step.x, step.y), 0.0, 1.0);
}
