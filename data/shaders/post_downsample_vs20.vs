// The bright pass's quad over the reduced target.
#include "postQuad.vsh"
out vec4 TEXCOORD0;

void VS_Downsample()
{
    gl_Position = QuadPosition();
    TEXCOORD0 = in_TEXCOORD0;
}
