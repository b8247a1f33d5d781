// The vertex stage of the water at pixel-shader levels 1.1 and 1.4: two drifting coordinates of
// the animated bump map over each patch (numVertsInWaterTileEdgeRec turns steps into 0..1), the
// projective coordinates of the render targets (mTexture) and the fresnel term in COLOR0.a:
// fresnelConstants.x + .y x (1 - cos of the view angle) ^ .z, from the eye at ViewPos.
#include "waterPatch.vsh"

uniform mat4 mTexture;
uniform vec4 fresnelConstants = vec4(0.25, 1.0, 4.0, 0.0);
uniform vec4 ViewPos;
uniform float timeVal;
uniform float numVertsInWaterTileEdgeRec = 0.125;

out vec4 TEXCOORD0;
out vec4 TEXCOORD1;
out vec4 TEXCOORD2;
out vec4 TEXCOORD3;
out vec4 COLOR0;
out float FOG;

void WaterVS()
{
    const vec3 position = PatchPosition();
    gl_Position = vec4(position, 1.0) * mViewProj;
    const vec2 uv = PatchCoord(numVertsInWaterTileEdgeRec);
    TEXCOORD0 = vec4(uv + vec2(timeVal, 0.5 * timeVal), 0.0, 1.0);
    TEXCOORD1 = vec4(uv * 0.5 - vec2(0.7 * timeVal, 0.3 * timeVal), 0.0, 1.0);
    TEXCOORD2 = vec4(position, 1.0) * mTexture;
    TEXCOORD3 = TEXCOORD2;
    const float facing = clamp(normalize(ViewPos.xyz - position).y, 0.0, 1.0);
    const float fresnel = fresnelConstants.x + fresnelConstants.y * pow(1.0 - facing, fresnelConstants.z);
    COLOR0 = vec4(1.0, 1.0, 1.0, clamp(fresnel, 0.0, 1.0));
    FOG = WaterFog(position, gl_Position.w);
}
