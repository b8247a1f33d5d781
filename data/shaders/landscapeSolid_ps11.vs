// Vertex stage of the solid terrain pass: the vertex placed by mViewProj. A stand-in that draws the
// mesh untextured until the terrain's own stage replaces it.
in vec4 in_POSITION0;

uniform mat4 mViewProj;

void LandscapeVS()
{
    gl_Position = in_POSITION0 * mViewProj;
}
