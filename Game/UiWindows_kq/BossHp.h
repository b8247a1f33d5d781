// The boss fight's health bar (window 39, the script global "BossHp"). A level script names the
// boss (Setup), shows the bar (Show) and hides it (Hide); while shown the bar is a child of the
// HUD (window 34) and follows the boss's health every frame: a Boss06's bar health, any other
// vehicle's health. The bar shrinks towards its middle; it hides itself when the boss object is
// gone or is no boss it knows. Main thread only.
#pragma once
#include "Engine/ui/Wnd.h"

class BossHp : public Wnd {
public:
    static constexpr int kWindowId = 39;

    BossHp() = default;
    ~BossHp() override;
    Object* Clone() const override { return new BossHp; }
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The background, the bar for the health (none at 0 or without a maximum), the overlay.
    bool Draw(const UiDrawContext& context) override;
    bool Init() override;
    bool Done(int) override;
    // 112 follows the boss.
    bool OnInterfaceEvent(const UiEventParam& param, int event) override;

    // The script methods.
    void Setup(int bossId);
    void Show();
    void Hide();

    int GetBossId() const { return m_bossId; }
    float GetHealth() const { return m_health; }
    float GetMaxHealth() const { return m_maxHealth; }
    // The bar's rectangle for the health: centred in barRect, health / maxHealth of its width.
    UiRect BarRectForHealth() const;

private:
    void UpdateBoss();
    // No boss, no health, and off the screen.
    void Reset();

    UiRect m_barBgRect, m_barRect, m_barOverlayRect;
    int m_barBgTex = -1, m_barTex = -1, m_barOverlayTex = -1;
    int m_bossId = -1;
    float m_maxHealth = 0, m_health = 0;
};
