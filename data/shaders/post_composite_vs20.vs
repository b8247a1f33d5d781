// The bloom composite's quad over the back buffer: the frame copy and the blurred target read
// at the same place.
#include "postQuad.vsh"
out vec4 TEXCOORD0;
out vec4 TEXCOORD1;

void VS_Quad()
{
    gl_Position = QuadPosition();
    TEXCOORD0 = in_TEXCOORD0;
    TEXCOORD1 = in_TEXCOORD0;
}
