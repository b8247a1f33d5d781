/*
 * Shows one boss's health as a bar between a background and an overlay. Setup stores only the
 * object id; on each UIE_FRAME_SHOWN event UpdateBoss looks the object up again and copies its
 * health into m_health and m_maxHealth, which Draw turns into the bar's width. Reading the window
 * from XML also registers it under kWindowId and subscribes it to that event. When the lookup
 * yields no usable boss, Reset clears the id and takes the window off its parent.
 */
#include "Game/UiWindows_kq/BossHp.h"

#include "Core/Log.h"
#include "Core/script/ScriptContext.h"
#include "Core/script/ScriptMethod.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/ui/WndServices.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/UiWindows_kq/HUD.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Monsters/Boss06.h"
#include "GameLogic/Objects/Vehicle.h"
#include "dxrender9/IDevice.h"

#include <cmath>

namespace {

BossHp* BossHpSelf(ScriptContext& context) { return static_cast<BossHp*>(context.GetObject(0, "BossHp")); }

int BossHpSetup(ScriptContext& context)
{
    // Argument 0 is the BossHp object itself, so the script's own arguments start at 1.
    BossHpSelf(context)->Setup(context.GetInt(1));
    return 0;
}

int BossHpShow(ScriptContext& context)
{
    BossHpSelf(context)->Show();
    return 0;
}

int BossHpHide(ScriptContext& context)
{
    BossHpSelf(context)->Hide();
    return 0;
}

const ScriptMethod kBossHpMethods[] = {
    {"Setup", SCRIPT_METHOD_CONTEXT, {BossHpSetup}, 0, "void", "int bossId", "Sets a boss as the target for the control"},
    {"Show", SCRIPT_METHOD_CONTEXT, {BossHpShow}, 0, "void", "void", "Shows the control on the screen"},
    {"Hide", SCRIPT_METHOD_CONTEXT, {BossHpHide}, 0, "void", "int bossId", "Hides the control from the screen"},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

// A missing or malformed rectangle is only logged; the window still loads.
void ReadBossRect(tkx::cmn::XmlNode* node, const char* name, UiRect& rect)
{
    if (!ReadXmlRect(node, name, rect))
        tkx::LogLine(tkx::LOG_INFO,
                     CStr("BossHp::ReadFromXmlNode - cannot find \"") + name + "\" attribute or invalid format");
}

int ReadBossTexture(tkx::cmn::XmlNode* node, const char* name, const char* what)
{
    const int texture = ReadIconAttribute(node, name);
    if (texture < 0)
        tkx::LogLine(tkx::LOG_INFO, CStr("BossHp::ReadFromXmlNode - cannot find texture for ") + what);
    return texture;
}

}  // namespace

tkx::Class BossHp::s_class = {"BossHp", sizeof(BossHp), tkx::CreateInstanceOf<BossHp>, &Wnd::StaticClass, -1,
                              kBossHpMethods};

BossHp::~BossHp()
{
    // The render thread may still be drawing the bar, so it has to finish before the textures are
    // released.
    tkx::WaitForRenderThread();
    for (int* texture : {&m_barBgTex, &m_barTex, &m_barOverlayTex})
        ReleaseUiTexture(*texture);
}

bool BossHp::ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!Wnd::ReadFromXmlNode(file, node))
        return false;
    ReadBossRect(node, "barBgRect", m_barBgRect);
    ReadBossRect(node, "barRect", m_barRect);
    ReadBossRect(node, "barOverlayRect", m_barOverlayRect);
    m_barBgTex = ReadBossTexture(node, "barBgTex", "bar bg");
    m_barTex = ReadBossTexture(node, "barTex", "bar");
    // Parameter 3 is the one VisibilityMap.cpp names kFogAddressU, the horizontal addressing. It
    // matters here because Draw passes a horizontal factor that can be above 1.
    if (tkx::IDevice* device = StationDevice(); device && m_barTex >= 0)
        device->SetTextureParam(m_barTex, 3, 1);
    m_barOverlayTex = ReadBossTexture(node, "barOverlayTex", "bar overlay");
    // The registry's reference keeps the window for the run.
    if (IUiManager* ui = RunningUiManager()) {
        ui->ReplaceWindow(ref_ptr<Wnd>(this), kWindowId, true, false);
        ui->SubscribeWindow(kWindowId, {UIE_FRAME_SHOWN});
    }
    return true;
}

void BossHp::Setup(int bossId)
{
    m_bossId = bossId;
    // Zeroed so that the previous boss's health isn't drawn for the new one; Draw leaves the bar
    // out until the next UpdateBoss fills both values.
    m_health = m_maxHealth = 0;
}

void BossHp::Show() { ShowUnderHud(*this); }

void BossHp::Hide()
{
    // Without a parent there is nothing to do, so Reset may call this on a window that isn't
    // shown.
    if (Object* parent = GetParent())
        parent->RemoveChild(this);
}

void BossHp::Reset()
{
    m_bossId = -1;
    m_health = m_maxHealth = 0;
    Hide();
}

bool BossHp::Init()
{
    // A window that is already initialised keeps its boss and stays on the screen.
    if (!HasStateFlag(kStateInitialised))
        Reset();
    return true;
}

bool BossHp::Done(int)
{
    Reset();
    return true;
}

bool BossHp::OnInterfaceEvent(const UiEventParam&, int event)
{
    if (event == UIE_FRAME_SHOWN)
        UpdateBoss();
    return true;
}

void BossHp::UpdateBoss()
{
    // The boss is found by id each time and no pointer is kept, so an object that has gone is
    // simply not found. A null boss fails both casts and ends in Reset.
    const ai::Obj* boss = m_bossId != -1 && ai::theObjects ? ai::theObjects->GetEntityByObjId(m_bossId) : nullptr;
    // Boss06 is tested before Vehicle, so its own bar values are used even if the object would
    // pass the second cast as well.
    if (const auto* radar = dynamic_cast<const ai::Boss06*>(boss)) {
        m_maxHealth = radar->GetMaxHealthForBar();
        m_health = radar->GetHealthForBar();
    } else if (const auto* vehicle = dynamic_cast<const ai::Vehicle*>(boss)) {
        m_maxHealth = float(vehicle->GetIntMaxHealth());
        m_health = float(vehicle->GetIntHealth());
    } else {
        Reset();
    }
}

// The caller must make sure m_maxHealth isn't 0, as Draw does. For 50 of 200 health and a barRect
// at x 10 with width 100, the width is 25 and x is 10 + 37.5 = 47.5, leaving equal gaps on both
// sides.
UiRect BossHp::BarRectForHealth() const
{
    const float width = m_health / m_maxHealth * m_barRect.width;
    return {m_barRect.x + (m_barRect.width - width) * 0.5f, m_barRect.y, width, m_barRect.height};
}

bool BossHp::Draw(const UiDrawContext& context)
{
    // Drawn from back to front: the overlay comes last and covers the bar.
    DrawUiTexture(context, m_barBgRect, kOpaqueWhite, m_barBgTex);
    // Without a maximum there is no share of it to draw.
    if (m_health > 0 && m_maxHealth > 0 && std::isfinite(m_health / m_maxHealth)) {
        const UiRect bar = BarRectForHealth();
        const float texels = UiTextureWidth(m_barTex);
        // The horizontal factor is the bar's width in textures, so the pattern keeps its scale
        // while the bar shrinks: 200 wide with a texture of 64 gives 3.125. An unknown texture
        // width falls back to 1, which also avoids dividing by 0.
        DrawUiTextureEx(context, bar, kOpaqueWhite, m_barTex, 0, 0, texels > 0 ? bar.width / texels : 1, 1);
    }
    DrawUiTexture(context, m_barOverlayRect, kOpaqueWhite, m_barOverlayTex);
    return true;
}
