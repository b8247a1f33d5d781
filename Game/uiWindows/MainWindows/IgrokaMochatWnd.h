// The hit indicator (window 9): the overlay over the whole screen that answers hits on the local
// player's vehicle (application event 66561, interface event 91: attacker, weapon prototype,
// damage kind and health lost). A heavy hit starts the screen effect "DamageBlast" or
// "DamageEnergy" by its kind, a hit without an attacker "DamageStatic", and lighter hits add up to
// "DamageIntegrated" every tenth frame. Every recent attacker gets a mark on a circle around the
// screen centre pointing its way, opaque for half a second after its last hit, then fading out
// over a second. Only the driving and turret cameras (modes 1, 2 and 6) show marks; another mode,
// the loss of the vehicle (event 79), attaching and Done clear them. Times are the kernel
// timer's scaled milliseconds. Main thread only.
#pragma once
#include "Core/math/CVector.h"
#include "Core/stringtkx.h"
#include "Engine/ui/Wnd.h"

#include <cstdint>
#include <map>

namespace tkx {
struct ApplicationEvent;
}

// The marks' look and timing.
struct HitMarkStyle {
    float markWidth = 90;
    float markHeight = 25;
    float markRadius = 175;
    int holdTime = 500;
    int fadeTime = 1000;
};
inline constexpr HitMarkStyle kHitMarkStyle{};

struct HitMark {
    int attackerId = -1;
    CVector position {0.0f, 0.0f, 0.0f};
    uint8_t alpha = 255;
    int hitTime = 0;
    float angle = 0;
};

class IgrokaMochatWnd : public Wnd {
public:
    static constexpr int kWindowId = 9;
    // Hits above this start the blast or energy effect; those up to it add up.
    static constexpr int kHeavyHit = 100;
    // Without an attacker, hits above this start the static effect.
    static constexpr int kStaticHit = 5;
    // The added-up damage above this starts the integrated effect.
    static constexpr float kIntegratedThreshold = 40;
    static constexpr int kFramesPerCheck = 10;

    IgrokaMochatWnd() = default;
    ~IgrokaMochatWnd() override;

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    bool OnAttach() override;
    bool Draw(const UiDrawContext& context) override;
    // The mark's texture from the icon "AttckingEnemyMark", referenced once per window.
    bool Init() override;
    bool Done(int) override;
    // 0 before Init; 79 the vehicle check, 91 a hit, 112 the frame step.
    bool OnInterfaceEvent(const UiEventParam& param, int event) override;

    // The hit of the application event.
    void OnHit(const tkx::ApplicationEvent& hit);
    // The frame's step: the integrated effect's check and the marks' update or clearing.
    void FrameStep();

    // A mark's opacity the milliseconds after its attacker's last hit: 255 while it is held, then
    // down to 1, never 0.
    static uint8_t MarkAlpha(int sinceHit);
    // The mark has gone the milliseconds after the last hit.
    static bool IsMarkOver(int sinceHit);
    // The direction of a mark: the camera's yaw and the attacker's bearing from the vehicle.
    static float MarkAngle(float cameraYaw, const CVector& attacker, const CVector& vehicle);

    const std::map<int, HitMark>& GetMarks() const { return m_marks; }
    float GetDamageSum() const { return m_damageSum; }
    int GetMarkTexture() const { return m_markTexture; }

private:
    IgrokaMochatWnd(const IgrokaMochatWnd&) = delete;
    void UpdateMarks();
    void RefreshMark(int attackerId);

    int m_markTexture = -1;
    std::map<int, HitMark> m_marks;
    CStr m_markIconName = "AttckingEnemyMark";
    float m_damageSum = 0;
};
