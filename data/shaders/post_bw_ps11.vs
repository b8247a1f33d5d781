// The sepia pass's quad over the back buffer.
#include "postQuad.vsh"
out vec4 TEXCOORD0;

void VS_Quad()
{
    gl_Position = QuadPosition();
    TEXCOORD0 = in_TEXCOORD0;
}
