/*
 * Runs the instrument that points to the current navigation target, shows a picked-up bonus for a
 * while and draws the vehicle's health and armour gauge. Reading the dialog node loads the layout,
 * registers the window and subscribes it to frame and bonus events. Each frame event asks a script
 * for the target, advances the bonus, turns the arrow and computes the gauge widths; drawing only
 * uses these stored results. Bonus and arrow share the instrument, and the arrow waits until the
 * bonus has run out.
 */
#include "Game/UiWindows_kq/GPS.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/script/ScriptServer.h"
#include "Core/script/sArgStack.h"
#include "Core/xml/XmlRead.h"
#include "Engine/DeviceValues.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/sprite/Sprite.h"
#include "Engine/tkxapp.h"
#include "Engine/ui/WndServices.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Chassis.h"
#include "GameLogic/Objects/Vehicle.h"
#include "dxrender9/IDevice.h"

#include <cmath>

tkx::Class GPS::s_class = {"GPS", sizeof(GPS), tkx::CreateInstanceOf<GPS>, &Wnd::StaticClass};

namespace {

constexpr const char* kGpsReader = "GPS::ReadFromXmlNode";
// The device's texture parameter of the horizontal addressing, and its wrapping value.
constexpr int kGpsAddressU = 3, kGpsWrap = 1;
// The device's depth mode without depth test or writes.
constexpr int kGpsNoDepth = 0;

// The angle in the horizontal plane, with height ignored: 0 along +z and a quarter turn (pi/2)
// along +x.
float CompassHeading(const CVector& v) { return std::atan2(v.x, v.z); }

void ReadGpsRect(tkx::cmn::XmlNode* node, const char* name, const char* message, UiRect& rect)
{
    if (!ReadXmlRect(node, name, rect))
        tkx::LogLine(tkx::LOG_INFO, CStr(kGpsReader) + " - " + message);
}

void ReadGpsPoint(tkx::cmn::XmlNode* node, const char* name, const char* message, CVector2& point)
{
    // Read into a local first, so a missing, malformed or non-finite value leaves the member as it
    // was. A null message selects the general missing-attribute line.
    CVector2 read {0, 0};
    if (tkx::cmn::ReadXmlVector2(read, node, name) && std::isfinite(read.x) && std::isfinite(read.y))
        point = read;
    else if (message)
        tkx::LogLine(tkx::LOG_INFO, CStr(kGpsReader) + " - " + message);
    else
        LogMissingAttribute(kGpsReader, name);
}

void ReadGpsNumber(tkx::cmn::XmlNode* node, const char* name, float& value)
{
    float read = 0;
    // Infinity and NaN are turned down like a missing attribute, which keeps them out of the width
    // and time calculations.
    if (tkx::cmn::ReadXmlFloat(read, node, name) && std::isfinite(read))
        value = read;
    else
        LogMissingAttribute(kGpsReader, name, false);
}

}  // namespace

GPS::~GPS()
{
    // Waited for before the textures go, including a bonus icon that may still be showing.
    tkx::WaitForRenderThread();
    for (int* texture : {&m_gpsBgTex, &m_gpsOverlayTex, &m_arrowTex, &m_bonusTex, &m_hpNormalTex, &m_hpArmouredTex,
                         &m_armourTex, &m_hpBgTex, &m_hpOverlayCenterTex, &m_hpOverlayRightTex, &m_onQuestPlaceIco})
        ReleaseUiTexture(*texture);
}

void GPS::ReadTexture(tkx::cmn::XmlNode* node, const char* name, const char* message, int& texture, bool wrap)
{
    const int found = ReadIconAttribute(node, name);
    // On failure the texture held so far stays; on success it is released before the new handle
    // takes its place, so reading again does not pile up references.
    if (found < 0) {
        tkx::LogLine(tkx::LOG_INFO, CStr(kGpsReader) + " - cannot find texture for " + message);
        return;
    }
    ReleaseUiTexture(texture);
    texture = found;
    // Wrapping is needed by the gauge bars, whose horizontal texture coordinates scroll past the 0
    // to 1 range; without it they would not repeat.
    if (tkx::IDevice* device = StationDevice(); device && wrap)
        device->SetTextureParam(texture, kGpsAddressU, kGpsWrap);
}

bool GPS::ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    // Only a failure of the base reading fails the window. Missing attributes below are logged and
    // leave their members unchanged.
    if (!Wnd::ReadFromXmlNode(file, node))
        return false;
    ReadTexture(node, "gpsBgTex", "gps backround", m_gpsBgTex, false);
    ReadGpsRect(node, "gpsBgRect", "cannot gps background size", m_gpsBgRect);
    ReadGpsRect(node, "bonusRect", "cannot bonus ico size", m_bonusRect);
    ReadGpsNumber(node, "bonusMaxTime", m_bonusMaxTime);
    ReadGpsNumber(node, "bonusFadeTime", m_bonusFadeTime);
    ReadTexture(node, "gpsOverlayTex", "gps overlay", m_gpsOverlayTex, false);
    ReadGpsRect(node, "gpsOverlayRect", "cannot read bonus gps overlay size", m_gpsOverlayRect);
    ReadTexture(node, "arrowTex", "arrow", m_arrowTex, false);
    ReadGpsPoint(node, "arrowSz", "cannot read arrow size", m_arrowSz);
    ReadGpsPoint(node, "arrowCenter", "cannot read arrow rotation center", m_arrowCenter);
    ReadTexture(node, "hpNormalTex", "hp without armour", m_hpNormalTex, true);
    ReadTexture(node, "hpArmouredTex", "hp with armour", m_hpArmouredTex, true);
    ReadGpsNumber(node, "hpHeight", m_hpHeight);
    ReadGpsNumber(node, "hpBaseWidth", m_hpBaseWidth);
    ReadGpsPoint(node, "hpOrigin", nullptr, m_hpOrigin);
    ReadGpsNumber(node, "hpAnimationSpeed", m_hpAnimationSpeed);
    ReadTexture(node, "armourTex", "armour", m_armourTex, true);
    ReadGpsNumber(node, "armourAnimationSpeed", m_armourAnimationSpeed);
    ReadTexture(node, "hpBgTex", "hp background", m_hpBgTex, false);
    ReadGpsNumber(node, "hpBgHeight", m_hpBgHeight);
    ReadGpsPoint(node, "hpBgOrigin", nullptr, m_hpBgOrigin);
    ReadGpsNumber(node, "hpBgRightSpace", m_hpBgRightSpace);
    ReadTexture(node, "hpOverlayCenterTex", "hp central overlay", m_hpOverlayCenterTex, false);
    ReadGpsNumber(node, "hpOverlayCenterHeight", m_hpOverlayCenterHeight);
    ReadGpsPoint(node, "hpOverlayCenterOrigin", nullptr, m_hpOverlayCenterOrigin);
    ReadGpsNumber(node, "hpOverlayCenterRightSpace", m_hpOverlayCenterRightSpace);
    ReadTexture(node, "hpOverlayRightTex", "hp right overlay", m_hpOverlayRightTex, false);
    ReadGpsPoint(node, "hpOverlayRightSz", nullptr, m_hpOverlayRightSz);
    ReadGpsNumber(node, "hpOverlayRightY0", m_hpOverlayRightY0);
    ReadTexture(node, "onQuestPlaceIco", "quest place", m_onQuestPlaceIco, false);
    // The registry's reference keeps the window for the run.
    if (IUiManager* ui = RunningUiManager()) {
        ui->ReplaceWindow(ref_ptr<Wnd>(this), kWindowId, true, false);
        // Subscribed by window id, so the registration above has to come first.
        ui->SubscribeWindow(kWindowId, {UIE_FRAME_SHOWN, UIE_BONUS_PICKED});
    }
    return true;
}

bool GPS::OnInterfaceEvent(const UiEventParam& param, int event)
{
    // Frames are followed even when the window is not under the interface root, whereas a bonus
    // picked up then is dropped instead of starting unseen.
    if (event == UIE_FRAME_SHOWN)
        Update(param.FrameTime());
    else if (event == UIE_BONUS_PICKED && IsUnderUiRoot(*this))
        StartBonus(param.FirstInt());
    return true;
}

bool GPS::Done(int)
{
    // The target counts as unknown until the next Update asks the script again.
    m_targetValid = false;
    return true;
}

bool GPS::OnDetach()
{
    // Ended here so that a window attached again later does not go on with an old bonus.
    if (m_bonusShown)
        StopBonus();
    return Wnd::OnDetach();
}

// Asks the script function GetNavpointPos for the target. The position is written only on success;
// in the other cases the caller gets false and its old value, so the return value has to be
// checked before the position is used.
bool GPS::GetNpWorldPos(CVector& position) const
{
    ScriptServer* scripts = tkx::g_Kernel->GetScriptServer();
    if (!scripts)
        return false;
    sArgStack arguments;
    const int code = scripts->CallFunction("GetNavpointPos", arguments, 1);
    if (code != 0) {
        tkx::g_Kernel->Printf("GetNpWorldPos: %s", scripts->GetErrorText(code).c_str());
        return false;
    }
    // The count is checked before NextOut, which takes the one expected result.
    if (arguments.GetNumOutArgs() != 1) {
        tkx::g_Kernel->Printf("GetNpWorldPos - error in return results: invalid number of return values (1 expected, "
                              "got %u)",
                              arguments.GetNumOutArgs());
        return false;
    }
    const sFuncArg& result = arguments.NextOut();
    // nil comes back as false: no target.
    if (result.m_type == ARGTYPE_BOOL && !result.m_b)
        return false;
    // A value of another type is logged, while the nil case above returns quietly because having
    // no target is normal.
    if (result.m_type != ARGTYPE_VECTOR) {
        tkx::LogLine(tkx::LOG_INFO,
                     "GetNpWorldPos - error in return results: invalid type of return value (vector or nil expected)");
        return false;
    }
    position = result.GetVector();
    return true;
}

void GPS::Update(float dt)
{
    // The target is refreshed first, as the arrow depends on it.
    m_targetValid = GetNpWorldPos(m_targetPos);
    // UpdateBonus returns true in the frame the bonus ends, so the arrow is worked out in that
    // same frame and no frame falls back to the quest place icon although there is a target.
    if (!m_bonusShown || UpdateBonus(dt))
        UpdateArrow();
    UpdateHealth(dt);
}

void GPS::UpdateArrow()
{
    const ai::Vehicle* vehicle = GetPlayerVehicle();
    // The angle is left alone when the arrow is hidden, since DrawInstrument reads it only for a
    // visible one.
    if (!m_targetValid || m_bonusShown || !vehicle) {
        m_arrowVisible = false;
        return;
    }
    m_arrowVisible = true;
    const CVector toTarget = (m_targetPos - vehicle->GetPosition()).Normalized();
    const CVector forward = vehicle->GetDirection().Normalized();
    // The vehicle's heading minus the target's. Facing +x (pi/2) with the target towards +z (0)
    // gives pi/2, or -pi/2 with the invert setting. The difference can exceed half a turn, which
    // makes no odds for a rotation.
    m_arrowAngle = CompassHeading(forward) - CompassHeading(toTarget);
    if (CVAR(ui_invertCompassArrow).GetB())
        m_arrowAngle = -m_arrowAngle;
}

void GPS::StartBonus(int prototypeId)
{
    // A second bonus during the first restarts the display: the old icon is released before
    // m_bonusTex is overwritten, and time and alpha start afresh.
    StopBonus();
    m_bonusShown = true;
    m_arrowVisible = false;
    m_bonusTime = 0;
    m_bonusAlpha = 255;
    const ai::PrototypeManager* prototypes = ai::GetPrototypeManager();
    // The icon is looked up by prototype name; without a prototype manager it is -1, and the bonus
    // still runs its time.
    const int icon = prototypes ? GetIconByName(prototypes->GetPrototypeName(prototypeId), 0) : -1;
    tkx::WaitForRenderThread();
    // The window takes its own reference, which StopBonus or the destructor gives back.
    AddRefUiTexture(icon);
    m_bonusTex = icon;
}

bool GPS::UpdateBonus(float dt)
{
    m_bonusTime += dt;
    // Tested before the fade, which also keeps a fade time of 0 from reaching the division below:
    // the bonus then ends as soon as its full time is up.
    if (m_bonusTime >= m_bonusMaxTime + m_bonusFadeTime) {
        StopBonus();
        return true;
    }
    if (m_bonusTime >= m_bonusMaxTime) {
        // Falls from 255 at the start of the fade towards 1 at its end. With a full time of 3 and
        // a fade of 1, a time of 3.5 gives 255 - 0.5 * 254 = 128.
        const float alpha = 255.0f - (m_bonusTime - m_bonusMaxTime) / m_bonusFadeTime * 254.0f;
        m_bonusAlpha = alpha <= 0 ? 1 : alpha > 255 ? 255 : int(alpha);
    }
    return false;
}

void GPS::StopBonus()
{
    // Marked as not shown before the icon is released, so drawing no longer picks it.
    m_bonusShown = false;
    tkx::WaitForRenderThread();
    ReleaseUiTexture(m_bonusTex);
}

void GPS::UpdateHealth(float dt)
{
    // Zeroed first, so that without a vehicle, chassis or prototype the gauge draws no bars
    // instead of the last known ones.
    m_healthWidth = m_maxHealthWidth = m_armourWidth = 0;
    const ai::Vehicle* vehicle = GetPlayerVehicle();
    const ai::Chassis* chassis = vehicle ? vehicle->GetChassis() : nullptr;
    const ai::ChassisPrototypeInfo* prototype = chassis ? chassis->GetChassisPrototype() : nullptr;
    const float base = prototype ? prototype->GetMaxHealth() : 0;
    // A chassis without a base health has no scale for the gauge.
    if (!(base > 0))
        return;
    // Widths are scaled by the chassis's base health, so a vehicle with raised health gets a
    // longer gauge. With base 100 and m_hpBaseWidth 80, health 150 of 200 gives widths 120 and
    // 160. A base above 0 also proves the vehicle is not null.
    m_healthWidth = float(vehicle->GetIntHealth()) / base * m_hpBaseWidth;
    m_maxHealthWidth = float(vehicle->GetIntMaxHealth()) / base * m_hpBaseWidth;
    if (m_healthWidth != 0)
        m_healthScroll -= m_hpAnimationSpeed * dt;
    const float maxDurability = vehicle->GetCabinAndBasketMaxDurability();
    // Armour is measured against the full health width: durability 30 of 60 at width 160 gives 80.
    // The check avoids dividing by 0 for a vehicle without durability.
    if (maxDurability > 0)
        m_armourWidth = vehicle->GetCabinAndBasketDurability() * m_maxHealthWidth / maxDurability;
    if (m_armourWidth != 0)
        m_armourScroll -= m_armourAnimationSpeed * dt;
}

bool GPS::Draw(const UiDrawContext& context)
{
    Wnd::Draw(context);
    // The gauge goes before the instrument, which covers it where the two overlap.
    DrawGauge(context);
    DrawInstrument(context);
    return true;
}

void GPS::DrawGauge(const UiDrawContext& context) const
{
    // The background starts left of the bars and ends m_hpBgRightSpace past the full health width:
    // origins 10 and 30, space 5 and width 160 give 30 - 10 + 5 + 160 = 185, ending at 195.
    if (m_maxHealthWidth > 0)
        DrawUiTexture(context,
                      {m_hpBgOrigin.x, m_hpBgOrigin.y,
                       m_hpOrigin.x - m_hpBgOrigin.x + m_hpBgRightSpace + m_maxHealthWidth, m_hpBgHeight},
                      kOpaqueWhite, m_hpBgTex);
    if (m_armourWidth > 0) {
        const float texels = UiTextureWidth(m_armourTex);
        // The texture repeats at its own size instead of stretching: a width of 120 over 64 texels
        // spans 1.875 repeats. The scroll is added to both ends, which moves the pattern without
        // scaling it. An unknown texture width falls back to one repeat.
        DrawUiTextureEx(context, {m_hpOrigin.x, m_hpOrigin.y, m_armourWidth, m_hpHeight}, kOpaqueWhite, m_armourTex,
                        m_armourScroll, 0, (texels > 0 ? m_armourWidth / texels : 1) + m_armourScroll, 1);
    }
    if (m_healthWidth > 0) {
        // Health starts at the same origin and is drawn over the armour, with a different texture
        // while there is armour.
        const int texture = m_armourWidth > 0 ? m_hpArmouredTex : m_hpNormalTex;
        const float texels = UiTextureWidth(texture);
        DrawUiTextureEx(context, {m_hpOrigin.x, m_hpOrigin.y, m_healthWidth, m_hpHeight}, kOpaqueWhite, texture,
                        m_healthScroll, 0, (texels > 0 ? m_healthWidth / texels : 1) + m_healthScroll, 1);
    }
    float rightX = m_hpOverlayCenterOrigin.x;
    if (m_maxHealthWidth > 0) {
        const float width =
            m_hpOrigin.x - m_hpOverlayCenterOrigin.x + m_hpOverlayCenterRightSpace + m_maxHealthWidth;
        DrawUiTexture(context, {m_hpOverlayCenterOrigin.x, m_hpOverlayCenterOrigin.y, width, m_hpOverlayCenterHeight},
                      kOpaqueWhite, m_hpOverlayCenterTex);
        // Puts the right cap at the end of the centre overlay. Without a health width the cap is
        // still drawn, at the centre overlay's origin.
        rightX += width;
    }
    DrawUiTexture(context, {rightX, m_hpOverlayRightY0, m_hpOverlayRightSz.x, m_hpOverlayRightSz.y}, kOpaqueWhite,
                  m_hpOverlayRightTex);
}

void GPS::DrawInstrument(const UiDrawContext& context) const
{
    DrawUiTexture(context, m_gpsBgRect, kOpaqueWhite, m_gpsBgTex);
    // One of three pictures is shown, with the bonus first. Its alpha goes into the top byte over
    // white, so 128 gives 0x80FFFFFF. The quest place icon uses the bonus rectangle and stands in
    // whenever the arrow is hidden.
    if (m_bonusShown)
        DrawUiTexture(context, m_bonusRect, uint32_t(m_bonusAlpha) << 24 | 0xFFFFFFu, m_bonusTex);
    else if (m_arrowVisible)
        DrawArrow(context);
    else
        DrawUiTexture(context, m_bonusRect, kOpaqueWhite, m_onQuestPlaceIco);
    DrawUiTexture(context, m_gpsOverlayRect, kOpaqueWhite, m_gpsOverlayTex);
}

void GPS::DrawArrow(const UiDrawContext& context) const
{
    tkx::IDevice* device = StationDevice();
    if (!device)
        return;
    // What the window drew so far goes first.
    if (tkx::APP0)
        tkx::APP0->FlushQuadBatchIfAny();
    device->SetAlphaTest(CVAR(alphaTestInterface).GetI(), false);
    device->PushAndSetBlendMode(tkx::kBlendAlpha);
    device->PushAndSetDepthMode(kGpsNoDepth);
    device->SetTextureOp(0, tkx::kColourChannel, tkx::kModulate);
    device->SetTextureOp(0, tkx::kAlphaChannel, tkx::kModulate);
    device->SetTexture(0, m_arrowTex, -1.0);
    // The centre is relative to the window's corner, and the size is passed as halves: an arrow of
    // 64 by 32 passes 32 and 16.
    tkx::DrawSpriteRotated(context.rect.x + m_arrowCenter.x, context.rect.y + m_arrowCenter.y, m_arrowSz.x * 0.5f,
                           m_arrowSz.y * 0.5f, kOpaqueWhite, m_arrowAngle, 0, 0, 0, 0, 0);
    // Texture and alpha test are not on a stack and are reset by hand; the depth and blend modes
    // are popped in the reverse order of their pushes. An early return between push and pop would
    // leave later drawing with the arrow's modes.
    device->SetTexture(0, -1, -1.0);
    device->SetAlphaTest(0, false);
    device->PopDepthMode();
    device->PopBlendMode();
}
