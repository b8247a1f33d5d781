/*
 * Extends the message box with a picture and a sound that share the dialog's lifetime. Create
 * obtains the texture and the sound, OnBeginModal lays out the children beside the picture and
 * starts playback, and the destructor gives both back. A value of -1 in the texture, sound or
 * channel member means that there is none, and the later steps test for it.
 */
#include "Engine/ui/ArtDlg.h"

#include "Core/cvar/EngineConfig.h"
#include "Engine/DeviceValues.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/tkxapp.h"
#include "Engine/ui/DialogParts.h"
#include "Engine/ui/ImageWnd.h"
#include "Engine/ui/WndServices.h"
#include "dxrender9/IDevice.h"
#include "sound/ISoundManager.h"

tkx::Class ArtDlg::s_class = {"ArtDlg", sizeof(ArtDlg), tkx::CreateInstanceOf<ArtDlg>, &MsgBoxDlg::StaticClass};

namespace {

// CreateSound's arguments: a plain sound of the 2D group, one playback, top priority.
constexpr int kArtSoundType = 0, kArtSoundGroup = 1, kArtSoundPlaybacks = 1, kArtSoundPriority = 255;
// The picture window's corner in the dialog; its size is the texture's less this.
constexpr float kPictureInset = 10;

// Null when there is no application, so callers test the result.
tkx::ISoundManager* ArtSoundManager()
{
    return tkx::APP0 ? tkx::APP0->GetSoundManager() : nullptr;
}

}  // namespace

ArtDlg::~ArtDlg()
{
    // The sound goes whenever it was made, whatever snd_Enable says now.
    if (m_sound != -1) {
        if (tkx::ISoundManager* manager = ArtSoundManager())
            manager->DeleteSound(m_sound);
        m_sound = -1;
        m_channel = -1;
    }
    ReleaseUiTexture(m_pictureTexture);
}

Object* ArtDlg::Clone() const { return new ArtDlg; }

bool ArtDlg::Create(const CStr& title, const CStr& text, const CStr& pictureFile, const CStr& soundFile,
                    const UiRect& rect, int flags, float wrapWidth)
{
    if (!MsgBoxDlg::Create(title, text, rect, flags, wrapWidth))
        return false;
    tkx::WaitForRenderThread();
    // The name is kept even when sound is off and m_sound stays -1.
    m_soundFile = soundFile;
    if (!soundFile.IsEmpty() && CVAR(snd_Enable).GetB())
        if (tkx::ISoundManager* manager = ArtSoundManager())
            m_sound = manager->CreateSound(soundFile.c_str(), kArtSoundType, kArtSoundGroup, kArtSoundPlaybacks,
                                           kArtSoundPriority);
    if (!pictureFile.IsEmpty())
        LoadPicture(pictureFile);
    return true;
}

// Each early return leaves m_pictureWnd null, and the dialog then goes on without a picture. The
// window is sized from the loaded texture: 256x128 gives a window at 10,10 that is 246 wide and
// 118 high.
void ArtDlg::LoadPicture(const CStr& pictureFile)
{
    m_pictureTexture = LoadUiTexture(pictureFile, tkx::kUncompressedTexture);
    tkx::IDevice* device = StationDevice();
    if (m_pictureTexture < 0 || !device)
        return;
    int width = 0, height = 0;
    device->GetTextureSize(m_pictureTexture, &width, &height);
    m_pictureWnd = NewDialogPart<ImageWnd>("ImageWnd");
    if (!m_pictureWnd)
        return;
    m_pictureWnd->CreateWithTexture({kPictureInset, kPictureInset, static_cast<float>(width) - kPictureInset,
                                     static_cast<float>(height) - kPictureInset},
                                    m_pictureTexture);
    AddChild(m_pictureWnd);
}

bool ArtDlg::OnBeginModal()
{
    // The picture window, null when there is no picture, tells the layout what to leave room for.
    BuildChildren(m_pictureWnd);
    // The setting is read again here, so a sound made earlier stays silent if sound was turned off
    // since. Turning it on after Create has no effect, as no sound was made. The channel test
    // keeps a sound that already has a channel from being started again.
    if (m_sound != -1 && m_channel == -1 && CVAR(snd_Enable).GetB())
        if (tkx::ISoundManager* manager = ArtSoundManager())
            m_channel = manager->PlaySound(m_sound, (GetFlags() & kLoopSound) != 0);
    return true;
}
