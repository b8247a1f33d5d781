// Grass blades darkening the ground under them: the blade is placed by the total matrix and
// sways with the wind offset, scaled by its height (texture v = 0 at the tip).
in vec4 in_POSITION0;
in vec4 in_TEXCOORD0;
out vec4 TEXCOORD0;

uniform mat4 total;
uniform vec4 wind = vec4(0.0, 0.0, 0.0, 0.0);

void GrassVS()
{
    vec4 position = in_POSITION0;
    position.xz += wind.xz * (1.0 - in_TEXCOORD0.y);
    gl_Position = position * total;
    TEXCOORD0 = in_TEXCOORD0;
}
