// The debug font and the per-effect statistics table drawn with it: one row per effect that
// drew primitives this frame, then the totals.
#include "dxrender9/CDevice.h"
#include "dxrender9/effects/EffectImpl.h"
#include "platform/d3d9gl/D3DXFont.h"

#include <cstdio>
#include <cstring>

namespace tkx {

namespace {

// Draws a three-column text table straight onto the frame from the counters that effect draws
// leave in each EffectImpl. CreateDebugFont must have succeeded first, because
// PrintEffectStatistics draws nothing while m_debugFont is null. Printing only reads the counters
// and does not reset them.
constexpr int kFontHeight = 15;
constexpr const char* kFontFace = "System";
constexpr D3DCOLOR kHeaderColor = 0xFFFFFF00;
constexpr D3DCOLOR kRowColor = 0xFFFFFFFF;
constexpr int kNameLeft = 2, kPrimitivesLeft = 200, kDrawCallsLeft = 300;
// Rows are 18 pixels apart for a font of height 15, which keeps neighbouring lines from touching.
constexpr int kHeaderTop = 2, kFirstRowTop = 20, kRowStep = 18;

void Print(ID3DXFont* font, const char* text, int left, int top, D3DCOLOR color)
{
    // The rectangle has no usable size; only its corner matters, since DT_NOCLIP lets the text run
    // past it. The length -1 tells D3DX that the text ends at its null character.
    RECT rect{left, top, 0, 0};
    font->DrawTextA(nullptr, text, -1, &rect, DT_NOCLIP, color);
}

void PrintCounts(ID3DXFont* font, unsigned primitives, unsigned drawCalls, int top)
{
    // The largest 32-bit value has ten digits, so 16 bytes hold it with the terminator.
    char number[16];
    std::snprintf(number, sizeof number, "%u", primitives);
    Print(font, number, kPrimitivesLeft, top, kRowColor);
    std::snprintf(number, sizeof number, "%u", drawCalls);
    Print(font, number, kDrawCallsLeft, top, kRowColor);
}

// The file part of the effect's path, slashes forward and lower case.
CStr EffectFileName(const CStr& path)
{
    CStr name = path;
    name.NormalizePathSlashes();
    const char* slash = std::strrchr(name.c_str(), '/');
    return slash ? CStr(slash + 1) : name;
}

}  // namespace

void CDevice::CreateDebugFont()
{
    // Releasing first lets this be called again without losing a font that already exists.
    ReleaseDebugFont();
    if (Failed(D3DXCreateFontA(m_pDevice, kFontHeight, 0, FW_BOLD, 1, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                               DEFAULT_QUALITY, DEFAULT_PITCH, kFontFace, &m_debugFont)))
        m_debugFont = nullptr;
}

void CDevice::ReleaseDebugFont()
{
    if (m_debugFont)
        m_debugFont->Release();
    m_debugFont = nullptr;
}

void CDevice::PrintEffectStatistics()
{
    CheckRenderThread();
    if (!m_debugFont)
        return;
    Print(m_debugFont, "Effect file", kNameLeft, kHeaderTop, kHeaderColor);
    Print(m_debugFont, "#prims", kPrimitivesLeft, kHeaderTop, kHeaderColor);
    Print(m_debugFont, "#dips", kDrawCallsLeft, kHeaderTop, kHeaderColor);
    unsigned totalPrimitives = 0, totalDrawCalls = 0;
    int top = kFirstRowTop;
    for (const auto& [key, effect] : m_effects) {
        // Skipped effects add nothing to the totals either, even if they counted draw calls with
        // no primitives.
        if (effect->m_primitiveCount == 0)
            continue;
        const unsigned primitives = unsigned(effect->m_primitiveCount), drawCalls = unsigned(effect->m_drawCallCount);
        Print(m_debugFont, EffectFileName(effect->FileName()).c_str(), kNameLeft, top, kRowColor);
        PrintCounts(m_debugFont, primitives, drawCalls, top);
        totalPrimitives += primitives;
        totalDrawCalls += drawCalls;
        top += kRowStep;
    }
    // Leaves one blank row before the totals: two effects occupy 20 and 38, and the total lands at
    // 74.
    top += kRowStep;
    Print(m_debugFont, "Total", kNameLeft, top, kRowColor);
    PrintCounts(m_debugFont, totalPrimitives, totalDrawCalls, top);
}

}  // namespace tkx
