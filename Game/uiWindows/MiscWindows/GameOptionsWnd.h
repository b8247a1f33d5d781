// The game page of the options window (window 14, shown as a child of OptionsWnd while its tab
// is selected): automatic help on or off, the frequency of radio replies (a slider of 0..100
// with its two step buttons) and the difficulty level. They are settings of the current
// profile (PP_AUTOHELP_ENABLED through the help manager, PP_NUM_RADIO_REPLIES_COEFF as a float
// 0..1, PP_DIFFICULTY_LEVEL); every change is stored at once, and without a current profile
// nothing is read or stored. Leaving the page asks nothing. Main thread only.
#pragma once
#include "Engine/ui/Wnd.h"

class ButtonWnd;
class CheckWnd;
class ComboBoxWnd;
class SliderWnd;

class GameOptionsWnd : public Wnd {
public:
    // The controls' ids.
    static constexpr int kNumRepliesId = 10301, kNumRepliesPrevId = 10302, kNumRepliesNextId = 10303,
                         kAutoHelpId = 10304, kDifficultyId = 10305;

    // A fresh page: nothing is taken from this one.
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // Binds the five controls once; a valid page gives the slider its range and lists the
    // difficulty levels.
    bool Init() override;
    // The controls show the current profile's settings.
    bool OnAttach() override;
    bool OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param) override;

private:
    bool IsValid() const { return HasStateFlag(kStateValid); }
    // Without levels the box keeps what it holds.
    void FillDifficultyList();
    void ReadSettings();
    void ReadDifficulty();
    void UpdateButtons();
    void OnNumRepliesChanged();
    void OnAutoHelpClicked();
    void OnDifficultyChanged();

    CheckWnd* m_checkAutoHelp = nullptr;
    SliderWnd* m_sliderNumReplies = nullptr;
    ButtonWnd* m_btnNumRepliesPrev = nullptr;
    ButtonWnd* m_btnNumRepliesNext = nullptr;
    ComboBoxWnd* m_cbGameDifficulty = nullptr;
    // Change notifications the page caused itself and must not store.
    int m_skipNumReplies = 0;
    int m_skipDifficulty = 0;
};
