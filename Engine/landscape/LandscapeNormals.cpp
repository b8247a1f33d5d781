// The landscape's vertex normals, computed from its height field (TerrainGrid.h).
#include "Engine/landscape/Landscape.h"
#include "Engine/landscape/TerrainGrid.h"

void Landscape::ComputeNormals(int col0, int row0, int cols, int rows)
{
    if (m_heights.empty() || m_normals.size() != m_heights.size())
        return;
    const TerrainGrid grid{m_heights.data(), m_size};
    ComputeTerrainNormals(grid, m_normals.data(), col0, row0, cols, rows);
}
