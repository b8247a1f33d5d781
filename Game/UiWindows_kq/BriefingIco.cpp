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

constexpr int kNoFlash = 1, kFullFlash = 255;

void ReadSeconds(const tkx::cmn::XmlNode* node, const char* name, const char* reader, float& value)
{
    float read = 0;
    if (tkx::cmn::ReadXmlFloat(read, node, name) && std::isfinite(read) && read >= 0)
        value = read;
    else
        LogMissingAttribute(reader, name);
}

int ReadPicture(const tkx::cmn::XmlNode* node, const char* name, const char* what)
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
    ReadSeconds(node, "flashTime", "BriefingIco::ReadDrawInfoFromXml", info.flashTime);
    ReadSeconds(node, "flashPauseTime", "BriefingIco::ReadDrawInfoFromXml-", info.flashPauseTime);
    ReleaseDrawInfo();
    info.completedTex = ReadPicture(node, "completedTex", "completed level");
    info.currentTex = ReadPicture(node, "currentTex", "current level");
    info.flashTex = ReadPicture(node, "flashTex", "flash");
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
    m_flashTimer = 0;
    m_flashAlpha = kNoFlash;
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
    if (m_flashTimer >= rise + pause) {
        m_flashTimer = 0;
        m_flashAlpha = kNoFlash;
    } else if (rise > 0 && m_flashTimer < rise) {
        m_flashAlpha = std::clamp(int(m_flashTimer / rise * 254.0f + 1.0f), kNoFlash, kFullFlash);
    } else {
        m_flashAlpha = kNoFlash;
    }
}

bool BriefingIco::Draw(const UiDrawContext& context)
{
    const bool drawn = ImageWnd::Draw(context);
    if (m_current && m_flashAlpha > kNoFlash)
        DrawUiTexture(context, {0, 0, m_rect.width, m_rect.height}, (uint32_t(m_flashAlpha) << 24) | 0x00ffffffu,
                      DrawInfo().flashTex);
    return drawn;
}
