// An impostor: a camera-facing quad of a pre-rendered view. The corner offset in the second
// texture coordinates spreads the quad along the camera's right and up axes.
in vec4 in_POSITION0;
in vec4 in_COLOR0;
in vec4 in_TEXCOORD0;
in vec4 in_TEXCOORD1;
out vec4 TEXCOORD0;
out vec4 COLOR0;

uniform mat4 total;
uniform vec4 cameraRight;
uniform vec4 cameraUp;

void ImpostorVS()
{
    vec4 position = in_POSITION0;
    position.xyz += cameraRight.xyz * in_TEXCOORD1.x + cameraUp.xyz * in_TEXCOORD1.y;
    gl_Position = position * total;
    TEXCOORD0 = in_TEXCOORD0;
    COLOR0 = in_COLOR0;
}
