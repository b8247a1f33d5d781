/*
 * Turns hits on the player's vehicle into screen effects and direction marks. OnInterfaceEvent
 * feeds both halves: a hit goes to OnHit, which starts an effect or adds to m_damageSum and renews
 * the attacker's mark, and each shown frame goes to FrameStep, which tests the sum and ages the
 * marks. Draw only reads what UpdateMarks left in m_marks, a map keyed by attacker id, so one
 * attacker has at most one mark however often it hits. Init must have run before events have an
 * effect.
 */
#include "Game/uiWindows/MainWindows/IgrokaMochatWnd.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/timer/Timer.h"
#include "Engine/ApplicationEvent.h"
#include "Engine/DeviceValues.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/sprite/Sprite.h"
#include "Engine/tkxapp.h"
#include "Engine/ui/WndServices.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameLogicEnums.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/Vehicle.h"
#include "dxrender9/IDevice.h"

#include <algorithm>
#include <cmath>

tkx::Class IgrokaMochatWnd::s_class = {"IgrokaMochatWnd", sizeof(IgrokaMochatWnd),
                                       tkx::CreateInstanceOf<IgrokaMochatWnd>, &Wnd::StaticClass};

namespace {

constexpr int kMarkDepthOff = 0;
// The cameras that show the marks: driving, turret and race.
constexpr int kMarkCameraModes[] = {1, 2, 6};
// The frames since the last check of the added-up damage, shared by every indicator.
int g_framesSinceCheck = 0;

int MarkClock() { return int(tkx::g_Kernel->GetTimer()->GetCurrentTime()); }

void StartScreenEffect(const char* name, float value)
{
    if (tkx::APP0)
        tkx::APP0->StartPostEffect(CStr(name), value);
}

ai::PhysicObj* HitAttacker(int id)
{
    // Null also when the id belongs to an object that is not a PhysicObj, as such an object has no
    // position to point at.
    return ai::theObjects ? dynamic_cast<ai::PhysicObj*>(ai::theObjects->GetEntityByObjId(ai::ObjId(id))) : nullptr;
}

ai::Vehicle* HitTargetVehicle()
{
    if (!ai::g_GameLogic || ai::g_GameLogic->GetPlayers().empty())
        return nullptr;
    // The first player of the list is taken as the local one.
    const auto* player = dynamic_cast<const ai::Player*>(ai::g_GameLogic->GetPlayers()[0]);
    return player ? player->GetVehicle() : nullptr;
}

bool CameraShowsMarks(int cameraMode)
{
    return std::find(std::begin(kMarkCameraModes), std::end(kMarkCameraModes), cameraMode) !=
           std::end(kMarkCameraModes);
}

}  // namespace

// The render thread may still draw the mark when the window goes.
IgrokaMochatWnd::~IgrokaMochatWnd()
{
    // Must come before the release, or the texture could go while a queued frame still uses it.
    tkx::WaitForRenderThread();
    if (m_markTexture >= 0)
        if (tkx::IDevice* device = StationDevice())
            device->ReleaseTexture(m_markTexture);
    m_marks.clear();
}

Object* IgrokaMochatWnd::Clone() const { return FreshInstance<IgrokaMochatWnd>(); }

bool IgrokaMochatWnd::Init()
{
    if (!HasStateFlag(kStateInitialised)) {
        IUiManager* ui = RunningUiManager();
        tkx::IDevice* device = StationDevice();
        // m_markTexture stays -1 unless a reference was really added, so the destructor gives back
        // exactly what this window holds. The flag is set even without an icon: the lookup is not
        // tried again, and hits still start their effects.
        m_markTexture = ui ? ui->GetIcon(m_markIconName, 0) : -1;
        if (m_markTexture >= 0 && device)
            device->AddRefTexture(m_markTexture);
        else
            m_markTexture = -1;
        SetStateFlag(kStateInitialised, true);
    }
    return true;
}

bool IgrokaMochatWnd::OnAttach()
{
    m_marks.clear();
    return Wnd::OnAttach();
}

bool IgrokaMochatWnd::Done(int)
{
    m_marks.clear();
    return true;
}

bool IgrokaMochatWnd::OnInterfaceEvent(const UiEventParam& param, int event)
{
    if (!HasStateFlag(kStateInitialised))
        return false;
    if (event == UIE_PLAYER_VEHICLE_CHANGED) {
        // A change to another vehicle keeps the marks, since their angles are worked out anew from
        // the current vehicle.
        if (!HitTargetVehicle())
            m_marks.clear();
    } else if (event == UIE_APP_66561 && param.message) {
        OnHit(*param.message);
    } else if (event == UIE_FRAME_SHOWN) {
        FrameStep();
    }
    return true;
}

void IgrokaMochatWnd::OnHit(const tkx::ApplicationEvent& hit)
{
    const int attackerId = hit.m_payload.i[0];
    const int kind = hit.m_payload.i[2];
    const int amount = hit.m_payload.i[3];
    if (amount <= 0)
        return;
    // Damage without an attacker has no direction, so it leaves before the sum and the marks: 5
    // does nothing, 6 starts the effect.
    if (attackerId == -1) {
        if (amount > kStaticHit)
            StartScreenEffect("DamageStatic", float(amount));
        return;
    }
    // A hit of exactly 100 still goes into the sum, 101 does not. A heavy hit of another kind
    // starts no effect, but its attacker is marked like the others.
    if (amount <= kHeavyHit)
        m_damageSum += float(amount);
    else if (kind == ai::DT_BLAST)
        StartScreenEffect("DamageBlast", float(amount));
    else if (kind == ai::DT_ENERGY)
        StartScreenEffect("DamageEnergy", float(amount));
    RefreshMark(attackerId);
}

void IgrokaMochatWnd::RefreshMark(int attackerId)
{
    auto found = m_marks.find(attackerId);
    if (found == m_marks.end()) {
        // An unknown attacker gets no new mark, as its place cannot be found. A mark that already
        // exists is renewed even when its attacker has gone.
        if (!HitAttacker(attackerId))
            return;
        found = m_marks.emplace(attackerId, HitMark{.attackerId = attackerId}).first;
    }
    // Restarts the hold time, so an attacker that keeps hitting stays fully opaque.
    found->second.hitTime = MarkClock();
    found->second.alpha = 255;
}

void IgrokaMochatWnd::FrameStep()
{
    if (++g_framesSinceCheck >= kFramesPerCheck) {
        g_framesSinceCheck = 0;
        // Hits of 25 and 20 between two checks make 45 and start the effect with that value;
        // exactly 40 does not. The sum is dropped either way, so slow, light damage never builds
        // up over several checks.
        if (m_damageSum > kIntegratedThreshold)
            StartScreenEffect("DamageIntegrated", m_damageSum);
        m_damageSum = 0;
    }
    // Without an application the mode is -1, which shows no marks and so clears them.
    const int cameraMode = tkx::APP0 ? tkx::APP0->GetCameraMode() : -1;
    if (CameraShowsMarks(cameraMode) || m_marks.empty())
        UpdateMarks();
    else
        m_marks.clear();
}

// With a hold of 500 and a fade of 1000, 1000 ms after the hit gives faded = 500 and 255 - 0.5 *
// 254 = 128. At 1500 ms it reaches 1, and the clamp keeps later times within the byte's range.
uint8_t IgrokaMochatWnd::MarkAlpha(int sinceHit)
{
    const HitMarkStyle& style = kHitMarkStyle;
    const int faded = sinceHit - style.holdTime;
    if (faded < 0)
        return 255;
    const float alpha = 255.0f - float(faded) / float(style.fadeTime) * 254.0f;
    return uint8_t(std::clamp(alpha, 1.0f, 255.0f));
}

bool IgrokaMochatWnd::IsMarkOver(int sinceHit)
{
    // The end of the fade belongs to "over": at 1499 ms the mark is still kept, at 1500 ms it
    // goes.
    return sinceHit >= kHitMarkStyle.holdTime + kHitMarkStyle.fadeTime;
}

float IgrokaMochatWnd::MarkAngle(float cameraYaw, const CVector& attacker, const CVector& vehicle)
{
    // The bearing is measured from the +z axis towards +x, hence x as the first argument: an
    // attacker 10 units along +x gives pi/2, one straight along +z gives 0. Height plays no part.
    return cameraYaw + std::atan2(attacker.x - vehicle.x, attacker.z - vehicle.z);
}

void IgrokaMochatWnd::UpdateMarks()
{
    const int now = MarkClock();
    // Old marks go first, so the loop below neither looks up their attackers nor computes an alpha
    // past the fade.
    std::erase_if(m_marks, [&](const auto& entry) { return IsMarkOver(now - entry.second.hitTime); });
    const ai::Vehicle* vehicle = HitTargetVehicle();
    for (auto& [attackerId, mark] : m_marks) {
        // When the attacker no longer exists, the mark keeps pointing at its last known position
        // until it has faded.
        if (const ai::PhysicObj* attacker = HitAttacker(attackerId))
            mark.position = attacker->GetPosition();
        mark.alpha = MarkAlpha(now - mark.hitTime);
        // Without a vehicle the last angle stays.
        if (vehicle && tkx::APP0)
            mark.angle = MarkAngle(tkx::APP0->GetCamera().RotYaw, mark.position, vehicle->GetPosition());
    }
}

bool IgrokaMochatWnd::Draw(const UiDrawContext& context)
{
    tkx::IDevice* device = StationDevice();
    if (!device || m_marks.empty())
        return true;
    // What the interface drew so far goes first.
    if (tkx::APP0)
        tkx::APP0->FlushQuadBatchIfAny();
    const HitMarkStyle& style = kHitMarkStyle;
    device->SetTextureOp(0, tkx::kColourChannel, tkx::kModulate);
    device->SetTextureOp(0, tkx::kAlphaChannel, tkx::kModulate);
    device->SetTexture(0, m_markTexture, -1.0);
    // The blend and depth modes are pushed here and popped in reverse order after the loop, so the
    // interface drawn later finds its own modes again.
    device->PushAndSetBlendMode(tkx::kBlendAlpha);
    device->PushAndSetDepthMode(kMarkDepthOff);
    const float centreX = context.rect.x + m_rect.width * 0.5f;
    const float centreY = context.rect.y + m_rect.height * 0.5f;
    // Each mark is placed markRadius above the window's centre and gets the same radius as its
    // pivot offset, so the angle moves it round the centre. In a 1024 by 768 window at the origin
    // the unrotated mark lies at (512, 209). The colour is white with the mark's alpha in the top
    // byte: 128 gives 0x80FFFFFF, which fades the texture without tinting it.
    for (const auto& [attackerId, mark] : m_marks)
        tkx::DrawSpriteRotated(centreX, centreY - style.markRadius, style.markWidth * 0.5f, style.markHeight * 0.5f,
                               uint32_t(mark.alpha) << 24 | 0xFFFFFFu, mark.angle, 0, style.markRadius, 0, 0, 0);
    device->PopDepthMode();
    device->PopBlendMode();
    device->SetTexture(0, -1, -1.0);
    return true;
}
