// Vertex stage of the layered terrain pass (pixel shaders 2.0): eight layers per pass. Out: the
// land-type texture coordinate, the weights of layers 0-3 and 4-7, and the fade.
#include "landscapeCell.vsh"
#include "landscapeLayers.vsh"

out vec4 TEXCOORD0;
out vec4 TEXCOORD1;
out vec4 TEXCOORD2;

void LandscapeVS()
{
    const CellVertex v = DecodeCellVertex();
    gl_Position = vec4(v.position, 1.0) * mViewProj;
    TEXCOORD0 = vec4(DetailCoord(v.position), DetailFade(v.position, gl_Position.w), fadeData.z);
    LayerWeights8(LandTypeSlot(), TEXCOORD1, TEXCOORD2);
}
