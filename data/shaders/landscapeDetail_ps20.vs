// Vertex stage of the layered terrain pass (pixel shaders 2.0): the cell vertex placed by mViewProj, both grid
// coordinates, the fog and, when the stage computes it, the light.
#include "landscapeCell.vsh"
#include "landscapeLight.vsh"

out vec4 TEXCOORD0;
out vec4 COLOR0;
out float FOG;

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
}
