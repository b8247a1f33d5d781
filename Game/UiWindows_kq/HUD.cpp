/*
 * Runs the in-game overlay: it outlines the object the player is pointing at, floats a health bar
 * above it and blinks two effect icons as their time runs out. Each frame event calls Update,
 * which picks the target and then passes the previous target's id on, so that outline and bar can
 * tell a new target from a kept or a lost one. The bar follows m_shownTargetId, which outlives
 * m_targetId while a lost target's bar lingers and fades. Bar and icons are shown and hidden by
 * attaching them to this window and detaching them, and stay untouched unless Init found every
 * control.
 */
#include "Game/UiWindows_kq/HUD.h"

#include "Core/Log.h"
#include "Core/xml/XmlRead.h"
#include "Engine/ui/ImageWnd.h"
#include "Engine/ui/ProgressBarWnd.h"
#include "Game/Application/CTessark3d.h"
#include "Game/GameNames.h"
#include "Game/Natives/NativeTargets.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiManager/WndControls.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/StaticAutoGun.h"
#include "GameLogic/Objects/Vehicle.h"

#include <algorithm>
#include <cmath>

tkx::Class HUD::s_class = {"HUD", sizeof(HUD), tkx::CreateInstanceOf<HUD>, &Wnd::StaticClass};

namespace {

constexpr int kEnemyRelation = 1, kFirstFriendly = 2, kLastFriendly = 4;
// The wheel-penetration phases.
constexpr int kNoPenetration = 0, kDecreasing = 1, kAtMinimum = 2, kRestoring = 3;

// Puts the alpha in the top byte over white, so 128 gives 0x80FFFFFF. The value must lie within 0
// to 255.
uint32_t HudAlpha(int alpha) { return uint32_t(alpha) << 24 | 0xFFFFFFu; }

// An id of -1 gives null, as does a missing object container. Callers therefore pass ids on
// unchecked and test only the result.
ai::Obj* HudObject(int id) { return id != -1 && ai::theObjects ? ai::theObjects->GetEntityByObjId(id) : nullptr; }

ai::PhysicObj* HudPhysicObj(int id) { return dynamic_cast<ai::PhysicObj*>(HudObject(id)); }

bool IsLiveObject(const ai::Obj* object) { return object && object->IsAlive(); }

// The health the bar shows and its maximum: a vehicle's health value, an auto gun's health.
bool ReadTargetHealth(ai::PhysicObj& object, float& health, float& maximum)
{
    if (const auto* vehicle = dynamic_cast<const ai::Vehicle*>(&object)) {
        health = vehicle->GetHealthValue().GetValue();
        maximum = vehicle->GetHealthValue().GetMax();
        return true;
    }
    if (const auto* gun = dynamic_cast<const ai::StaticAutoGun*>(&object)) {
        health = gun->GetHealth();
        maximum = gun->GetMaxHealth();
        return true;
    }
    return false;
}

// The height of the object's top above its position.
float TargetTop(ai::PhysicObj& object)
{
    if (const auto* vehicle = dynamic_cast<const ai::Vehicle*>(&object))
        return vehicle->GetSize().y;
    if (const auto* gun = dynamic_cast<const ai::StaticAutoGun*>(&object))
        return gun->GetSize().y;
    return 0;
}

// Relation 1 takes the enemy colour and 2 to 4 the friend colour; anything else, kNoRelation
// included, is outlined in white.
uint32_t OutlineColour(int relation)
{
    if (relation == kEnemyRelation)
        return ai::g_GlobalProperties.m_colorEnemy;
    if (relation >= kFirstFriendly && relation <= kLastFriendly)
        return ai::g_GlobalProperties.m_colorFriend;
    return kOpaqueWhite;
}

float ReadHudTime(tkx::cmn::XmlNode* node, const char* name)
{
    float value = 0;
    // Infinities and NaN are refused like a missing attribute and become 0, so they can't spread
    // into the fade and blink arithmetic. Negative values pass.
    if (tkx::cmn::ReadXmlFloat(value, node, name) && std::isfinite(value))
        return value;
    LogMissingAttribute("HUD::ReadFromXmlNode", name, false);
    return 0;
}

}  // namespace

HUD::~HUD() = default;

bool HUD::ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!Wnd::ReadFromXmlNode(file, node))
        return false;
    const std::pair<const char*, float*> times[] = {
        {"enemyHPExtraTime", &m_enemyHPExtraTime},
        {"enemyHPFadeTime", &m_enemyHPFadeTime},
        {"enemyHPHeight", &m_enemyHPHeight},
        {"quadDamageTwinkleTime", &m_quadDamageTwinkleTime},
        {"wheelPenetrationTwinkleTime", &m_wheelPenetrationTwinkleTime},
        {"twinkleTime", &m_twinkleTime},
        {"twinklePauseTime", &m_twinklePauseTime},
    };
    for (const auto& [name, member] : times)
        *member = ReadHudTime(node, name);
    return true;
}

bool HUD::Init()
{
    if (HasStateFlag(kStateInitialised))
        return true;
    bool valid = true;
    if (IUiManager* ui = RunningUiManager()) {
        for (int id : {IW_WND_FADING_MSG_LIST, IW_WND_IMPORTANT_FADING_MSG_LIST}) {
            ref_ptr<Wnd> list;
            ui->GetWindow(list, id);
            if (list)
                AddChild(list.get());
            else
                valid = false;
        }
    } else {
        valid = false;
    }
    m_enemyBar = BindControl<ProgressBarWnd>(this, "pbEnemyHP");
    m_quadDamageIco = BindControl<ImageWnd>(this, "quadDamageIco");
    m_wheelPenetrationIco = BindControl<ImageWnd>(this, "wheelPenetrationIco");
    // The controls start detached, so none of them shows until there is a target or an effect.
    // Update attaches them when needed.
    for (Wnd* control : {static_cast<Wnd*>(m_enemyBar.get()), static_cast<Wnd*>(m_quadDamageIco.get()),
                         static_cast<Wnd*>(m_wheelPenetrationIco.get())}) {
        if (control)
            DetachFrom(*this, *control);
        else
            valid = false;
    }
    // UpdateEnemyBar and UpdateEffectIcons use the controls without null checks and rely on this
    // flag. A missing message list clears it as well, which turns off bar and icons but not the
    // target outline.
    SetStateFlag(kStateValid, valid);
    if (!valid)
        tkx::LogLine(tkx::LOG_INFO, "HUD inited with errors");
    return true;
}

bool HUD::OnHide()
{
    const bool result = Wnd::OnHide();
    if (m_targetId != -1) {
        // The object may have gone since the last frame, so it is looked up again by id. Clearing
        // the target also makes the next Update treat the same object as new and outline it again.
        if (ai::PhysicObj* target = HudPhysicObj(m_targetId))
            target->ResetHighlight();
        m_targetId = -1;
        m_targetRelation = kNoRelation;
    }
    return result;
}

bool HUD::OnInterfaceEvent(const UiEventParam& param, int event)
{
    if (event == UIE_LEVEL_STARTED) {
        if (IUiManager* ui = RunningUiManager())
            ui->ShowWindow(GetRegistryId(), true, false, false, false, nullptr);
    } else if (event == UIE_FRAME_SHOWN) {
        Update(param.FrameTime());
    }
    return true;
}

void HUD::Update(float dt)
{
    // Has to be taken before ChooseTarget overwrites m_targetId; the two steps after it compare
    // old and new.
    const int previousId = m_targetId;
    ChooseTarget();
    UpdateOutline(previousId);
    UpdateEnemyBar(previousId, dt);
    UpdateEffectIcons();
}

void HUD::ChooseTarget()
{
    // Cleared first, so each early return below means "no target".
    m_targetId = -1;
    const CTessark3d* game = GetGame();
    if ((game && game->IsMouseTurningCamera()) || !GetPlayerVehicle())
        return;
    const auto* player = dynamic_cast<const ai::Player*>(GetLocalPlayer());
    const int candidate = player ? player->GetInfoObjectId() : -1;
    const ai::Obj* object = HudObject(candidate);
    // Only living vehicles and auto guns qualify, the same two kinds that ReadTargetHealth and
    // TargetTop can handle.
    if (IsLiveObject(object) && (dynamic_cast<const ai::Vehicle*>(object) || dynamic_cast<const ai::StaticAutoGun*>(object)))
        m_targetId = candidate;
}

void HUD::UpdateOutline(int previousId)
{
    if (previousId == -1 && m_targetId == -1)
        return;
    const int relation = m_targetId != -1 ? GetRelationToPlayer(m_targetId) : kNoRelation;
    // A target can change sides while it stays selected. Comparing the relation as well as the id
    // lets the outline change colour in that case.
    const bool changed = relation != m_targetRelation;
    m_targetRelation = relation;
    if (m_targetId == previousId && !changed)
        return;
    // The old outline is removed before the new one is set. When only the relation changed, both
    // calls reach the same object, and the reverse order would wipe the new outline.
    if (ai::PhysicObj* previous = HudPhysicObj(previousId))
        previous->ResetHighlight();
    if (ai::PhysicObj* target = HudPhysicObj(m_targetId))
        target->SetHighlight(OutlineColour(relation), ai::g_GlobalProperties.m_targetCapturedContourWidth);
}

void HUD::UpdateEnemyBar(int previousId, float dt)
{
    if (!HasStateFlag(kStateValid))
        return;
    if (m_targetId != -1) {
        ai::PhysicObj* target = HudPhysicObj(m_targetId);
        if (!target) {
            HideEnemyBar();
            return;
        }
        // The maximum is read only when the bar moves to another object; the current health is set
        // every frame by PlaceEnemyBar. A target found again during its fade still has its bar
        // attached and skips this step.
        if (m_targetId != m_shownTargetId) {
            m_shownTargetId = m_targetId;
            AttachIfLoose(*this, *m_enemyBar);
            float health = 0, maximum = 0;
            ReadTargetHealth(*target, health, maximum);
            m_enemyBar->SetMax(maximum);
        }
        // Undoes a fade that was under way when the target was found again.
        m_enemyBar->SetWndColor(kOpaqueWhite);
        PlaceEnemyBar(*target);
        return;
    }
    // No target in this frame or the one before: a bar still on show goes on lingering. A target
    // lost just now takes the path below, which starts the clock.
    if (previousId == -1) {
        FadeLostBar(dt);
        return;
    }
    ai::PhysicObj* lost = HudPhysicObj(previousId);
    if (!IsLiveObject(lost)) {
        HideEnemyBar();
        return;
    }
    m_shownTargetId = previousId;
    m_lostTime = 0;
    PlaceEnemyBar(*lost);
}

void HUD::FadeLostBar(float dt)
{
    if (m_shownTargetId == -1)
        return;
    // With an extra time of 2 and a fade time of 1, the bar stays opaque up to 2 seconds, fades
    // until 3 and is then hidden. An object that dies in the meantime loses its bar at once.
    m_lostTime += dt;
    ai::PhysicObj* shown = HudPhysicObj(m_shownTargetId);
    if (!IsLiveObject(shown) || m_lostTime >= m_enemyHPExtraTime + m_enemyHPFadeTime) {
        HideEnemyBar();
        return;
    }
    if (m_lostTime >= m_enemyHPExtraTime) {
        // Runs from 255 down to 1: at 2.5 seconds in the example above it is 255 - 0.5 * 254 =
        // 128. A fade time of 0 never gets to this division, because the test above has already
        // hidden the bar.
        const float alpha = std::rint(255.0f - (m_lostTime - m_enemyHPExtraTime) / m_enemyHPFadeTime * 254.0f);
        m_enemyBar->SetWndColor(HudAlpha(int(std::clamp(alpha, 1.0f, 255.0f))));
    }
    PlaceEnemyBar(*shown);
}

void HUD::PlaceEnemyBar(ai::PhysicObj& object)
{
    CVector top = object.GetPosition();
    top.y += m_enemyHPHeight + TargetTop(object);
    const CVector2 screen = ProjectToScreen(top);
    UiRect rect = m_enemyBar->GetRect();
    // Centres the bar on the projected point: at x 400 a bar 120 wide starts at 340. The y is used
    // unchanged as the bar's top.
    rect.x = screen.x - rect.width * 0.5f;
    rect.y = screen.y;
    m_enemyBar->SetRect(rect, true);
    float health = 0, maximum = 0;
    if (ReadTargetHealth(object, health, maximum))
        m_enemyBar->SetPos(health);
}

void HUD::HideEnemyBar()
{
    DetachFrom(*this, *m_enemyBar);
    // Forgetting the id makes the next target count as new, so the bar is attached again and gets
    // a fresh maximum.
    m_shownTargetId = -1;
}

void HUD::UpdateEffectIcons()
{
    if (!HasStateFlag(kStateValid))
        return;
    const ai::Vehicle* vehicle = GetPlayerVehicle();
    const float quadTotal = ai::g_GlobalProperties.m_quodDamageTime;
    const bool quad = vehicle && vehicle->GetQuodDamageCoeff() > 1.0f;
    // The vehicle is read only when quad is true, which implies it isn't null. Elapsed time is the
    // total less what is left: with a total of 10 and 4 left it is 6.
    ShowIcon(*m_quadDamageIco, quad, quadTotal, quad ? quadTotal - vehicle->GetQuodDamageTimeLeft() : 0,
             m_quadDamageTwinkleTime);
    const ai::GlobalProperties& properties = ai::g_GlobalProperties;
    const float decrease = properties.m_wheelPenetrationTimeDecrease;
    const float total = decrease + properties.m_wheelPenetrationTimeMinimum + properties.m_wheelPenetrationTimeRestore;
    const int phase = vehicle ? vehicle->GetWheelPenetrationState() : kNoPenetration;
    // Holds the time at which the current phase ends, counted from the start of the whole effect.
    // Taking off the phase's remaining time gives the elapsed time: with phases of 2, 5 and 3 and
    // 1 left in the second, it is 7 - 1 = 6 out of 10.
    float end = 0;
    if (phase == kDecreasing)
        end = decrease;
    else if (phase == kAtMinimum)
        end = decrease + properties.m_wheelPenetrationTimeMinimum;
    else if (phase == kRestoring)
        end = total;
    // Without a vehicle the phase is kNoPenetration, so the pointer isn't touched below.
    const bool penetrated = phase != kNoPenetration;
    ShowIcon(*m_wheelPenetrationIco, penetrated, total, penetrated ? end - vehicle->GetWheelPenetrationTime() : 0,
             m_wheelPenetrationTwinkleTime);
}

void HUD::ShowIcon(ImageWnd& icon, bool show, float total, float elapsed, float phaseLength)
{
    if (!show) {
        DetachFrom(*this, icon);
        return;
    }
    AttachIfLoose(*this, icon);
    icon.SetWndColor(BlinkColour(total, elapsed, phaseLength, m_twinkleTime, m_twinklePauseTime));
}

// Opaque until the last phaseLength of the effect, then a cycle of twinkleTime visible and
// pauseTime nearly invisible, each flash dimmer than the last. With total 10, phaseLength 3,
// twinkle 0.3 and pause 0.2, blinking starts at 7 and has ceil(3 / 0.5) = 6 flashes.
uint32_t HUD::BlinkColour(float total, float elapsed, float phaseLength, float twinkleTime, float pauseTime)
{
    const float start = total - phaseLength;
    const float period = twinkleTime + pauseTime;
    // A period that is no period (or times that are no numbers) keeps the icon opaque; counts
    // stay floats, so no time becomes an integer out of range.
    const float count = std::ceil(phaseLength / period);
    // Written as negated comparisons so that a NaN, which fails every comparison, also ends up
    // here.
    if (!(elapsed >= start) || !(period > 0) || !std::isfinite(count) || !std::isfinite(elapsed))
        return kOpaqueWhite;
    const float k = std::trunc((elapsed - start) / period);
    // In the example, elapsed 8.4 lies in cycle k = 2, whose flash ended at 7 + 1 + 0.3 = 8.3, so
    // the icon is in its pause with alpha 1.
    if (elapsed >= start + k * period + twinkleTime)
        return HudAlpha(1);
    // A single flash has no range to spread over, and count - 1 would be 0 as the divisor below.
    if (count <= 1)
        return HudAlpha(50);
    // Falls evenly from 255 at the first flash to 50 at the last: of 6 flashes, k = 2 gives 255 -
    // 2 / 5 * 205 = 173. The clamp holds later cycles at 50.
    const float alpha = std::rint(255.0f - k / (count - 1) * 205.0f);
    return HudAlpha(int(std::clamp(alpha, 50.0f, 255.0f)));
}

// A window that already has a parent stays where it is, so repeated calls change nothing. Without
// a running manager or a HUD window, it is left without a parent.
void ShowUnderHud(Wnd& window)
{
    if (window.GetParent())
        return;
    ref_ptr<Wnd> hud;
    if (IUiManager* ui = RunningUiManager())
        ui->GetWindow(hud, HUD::kWindowId);
    if (hud)
        hud->AddChild(&window);
}
