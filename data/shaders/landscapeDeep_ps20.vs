// Vertex stage of the refraction: the terrain under the water, placed by mViewProj, with the
// projective coordinates of the frame copy (mTexture) and the water that light crosses to reach
// the eye: the depth below the surface (c4.w, the water level) along the view from viewPos,
// times the absorption c15.rgb.
#include "landscapeCell.vsh"

uniform mat4 mTexture;
uniform vec4 viewPos;
layout(location = 15) uniform vec4 c15;

out vec4 TEXCOORD0;
out vec4 TEXCOORD1;

void LandscapeVS()
{
    const CellVertex v = DecodeCellVertex();
    gl_Position = vec4(v.position, 1.0) * mViewProj;
    TEXCOORD0 = vec4(v.position, 1.0) * mTexture;
    const float depth = max(c4.w - v.position.y, 0.0);
    const vec3 view = viewPos.xyz - v.position;
    const float steepness = length(view) / max(abs(view.y), 1.0);
    TEXCOORD1 = vec4(c15.rgb * depth * min(steepness, 2.0), 0.0);
}
