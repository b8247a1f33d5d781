// The control page of the options window (window 13, shown as a child of OptionsWnd while its tab
// is selected): the mouse sensitivity (a slider of the sensitivity x 100 between
// mouseMinSensitivity and mouseMaxSensitivity, with its two step buttons), the two mouse-axis
// flips, and the key-binding page (window 0), which it holds as its child. A change takes effect
// at once through the application, which keeps it in the current profile. Leaving the page
// passes through the key-binding page's question about unsaved bindings (CanLeave). Without the
// key-binding page the page stays invalid and does nothing. Main thread only.
#pragma once
#include "Core/ref_ptr.h"
#include "Engine/ui/Wnd.h"

class BindKeysWnd;
class ButtonWnd;
class CheckWnd;
class SliderWnd;

class ControlOptionsWnd : public Wnd {
public:
    // The controls' ids.
    static constexpr int kSensitivityId = 10400, kSensitivityPrevId = 10401, kSensitivityNextId = 10402,
                         kFlipYId = 10403, kFlipXId = 10404;

    ControlOptionsWnd();
    ~ControlOptionsWnd() override;

    // A fresh page without the key-binding page.
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // Binds the five controls and takes in the key-binding page once.
    bool Init() override;
    // The controls show the application's values.
    bool OnAttach() override;
    bool OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param) override;

    // The page's leave step: always for an invalid page, else the key-binding page's.
    bool CanLeave();

private:
    bool IsValid() const { return HasStateFlag(kStateValid); }
    void ReadSettings();
    void UpdateButtons();
    void SetSliderSilently(int position);

    SliderWnd* m_sliderMouseSensitivity = nullptr;
    ButtonWnd* m_btnMouseSensitivityPrev = nullptr;
    ButtonWnd* m_btnMouseSensitivityNext = nullptr;
    CheckWnd* m_checkMouseFlipY = nullptr;
    CheckWnd* m_checkMouseFlipX = nullptr;
    ref_ptr<BindKeysWnd> m_bindKeysWnd;
};
