// The profile chooser and the new-profile dialog over their dialogs of the game's data, inside the
// game application with the recording interface manager and a profile manager whose profiles
// live in the test's folder: the list and the label, choosing, deleting after the question, the
// name rules with their messages, a refused creation, and the width of the name.
#include "Core/ref_ptr.h"
#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/DialogFile.h"
#include "Engine/ui/EditWnd.h"
#include "Engine/ui/StringsListBoxWnd.h"
#include "Engine/ui/WndKeys.h"
#include "Game/GameFixture.h"
#include "Game/GameNames.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/uiWindows/MiscWindows/ChangeProfileWnd.h"
#include "Game/uiWindows/MiscWindows/NewProfileWnd.h"
#include "GameLogic/Profile.h"
#include "support/ProfileGameLogic.h"
#include "support/RepositoryFile.h"
#include "support/ui/UiDoubles.h"

#include <string>
#include <vector>

namespace profilewindowstest {

// The texts of the game's string file that the tests read back.
constexpr const char* kCurProfile = "Current player";
// The characters as the message box text spells them, some with a "#" in front. The name rules
// test expects this same list whichever forbidden character was typed.
constexpr const char* kForbiddenList = ". ~ ! #@ ## #$ % ^ #& * #| \\ / \" < > ? :";

// Fixture for both profile windows. The profiles come from logic, the windows hang on the test
// station, and calls to the interface manager are recorded as text that ui->Take() hands over and
// empties. Nothing is really opened or closed by such a call: a test reads the recorded ShowWindow
// line and attaches or detaches windows itself.
class ProfileWindowsTest : public gametest::GameTest {
protected:
    ProfileWindowsTest()
    {
        // EXPECT is used here because googletest's ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(StartMedia());
        station.SetGfx(&gfx);
        station.InitDefaultStrings();
        EXPECT_TRUE(station.Create(CStr(test::RepositoryFile("data/if/strings/ui_profiles_saves.xml").c_str())));
        // A fixed 10 per character, which the test of the name's width counts with.
        gfx.charWidth = 10;
        // Drops the calls recorded during the set-up, so a test starts with an empty record.
        ui->Take();
    }
    // A window may be null because the test never showed it, or already detached by the test, so
    // both are checked before DetachChild. The windows leave the station before the media is shut
    // down.
    ~ProfileWindowsTest() override
    {
        for (Wnd* window : {static_cast<Wnd*>(chooser.get()), static_cast<Wnd*>(dialog.get())})
            if (window && window->GetParent())
                station.DetachChild(window);
        game.DoneMedia();
    }

    // The window read from its dialog of the game's data and initialised under its id, as the
    // interface manager does.
    template <class T> ref_ptr<T> Load(const char* file, int id)
    {
        // The id is set after the dialog is read and before Init, so Init already runs under it.
        ref_ptr<T> window(new T);
        EXPECT_TRUE(LoadExistingDialog(window.get(), CStr(test::RepositoryFile(std::string("data/if/dialogs/") + file).c_str())));
        window->SetRegistryId(id);
        EXPECT_TRUE(window->Init()) << file;
        return window;
    }
    ChangeProfileWnd& ShowChooser()
    {
        // The member holds a single chooser. A test that shows another one must detach the first
        // before this assignment lets it go. The same holds for ShowDialog.
        chooser = Load<ChangeProfileWnd>("change_profile.xml", IW_WND_CHANGE_PROFILE);
        station.AddChild(chooser.get());
        return *chooser;
    }
    NewProfileWnd& ShowDialog()
    {
        dialog = Load<NewProfileWnd>("new_profile.xml", IW_WND_NEW_PROFILE);
        station.AddChild(dialog.get());
        return *dialog;
    }
    // Gives null when the name is missing or belongs to a control of another class. The callers
    // use the result unchecked, so a renamed control in the dialog file stops the test at once.
    template <class T> T* Control(Wnd& window, const char* name) { return dynamic_cast<T*>(window.FindChild(name)); }
    std::vector<std::string> ListNames()
    {
        std::vector<std::string> names;
        auto* list = Control<StringsListBoxWnd>(*chooser, "wndProfileList");
        for (int i = 0; i < list->GetCount(); ++i)
            names.push_back(list->GetString(i).c_str());
        return names;
    }
    std::string Label() { return Control<Wnd>(*chooser, "lblCurProfileName")->GetCaption().c_str(); }
    // Types the name into the emptied field, as the keys do, and presses the create button.
    void Create(const char* name)
    {
        auto* edit = Control<EditWnd>(*dialog, "editName");
        // The dialog opens with a proposed name in the field, so it is emptied first. Otherwise
        // the typed keys would be added to the proposal.
        edit->SetCaption(CStr());
        for (const char* c = name; *c; ++c)
            edit->OnKey(static_cast<unsigned char>(*c), 0, true);
        EXPECT_TRUE(dialog->OnEvent(nullptr, NewProfileWnd::kCreateButton, WE_CLICK, nullptr));
    }
    // The record of one message box with an empty title. Box("Please enter a name.", 1) gives:
    // ShowMsgBox "" "Please enter a name." 1 0. The questions below use 2 buttons, plain messages
    // 1.
    static std::string Box(const std::string& text, int buttons)
    {
        return "ShowMsgBox \"\" \"" + text + "\" " + std::to_string(buttons) + " 0";
    }

    // Members are destroyed in reverse order: the two windows first, then the station, then the
    // graphics and the host the station points to.
    test::ProfileGameLogic logic;
    dlgtest::IdleHost host;
    dlgtest::GfxDouble gfx;
    dlgtest::TestStation station{&host};
    ref_ptr<ChangeProfileWnd> chooser;
    ref_ptr<NewProfileWnd> dialog;
};

TEST_F(ProfileWindowsTest, WithoutProfilesTheListIsEmptyAndTheLabelHasNoName)
{
    ChangeProfileWnd& window = ShowChooser();
    EXPECT_TRUE(ListNames().empty());
    EXPECT_EQ(Control<StringsListBoxWnd>(window, "wndProfileList")->GetCurSel(), -1);
    // With no current profile the label is the bare text, without the colon that otherwise
    // precedes the name.
    EXPECT_EQ(Label(), kCurProfile);
}

TEST_F(ProfileWindowsTest, TheListAndTheLabelFollowTheProfilesOnlyWhileShown)
{
    logic.SelectNewProfile("Ace");
    ChangeProfileWnd& window = ShowChooser();
    EXPECT_EQ(ListNames(), std::vector<std::string>{"Ace"});
    EXPECT_EQ(Control<StringsListBoxWnd>(window, "wndProfileList")->GetCurSel(), 0);
    EXPECT_EQ(Label(), std::string(kCurProfile) + ": @ffffffffAce");

    logic.SelectNewProfile("Bee");
    // Bee became current while the chooser was attached, but no event told it so. Now detached, it
    // answers both events with true and still changes nothing.
    station.DetachChild(&window);
    EXPECT_TRUE(window.OnInterfaceEvent({}, UIE_PROFILE_CHANGED));
    EXPECT_TRUE(window.OnInterfaceEvent({}, UIE_APP_66573));
    EXPECT_EQ(Label(), std::string(kCurProfile) + ": @ffffffffAce") << "hidden: unchanged";
    EXPECT_EQ(ListNames(), std::vector<std::string>{"Ace"});

    // Attaching reads the profiles again and brings in Bee. Cid is created after that, so the
    // label and the list each need their own event to show it.
    station.AddChild(&window);
    logic.SelectNewProfile("Cid");
    EXPECT_TRUE(window.OnInterfaceEvent({}, UIE_PROFILE_CHANGED));
    EXPECT_EQ(Label(), std::string(kCurProfile) + ": @ffffffffCid");
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"Ace", "Bee"})) << "the list waits for its own event";
    EXPECT_TRUE(window.OnInterfaceEvent({}, UIE_APP_66573));
    EXPECT_EQ(ListNames(), (std::vector<std::string>{"Ace", "Bee", "Cid"}));
}

TEST_F(ProfileWindowsTest, ADoubleClickChoosesAndCloses)
{
    logic.SelectNewProfile("Ace");
    logic.SelectNewProfile("Bee");
    ChangeProfileWnd& window = ShowChooser();
    ui->Take();
    EXPECT_TRUE(window.OnEvent(nullptr, ChangeProfileWnd::kProfileList, WE_DBLCLICK, nullptr));
    // Bee was created last and is the current profile, yet Ace is chosen: the double click takes
    // the list's selected row, which is the first one after showing.
    EXPECT_EQ(std::string(ai::GetCurrentProfile()->GetName().c_str()), "Ace");
    EXPECT_EQ(ui->Take(), std::vector<std::string>{"ShowWindow 4 0 0 0 0 0"});
}

TEST_F(ProfileWindowsTest, OnlyAYesDeletesAndTheLastProfileGoneAsksForANewOne)
{
    logic.SelectNewProfile("Ace");
    ChangeProfileWnd& window = ShowChooser();
    // Any answer but 1 must keep the profile. The question is asked again each time, as a refusal
    // changes nothing in the window.
    for (int answer : {2, 3, 0}) {
        ui->msgBoxAnswer = answer;
        ui->Take();
        EXPECT_TRUE(window.OnEvent(nullptr, ChangeProfileWnd::kDeleteButton, WE_CLICK, nullptr));
        EXPECT_EQ(ui->Take(), std::vector<std::string>{Box("Delete this profile and everything it keeps?", 2)});
        EXPECT_NE(logic.profiles().FindProfile(CStr("Ace")), nullptr) << "answer " << answer;
    }
    ui->msgBoxAnswer = 1;
    EXPECT_TRUE(window.OnEvent(nullptr, ChangeProfileWnd::kDeleteButton, WE_CLICK, nullptr));
    EXPECT_EQ(logic.profiles().FindProfile(CStr("Ace")), nullptr);
    // After the last profile is gone, the chooser asks for window 3, the new-profile dialog,
    // directly after the question.
    EXPECT_EQ(ui->Take(), (std::vector<std::string>{Box("Delete this profile and everything it keeps?", 2),
                                                    "ShowWindow 3 1 1 1 1 0"}));

    NewProfileWnd& next = ShowDialog();
    EXPECT_FALSE(Control<ButtonWnd>(next, "btnCancel")->IsEnabled()) << "no current profile: no way out";
    EXPECT_EQ(Control<EditWnd>(next, "editName")->GetCaption(), logic.profiles().GetDefaultProfileName());
    ui->Take();
    // The key counts as handled even though it leads to no call.
    EXPECT_TRUE(next.OnKey(kKeyEscape, 0, true));
    EXPECT_TRUE(ui->Take().empty()) << "Escape does nothing without the cancel button";
}

TEST_F(ProfileWindowsTest, TheNewButtonClosesTheChooserOnlyAfterACreation)
{
    logic.SelectNewProfile("Ace");
    ChangeProfileWnd& window = ShowChooser();
    // The two ways the modal dialog can end: 2 leaves the chooser open, 1 reports a creation and
    // closes it.
    for (int result : {2, 1}) {
        // Plays the part of the modal dialog by writing its result. Hiding calls, other windows
        // and calls without a result pointer are left alone.
        ui->onShowWindow = [result](int id, bool show, int* modalResult) {
            if (id == IW_WND_NEW_PROFILE && show && modalResult)
                *modalResult = result;
        };
        ui->Take();
        EXPECT_TRUE(window.OnEvent(nullptr, ChangeProfileWnd::kNewButton, WE_CLICK, nullptr));
        std::vector<std::string> expected{"ShowWindow 3 1 1 1 1 1"};
        if (result == 1)
            expected.push_back("ShowWindow 4 0 0 0 0 0");
        EXPECT_EQ(ui->Take(), expected) << "the dialog ended with " << result;
    }
}

TEST_F(ProfileWindowsTest, TheNameRulesRefuseWithTheirMessages)
{
    logic.SelectNewProfile("bob");
    // The order matters. "bob" exists before the loop, and " Ace" comes last so that the check
    // after the loop finds it as the current profile. The name of three blanks is not empty, so it
    // falls under the rule for a final blank. "Bob" passes the comparison with existing names,
    // which heeds case, and fails only when it is created.
    const struct {
        const char* name;
        std::string message;  // empty: accepted
    } cases[] = {
        {"", "Please enter a name."},
        {"   ", "A name may not end with a blank."},
        {"Ace ", "A name may not end with a blank."},
        {"a#b", std::string("A name may not hold any of these characters: ") + kForbiddenList},
        {"x.y", std::string("A name may not hold any of these characters: ") + kForbiddenList},
        {"bob", "A player of this name exists already."},
        {"Bob", "The profile could not be created."},  // its folder is bob's
        {" Ace", ""},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh dialog. The recorded calls are then dropped, so that only the
        // answer to the create button is compared.
        ShowDialog();
        ui->Take();
        Create(c.name);
        const bool accepted = c.message.empty();
        const std::vector<std::string> expected =
            accepted ? std::vector<std::string>{"ShowWindow 3 0 0 0 0 1"} : std::vector<std::string>{Box(c.message, 1)};
        EXPECT_EQ(ui->Take(), expected) << "\"" << c.name << "\"";
        // A refused name must not be found afterwards. "bob" is the exception, being refused
        // precisely because it is there already.
        EXPECT_EQ(logic.profiles().FindProfile(CStr(c.name)) != nullptr, accepted || std::string(c.name) == "bob")
            << "\"" << c.name << "\"";
        station.DetachChild(dialog.get());
    }
    // The leading blank is kept: only a blank at the end is refused.
    EXPECT_EQ(std::string(ai::GetCurrentProfile()->GetName().c_str()), " Ace");
}

TEST_F(ProfileWindowsTest, EnterCreatesAndTheNameStaysWithinItsField)
{
    logic.SelectNewProfile("Ace");
    NewProfileWnd& window = ShowDialog();
    EXPECT_TRUE(Control<ButtonWnd>(window, "btnCancel")->IsEnabled());
    auto* edit = Control<EditWnd>(window, "editName");
    const std::string tooLong(40, 'w');
    // Set directly, the caption takes all 40 characters, 400 wide at 10 each. The window cuts it
    // when it handles the change event in the next line.
    edit->SetCaption(CStr(tooLong.c_str()));
    EXPECT_TRUE(window.OnEvent(edit, NewProfileWnd::kNameEdit, WE_CHANGED, nullptr));
    // The conversion to int rounds down, so a field 125 wide would hold 12 characters.
    const int fits = int(edit->GetClientRect().width / gfx.charWidth);
    EXPECT_EQ(edit->GetTextLength(), fits);

    ui->Take();
    EXPECT_TRUE(window.OnKey(kKeyEnter, 0, true));
    EXPECT_EQ(ui->Take(), std::vector<std::string>{"ShowWindow 3 0 0 0 0 1"});
    // Enter creates the profile under the shortened name, not the 40 characters first given.
    EXPECT_EQ(std::string(ai::GetCurrentProfile()->GetName().c_str()), std::string(fits, 'w'));
}

}  // namespace profilewindowstest
