// ArtDlg: a message box (MsgBoxDlg.h) with a picture on its left and an optional sound that
// plays while it is open, once or looped (flag kLoopSound). Create loads the picture into an
// image window and the sound into the sound manager; the texts are laid out beside the picture
// and wrapped that much narrower. The dialog holds the picture's texture and the sound until it
// is destroyed. ShowArtDlg (ShowDialogs.h) makes, runs and deletes one.
#pragma once
#include "Engine/ui/MsgBoxDlg.h"

class ImageWnd;

class ArtDlg : public MsgBoxDlg {
public:
    ArtDlg() = default;
    // Deletes the sound and releases the picture's texture.
    ~ArtDlg() override;

    // A new empty dialog: nothing is copied.
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // MsgBoxDlg::Create, then the sound (with snd_Enable on) and the picture; a picture that does
    // not load leaves the dialog without one. False only when the window can't be created.
    virtual bool Create(const CStr& title, const CStr& text, const CStr& pictureFile, const CStr& soundFile,
                        const UiRect& rect, int flags, float wrapWidth);
    using MsgBoxDlg::Create;

    // The message box's layout beside the picture, then the sound starts.
    bool OnBeginModal() override;

    int GetPictureTexture() const { return m_pictureTexture; }
    ImageWnd* GetPictureWnd() const { return m_pictureWnd; }
    const CStr& GetSoundFile() const { return m_soundFile; }
    int GetSound() const { return m_sound; }
    int GetChannel() const { return m_channel; }

private:
    void LoadPicture(const CStr& pictureFile);

    int m_pictureTexture = -1;
    ImageWnd* m_pictureWnd = nullptr;
    CStr m_soundFile;
    int m_sound = -1;
    int m_channel = -1;
};
