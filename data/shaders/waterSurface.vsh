// The vertex stage of the water at pixel-shader level 2.0: the wave maps' coordinates turned to
// the current's course (waveSize.zw = cos, sin) and scaled by the wave sizes (waveSize.x small,
// .y big), drifting with timeVal; the projective coordinates of the render targets (mTexture);
// the directions to the eye (viewPos) and to the sun (c12, a point far along the sun's direction).
// WATER_SWELL lifts the vertices with the big waves.
#include "waterPatch.vsh"

uniform mat4 mTexture;
uniform vec4 viewPos;
uniform vec4 waveSize = vec4(1.0, 1.0, 1.0, 0.0);
uniform float timeVal;
layout(location = 12) uniform vec4 c12;

out vec4 TEXCOORD0;
out vec4 TEXCOORD1;
out vec4 TEXCOORD2;
out vec4 TEXCOORD3;
out float FOG;

void WaterVS()
{
    vec3 position = PatchPosition();
    const vec2 course = waveSize.zw;
    const vec2 along = vec2(dot(position.xz, course), dot(position.xz, vec2(-course.y, course.x)));
#ifdef WATER_SWELL
    position.y += 0.15 * sin(along.x * 0.09 + timeVal * 1.7) * cos(along.y * 0.07 + timeVal * 1.3);
#endif
    gl_Position = vec4(position, 1.0) * mViewProj;
    TEXCOORD0 = vec4(along / (96.0 * waveSize.y) + vec2(timeVal * 0.03, 0.0),
                     along / (24.0 * waveSize.x) + vec2(timeVal * 0.07, timeVal * 0.02));
    TEXCOORD1 = vec4(position, 1.0) * mTexture;
    TEXCOORD2 = vec4(viewPos.xyz - position, 0.0);
    TEXCOORD3 = vec4(c12.xyz - position, 0.0);
    FOG = WaterFog(position, gl_Position.w);
}
