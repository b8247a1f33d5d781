// Vertex stage of the far terrain: the cell vertex placed by mViewProj, both grid coordinates,
// the fog and, when the stage computes it, the light. The shadow-map variant passes on the
// position in the three shadow maps and the view depth with the shadow's weight.
#include "landscapeCell.vsh"
#include "landscapeLight.vsh"

out vec4 TEXCOORD0;
out vec4 COLOR0;
out float FOG;
#ifdef COMPILE_SUPPORT_SHADOWMAP
#include "landscapeShadowMap.vsh"
out vec4 TEXCOORD1;
out vec4 TEXCOORD2;
out vec4 TEXCOORD3;
out vec4 TEXCOORD4;
#endif

void LandscapeVS()
{
    const CellVertex v = DecodeCellVertex();
    gl_Position = vec4(v.position, 1.0) * mViewProj;
    TEXCOORD0 = vec4(GridCoord(c6, v.steps), GridCoord(c7, v.steps));
#ifdef CALCULATE_LANDSCAPE_LIGHT
    COLOR0 = VertexLight(v.normal);
#else
    COLOR0 = vec4(1.0);
#endif
    FOG = TerrainFog(v.position, gl_Position.w);
#ifdef COMPILE_SUPPORT_SHADOWMAP
    const ShadowMapCoords shadow = ShadowMapCoordsOf(v.position);
    TEXCOORD1 = shadow.split0;
    TEXCOORD2 = shadow.split1;
    TEXCOORD3 = shadow.split2;
    TEXCOORD4 = shadow.depth;
#endif
}
