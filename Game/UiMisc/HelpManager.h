// The help of the game: help texts shown in the help windows (26, the default one, and 27, the
// main help of the game interface) and two settings kept in the current profile, whether
// automatic help is on (PP_AUTOHELP_ENABLED) and whether the main help was shown
// (PP_HELP_ID_MAIN_GAME_INTERFACE). The interface manager makes it by class name, hides its
// windows when it clears the interface and publishes it to the scripts as "HelpManager"
// (ShowHelp, EnableAutoHelp, IsAutoHelpEnabled, ResetAutoHelp). A help text is the id of an
// interface string, its title the string of the id followed by "_title". Without a current
// profile the settings read false and nothing is written; without its window a help shows
// nothing.
#pragma once
#include "Core/Object.h"
#include "Core/stringtkx.h"

#include <map>
#include <vector>

class HelpManager : public Object {
public:
    // The help ids of the message table; kUnknownHelp is every other text.
    static constexpr int kMainGameInterfaceHelp = 0, kUnknownHelp = 1;

    HelpManager();
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // Shows the text in its help window (26 unless the text has one of its own); allowDisable
    // offers the window's check box that switches automatic help off. A help window that is
    // open already and is the text's window takes the text in place; another is hidden first.
    void ShowHelp(const CStr& textId, bool allowDisable);
    void EnableAutoHelp(bool enable);
    bool IsAutoHelpEnabled() const;
    // Every help is unshown again.
    void ResetAutoHelp();

    static int GetHelpIdByName(const CStr& name);
    // Empty for an id not in the table.
    static CStr GetHelpNameById(int helpId);
    // The interface string of the text's title; empty for an empty id.
    CStr GetHelpTitle(const CStr& textId) const;
    // The profile parameter that records the help as shown; PP_NONE when none does.
    static int GetHelpProfileParam(int helpId);
    bool IsHelpShown(int helpId) const;
    void SetHelpShown(int helpId);
    // The windows of the help ids in id order, then 26.
    std::vector<int> GetHelpWindowIds() const;
    // The first of them that is open; -1 when none is.
    int GetOpenHelpWindow() const;
    void ShowHelpById(bool allowDisable, int helpId);
    void CloseHelp();
    // -1 for a help without a window of its own.
    int GetHelpWindow(int helpId) const;
    void HideHelpWindows();

private:
    std::map<int, int> m_windowByHelpId;
    CStr m_titleSuffix = "_title";
};

// The running interface manager's help manager; null without either.
HelpManager* RunningHelpManager();
