// The sound page: its sliders, what they show of the configuration and the volumes they set.
#include "Game/uiWindows/MiscWindows/SoundOptionsWnd.h"

#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/tkxapp.h"
#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/SliderWnd.h"
#include "Game/UiManager/WndControls.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/uiWindows/MiscWindows/SliderStepButtons.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "sound/GroupVolume.h"
#include "sound/ISoundManager.h"

tkx::Class SoundOptionsWnd::s_class = {"SoundOptionsWnd", sizeof(SoundOptionsWnd),
                                       tkx::CreateInstanceOf<SoundOptionsWnd>, &Wnd::StaticClass};

namespace {

// What a volume's controls are called and what they set.
struct VolumeSetting {
    const char* slider;
    const char* prev;
    const char* next;
    // Members of the configuration rather than variables, so the table can be a constant;
    // Variable() resolves them at each use.
    tkx::CVar tkx::EngineConfig::*setting;
    tkx::CVar tkx::EngineConfig::*enabled;
    int group;
};

// Indexed by Volume, so the rows must keep the order of that enum. The sound groups follow another
// order (effects 2, speech 1), and effects and speech share one enabling setting.
constexpr VolumeSetting kVolumeSettings[SoundOptionsWnd::kVolumeCount] = {
    {"sliderMusicVolume", "btnMusicVolumePrev", "btnMusicVolumeNext", &tkx::EngineConfig::mus_Volume,
     &tkx::EngineConfig::mus_Enable, 0},
    {"sliderEffectsVolume", "btnEffectsVolumePrev", "btnEffectsVolumeNext", &tkx::EngineConfig::snd_3dVolume,
     &tkx::EngineConfig::snd_Enable, 2},
    {"sliderSpeakVolume", "btnSpeakVolumePrev", "btnSpeakVolumeNext", &tkx::EngineConfig::snd_2dVolume,
     &tkx::EngineConfig::snd_Enable, 1},
};

// Goes through the kernel at every call, so the kernel and its configuration must exist by then.
tkx::CVar& Variable(tkx::CVar tkx::EngineConfig::*variable)
{
    return tkx::g_Kernel->GetEngineCfg()->*variable;
}

// Offsets within one volume's three ids. Id 10204 is offset 4 from kFirstId: 4 / 3 gives volume 1
// (effects), 4 % 3 gives control 1 (step down).
constexpr int kSliderId = 0, kPrevId = 1, kNextId = 2, kIdsPerVolume = 3;

}  // namespace

Object* SoundOptionsWnd::Clone() const
{
    return FreshInstance<SoundOptionsWnd>();
}

bool SoundOptionsWnd::Init()
{
    if (HasStateFlag(kStateInitialised))
        return IsValid();
    bool bound = true;
    // The binding stands to the left of &&, so one missing control does not keep the later ones
    // from being bound.
    for (int volume = 0; volume < kVolumeCount; ++volume)
        bound = (m_volumes[volume].slider = BindControl<SliderWnd>(this, kVolumeSettings[volume].slider)) && bound;
    for (int volume = 0; volume < kVolumeCount; ++volume) {
        bound = (m_volumes[volume].prev = BindControl<ButtonWnd>(this, kVolumeSettings[volume].prev)) && bound;
        bound = (m_volumes[volume].next = BindControl<ButtonWnd>(this, kVolumeSettings[volume].next)) && bound;
    }
    if (!FinishInit(this, bound, "SoundOptionsWnd"))
        return false;
    // The notifications of the range reach the page while it is not shown: they only update the
    // step buttons.
    for (VolumeControls& controls : m_volumes) {
        controls.slider->SetRange(0, tkx::kVolumeSettingMax);
        UpdateButtons(controls);
    }
    return true;
}

bool SoundOptionsWnd::OnAttach()
{
    ReadSettings();
    return Wnd::OnAttach();
}

void SoundOptionsWnd::ReadSettings()
{
    if (!IsValid())
        return;
    for (int volume = 0; volume < kVolumeCount; ++volume) {
        // Raised before SetPos, so a notification sent from inside that call already finds it and
        // the value just read is not written back.
        ++m_volumes[volume].skip;
        m_volumes[volume].slider->SetPos(Variable(kVolumeSettings[volume].setting).GetI());
    }
}

bool SoundOptionsWnd::OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param)
{
    if (GetStyle() & WS_FORWARD_EVENTS)
        ForwardEventToParent(sender, senderId, type, param);
    const int offset = senderId - kFirstId;
    // Tested before the division: an offset of -1 would give -1 / 3 = 0 and pass for the music
    // volume.
    if (offset < 0 || offset >= kVolumeCount * kIdsPerVolume)
        return false;
    const auto volume = Volume(offset / kIdsPerVolume);
    const int control = offset % kIdsPerVolume;
    if (control == kSliderId ? type != WE_CHANGED : type != WE_CLICK)
        return false;
    // The ids belong to this page, so the event counts as handled, but on an invalid page the
    // control pointers may be null.
    if (!IsValid())
        return true;
    if (control == kSliderId) {
        OnVolumeChanged(volume);
    } else {
        SliderWnd& slider = *m_volumes[volume].slider;
        // Only moves the slider. The setting and the sound follow when the slider's own change
        // notification comes back through OnEvent.
        slider.SetPos(slider.GetPos() + (control == kPrevId ? -1 : 1));
    }
    return true;
}

void SoundOptionsWnd::OnVolumeChanged(Volume volume)
{
    VolumeControls& controls = m_volumes[volume];
    UpdateButtons(controls);
    // A skipped or unshown change still updates the step buttons above, but reaches neither the
    // configuration nor the sound manager.
    if (IsUnderUiRoot(*this) && controls.skip == 0)
        ApplyVolume(volume);
    if (controls.skip > 0)
        --controls.skip;
}

void SoundOptionsWnd::ApplyVolume(Volume volume)
{
    const VolumeSetting& setting = kVolumeSettings[volume];
    const int position = m_volumes[volume].slider->GetPos();
    // Written before the checks below, so the chosen volume is kept even when there is no sound
    // manager or the sound is switched off.
    Variable(setting.setting).SetFromString(FormatStr("%d", position).c_str(), true);
    tkx::ISoundManager* sound = tkx::APP0 ? tkx::APP0->GetSoundManager() : nullptr;
    if (!sound || !Variable(setting.enabled).GetB())
        return;
    sound->SetGroupVolume(setting.group, tkx::GroupVolumeFromSetting(position));
    // Music is given its volume twice, through its group and through the music call, both
    // converted from the same position.
    if (volume == kMusic)
        sound->SetMusicVolume(tkx::GroupVolumeFromSetting(position));
}

void SoundOptionsWnd::UpdateButtons(const VolumeControls& controls)
{
    UpdateStepButtons(*controls.slider, *controls.prev, *controls.next);
}
