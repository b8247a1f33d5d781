// The compact options screen (window 47) of the main menu and of the game menu: screen
// resolution, gamma, one graphics-quality preset, grass distance, water quality and the volumes
// of 2D sounds, music and 3D sounds, all console variables of the engine configuration (saved
// with it at shutdown). The sliders and their minus and plus buttons act at once; the three
// lists and the resolution wait for the apply button. Every showing reads the variables again.
// Over the main menu the screen draws no frame pane of its own; closing it while a game is
// played posts 65696, which brings the escape menu back. The presets and choices are the video
// page's (VideoPresets.h); this screen's preset leaves grass and water to their own lists.
#pragma once
#include "Engine/ui/ModalWnd.h"

class ButtonWnd;
class ComboBoxWnd;
class IVideoTargets;
class SliderWnd;

class OptionsKq : public ModalWnd {
public:
    // The controls' ids.
    static constexpr int kGammaId = 1001, kGammaMinusId = 1002, kGammaPlusId = 1003, k2dSoundsId = 1007,
                         k2dSoundsMinusId = 1008, k2dSoundsPlusId = 1009, kMusicId = 1010, kMusicMinusId = 1011,
                         kMusicPlusId = 1012, k3dSoundsId = 1013, k3dSoundsMinusId = 1014, k3dSoundsPlusId = 1015,
                         kApplyId = 1016, kCloseId = 1017;

    OptionsKq();
    ~OptionsKq() override;

    // A fresh screen with no controls bound.
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // Binds the sixteen controls once and fills them.
    bool Init() override;
    // The controls show the configuration.
    bool OnAttach() override;
    // Posts 65696 while a game is played.
    bool OnDetach() override;
    // No frame pane over the main menu.
    void DrawPane(const UiDrawContext& context, uint32_t colour) override;
    bool OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param) override;

    // The first preset (0..2) whose view distance, shadows, antialiasing, filter and bloom the
    // configuration holds; 3 when none.
    int DetectQuality();
    // The choices of the lists and the resolution written to the configuration.
    void ApplyVideo();

private:
    OptionsKq(const OptionsKq&) = delete;
    struct SliderControls {
        SliderWnd* slider;
        ButtonWnd* minus;
        ButtonWnd* plus;
    };
    enum Slider : int { kGammaSlider, k2dSoundsSlider, kMusicSlider, k3dSoundsSlider, kSliderCount };

    bool BindControls();
    void FillControls();
    void RefreshAll();
    void ApplyQuality();
    void ApplyGamma();
    // The volume slider's variable from its position, and its sound group at once.
    void ApplyVolume(Slider slider);
    bool OnSliderChanged(int senderId);
    bool OnButtonClicked(int senderId);
    void UpdateSliderButtons(Slider slider);
    void SetSliderSilently(Slider slider, int position);
    bool IsValid() const { return HasStateFlag(kStateValid); }

    ComboBoxWnd* m_cbResolution = nullptr;
    ComboBoxWnd* m_cbGraphicQuality = nullptr;
    ComboBoxWnd* m_cbGrass = nullptr;
    ComboBoxWnd* m_cbWater = nullptr;
    SliderControls m_sliders[kSliderCount] = {};
    IVideoTargets& m_targets;
};
