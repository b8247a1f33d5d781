// The player's page over the shipped dialog, without a world (so without its preview vehicle):
// the colours, the mask, the logo, the nickname and the flag read from the profile at every
// showing, and stored by Apply and Default in their order.
#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/CheckWnd.h"
#include "Engine/ui/ComboBoxWnd.h"
#include "Engine/ui/EditWnd.h"
#include "Game/uiWindows/CommonWindows/ComplexModelWnd.h"
#include "Game/uiWindows/MiscWindows/ColorBoxWnd.h"
#include "Game/uiWindows/MiscWindows/LogoWnd.h"
#include "Game/uiWindows/MiscWindows/PlayerOptionsWnd.h"
#include "Game/uiWindows/MultiplayerPageFixture.h"
#include "Game/uiWindows/ProfileParams.h"
#include "dxrender9/CDevice.h"
#include "support/d3d9gl/RecordingDevice.h"

namespace multiplayertest {

namespace {

// Opaque colours, alpha in the top byte. The fixture puts them into the palette in this order, so
// a selection of 0 means red, 1 green, 2 blue and 3 white in every test below.
constexpr uint32_t kRed = 0xffc02020u, kGreen = 0xff20c020u, kBlue = 0xff2020c0u, kWhite = 0xfff0f0f0u;


// Fixture for the player's page. The palette, the default colours and the profile parameters are
// set before the page is loaded. Attaching the page to the station is what makes it read them. A
// test that changes a parameter therefore removes the page, sets the parameter and calls Show
// again. Events go straight to the page's OnEvent by control id, and Deliver then passes on
// whatever was posted.
class PlayerOptionsWndTest : public MultiplayerPageTest {
protected:
    PlayerOptionsWndTest()
    {
        // The kernel is global and may still hold these classes from an earlier test, so each is
        // looked up by name before it is registered. This has to happen before the dialog is
        // loaded at the end of the constructor.
        for (tkx::Class* cl : {PlayerOptionsWnd::StaticClass(), ColorBoxWnd::StaticClass(),
                               ColorListWnd::StaticClass(), LogoWnd::StaticClass(), ComplexModelWnd::StaticClass()})
            if (!tkx::g_Kernel->FindClass(cl->m_name))
                tkx::g_Kernel->RegisterClass(cl);
        ai::g_GlobalProperties.m_playerColors = {kRed, kGreen, kBlue, kWhite};
        std::copy(std::begin(m_defaults), std::end(m_defaults), ai::g_GlobalProperties.m_defaultPlayerColors);
        // Colours are stored as values, not as palette indexes. Green, blue and white sit at 1, 2
        // and 3, which are the selections a first showing must give.
        SetParam(kProfileParamNetPlayerColours, tkx::AIParam(tkx::AIParam::NumList {int(kGreen), int(kBlue), int(kWhite)}));
        SetParam(kProfileParamNetNickname, tkx::AIParam(CStr("Stored")));
        SetParam(kProfileParamNetPlayerMask, tkx::AIParam(1));
        SetParam(kProfileParamNetAutoChange, tkx::AIParam(0));
        // The model view renders to a target of the device.
        host.device = device.Get();
        page = Load<PlayerOptionsWnd>("mp_player.xml");
    }
    // The page is detached and released while the device still exists, and only then is the host's
    // pointer to it cleared. The palette and the default colours are globals that outlive the
    // test, so they are put back from the copies taken before the constructor changed them.
    ~PlayerOptionsWndTest() override
    {
        station.RemoveChild(page.get());
        page = nullptr;
        host.device = nullptr;
        ai::g_GlobalProperties.m_playerColors = m_savedPalette;
        std::copy(std::begin(m_savedDefaults), std::end(m_savedDefaults), ai::g_GlobalProperties.m_defaultPlayerColors);
    }
    void Show()
    {
        station.AddChild(page.get());
        Deliver();
        StoredParams();
    }
    // The event goes to the page with no sender, past the button itself. It therefore arrives even
    // when the button is disabled, and it does not turn a check box.
    void Click(int id)
    {
        page->OnEvent(nullptr, id, WE_CLICK, nullptr);
        Deliver();
    }
    template <class T> T* Get(const char* name) { return Control<T>(*page, name); }
    // The nickname's text changed as by typing or a paste.
    void Type(const std::string& text)
    {
        // Setting the caption and sending the change are two steps here: the page reacts to
        // WE_CHANGED, reads the text back from the edit field and may shorten it.
        Get<EditWnd>("editPlayerName")->SetCaption(CStr(text.c_str()));
        page->OnEvent(nullptr, PlayerOptionsWnd::kNameId, WE_CHANGED, nullptr);
        Deliver();
    }
    ColorBoxWnd* Picker(int k)
    {
        // The first picker's name has no number, so index 1 is "clrColorBox2". Only 0 to 2 are
        // valid for k.
        static const char* names[] = {"clrColorBox", "clrColorBox2", "clrColorBox3"};
        return Get<ColorBoxWnd>(names[k]);
    }
    // Palette indexes from the first picker to the third, with -1 for a picker that has nothing
    // selected.
    std::vector<int> Selections()
    {
        return {Picker(0)->GetSelected(), Picker(1)->GetSelected(), Picker(2)->GetSelected()};
    }

    testsupport::RecordingDevice device;
    ref_ptr<PlayerOptionsWnd> page;

private:
    // Member initialisers run before the constructor's body, so this copy and the one below hold
    // the values from before the test.
    const tkx::Vector<uint32_t> m_savedPalette = ai::g_GlobalProperties.m_playerColors;
    uint32_t m_savedDefaults[3] = {ai::g_GlobalProperties.m_defaultPlayerColors[0],
                                   ai::g_GlobalProperties.m_defaultPlayerColors[1],
                                   ai::g_GlobalProperties.m_defaultPlayerColors[2]};
    // Differs from the stored green, blue, white in each place, so a test can tell the defaults
    // from the profile's colours. As palette indexes they are 0, 3, 2.
    const uint32_t m_defaults[3] = {kRed, kWhite, kBlue};
};

}  // namespace

TEST_F(PlayerOptionsWndTest, AShowingReadsTheProfileAndNeedsNoWorld)
{
    ASSERT_TRUE(page->HasStateFlag(Wnd::kStateValid));
    Show();
    EXPECT_EQ(Selections(), (std::vector<int> {1, 2, 3}));
    EXPECT_EQ(Picker(0)->GetColorField()->GetWndColor(), kGreen);
    EXPECT_EQ(Picker(0)->GetItemValue(3), 3) << "each square's value is its palette index";
    EXPECT_STREQ(Get<EditWnd>("editPlayerName")->GetCaption().c_str(), "Stored");
    // The mask stored by the fixture is 1, and its entry in the list reads "Combat".
    EXPECT_STREQ(Get<ComboBoxWnd>("cbSheme")->GetCaption().c_str(), "Combat");
    EXPECT_FALSE(Get<CheckWnd>("checkAutoChange")->IsChecked());
    EXPECT_FALSE(Get<ButtonWnd>("btnApply")->IsEnabled());
    EXPECT_TRUE(Get<ButtonWnd>("btnDefault")->IsEnabled());
    EXPECT_EQ(page->GetPreview()->GetObject(), nullptr) << "no world, no preview vehicle";
    EXPECT_EQ(StoredParams(), (std::vector<int> {})) << "a showing stores nothing";
    // A mask no entry carries.
    station.RemoveChild(page.get());
    // The page was taken off the station first, because it reads the mask when it is added. As no
    // entry stands for 7, the selection is -1 and the caption names the number instead.
    SetParam(kProfileParamNetPlayerMask, tkx::AIParam(7));
    Show();
    EXPECT_EQ(Get<ComboBoxWnd>("cbSheme")->GetCurSel(), -1);
    EXPECT_STREQ(Get<ComboBoxWnd>("cbSheme")->GetCaption().c_str(), "unknown sheme type: 7");
}

TEST_F(PlayerOptionsWndTest, ColoursOutsideThePaletteOrNotThreeAreNotStored)
{
    // The middle value is not in the palette. Its picker stays without a selection, while its
    // neighbours still find theirs at 1 and 3.
    SetParam(kProfileParamNetPlayerColours, tkx::AIParam(tkx::AIParam::NumList {int(kGreen), 0x12345678, int(kWhite)}));
    Show();
    EXPECT_EQ(Selections(), (std::vector<int> {1, -1, 3}));
    Click(PlayerOptionsWnd::kApplyId);
    std::vector<int> stored = StoredParams();
    EXPECT_EQ(std::count(stored.begin(), stored.end(), int(kProfileParamNetPlayerColours)), 0) << "Apply keeps the stored colours";
    // The list is left as a whole: Apply neither drops the unknown colour nor replaces it with
    // another.
    EXPECT_EQ(Param(kProfileParamNetPlayerColours).AsNumList()[1], 0x12345678);

    // Two colours count as none.
    station.RemoveChild(page.get());
    SetParam(kProfileParamNetPlayerColours, tkx::AIParam(tkx::AIParam::NumList {int(kGreen), int(kBlue)}));
    Show();
    // The length is checked before the colours. Green and blue are both in the palette, yet a list
    // that does not hold three values selects nothing in any picker.
    EXPECT_EQ(Selections(), (std::vector<int> {-1, -1, -1}));
}

TEST_F(PlayerOptionsWndTest, ApplyStoresTheLogoMaskNameColoursAndFlagInThatOrder)
{
    Show();
    Type("Ace");
    EXPECT_TRUE(Get<ButtonWnd>("btnApply")->IsEnabled()) << "a change of the name enables Apply";
    // Moves the first picker from green to red and, in the next line, the mask from 1 to 0. The
    // other two pickers keep blue and white, so Apply should store red, blue, white.
    Picker(0)->SetSelected(0);
    Get<ComboBoxWnd>("cbSheme")->SetCurSel(0);
    Deliver();
    // Drops what was recorded up to here, so that the next reading holds only what the click on
    // Apply stored.
    StoredParams();
    Click(PlayerOptionsWnd::kApplyId);
    const std::vector<int> stored = StoredParams();
    // Without a logo table the logo list is empty, so the logo is not stored.
    const std::vector<int> expected = Get<ComboBoxWnd>("cbLogo")->GetCurSel() >= 0
                                          ? std::vector<int> {kProfileParamNetPlayerLogo, kProfileParamNetPlayerMask, kProfileParamNetNickname, kProfileParamNetPlayerColours, kProfileParamNetAutoChange}
                                          : std::vector<int> {kProfileParamNetPlayerMask, kProfileParamNetNickname, kProfileParamNetPlayerColours, kProfileParamNetAutoChange};
    EXPECT_EQ(stored, expected);
    EXPECT_STREQ(Param(kProfileParamNetNickname).AsString().c_str(), "Ace");
    EXPECT_EQ(Param(kProfileParamNetPlayerMask).AsInt(), 0);
    EXPECT_EQ(Param(kProfileParamNetPlayerColours).AsNumList(), (tkx::AIParam::NumList {int(kRed), int(kBlue), int(kWhite)}));
    EXPECT_FALSE(Get<ButtonWnd>("btnApply")->IsEnabled());
    // The flag is stored at its click.
    Get<CheckWnd>("checkAutoChange")->SetChecked(true);
    Click(PlayerOptionsWnd::kAutoChangeId);
    EXPECT_EQ(StoredParams(), (std::vector<int> {kProfileParamNetAutoChange}));
    EXPECT_EQ(Param(kProfileParamNetAutoChange).AsInt(), 1);
}

TEST_F(PlayerOptionsWndTest, DefaultKeepsTheNameTakesPeaceAndTheDefaultColoursAndStores)
{
    Show();
    Type("Typed");
    Click(PlayerOptionsWnd::kDefaultId);
    // The text "Typed" was never applied, so Default puts back the nickname from the profile
    // instead of storing the typed one.
    EXPECT_STREQ(Get<EditWnd>("editPlayerName")->GetCaption().c_str(), "Stored") << "the stored nickname";
    EXPECT_STREQ(Param(kProfileParamNetNickname).AsString().c_str(), "Stored");
    EXPECT_TRUE(Get<CheckWnd>("checkAutoChange")->IsChecked());
    EXPECT_EQ(Param(kProfileParamNetAutoChange).AsInt(), 1);
    EXPECT_EQ(Param(kProfileParamNetPlayerMask).AsInt(), 0) << "peace";
    EXPECT_EQ(Param(kProfileParamNetPlayerColours).AsNumList(), (tkx::AIParam::NumList {int(kRed), int(kWhite), int(kBlue)}));
    // The default colours red, white and blue, found at palette places 0, 3 and 2.
    EXPECT_EQ(Selections(), (std::vector<int> {0, 3, 2}));
    EXPECT_FALSE(Get<ButtonWnd>("btnDefault")->IsEnabled());
}

TEST_F(PlayerOptionsWndTest, ANicknameWiderThanItsFieldIsCutUntilItFits)
{
    Show();
    // Every character now measures 10, so the width of a text is its length times 10.
    gfx.charWidth = 10;
    EditWnd* name = Get<EditWnd>("editPlayerName");
    const float width = name->GetClientRect().width;
    Type(std::string(80, 'w'));
    EXPECT_LE(float(name->GetCaption().Length()) * 10, width) << "a paste is cut in one change";
    // Together with the check above this asks for the longest text that fits. In a field 125 wide,
    // 12 characters (120) pass both checks. 11 would fail here, since one more would still fit.
    EXPECT_GT(float(name->GetCaption().Length() + 1) * 10, width);
}

}  // namespace multiplayertest
