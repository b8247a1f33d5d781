// Vertex stage of the layered terrain pass (pixel shaders 1.1): four layers per pass. Out: the
// land-type texture coordinate with the fade, and the weights of the four layers.
#include "landscapeCell.vsh"
#include "landscapeLayers.vsh"

out vec4 TEXCOORD0;
out vec4 TEXCOORD1;

void LandscapeVS()
{
    const CellVertex v = DecodeCellVertex();
    gl_Position = vec4(v.position, 1.0) * mViewProj;
    TEXCOORD0 = vec4(DetailCoord(v.position), DetailFade(v.position, gl_Position.w), fadeData.z);
    TEXCOORD1 = LayerWeights4(LandTypeSlot());
}
