// The video page of the options window (window 11, shown as a child of OptionsWnd while its tab
// is selected): the screen resolution, the gamma, the overall quality preset, the view distance
// and the grass, shadow, water, antialiasing, filtering and bloom choices, all console
// variables of the engine configuration (saved with it at shutdown). Gamma takes effect while
// its slider moves; every other change waits in the controls until the apply button, or a yes
// to "OptionsChanged" when the page is left, writes the settings in a fixed order and pushes
// them to the device, the scene and the landscape; leaving the page drops what was not applied.
// The choices and presets are VideoPresets.h's. Main thread only.
#pragma once
#include "Engine/ui/Wnd.h"

class ButtonWnd;
class ComboBoxWnd;
class IVideoTargets;
class SliderWnd;

class VideoOptionsWnd : public Wnd {
public:
    // The controls' ids.
    static constexpr int kResolutionId = 10100, kGammaId = 10101, kQualityId = 10102, kFarDistanceId = 10103,
                         kGrassId = 10104, kShadowsId = 10105, kWaterId = 10106, kAntialiasingId = 10108,
                         kFiltrationId = 10109, kBloomId = 10110, kApplyId = 10111, kGammaPrevId = 10113,
                         kGammaNextId = 10114, kFarDistancePrevId = 10115, kFarDistanceNextId = 10116;

    VideoOptionsWnd();
    ~VideoOptionsWnd() override;

    // A fresh page: nothing is taken from this one.
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // Binds the fifteen controls once; a valid page fills its lists.
    bool Init() override;
    // The controls show the configuration; nothing to apply.
    bool OnAttach() override;
    // Unapplied changes are dropped.
    bool OnDetach() override;
    bool OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param) override;

    bool IsChanged() const { return m_changed; }
    // The apply button is enabled exactly while there are changes.
    void SetChanged(bool changed);
    // Writes every setting of the controls when there are changes; without force the user is
    // asked "OptionsChanged" first: no gives true without writing, cancel (or a box that can't
    // be shown) false. It is also the page's leave step.
    bool Apply(bool force);

private:
    VideoOptionsWnd(const VideoOptionsWnd&) = delete;
    bool BindControls();
    void FillLists();
    void ReadSettings();
    void ApplyPresetToControls(int preset);
    void SelectCustomQuality();
    void ApplyGamma();
    void ApplyFarDistance();
    void WriteSettings();
    bool IsValid() const { return HasStateFlag(kStateValid); }
    bool IsShown() const;
    bool OnControlChanged(int senderId);
    bool OnButtonClicked(int senderId);
    ComboBoxWnd* DetailCombo(int detail) const;

    ComboBoxWnd* m_cbResolution = nullptr;
    SliderWnd* m_sliderGamma = nullptr;
    ComboBoxWnd* m_cbGraphicQuality = nullptr;
    SliderWnd* m_sliderFarDistance = nullptr;
    ComboBoxWnd* m_cbGrass = nullptr;
    ComboBoxWnd* m_cbShadows = nullptr;
    ComboBoxWnd* m_cbWaterQuality = nullptr;
    ComboBoxWnd* m_cbAntialiasing = nullptr;
    ComboBoxWnd* m_cbFiltration = nullptr;
    ComboBoxWnd* m_cbBloom = nullptr;
    ButtonWnd* m_btnGammaPrev = nullptr;
    ButtonWnd* m_btnGammaNext = nullptr;
    ButtonWnd* m_btnFarDistancePrev = nullptr;
    ButtonWnd* m_btnFarDistanceNext = nullptr;
    ButtonWnd* m_btnApply = nullptr;
    bool m_changed = false;
    IVideoTargets& m_targets;
};
