// The server page of the multiplayer setup (page 0, window 16): the form on which the player sets
// up the game this machine hosts, and starts it. Every control mirrors a parameter of the current
// profile (22 the description, 23 the game type, 24 the map, 25 the vehicle, 26 and 27 the frag
// and time limits, 28 and 29 the players and the bots, 30 friendly fire; 31 the port, read at the
// start only): each showing rebuilds the lists (the "mp*.ssl" maps of data\maps, the vehicles of
// the multiplayer types) and reads every parameter into its control, and every change the player
// makes is stored at once. Start hides the dialog over the main menu and hosts the game through
// the network object, on a map of the list only.
//
// A control set from the program reports the change back like a player's change; each such set
// is counted in the control's echo counter, whose echoes the change handler swallows, so that
// showing the page stores nothing but a first vehicle or map it had to choose.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"
#include "Engine/ui/Wnd.h"

#include <array>

class ButtonWnd;
class CheckWnd;
class ComboBoxWnd;
class EditWnd;
class SliderWnd;
namespace ai {
class Profile;
}

class ServerOptionsWnd : public Wnd {
public:
    // The controls' ids in the dialog.
    enum ControlId : int {
        kDescriptionId = 10802,
        kGameTypeId = 10804,
        kMapId = 10805,
        kMapDescriptionId = 10806,
        kCarId = 10807,
        kCarDescriptionId = 10808,
        kFragLimitId = 10809,
        kTimeLimitId = 10810,
        kPlayersId = 10811,
        kPlayersPrevId = 10812,
        kPlayersNextId = 10813,
        kTeamOptionsId = 10814,
        kDefaultsId = 10815,
        kStartId = 10816,
        kFriendlyFireId = 10817,
        kBotsId = 10818,
        kBotsPrevId = 10819,
        kBotsNextId = 10820,
    };

    // The copy guard: a page is never copied.
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // Binds the 21 controls; then the sliders' ranges and the five lists.
    bool Init() override;
    // Every control from the profile.
    bool OnAttach() override;
    bool OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param) override;

    // The map names of the map list and the vehicle prototypes of the vehicle list, by the items'
    // data.
    const tkx::Vector<CStr>& GetMapNames() const { return m_mapNames; }
    const tkx::Vector<CStr>& GetCarNames() const { return m_carNames; }

private:
    enum Echo : int { kPlayersEcho, kBotsEcho, kGameTypeEcho, kFragEcho, kTimeEcho, kCarEcho, kMapEcho, kEchoCount };
    // A step of the page: an apply, a fill.
    using Step = void (ServerOptionsWnd::*)();

    bool BindControls();
    bool Valid() const { return HasStateFlag(kStateValid); }
    // A change report of the control: applied when the page is on screen and the report is not
    // an echo of the program's own set.
    void GuardedApply(Echo echo, Step apply);
    void CountEcho(Echo echo) { ++m_echoes[echo]; }

    // Lists (ServerOptionsLists.cpp).
    void ResetList(ComboBoxWnd* list, Echo echo);
    void FillTable(ComboBoxWnd* list, Echo echo, const char* const* texts, const int* values, int count);
    void FillGameTypes();
    void FillFragLimits();
    void FillTimeLimits();
    void FillCars();
    void FillMaps();
    // The entry of the item data selected by the program (both sets counted); false when none has it.
    bool SelectByData(ComboBoxWnd* list, Echo echo, int data);

    // Refresh from the profile (ServerOptionsWnd.cpp).
    void RefreshSlider(ai::Profile& profile, int param, SliderWnd* slider, Wnd* label, Echo echo);
    void RefreshGameType(ai::Profile& profile);
    void RefreshLimit(ai::Profile& profile, int param, Step fill, ComboBoxWnd* list, Echo echo,
                      const char* unknownText);
    void RefreshCar(ai::Profile& profile);
    void RefreshMap(ai::Profile& profile);
    void RefreshNamed(ai::Profile& profile, int param, ComboBoxWnd* list, Echo echo, const tkx::Vector<CStr>& names);
    void RefreshFriendlyFire(ai::Profile& profile);
    void RefreshDescription(ai::Profile& profile);

    // Applying to the profile.
    void ApplyGameType();
    void ApplyMap();
    void ApplyCar();
    void ApplyFragLimit();
    void ApplyTimeLimit();
    // The selected entry's name (map, vehicle) or data (a limit) into the parameter.
    void ApplyNamed(const ComboBoxWnd* list, const tkx::Vector<CStr>& names, int param);
    void ApplyData(const ComboBoxWnd* list, int param);
    void ApplyPlayers();
    void ApplyBots();
    void ApplyFriendlyFire();
    void ApplyDescription();
    void OnDescriptionChanged();
    // The team button, the bot controls and the slider buttons after the game type (0 the death
    // match).
    void ShowGameType(int gameType);
    void SwitchBotControls(bool on);
    void UpdateSliderButtons(const SliderWnd* slider, ButtonWnd* previous, ButtonWnd* next);
    void StepSlider(SliderWnd* slider, int step);
    void SetDefaults();

    // The start (ServerOptionsStart.cpp).
    void StartGame();
    // The multiplayer type of the vehicle: the last that lists it, 0 when none does.
    int MultiplayerTypeOf(const CStr& vehicle) const;

    SliderWnd* m_sliderNumPlayers = nullptr;
    ButtonWnd* m_btnNumPlayersPrev = nullptr;
    ButtonWnd* m_btnNumPlayersNext = nullptr;
    Wnd* m_lblNumPlayers = nullptr;
    SliderWnd* m_sliderNumBots = nullptr;
    ButtonWnd* m_btnNumBotsPrev = nullptr;
    ButtonWnd* m_btnNumBotsNext = nullptr;
    Wnd* m_lblNumBots = nullptr;
    EditWnd* m_editGameDescription = nullptr;
    ComboBoxWnd* m_cbGameType = nullptr;
    ComboBoxWnd* m_cbGameMap = nullptr;
    ButtonWnd* m_btnMapDescription = nullptr;
    ComboBoxWnd* m_cbCarType = nullptr;
    ButtonWnd* m_btnCarDescription = nullptr;
    ComboBoxWnd* m_cbFragLimit = nullptr;
    ComboBoxWnd* m_cbTimeLimit = nullptr;
    ButtonWnd* m_btnTeamOptions = nullptr;
    ButtonWnd* m_btnServerDefault = nullptr;
    ButtonWnd* m_btnStartGame = nullptr;
    CheckWnd* m_checkFriendlyFire = nullptr;
    Wnd* m_lblFriendlyFire = nullptr;
    std::array<int, kEchoCount> m_echoes {};
    tkx::Vector<CStr> m_mapNames;
    tkx::Vector<CStr> m_carNames;
};
