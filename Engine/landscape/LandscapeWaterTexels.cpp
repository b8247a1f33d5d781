// Where the surface samples the water targets in this frame (WaterTexels.h), and the scissor
// rectangle of the passes that draw the targets. Known at the best water shaders
// only: at the others the samples move by the bump environment's amounts, and the passes draw
// the whole target.
#include "Engine/landscape/Landscape.h"
#include "Engine/landscape/LandscapeShaderConstants.h"
#include "Engine/landscape/LandscapeStates.h"
#include "Engine/landscape/WaterPatches.h"
#include "Engine/world/World.h"
#include "dxrender9/IDevice.h"

#include <algorithm>
#include <cmath>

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

tkx::Vector<water::WaterBox> Landscape::VisibleWaterBoxes() const
{
    const SceneGraph& scene = m_world->GetSceneGraph();
    const int cells = LevelSize(), side = GetCollisionGridSize();
    tkx::Vector<water::WaterBox> boxes;
    for (int cellRow = 0; cellRow < cells; ++cellRow)
        for (int cellCol = 0; cellCol < cells; ++cellCol) {
            if ((scene.GetCellVisibility(cellCol, cellRow) & states::kViewBit) == 0)
                continue;
            std::optional<water::WaterBox> box;
            for (int row = cellRow * kWaterCellsPerCell; row < (cellRow + 1) * kWaterCellsPerCell; ++row)
                for (int col = cellCol * kWaterCellsPerCell; col < (cellCol + 1) * kWaterCellsPerCell; ++col) {
                    const int16_t value = m_waterMap[size_t(row) * size_t(side) + size_t(col)];
                    if (value == 0)
                        continue;
                    const float height = float(value) * kHeightStep;
                    const CVector low(float(col) * water::kPatchSize, height - lwt::kSwellMargin, float(row) * water::kPatchSize);
                    const CVector high(low.x + water::kPatchSize, height + lwt::kSwellMargin, low.z + water::kPatchSize);
                    if (!box)
                        box = water::WaterBox{low, high};
                    box->low = {std::min(box->low.x, low.x), std::min(box->low.y, low.y), std::min(box->low.z, low.z)};
                    box->high = {std::max(box->high.x, high.x), std::max(box->high.y, high.y), std::max(box->high.z, high.z)};
                }
            if (box)
                boxes.push_back(*box);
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
