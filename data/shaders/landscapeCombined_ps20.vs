// Vertex stage of the combined terrain pass: up to three layers and the light in one pass. Out:
// both grid coordinates, the land-type coordinate with the fade, the layer weights, the light
// when the stage computes it, the fog, and for the shadow-map variant the position in the three
// shadow maps and the view depth with the shadow's weight.
#include "landscapeCell.vsh"
#include "landscapeLight.vsh"
#include "landscapeLayers.vsh"

out vec4 TEXCOORD0;
out vec4 TEXCOORD1;
out vec4 TEXCOORD2;
out vec4 COLOR0;
out float FOG;
#ifdef COMPILE_SUPPORT_SHADOWMAP
#include "landscapeShadowMap.vsh"
out vec4 TEXCOORD3;
out vec4 TEXCOORD4;
out vec4 TEXCOORD5;
out vec4 TEXCOORD6;
#endif

void LandscapeVS()
{
    const CellVertex v = DecodeCellVertex();
    gl_Position = vec4(v.position, 1.0) * mViewProj;
    TEXCOORD0 = vec4(GridCoord(c6, v.steps), GridCoord(c7, v.steps));
    TEXCOORD1 = vec4(DetailCoord(v.position), DetailRadiusFade(v.position), fadeData.z);
    TEXCOORD2 = LayerWeights4(LandTypeSlot());
#ifdef CALCULATE_LANDSCAPE_LIGHT
    COLOR0 = VertexLight(v.normal);
#else
    COLOR0 = vec4(1.0);
#endif
    FOG = TerrainFog(v.position, gl_Position.w);
#ifdef COMPILE_SUPPORT_SHADOWMAP
    const ShadowMapCoords shadow = ShadowMapCoordsOf(v.position);
    TEXCOORD3 = shadow.split0;
    TEXCOORD4 = shadow.split1;
    TEXCOORD5 = shadow.split2;
    TEXCOORD6 = shadow.depth;
#endif
}
