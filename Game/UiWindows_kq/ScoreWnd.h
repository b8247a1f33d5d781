// The player's money over the game view (window 38): the label "Score:" and the grouped amount
// after a dollar sign, each in its own font and colour, refreshed when the money changes and when
// a level starts.
#pragma once
#include "Engine/ui/Wnd.h"

class ScoreWnd : public Wnd {
public:
    static constexpr int kWindowId = 38;

    Object* Clone() const override;
    // The window keys, the colours and fonts; the label and the value; then the window
    // registers itself under its id.
    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    tkx::Class* GetClass() const override { return &s_class; }
    // The label, then the value after it, each centred vertically.
    bool Draw(const UiDrawContext& context) override;
    bool Done(int keepLevelData) override;
    // 90 and 108 refresh the amount.
    bool OnInterfaceEvent(const UiEventParam& param, int id) override;
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // The local player's money, 0 without one.
    void RefreshScore();
    void SetScore(int score);
    const CStr& GetValueText() const { return m_valText; }
    const CStr& GetLabelText() const { return m_tipText; }

private:
    // Colours keep their eight digits whatever their alpha.
    void UpdateText();

    uint32_t m_valColor = 0xffffffffu, m_tipColor = 0xffffffffu;
    int m_valFont = 0, m_tipFont = 0;
    int m_score = 0;
    CStr m_tipText;
    CStr m_valText;
};
