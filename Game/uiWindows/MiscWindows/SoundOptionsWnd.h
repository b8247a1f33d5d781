// The sound page of the options window (window 12, shown as a child of OptionsWnd while its tab
// is selected): the music, effects and speech volumes, each a slider of 0..100 with a step
// button on either side. A change takes effect at once: the volume's setting (mus_Volume,
// snd_3dVolume, snd_2dVolume) is written and, while music or sound is on, the sound manager's
// group gets the volume (group 0 music, 2 effects, 1 speech). Nothing waits to be applied, and
// leaving the page asks nothing. Main thread only.
#pragma once
#include "Engine/ui/Wnd.h"

class ButtonWnd;
class SliderWnd;

class SoundOptionsWnd : public Wnd {
public:
    // The volumes in the order of their controls.
    enum Volume : int { kMusic = 0, kEffects = 1, kSpeech = 2, kVolumeCount = 3 };
    // The slider of a volume has the id kFirstId + 3 x volume, its step-down and step-up buttons
    // the next two ids.
    static constexpr int kFirstId = 10200;

    // A fresh page: nothing is taken from this one.
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // Binds the nine controls once; a valid page gives the sliders their range.
    bool Init() override;
    // The sliders show the settings.
    bool OnAttach() override;
    bool OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param) override;

private:
    struct VolumeControls {
        SliderWnd* slider = nullptr;
        ButtonWnd* prev = nullptr;
        ButtonWnd* next = nullptr;
        // Change notifications the page caused itself and must not apply.
        int skip = 0;
    };

    bool IsValid() const { return HasStateFlag(kStateValid); }
    void ReadSettings();
    void OnVolumeChanged(Volume volume);
    void ApplyVolume(Volume volume);
    void UpdateButtons(const VolumeControls& controls);

    VolumeControls m_volumes[kVolumeCount];
};
