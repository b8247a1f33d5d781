/*
 * Runs a countdown that scripts control and the frame event drives. The script functions at the
 * top unwrap their arguments and call the matching TimerWnd method. Start arms the clock; Tick
 * then takes off the frame time, writes the caption and picks the colour until the time runs out
 * and it calls Stop. The active and paused flags decide whether Tick does anything, and Deactivate
 * is the shared way out for Init, Done and Stop.
 */
#include "Game/UiWindows_kq/TimerWnd.h"

#include "Core/Log.h"
#include "Core/script/ScriptContext.h"
#include "Core/script/ScriptMethod.h"
#include "Core/xml/XmlRead.h"
#include "Engine/ui/UiEventParam.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/UiWindows_kq/HUD.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/GameEvent.h"

#include <cmath>

namespace {

// Argument 0 is the timer the script calls on, so the method's own arguments start at 1.
TimerWnd* TimerSelf(ScriptContext& context) { return static_cast<TimerWnd*>(context.GetObject(0, "TimerWnd")); }

int TimerStart(ScriptContext& context)
{
    TimerSelf(context)->Start(context.GetFloat(1));
    return 0;
}
int TimerStop(ScriptContext& context)
{
    TimerSelf(context)->Stop();
    return 0;
}
int TimerPause(ScriptContext& context)
{
    TimerSelf(context)->Pause();
    return 0;
}
int TimerUnpause(ScriptContext& context)
{
    TimerSelf(context)->Unpause();
    return 0;
}
int TimerSetTime(ScriptContext& context)
{
    TimerSelf(context)->SetTime(context.GetFloat(1));
    return 0;
}
int TimerGetTime(ScriptContext& context)
{
    context.PushFloat(TimerSelf(context)->GetTime());
    return 0;
}
int TimerIsActive(ScriptContext& context)
{
    context.PushBool(TimerSelf(context)->IsActive());
    return 0;
}
int TimerIsPaused(ScriptContext& context)
{
    context.PushBool(TimerSelf(context)->IsPaused());
    return 0;
}

// The row of nulls ends the table, so new methods go above it.
const ScriptMethod kTimerMethods[] = {
    {"Start", SCRIPT_METHOD_CONTEXT, {TimerStart}, 0, "void", "float time",
     "Starts timer countdown from specified value (in secs) and shows timer on screen"},
    {"Stop", SCRIPT_METHOD_CONTEXT, {TimerStop}, 0, "void", "void",
     "Stops timer countdown and hide timer from screen; notifies script"},
    {"Pause", SCRIPT_METHOD_CONTEXT, {TimerPause}, 0, "void", "void", "Pauses timer countdown"},
    {"Unpause", SCRIPT_METHOD_CONTEXT, {TimerUnpause}, 0, "void", "void", "Restore timer countdown"},
    {"SetTime", SCRIPT_METHOD_CONTEXT, {TimerSetTime}, 0, "void", "float time",
     "Force sets a specified value as current time"},
    {"GetTime", SCRIPT_METHOD_CONTEXT, {TimerGetTime}, 0, "float", "void", "Returns current time"},
    {"IsActive", SCRIPT_METHOD_CONTEXT, {TimerIsActive}, 0, "bool", "void",
     "Tells if the timer has a value to count down now"},
    {"IsPaused", SCRIPT_METHOD_CONTEXT, {TimerIsPaused}, 0, "bool", "void", "Tells if timer is set on pause now"},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};


// A finite number, not negative.
void ReadTimerNumber(const tkx::cmn::XmlNode* node, const char* name, float& value, float scale)
{
    // A missing, negative or non-finite attribute is logged and leaves the value as it was.
    float read = 0;
    if (tkx::cmn::ReadXmlFloat(read, node, name) && std::isfinite(read) && read >= 0)
        value = read * scale;
    else
        LogMissingAttribute("TimerWnd::ReadFromXmlNode", name, false);
}

void LogInactive(const char* operation)
{
    tkx::LogLine(tkx::LOG_ERROR, CStr("TimerWnd::") + operation + " - timer is not active");
}

uint32_t BlendChannels(uint32_t start, uint32_t finish, float t)
{
    // t is the share of the start colour: 1 gives start, 0 gives finish. The bytes are blended
    // separately, so a channel going from 0xff to 0x00 is 63.75 at t 0.25, rounded to 64.
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float from = float((finish >> shift) & 0xffu), to = float((start >> shift) & 0xffu);
        result |= uint32_t(std::lround(from + (to - from) * t)) << shift;
    }
    return result;
}

}  // namespace

tkx::Class TimerWnd::s_class = {"TimerWnd", sizeof(TimerWnd), tkx::CreateInstanceOf<TimerWnd>, &Wnd::StaticClass,
                                -1, kTimerMethods};

Object* TimerWnd::Clone() const { return FreshInstance<TimerWnd>(); }

bool TimerWnd::ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!Wnd::ReadFromXmlNode(file, node))
        return false;
    ReadXmlColour(node, "startColor", m_startColor, "TimerWnd::ReadFromXmlNode");
    ReadXmlColour(node, "finishColor", m_finishColor, "TimerWnd::ReadFromXmlNode");
    ReadXmlColour(node, "twinkleColor", m_twinkleColor, "TimerWnd::ReadFromXmlNode");
    ReadTimerNumber(node, "twinkleThreshold", m_twinkleThreshold, 1.0f);
    // The attribute is the length of a whole blink in seconds, and half of it is kept: 1 gives 0.5
    // seconds for each colour.
    ReadTimerNumber(node, "twinkleFrequency", m_twinkleHalfPeriod, 0.5f);
    if (!ReadXmlRect(node, "textRect", m_textRect))
        tkx::LogLine(tkx::LOG_INFO, "TimerWnd::ReadFromXmlNode - cannot find \"textRect\" attribute or invalid format");
    // The registry's reference keeps the window for the run.
    if (IUiManager* ui = RunningUiManager()) {
        ui->ReplaceWindow(ref_ptr<Wnd>(this), kWindowId, true, false);
        ui->SubscribeWindow(kWindowId, {UIE_FRAME});
    }
    return true;
}

void TimerWnd::Deactivate()
{
    m_active = m_paused = false;
    if (Object* parent = GetParent())
        parent->RemoveChild(this);
}

bool TimerWnd::Init()
{
    // Once the initialised flag is set, a further Init leaves a running countdown alone.
    if (!HasStateFlag(kStateInitialised))
        Deactivate();
    return true;
}

bool TimerWnd::Done(int)
{
    Deactivate();
    return true;
}

void TimerWnd::Start(float seconds)
{
    m_startTime = m_timeLeft = seconds;
    m_active = true;
    m_paused = false;
    m_twinkleElapsed = 0;
    m_twinkleOn = true;
    SetTextColor(m_startColor);
    ShowUnderHud(*this);
}

void TimerWnd::Stop()
{
    // The check keeps GE_TIMER_STOPPED to one for each countdown. Deactivating before raising it
    // means a handler finds the timer inactive and can call Start without having that undone.
    if (!m_active)
        return;
    Deactivate();
    if (ai::g_GameLogic)
        ai::g_GameLogic->RaisePlayerEvent(ai::GE_TIMER_STOPPED);
}

void TimerWnd::Pause()
{
    if (m_active)
        m_paused = true;
    else
        LogInactive("Pause");
}

void TimerWnd::Unpause()
{
    if (m_active)
        m_paused = false;
    else
        LogInactive("Unpause");
}

void TimerWnd::SetTime(float seconds)
{
    // m_startTime stays, so the colours still follow the original length: after Start(100),
    // SetTime(10) leaves a tenth.
    if (m_active)
        m_timeLeft = seconds;
    else
        LogInactive("SetTime");
}

float TimerWnd::GetTime() const
{
    if (m_active)
        return m_timeLeft;
    LogInactive("GetTime");
    return 0;
}

bool TimerWnd::OnInterfaceEvent(const UiEventParam& param, int id)
{
    if (id == UIE_FRAME)
        Tick(param.FrameTime());
    return true;
}

void TimerWnd::Tick(float dt)
{
    if (!m_active || m_paused)
        return;
    m_timeLeft -= dt;
    // Written as a negation so that a NaN also ends the countdown.
    if (!(m_timeLeft > 0)) {
        Stop();
        return;
    }
    // 125.7 seconds gives 2 minutes and 5 seconds, "02:05"; fractions are dropped, so the last
    // second shows "00:00".
    const int minutes = int(std::floor(m_timeLeft * 0.016666668f));
    const int seconds = int(m_timeLeft - float(minutes) * 60.0f);
    SetCaption(FormatStr("%02d:%02d", minutes, seconds));
    // The start time is tested first to keep a zero out of the division. With a threshold of 0.2
    // and a start of 100, the blend runs down to 20 seconds and the blinking takes over below
    // that.
    if (m_startTime <= 0 || m_twinkleThreshold <= m_timeLeft / m_startTime) {
        BlendColour();
        return;
    }
    m_twinkleElapsed += dt;
    if (m_twinkleElapsed >= m_twinkleHalfPeriod) {
        m_twinkleOn = !m_twinkleOn;
        m_twinkleElapsed = 0;
    }
    SetTextColor(m_twinkleOn ? m_finishColor : m_twinkleColor);
}

// A threshold of 1 or a start of nothing leaves no span to blend over: the start colour then.
void TimerWnd::BlendColour()
{
    // A start of 100 and a fraction of 0.2 give a threshold of 20 and a span of 80, so 60 seconds
    // left is t 0.5, halfway between the colours.
    const float threshold = m_twinkleThreshold * m_startTime;
    const float span = m_startTime - threshold;
    SetTextColor(span > 0 ? BlendChannels(m_startColor, m_finishColor, (m_timeLeft - threshold) / span) : m_startColor);
}

void TimerWnd::DrawText(const UiDrawContext& context)
{
    // textRect is relative to the window, so its corner is added to the window's; the copy leaves
    // the caller's context unchanged.
    UiDrawContext inside = context;
    inside.clientRect = {context.rect.x + m_textRect.x, context.rect.y + m_textRect.y, m_textRect.width,
                         m_textRect.height};
    Wnd::DrawText(inside);
}
