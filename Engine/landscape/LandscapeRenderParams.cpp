// The small values the landscape's drawing derives from the level and the console variables:
// the border fog, the fog band and its factors, the full-detail radius and the wireframe switch.
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/math/MathUtil.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/level/Level.h"
#include "Engine/world/World.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr float kBorderInset = 8.0f;
constexpr int kMaxCellRadius = 12;
constexpr int kNarrowFog = 2;

// 1 / (length x 128 - 8); a length of exactly 8 units has no border fog instead of a division by
// zero.
float BorderFogScale(float lengthInCells)
{
    const float span = lengthInCells * Landscape::kCellSize - kBorderInset;
    if (span == 0.0f) {
        tkx::LogLine(tkx::LOG_WARNING, "Warning: BORDER_FOG_LENGTH of 8 units, no border fog");
        return 0.0f;
    }
    return 1.0f / span;
}

}  // namespace

void Landscape::UpdateBorderFog()
{
    const float s = BorderFogScale(m_world ? m_world->GetLevel().m_borderFogLength : 0.0f);
    std::fill(std::begin(m_borderFogScale), std::end(m_borderFogScale), s);
    const float far = kHeightCellSize * float(m_size) - kBorderInset;
    const float matrix[16] = {1.0f, 0.0f, -1.0f, 0.0f, 0.0f,          0.0f,          0.0f, 0.0f,
                              0.0f, 1.0f, 0.0f,  -1.0f, -kBorderInset, -kBorderInset, far,  far};
    std::copy(std::begin(matrix), std::end(matrix), m_borderFogMatrix);
}

int Landscape::GetDetailCellRadius(float setting)
{
    return std::clamp(tkx::TruncateToInt(double(setting) * 12.0), 0, kMaxCellRadius);
}

void Landscape::ToggleWireframe()
{
    tkx::CVar& wireframe = CVAR(lsWireframe);
    char text[16];
    std::snprintf(text, sizeof(text), "%d", wireframe.GetB() ? 0 : 1);
    wireframe.SetFromString(text, false);
}

float Landscape::GetViewDistanceDivider() const
{
    return m_passDivider ? *m_passDivider : CVAR(lsViewDistanceDivider).GetF();
}

void Landscape::GetFogRange(float& start, float& end) const
{
    const float cells = float(GetViewCellRadius(GetViewDistanceDivider()));
    if (m_fogMode == kNarrowFog) {
        start = (cells - 0.3f) * kCellSize;
        end = (cells - 0.05f) * kCellSize;
        return;
    }
    start = cells * 0.16666667f * kCellSize;
    end = (cells - 0.8f) * kCellSize;
}

CVector& Landscape::GetFogParams(CVector& out) const
{
    // The weather's distance factor stretches the band.
    float start = 0.0f, end = 0.0f;
    GetFogRange(start, end);
    const float factor = m_world ? m_world->GetFogDistanceFactor() : 1.0f;
    const float span = factor * end - factor * start;
    out.x = factor * end / span;
    out.y = 1.0f / span;
    out.z = m_borderFogScale[0];
    return out;
}

void Landscape::OnDeviceReset()
{
    m_renderReflection = true;
}
