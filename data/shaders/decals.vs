// Decal geometry: each vertex is placed by the matrix of its transform (the part it sticks to,
// times view and projection) and fades with the terrain's distance fog band. The array holds
// the 61 transforms that 256 constant registers leave room for.
in vec4 in_POSITION0;
in vec4 in_TEXCOORD0;
in ivec4 in_TEXCOORD1;
out vec4 TEXCOORD0;
out float FOG;

uniform mat4 matrices[61];
uniform vec4 g_FogTerm = vec4(1.0, 0.0, 0.0, 0.0);

void DecalsVS()
{
    gl_Position = vec4(in_POSITION0.xyz, 1.0) * matrices[in_TEXCOORD1.x];
    TEXCOORD0 = in_TEXCOORD0;
    FOG = clamp(g_FogTerm.x - gl_Position.w * g_FogTerm.y, 0.0, 1.0);
}
