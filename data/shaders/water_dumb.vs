// The water probe's vertex stage: the patch placed and fogged by the band, nothing else.
#include "waterPatch.vsh"

out float FOG;

void WaterVS()
{
    const vec3 position = PatchPosition();
    gl_Position = vec4(position, 1.0) * mViewProj;
    FOG = BandFog(gl_Position.w);
}
