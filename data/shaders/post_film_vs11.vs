// The old film's quad: the jitter lookup at the scroll c0.x, the film frame with its
// visibility c1.x in TEXCOORD1.z, the scratches scrolling across, the frame copy.
#include "postQuad.vsh"
out vec4 TEXCOORD0;
out vec4 TEXCOORD1;
out vec4 TEXCOORD2;
out vec4 TEXCOORD3;

layout(location = 0) uniform vec4 c0;
layout(location = 1) uniform vec4 c1;

void VS_Film()
{
    gl_Position = QuadPosition();
    const vec2 uv = in_TEXCOORD0.xy;
    TEXCOORD0 = vec4(fract(c0.x * 7.0), 0.5, 0.0, 1.0);
    TEXCOORD1 = vec4(uv, c1.x, 1.0);
    TEXCOORD2 = vec4(uv.x * 2.0 + fract(c0.x * 3.0), uv.y, 0.0, 1.0);
    TEXCOORD3 = vec4(uv, 0.0, 1.0);
}
