// The navigation instrument of the driving screen (window 35): a compass arrow turning from the
// player's vehicle towards the point the level script's "GetNavpointPos" gives every frame (nil:
// the quest-place icon instead), the icon of a bonus just picked up (shown bonusMaxTime seconds,
// then faded out over bonusFadeTime) in the arrow's place, and the vehicle's health gauge: the
// health bar, whose full length hpBaseWidth stands for the chassis' base maximum health, over
// the armour bar of the cabin and basket, both with scrolling textures, under a background and
// overlays that stretch with the vehicle's current maximum health. Main thread only.
#pragma once
#include "Core/math/CVector.h"
#include "Core/math/CVector2.h"
#include "Engine/ui/Wnd.h"

class GPS : public Wnd {
public:
    static constexpr int kWindowId = 35;

    GPS() = default;
    ~GPS() override;
    Object* Clone() const override { return new GPS; }
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // A bonus shown ends with the detaching.
    bool OnDetach() override;
    bool Draw(const UiDrawContext& context) override;
    bool Done(int) override;
    // 112 the frame update; 105 a bonus picked up (only while on screen).
    bool OnInterfaceEvent(const UiEventParam& param, int event) override;

    // The level script's navigation target; false without one (nil, an error, another type).
    bool GetNpWorldPos(CVector& position) const;

    bool IsArrowVisible() const { return m_arrowVisible; }
    float GetArrowAngle() const { return m_arrowAngle; }
    bool IsBonusShown() const { return m_bonusShown; }
    int GetBonusAlpha() const { return m_bonusAlpha; }
    float GetHealthWidth() const { return m_healthWidth; }
    float GetMaxHealthWidth() const { return m_maxHealthWidth; }
    float GetArmourWidth() const { return m_armourWidth; }

private:
    void Update(float dt);
    void UpdateArrow();
    void StartBonus(int prototypeId);
    // True when the bonus ended this frame.
    bool UpdateBonus(float dt);
    void StopBonus();
    void UpdateHealth(float dt);
    void DrawGauge(const UiDrawContext& context) const;
    void DrawInstrument(const UiDrawContext& context) const;
    void DrawArrow(const UiDrawContext& context) const;
    void ReadTexture(tkx::cmn::XmlNode* node, const char* name, const char* message, int& texture, bool wrap);

    UiRect m_gpsBgRect, m_gpsOverlayRect;
    CVector2 m_arrowSz {0, 0}, m_arrowCenter {0, 0};
    UiRect m_bonusRect;
    float m_bonusMaxTime = 0, m_bonusFadeTime = 0;
    float m_hpHeight = 0, m_hpBaseWidth = 0;
    CVector2 m_hpOrigin {0, 0};
    float m_hpAnimationSpeed = 0, m_armourAnimationSpeed = 0;
    float m_hpBgHeight = 0;
    CVector2 m_hpBgOrigin {0, 0};
    float m_hpBgRightSpace = 0;
    float m_hpOverlayCenterHeight = 0;
    CVector2 m_hpOverlayCenterOrigin {0, 0};
    float m_hpOverlayCenterRightSpace = 0;
    CVector2 m_hpOverlayRightSz {0, 0};
    float m_hpOverlayRightY0 = 0;
    int m_gpsBgTex = -1, m_gpsOverlayTex = -1, m_arrowTex = -1, m_bonusTex = -1, m_hpNormalTex = -1,
        m_hpArmouredTex = -1, m_armourTex = -1, m_hpBgTex = -1, m_hpOverlayCenterTex = -1, m_hpOverlayRightTex = -1,
        m_onQuestPlaceIco = -1;
    bool m_targetValid = false;
    CVector m_targetPos {0, 0, 0};
    bool m_arrowVisible = false;
    bool m_bonusShown = false;
    float m_arrowAngle = 0;
    float m_healthWidth = 0, m_maxHealthWidth = 0;
    float m_healthScroll = 0, m_armourScroll = 0;
    float m_armourWidth = 0;
    float m_bonusTime = 0;
    int m_bonusAlpha = 255;
};
