// The head-up display (window 34): the parent of the in-game overlays. It shows itself when a
// level starts and takes the two fading-message lists (windows 7 and 8) in as children; the boss
// bar and the other overlays attach themselves to it. Every frame it outlines the target caught
// in the player's info cone (a live vehicle or static auto gun) in the colour of its relation to
// the player, hangs the target's health bar ("pbEnemyHP") over it, keeps the bar a while after
// the target is lost and fades it out, and shows the quad-damage and wheel-penetration icons
// while those effects last, blinking with falling strength in their last seconds.
//
// Without its three controls or the fading lists the HUD still outlines targets, but shows
// neither the bar nor the icons. Main thread only.
#pragma once
#include "Core/ref_ptr.h"
#include "Engine/ui/ImageWnd.h"
#include "Engine/ui/ProgressBarWnd.h"
#include "Engine/ui/Wnd.h"

namespace ai {
class PhysicObj;
}

class HUD : public Wnd {
public:
    static constexpr int kWindowId = 34;
    // The relation of no target.
    static constexpr int kNoRelation = 5;

    HUD() = default;
    // The held controls are counted: one still on the HUD leaves it as its reference goes, so
    // each is destroyed once.
    ~HUD() override;
    Object* Clone() const override { return new HUD; }
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The outline of the target goes with the HUD.
    bool OnHide() override;
    // Takes windows 7 and 8 in and binds the controls, once.
    bool Init() override;
    // 108 shows the HUD; 112 is the frame update.
    bool OnInterfaceEvent(const UiEventParam& param, int event) override;

    // The window colour of a blinking icon: opaque until the last phaseLength seconds of the
    // effect, then visible for twinkleTime and nearly transparent for pauseTime in each period,
    // the visible parts falling from 255 to 50.
    static uint32_t BlinkColour(float total, float elapsed, float phaseLength, float twinkleTime, float pauseTime);

    int GetTargetId() const { return m_targetId; }
    int GetShownTargetId() const { return m_shownTargetId; }
    int GetTargetRelation() const { return m_targetRelation; }
    ProgressBarWnd* GetEnemyBar() const { return m_enemyBar.get(); }
    ImageWnd* GetQuadDamageIcon() const { return m_quadDamageIco.get(); }
    ImageWnd* GetWheelPenetrationIcon() const { return m_wheelPenetrationIco.get(); }

private:
    void Update(float dt);
    void ChooseTarget();
    void UpdateOutline(int previousId);
    void UpdateEnemyBar(int previousId, float dt);
    void FadeLostBar(float dt);
    void PlaceEnemyBar(ai::PhysicObj& object);
    void HideEnemyBar();
    void UpdateEffectIcons();
    // Attaches the icon and sets its blink, or detaches it.
    void ShowIcon(ImageWnd& icon, bool show, float total, float elapsed, float phaseLength);

    float m_enemyHPExtraTime = 0;
    float m_enemyHPFadeTime = 0;
    float m_enemyHPHeight = 0;
    float m_quadDamageTwinkleTime = 0;
    float m_wheelPenetrationTwinkleTime = 0;
    float m_twinkleTime = 0;
    float m_twinklePauseTime = 0;
    int m_targetId = -1;
    int m_shownTargetId = -1;
    int m_targetRelation = kNoRelation;
    ref_ptr<ProgressBarWnd> m_enemyBar;
    float m_lostTime = 0;
    ref_ptr<ImageWnd> m_quadDamageIco;
    ref_ptr<ImageWnd> m_wheelPenetrationIco;
};

// Puts the window under the HUD unless it has a parent already; nothing without the HUD. The
// overlays the level scripts show (the boss bar, the countdown, the quest counter) live there.
void ShowUnderHud(Wnd& window);
