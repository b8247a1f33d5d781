// The quest goal's counter of the level scripts (window 37, the script global "QuestCounter"): a
// bar under the HUD (window 34) filled to val of maxVal with its texture scrolling while it is on
// screen, the number done at its left and the number remaining at its right. Setup gives a new
// maximum and starts from 0, IncValue moves within [0, maxVal]; Show and Hide attach it to the
// HUD and take it away. A saved game keeps its values while it is shown and shows it again.
#pragma once
#include "Engine/ui/Wnd.h"

class QuestCounter : public Wnd {
public:
    static constexpr int kWindowId = 37;

    // Releases the three textures.
    ~QuestCounter() override;
    Object* Clone() const override;
    // The window keys, the rectangles, the scroll speed, the textures and the colours; then the
    // window registers itself under its id.
    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    tkx::Class* GetClass() const override { return &s_class; }
    // The background, the filled part of the bar, the overlay, the two numbers.
    bool Draw(const UiDrawContext& context) override;
    bool Init() override;
    bool Done(int keepLevelData) override;
    // 112 scrolls the bar's texture.
    bool OnInterfaceEvent(const UiEventParam& param, int id) override;
    // The "QuestCounter" element, only while shown.
    bool WriteStateToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    bool ReadStateFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    void Setup(int maxVal);
    void IncValue(int delta);
    void Show();
    void Hide();
    int GetValue() const { return m_val; }
    int GetMaxValue() const { return m_maxVal; }
    const CStr& GetDoneText() const { return m_curValText; }
    const CStr& GetRemainingText() const { return m_remainValText; }
    float GetAnimationOffset() const { return m_animOffset; }
    // The filled width of the bar; 0 without a maximum.
    float FilledWidth() const;

private:
    void UpdateTexts();
    void Reset();

    UiRect m_barBgRect, m_barRect, m_curValRect, m_remainValRect, m_barOverlayRect;
    float m_animationSpeed = 0;
    uint32_t m_curValColor = 0xffffffffu, m_remainValColor = 0xffffffffu;
    int m_barBgTex = -1, m_barTex = -1, m_barOverlayTex = -1;
    int m_maxVal = 0;
    int m_val = 0;
    CStr m_curValText, m_remainValText;
    float m_animOffset = 0;
};
