/*
 * Draws a map icon from pictures and times that the icons share through one static record, which
 * ReadDrawInfoFromXml fills. SetCurrent picks the picture from that record at the moment of the
 * call, so the record has to be read first, and an icon keeps the picture number it was given
 * until the next SetCurrent. While the icon is current, frame events move its flash timer,
 * AdvanceFlash turns the timer into an alpha and Draw lays the overlay on with it.
 */
#include "Game/UiWindows_kq/BriefingIco.h"

#include "Core/Log.h"
#include "Core/xml/XmlRead.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/ui/UiEventParam.h"
#include "Engine/ui/WndServices.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/uiWindows/WindowSkeleton.h"

#include <algorithm>
#include <cmath>

tkx::Class BriefingIco::s_class = {"BriefingIco", sizeof(BriefingIco), tkx::CreateInstanceOf<BriefingIco>,
                                   &ImageWnd::StaticClass};

namespace {

constexpr int kIcoNoFlash = 1, kIcoFullFlash = 255;


int ReadIcoPicture(const tkx::cmn::XmlNode* node, const char* name, const char* what)
{
    const int texture = ReadIconAttribute(node, name);
    if (texture < 0)
        tkx::LogLine(tkx::LOG_INFO, CStr("BriefingIco::ReadDrawInfoFromXml - cannot find texture for ") + what);
    return texture;
}

}  // namespace

Object* BriefingIco::Clone() const { return FreshInstance<BriefingIco>(); }

BriefingIcoDrawInfo& BriefingIco::DrawInfo()
{
    static BriefingIcoDrawInfo info;
    return info;
}

void BriefingIco::ReadDrawInfoFromXml(const tkx::cmn::XmlNode* node)
{
    BriefingIcoDrawInfo& info = DrawInfo();
    ReadXmlSeconds(node, "flashTime", info.flashTime, "BriefingIco::ReadDrawInfoFromXml");
    ReadXmlSeconds(node, "flashPauseTime", info.flashPauseTime, "BriefingIco::ReadDrawInfoFromXml-");
    // The old pictures are released before their numbers are overwritten; afterwards nothing would
    // be left to release them by.
    ReleaseDrawInfo();
    info.completedTex = ReadIcoPicture(node, "completedTex", "completed level");
    info.currentTex = ReadIcoPicture(node, "currentTex", "current level");
    info.flashTex = ReadIcoPicture(node, "flashTex", "flash");
}

void BriefingIco::ReleaseDrawInfo()
{
    tkx::WaitForRenderThread();
    BriefingIcoDrawInfo& info = DrawInfo();
    for (int* texture : {&info.completedTex, &info.currentTex, &info.flashTex})
        ReleaseUiTexture(*texture);
}

bool BriefingIco::ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!ImageWnd::ReadFromXmlNode(file, node))
        return false;
    if (!tkx::cmn::ReadXmlString(m_levelName, node, "levelName"))
        LogMissingAttribute("BriefingIco::ReadFromXmlNode", "levelName");
    return true;
}

void BriefingIco::SetCurrent(bool current)
{
    m_current = current;
    // The flash starts over on each call, also when the icon was current already.
    m_flashTimer = 0;
    m_flashAlpha = kIcoNoFlash;
    SetTexture(current ? DrawInfo().currentTex : DrawInfo().completedTex);
}

// The icon flashes over the intermission, which holds the game paused: on the real frame time.
bool BriefingIco::OnInterfaceEvent(const UiEventParam&, int id)
{
    if (id == UIE_FRAME_SHOWN && m_current)
        AdvanceFlash(GetRealFrameSeconds());
    return true;
}

void BriefingIco::AdvanceFlash(float dt)
{
    const float rise = DrawInfo().flashTime, pause = DrawInfo().flashPauseTime;
    m_flashTimer += dt;
    // With flashTime 0.5 and flashPauseTime 1, a timer of 0.25 gives 0.25 / 0.5 * 254 + 1 = 128.
    // From 0.5 up to 1.5 the alpha is 1, and at 1.5 the timer returns to 0, dropping whatever it
    // ran past. If both times are 0, every call lands here and nothing flashes.
    if (m_flashTimer >= rise + pause) {
        m_flashTimer = 0;
        m_flashAlpha = kIcoNoFlash;
    } else if (rise > 0 && m_flashTimer < rise) {
        m_flashAlpha = std::clamp(int(m_flashTimer / rise * 254.0f + 1.0f), kIcoNoFlash, kIcoFullFlash);
    } else {
        m_flashAlpha = kIcoNoFlash;
    }
}

bool BriefingIco::Draw(const UiDrawContext& context)
{
    const bool drawn = ImageWnd::Draw(context);
    // Alpha 1 counts as off, so no overlay is drawn during the pause.
    if (m_current && m_flashAlpha > kIcoNoFlash)
        DrawUiTexture(context, {0, 0, m_rect.width, m_rect.height}, (uint32_t(m_flashAlpha) << 24) | 0x00ffffffu,
                      DrawInfo().flashTex);
    return drawn;
}
