// The specks overlay: larger specks drifting slowly sideways and quickly down with the time c0.x.
#include "postQuad.vsh"
out vec4 TEXCOORD0;

layout(location = 0) uniform vec4 c0;

void VS()
{
    gl_Position = QuadPosition();
    TEXCOORD0 = vec4(in_TEXCOORD0.xy * vec2(4.0, 3.0) + vec2(fract(c0.x * 0.37), fract(c0.x * 2.3)), 0.0, 1.0);
}
