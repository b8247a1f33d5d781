/*
 * Shows a count as a partly filled bar with two numbers, the value reached and the remainder,
 * driven by scripts through the method table. Setup must come before IncValue, because the value
 * is held within a maximum that Reset leaves at zero. The numbers become strings when they change,
 * so Draw only places them, while the frame event scrolls the bar's texture. Being on the screen
 * means having a parent: Hide takes it away, and a save records the counter only while it has one.
 */
#include "Game/UiWindows_kq/QuestCounter.h"

#include "Core/Log.h"
#include "Core/script/ScriptContext.h"
#include "Core/script/ScriptMethod.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/DeviceValues.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/ui/IWndGfx.h"
#include "Engine/ui/TextLayout.h"
#include "Engine/ui/UiEventParam.h"
#include "Engine/ui/WndServices.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/UiWindows_kq/HUD.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "dxrender9/IDevice.h"

#include <algorithm>
#include <cmath>

namespace {

QuestCounter* CounterSelf(ScriptContext& context)
{
    return static_cast<QuestCounter*>(context.GetObject(0, "QuestCounter"));
}
int CounterSetup(ScriptContext& context)
{
    CounterSelf(context)->Setup(context.GetInt(1));
    return 0;
}
int CounterIncValue(ScriptContext& context)
{
    CounterSelf(context)->IncValue(context.GetInt(1));
    return 0;
}
int CounterShow(ScriptContext& context)
{
    CounterSelf(context)->Show();
    return 0;
}
int CounterHide(ScriptContext& context)
{
    CounterSelf(context)->Hide();
    return 0;
}

const ScriptMethod kCounterMethods[] = {
    {"Setup", SCRIPT_METHOD_CONTEXT, {CounterSetup}, 0, "void", "int maxVal",
     "Resets the counter current value and sets a new max value"},
    {"IncValue", SCRIPT_METHOD_CONTEXT, {CounterIncValue}, 0, "void", "int deltaVal",
     "Increments the current counter value"},
    {"Show", SCRIPT_METHOD_CONTEXT, {CounterShow}, 0, "void", "void", "Shows the counter on the screen"},
    {"Hide", SCRIPT_METHOD_CONTEXT, {CounterHide}, 0, "void", "void", "Hides the counter from the screen"},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

constexpr const char* kCounterElement = "QuestCounter";

void ReadCounterRect(const tkx::cmn::XmlNode* node, const char* name, UiRect& rect)
{
    if (!ReadXmlRect(node, name, rect))
        tkx::LogLine(tkx::LOG_INFO,
                     CStr("QuestCounter::ReadFromXmlNode - cannot find \"") + name + "\" attribute or invalid format");
}

void ReadCounterColour(const tkx::cmn::XmlNode* node, const char* name, uint32_t& colour)
{
    if (!tkx::cmn::ReadXmlHex(colour, node, name))
        tkx::LogLine(tkx::LOG_INFO,
                     CStr("QuestCounter::ReadFromXmlNode - cannot find \"") + name + "\" attribute or invalid format");
}

// A negative result is logged and still returned, so loading goes on without that texture.
int ReadCounterTexture(const tkx::cmn::XmlNode* node, const char* name, const char* what)
{
    const int texture = ReadIconAttribute(node, name);
    if (texture < 0)
        tkx::LogLine(tkx::LOG_INFO, CStr("QuestCounter::ReadFromXmlNode - cannot find texture for ") + what);
    return texture;
}

}  // namespace

tkx::Class QuestCounter::s_class = {"QuestCounter", sizeof(QuestCounter), tkx::CreateInstanceOf<QuestCounter>,
                                    &Wnd::StaticClass, -1, kCounterMethods};

QuestCounter::~QuestCounter()
{
    // The render thread may still be using the textures, so it is waited for before they are
    // released.
    tkx::WaitForRenderThread();
    for (int* texture : {&m_barBgTex, &m_barTex, &m_barOverlayTex})
        ReleaseUiTexture(*texture);
}

Object* QuestCounter::Clone() const { return FreshInstance<QuestCounter>(); }

bool QuestCounter::ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!Wnd::ReadFromXmlNode(file, node))
        return false;
    ReadCounterRect(node, "barBgRect", m_barBgRect);
    ReadCounterRect(node, "barRect", m_barRect);
    ReadCounterRect(node, "curValRect", m_curValRect);
    ReadCounterRect(node, "remainValRect", m_remainValRect);
    ReadCounterRect(node, "barOverlayRect", m_barOverlayRect);
    float speed = 0;
    // The speed is read into a local first so that an infinity or NaN is dropped; once in
    // m_animOffset it would never leave, as the offset only accumulates.
    if (tkx::cmn::ReadXmlFloat(speed, node, "animationSpeed") && std::isfinite(speed))
        m_animationSpeed = speed;
    else
        tkx::LogLine(tkx::LOG_INFO, "QuestCounter::ReadFromXmlNode - cannot find \"animationSpeed\" attribute");
    m_barBgTex = ReadCounterTexture(node, "barBgTex", "bar backround");
    m_barTex = ReadCounterTexture(node, "barTex", "bar");
    // Draw uses horizontal texture coordinates outside 0 to 1, which repeat the picture only with
    // wrapping on.
    if (tkx::IDevice* device = StationDevice(); device && m_barTex >= 0)
        device->SetTextureParam(m_barTex, tkx::kAddressU, tkx::kWrap);
    m_barOverlayTex = ReadCounterTexture(node, "barOverlayTex", "bar overlay");
    ReadCounterColour(node, "curValColor", m_curValColor);
    ReadCounterColour(node, "remainValColor", m_remainValColor);
    // The registry's reference keeps the window for the run.
    if (IUiManager* ui = RunningUiManager()) {
        // The subscription names the window by its id alone, so the window is registered under
        // that id first.
        ui->ReplaceWindow(ref_ptr<Wnd>(this), kWindowId, true, false);
        ui->SubscribeWindow(kWindowId, {UIE_FRAME_SHOWN});
    }
    return true;
}

// The texts are emptied rather than rebuilt, since Draw skips an empty string but would show a
// zero.
void QuestCounter::Reset()
{
    m_maxVal = m_val = 0;
    m_curValText = m_remainValText = CStr();
    Hide();
}

bool QuestCounter::Init()
{
    if (!HasStateFlag(kStateInitialised))
        Reset();
    return true;
}

bool QuestCounter::Done(int)
{
    Reset();
    return true;
}

void QuestCounter::Setup(int maxVal)
{
    m_maxVal = maxVal;
    m_val = 0;
    UpdateTexts();
}

void QuestCounter::IncValue(int delta)
{
    // With a maximum of 10, 8 plus 5 gives 10 and 3 minus 5 gives 0. The zero bound is applied
    // last, so even a negative maximum yields 0.
    m_val = std::max(0, std::min(m_val + delta, m_maxVal));
    UpdateTexts();
}

void QuestCounter::UpdateTexts()
{
    // The colour travels in the string as @ and eight hex digits; the fixed width keeps it apart
    // from the number, so 0xff00ff00 and 7 give "@ff00ff007".
    m_curValText = FormatStr("@%08x%d", m_curValColor, m_val);
    m_remainValText = FormatStr("@%08x%d", m_remainValColor, m_maxVal - m_val);
}

void QuestCounter::Show() { ShowUnderHud(*this); }

void QuestCounter::Hide()
{
    if (Object* parent = GetParent())
        parent->RemoveChild(this);
}

bool QuestCounter::OnInterfaceEvent(const UiEventParam& param, int id)
{
    // Scaling by the frame time keeps the scrolling independent of the frame rate: a speed of 0.5
    // and a frame time of 0.02 move the offset by -0.01. At a value of 0 no bar is drawn, so the
    // offset rests.
    if (id == UIE_FRAME_SHOWN && m_val > 0)
        m_animOffset -= m_animationSpeed * param.FrameTime();
    return true;
}

// No maximum, no bar.
float QuestCounter::FilledWidth() const
{
    // A bar 200 wide at 3 of 12 is filled to 50.
    return m_maxVal > 0 && m_val > 0 ? m_barRect.width * float(m_val) / float(m_maxVal) : 0.0f;
}

bool QuestCounter::Draw(const UiDrawContext& context)
{
    DrawUiTexture(context, m_barBgRect, ::kOpaqueWhite, m_barBgTex);
    if (const float width = FilledWidth(); width > 0) {
        // The texture repeats at its own size instead of stretching: a filled width of 96 over a
        // texture 64 wide spans 1.5 repeats. A texture width of 0 skips the division.
        const float texels = UiTextureWidth(m_barTex);
        const float u1 = m_animOffset + (texels > 0 ? width / texels : 0);
        DrawUiTextureEx(context, {m_barRect.x, m_barRect.y, width, m_barRect.height}, ::kOpaqueWhite, m_barTex,
                        m_animOffset, 0, u1, 1);
    }
    DrawUiTexture(context, m_barOverlayRect, ::kOpaqueWhite, m_barOverlayTex);
    IWndGfx* gfx = StationGfx();
    if (!gfx)
        return true;
    const auto draw = [&](const CStr& text, const UiRect& rect, bool right) {
        if (text.IsEmpty())
            return;
        const CVector2 extent = gfx->GetTextExtent(text, GetFont(), tkx::kWrapNone, kUnlimitedWidth);
        // The current value ends at the right edge of its rectangle and the remainder starts at
        // the left edge of its own. This x already holds the alignment, so both strings are drawn
        // left-aligned.
        const float x = right ? rect.x + rect.width - extent.x : rect.x;
        gfx->DrawString(context, {x, rect.y + (rect.height - extent.y) * 0.5f}, text, GetFont(), tkx::kWrapNone,
                        tkx::kAlignLeft);
    };
    draw(m_curValText, m_curValRect, true);
    draw(m_remainValText, m_remainValRect, false);
    return true;
}

bool QuestCounter::WriteStateToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!GetParent() || !file || !node)
        return true;
    ref_ptr<tkx::cmn::XmlNode> element = ai::NewElement(file, kCounterElement);
    element->SetAttribute("val", FormatStr("%d", m_val).c_str());
    element->SetAttribute("maxVal", FormatStr("%d", m_maxVal).c_str());
    node->AppendChild(element.get());
    return true;
}

bool QuestCounter::ReadStateFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!file || !node)
        return true;
    ref_ptr<tkx::cmn::XmlNode> element = ai::FirstChildElement(file, node, kCounterElement);
    // Without a saved element the counter stays as it is, neither reset nor hidden.
    if (!element->IsType(tkx::cmn::XML_ELEMENT))
        return true;
    int value = 0;
    // The maximum is read before the value because it bounds it: 7 of 10, read the other way round
    // into a counter just reset, would become 0 of 10.
    if (tkx::cmn::ReadXmlInt(value, element.get(), "maxVal"))
        m_maxVal = value;
    if (tkx::cmn::ReadXmlInt(value, element.get(), "val"))
        m_val = std::max(0, std::min(value, m_maxVal));
    UpdateTexts();
    // WriteStateToXml writes the element only for a counter with a parent, so finding it means the
    // counter was on the screen.
    Show();
    return true;
}
