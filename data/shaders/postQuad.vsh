// The full-screen quad of the post passes: corners in clip space with texture coordinates that
// put the current target's texel centres on its pixel centres.
in vec4 in_POSITION0;
in vec4 in_TEXCOORD0;

vec4 QuadPosition()
{
    return vec4(in_POSITION0.xy, 0.0, 1.0);
}
