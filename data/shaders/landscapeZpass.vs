// Vertex stage of the terrain's depth pass: the cell vertex placed by mViewProj.
#include "landscapeCell.vsh"

void LandscapeVS()
{
    const CellVertex v = DecodeCellVertex();
    gl_Position = vec4(v.position, 1.0) * mViewProj;
}
