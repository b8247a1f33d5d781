// The grain overlay: the grain tile repeated over the screen and shaken by the time c0.x.
#include "postQuad.vsh"
out vec4 TEXCOORD0;

layout(location = 0) uniform vec4 c0;

void VS()
{
    gl_Position = QuadPosition();
    TEXCOORD0 = vec4(in_TEXCOORD0.xy * vec2(16.0, 12.0) + fract(c0.x * vec2(3.1, 1.7)), 0.0, 1.0);
}
