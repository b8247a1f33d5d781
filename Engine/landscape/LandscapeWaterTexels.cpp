// Where the surface samples the water targets in this frame (WaterTexels.h), and the scissor
// rectangle of the passes that draw the targets. Known at the best water shaders only: at the
// others the samples move by the bump environment's amounts, and the passes draw the whole
// target.
#include "Engine/landscape/Landscape.h"
#include "Engine/landscape/LandscapeShaderConstants.h"
#include "Engine/landscape/LandscapeStates.h"
#include "Engine/landscape/WaterPatches.h"
#include "Engine/world/World.h"
#include "dxrender9/IDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace landscapewatertexels {
namespace {

constexpr int kBestWaterShaders = 20;
// Above the swell of the surface's vertex stage (0.15).
constexpr float kSwellMargin = 1.0f;
// The surface moves its samples by its slope times this (waterSurface.psh).
constexpr float kSlopeShift = 0.04f;

}  // namespace
}  // namespace landscapewatertexels

namespace lwt = landscapewatertexels;
namespace states = landscapestates;

// One box per visible landscape cell round its wet water cells.
tkx::Vector<water::WaterBox> Landscape::VisibleWaterBoxes() const
{
    const SceneGraph& scene = m_world->GetSceneGraph();
    const int cells = LevelSize(), side = GetCollisionGridSize();
    tkx::Vector<water::WaterBox> boxes;
    for (int cellRow = 0; cellRow < cells; ++cellRow)
        for (int cellCol = 0; cellCol < cells; ++cellCol) {
            if ((scene.GetCellVisibility(cellCol, cellRow) & states::kViewBit) == 0)
                continue;
            const int firstCol = cellCol * kWaterCellsPerCell, firstRow = cellRow * kWaterCellsPerCell;
            int colLow = side, colHigh = -1, rowLow = side, rowHigh = -1;
            int16_t valueLow = INT16_MAX, valueHigh = INT16_MIN;
            for (int row = firstRow; row < firstRow + kWaterCellsPerCell; ++row)
                for (int col = firstCol; col < firstCol + kWaterCellsPerCell; ++col) {
                    const int16_t value = m_waterMap[size_t(row) * size_t(side) + size_t(col)];
                    if (value == 0)
                        continue;
                    colLow = std::min(colLow, col), colHigh = std::max(colHigh, col);
                    rowLow = std::min(rowLow, row), rowHigh = std::max(rowHigh, row);
                    valueLow = std::min(valueLow, value), valueHigh = std::max(valueHigh, value);
                }
            if (colHigh < 0)
                continue;
            boxes.push_back({{float(colLow) * water::kPatchSize, float(valueLow) * kHeightStep - lwt::kSwellMargin,
                              float(rowLow) * water::kPatchSize},
                             {float(colHigh + 1) * water::kPatchSize, float(valueHigh) * kHeightStep + lwt::kSwellMargin,
                              float(rowHigh + 1) * water::kPatchSize}});
        }
    return boxes;
}

void Landscape::FindSampledWaterTexels()
{
    m_sampledWaterBounds.reset();
    if (m_waterShaderLevel != lwt::kBestWaterShaders || m_waterMap.empty())
        return;
    const WaterWeather weather = m_world->GetWaterWeather();
    const float shift = lwt::kSlopeShift * (std::fabs(weather.waveHBig) + std::fabs(weather.waveHSmall));
    const CMatrix texture = CMatrix::Multiply(landscapeshader::ViewProjection(*Device()), m_textureProjection);
    m_sampledWaterBounds = water::SampledBounds(VisibleWaterBoxes(), texture, shift);
}

void Landscape::ClipToSampledWaterTexels(tkx::TexHandle target)
{
    tkx::IDevice& device = *Device();
    if (target < 0 || !m_sampledWaterBounds) {
        device.SetScissorRect(nullptr);
        return;
    }
    int width = 0, height = 0;
    device.GetTextureSize(target, &width, &height);
    const water::TexelRect texels = water::SampledTexels(*m_sampledWaterBounds, std::min(width, height));
    const D3DRECT rect{texels.left, texels.top, texels.right, texels.bottom};
    device.SetScissorRect(&rect);
}
