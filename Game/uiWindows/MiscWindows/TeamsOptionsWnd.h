// The teams' page of the multiplayer setup (page 3, window 19, from the server page's Teams):
// the names and paint schemes of the eight teams of team games, kept in the current profile's
// team list and stored there at once on every change. No two teams keep one scheme: giving a
// team the scheme of another gives that one the scheme just given up. Default puts team i on
// scheme i under the name "Team<i + 1>" and stores both; Back returns to the server page.
#pragma once
#include "Engine/ui/Wnd.h"

#include <array>

class ButtonWnd;
class EditWnd;
class ShemeBoxWnd;

namespace ai {
class NetTeamManager;
}

class TeamsOptionsWnd : public Wnd {
public:
    static constexpr int kTeamCount = 8;
    static constexpr int kFirstSchemeId = 10840, kDefaultId = 10848, kBackId = 10849, kFirstNameId = 10850;

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    bool Init() override;
    // The eight teams from the profile.
    bool OnAttach() override;
    bool OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param) override;
    bool OnInterfaceEvent(const UiEventParam&, int) override { return HasStateFlag(kStateValid); }

private:
    bool Valid() const { return HasStateFlag(kStateValid); }
    void ResetPicker(int team);
    void LoadTeams();
    void SaveScheme(int team);
    void OnSchemeChanged(int team);
    void OnNameChanged(int team);
    void SetDefaults();

    std::array<ShemeBoxWnd*, kTeamCount> m_schemeBoxes {};
    std::array<EditWnd*, kTeamCount> m_nameEdits {};
    ButtonWnd* m_btnTeamsDefault = nullptr;
    ButtonWnd* m_btnTeamsBack = nullptr;
};

// The current profile's team list; null without a profile.
ai::NetTeamManager* ProfileTeams();
