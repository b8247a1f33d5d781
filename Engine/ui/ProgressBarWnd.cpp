#include "Engine/ui/ProgressBarWnd.h"

#include "Core/Log.h"
#include "Core/math/MathUtil.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Core/xml/XmlWrite.h"
#include "Engine/DeviceValues.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/ui/WndServices.h"
#include "dxrender9/IDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

tkx::Class ProgressBarWnd::s_class = {"ProgressBarWnd", sizeof(ProgressBarWnd), tkx::CreateInstanceOf<ProgressBarWnd>,
                                      &Wnd::StaticClass};

namespace {

constexpr uint32_t kSchemaBarColour = 1;
// A fill within this many steps of the minimum shows no step.
constexpr float kStepThreshold = 0.001f;

// Nearest whole number, halves to even; saturated, and 0 for NaN.
int RoundToEven(double value) { return tkx::TruncateToInt(std::nearbyint(value)); }

// A style key of the values 0 to last: absent leaves the style, another value warns and leaves it.
void ReadStyle(int& style, const tkx::cmn::XmlNode* node, const char* name, int last, const char* warning)
{
    int read = 0;
    if (!tkx::cmn::ReadXmlInt(read, node, name))
        return;
    if (read >= 0 && read <= last)
        style = read;
    else
        tkx::LogLine(tkx::LOG_INFO, CStr("ProgressBarWnd::ReadFromXmlNode warning - ") + warning + CStr(read));
}

}  // namespace

ProgressBarWnd::ProgressBarWnd() : m_barColor(StationColour(kSchemaBarColour)) {}

ProgressBarWnd::~ProgressBarWnd() { ReleaseUiTexture(m_barTexture); }

Object* ProgressBarWnd::Clone() const { return new ProgressBarWnd; }

void ProgressBarWnd::SetPos(float position) { m_position = std::min(std::max(position, m_min), m_max); }

void ProgressBarWnd::SetMin(float minimum)
{
    m_min = minimum;
    SetPos(m_position);
}

void ProgressBarWnd::SetMax(float maximum)
{
    m_max = maximum;
    SetPos(m_position);
}

void ProgressBarWnd::SetBarTexture(int handle)
{
    tkx::WaitForRenderThread();
    // The new reference first: the texture may be the one the bar holds.
    AddRefUiTexture(handle);
    ReleaseUiTexture(m_barTexture);
    m_barTexture = handle < 0 ? -1 : handle;
    if (m_barTexture >= 0)
        if (tkx::IDevice* device = StationDevice()) {
            device->SetTextureParam(m_barTexture, tkx::kAddressU, tkx::kWrap);
            device->SetTextureParam(m_barTexture, tkx::kAddressV, tkx::kWrap);
        }
}

void ProgressBarWnd::SetBarTextureByName(const CStr& fileName)
{
    if (fileName.IsEmpty())
        return;
    tkx::WaitForRenderThread();
    int loaded = LoadUiTexture(fileName, tkx::kUncompressedTexture);
    SetBarTexture(loaded);
    ReleaseUiTexture(loaded);
}

UiRect ProgressBarWnd::GetBarRect() const { return GetClientRect(); }

float ProgressBarWnd::BarLength() const
{
    const UiRect bar = GetBarRect();
    return IsHorizontal() ? bar.width : bar.height;
}

int ProgressBarWnd::GetFilledSteps() const
{
    if (m_min == m_max)
        return 0;
    const float x = (m_position - m_min) / ((m_max - m_min) / float(m_numOfSteps));
    if (!(x > kStepThreshold))
        return 0;
    return std::max(1, RoundToEven(x));
}

float ProgressBarWnd::GetFillLength() const
{
    const float length = BarLength();
    if (m_numOfSteps > 1)
        return float(GetFilledSteps()) * length / float(m_numOfSteps);
    if (m_min == m_max)
        return 0;
    return length * std::clamp((m_position - m_min) / (m_max - m_min), 0.0f, 1.0f);
}

UiRect ProgressBarWnd::GetFillRect() const
{
    UiRect fill = GetBarRect();
    const float length = GetFillLength(), rest = BarLength() - length;
    if (IsHorizontal()) {
        fill.width = length;
        if (IsReversed())
            fill.x += rest;
    } else {
        fill.height = length;
        if (IsReversed())
            fill.y += rest;
    }
    return fill;
}

ProgressBarWnd::TexCoords ProgressBarWnd::GetTexCoords() const
{
    TexCoords coords;
    if (m_min == m_max)
        return coords;
    const bool horizontal = IsHorizontal();
    float& start = horizontal ? coords.u0 : coords.v0;
    float& end = horizontal ? coords.u1 : coords.v1;
    const bool steps = m_numOfSteps > 1;
    if (m_textureStyle == TEXTURE_CUT) {
        end = steps ? float(GetFilledSteps()) / float(m_numOfSteps) : (m_position - m_min) / (m_max - m_min);
    } else if (m_textureStyle == TEXTURE_REPEATED) {
        int width = 0, height = 0;
        if (tkx::IDevice* device = StationDevice(); device && m_barTexture >= 0)
            device->GetTextureSize(m_barTexture, &width, &height);
        const int pixels = horizontal ? width : height;
        // A texture of no size is stretched.
        if (steps)
            end = float(GetFilledSteps());
        else if (pixels > 0)
            end = GetFillLength() / float(pixels);
    }
    if (IsReversed()) {
        start = 1 - end;
        end = 1;
    }
    return coords;
}

CStr ProgressBarWnd::GetText() const
{
    char text[128];
    switch (m_textStyle) {
    case TEXT_INTEGERS:
        std::snprintf(text, sizeof text, "%d/%d", RoundToEven(m_position), RoundToEven(m_max));
        return CStr(text);
    case TEXT_DECIMALS:
        std::snprintf(text, sizeof text, "%.3f/%.3f", double(m_position), double(m_max));
        return CStr(text);
    default:
        return CStr();
    }
}

bool ProgressBarWnd::Draw(const UiDrawContext& context)
{
    SetCaption(CStr());
    if (!Wnd::Draw(context))
        return false;
    IWndGfx* gfx = StationGfx();
    if (!gfx)
        return true;
    const UiRect fill = GetFillRect();
    if (!IsRectEmpty(fill)) {
        if (m_barTexture >= 0) {
            const TexCoords uv = GetTexCoords();
            gfx->DrawTextureEx(context, fill, m_wndColor, m_barTexture, uv.u0, uv.v0, uv.u1, uv.v1);
        } else {
            gfx->FillRect(context, fill, m_barColor);
        }
    }
    if (m_textStyle != TEXT_NONE) {
        SetCaption(GetText());
        Wnd::DrawText(context);
    }
    return true;
}

bool ProgressBarWnd::ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    using namespace tkx::cmn;
    if (!Wnd::ReadFromXmlNode(file, node))
        return false;
    ReadXmlHex(m_barColor, node, "barColor");
    int steps = 1;
    ReadXmlInt(steps, node, "numOfSteps");
    SetNumOfSteps(steps);
    // Absent gives the default; a value outside the four leaves the orientation.
    int orientation = FROM_LEFT;
    ReadXmlInt(orientation, node, "orientation");
    if (orientation >= FROM_TOP && orientation <= FROM_RIGHT)
        m_orientation = orientation;
    CStr texture;
    ReadXmlString(texture, node, "barTexture");
    SetBarTextureByName(texture);
    ReadStyle(m_textStyle, node, "textStyle", TEXT_DECIMALS, "invalid text style ");
    // Files may stretch or cut the texture; repeating it is for code (SetTextureStyle).
    ReadStyle(m_textureStyle, node, "textureStyle", TEXTURE_CUT, "invalid texture style ");
    return true;
}

bool ProgressBarWnd::WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!Wnd::WriteToXmlNode(file, node))
        return false;
    char colour[16];
    std::snprintf(colour, sizeof colour, "%08x", m_barColor);
    node->SetAttribute("barColor", colour);
    tkx::cmn::WriteXmlAttrInt(node, "numOfSteps", m_numOfSteps);
    tkx::cmn::WriteXmlAttrInt(node, "orientation", m_orientation);
    CStr texture;
    if (tkx::IDevice* device = StationDevice(); device && m_barTexture >= 0)
        device->GetTextureName(m_barTexture, texture);
    node->SetAttribute("barTexture", texture.c_str());
    tkx::cmn::WriteXmlAttrInt(node, "textStyle", m_textStyle);
    tkx::cmn::WriteXmlAttrInt(node, "textureStyle", m_textureStyle);
    return true;
}
