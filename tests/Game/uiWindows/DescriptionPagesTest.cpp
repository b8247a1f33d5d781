// The vehicle and the map pages over the shipped dialogs: their lists (the vehicles of two
// multiplayer types, the maps of a temporary maps folder), the profile's value selected at every
// showing, a choice stored at once and shown; and the logo frame that shows their pictures.
#include "Engine/ui/ComboBoxWnd.h"
#include "Engine/ui/TextBoxWnd.h"
#include "Game/uiWindows/MiscWindows/LogoWnd.h"
#include "Game/uiWindows/MiscWindows/ServerOptionsProfile.h"
#include "Game/uiWindows/MiscWindows/ViewCarWnd.h"
#include "Game/uiWindows/MiscWindows/ViewMapWnd.h"
#include "Game/uiWindows/MultiplayerPageFixture.h"

#include <algorithm>
#include <filesystem>

namespace multiplayertest {

namespace {

// Loads a page from its dialog, puts it on the station and delivers the pending messages, then
// reads the result back from the selector, the picture frame and the description text. The
// profile's parameters, the multiplayer types and the icon table are the shared inputs, so a test
// sets its parameter before the showing it is meant for. StoredParams() reports what was stored
// since it was last called; a call whose result is dropped just empties that record.
constexpr int kCarParam = serveroptions::kCarParam, kMapParam = serveroptions::kMapParam;

class DescriptionPagesTest : public MultiplayerPageTest {
protected:
    DescriptionPagesTest()
    {
        // The fixture is built anew for each test while the kernel may know the classes from an
        // earlier one, hence the look-up by name first.
        for (tkx::Class* cl : {ViewCarWnd::StaticClass(), ViewMapWnd::StaticClass(), LogoWnd::StaticClass()})
            if (!tkx::g_Kernel->FindClass(cl->m_name))
                tkx::g_Kernel->RegisterClass(cl);
        ai::MultiplayerType deathMatch, teams;
        deathMatch.m_name = "Deathmatch";
        // rocketHauler stands in both types, so the list becomes dustHauler (0), rocketHauler of
        // Deathmatch (1) and rocketHauler of Teamplay (2).
        deathMatch.m_vehiclesPrototypes = {"dustHauler", "rocketHauler"};
        teams.m_name = "Teamplay";
        teams.m_vehiclesPrototypes = {"rocketHauler"};
        ai::g_GlobalProperties.m_multiplayerTypes = {deathMatch, teams};
        // dustHauler gets no icon, which gives the tests a vehicle whose picture is -1.
        ui->icons["rocketHauler"] = 42;
    }
    // The returned reference keeps the page alive after RemoveChild(), so a test can put the same
    // page on the station a second time.
    template <class T> ref_ptr<T> Show(const char* dialog)
    {
        ref_ptr<T> page = Load<T>(dialog);
        station.AddChild(page.get());
        Deliver();
        return page;
    }
    static ComboBoxWnd* Selector(Wnd& page) { return Control<ComboBoxWnd>(page, "cbSelector"); }
    static int Picture(Wnd& page) { return Control<LogoWnd>(page, "frame_imagePicture")->GetLogoTexture(); }
    static std::string Description(Wnd& page)
    {
        return Control<TextBoxWnd>(page, "frame_descriptionText")->GetCaption().c_str();
    }
    void Pick(Wnd& page, int entry)
    {
        Selector(page)->SetCurSel(entry);
        Deliver();
    }
};

}  // namespace

TEST_F(DescriptionPagesTest, AVehicleUnderTwoTypesIsListedTwiceAndTheProfilesValueSelectsTheFirst)
{
    SetParam(kCarParam, tkx::AIParam(CStr("rocketHauler")));
    ref_ptr<ViewCarWnd> page = Show<ViewCarWnd>("mp_view_car.xml");
    ASSERT_TRUE(page->HasStateFlag(Wnd::kStateValid)) << "also without its context view";
    ComboBoxWnd* selector = Selector(*page);
    ASSERT_EQ(selector->GetCount(), 3);
    EXPECT_STREQ(selector->GetString(2).c_str(), "Rocket hauler (TeamplayMISSING!)");
    // Entries 1 and 2 both stand for rocketHauler; the first match wins.
    EXPECT_EQ(selector->GetCurSel(), 1);
    EXPECT_EQ(Picture(*page), 42);
    // rfind from position 0 can match only at the very start, so this checks the opening words.
    EXPECT_EQ(Description(*page).rfind("The rocket hauler", 0), 0u);
    // A choice is stored at once and shown; a vehicle without an icon shows no picture.
    StoredParams();
    Pick(*page, 0);
    EXPECT_EQ(StoredParams(), (std::vector<int> {kCarParam}));
    EXPECT_STREQ(Param(kCarParam).AsString().c_str(), "dustHauler");
    EXPECT_EQ(Picture(*page), -1);

    // A stored vehicle that no entry carries is named, not stored.
    station.RemoveChild(page.get());
    SetParam(kCarParam, tkx::AIParam(CStr("tank")));
    StoredParams();
    // The same page is shown again, not loaded anew: the parameter changed while it was off the
    // station, so the new value can only be picked up by the showing.
    station.AddChild(page.get());
    Deliver();
    EXPECT_EQ(selector->GetCurSel(), -1);
    EXPECT_STREQ(selector->GetCaption().c_str(), "unknown car type: tank");
    EXPECT_EQ(StoredParams(), (std::vector<int> {}));
    station.RemoveChild(page.get());
}

TEST_F(DescriptionPagesTest, TheMapsAreTheFilesOfTheMapsFolderByTheirNameUpToTheFirstDot)
{
    for (const char* map : {"data/maps/mp_arena.ssl", "data/maps/mp_two.dots.ssl", "data/maps/arena.ssl"})
        folder.Write(map, "");
    // A folder named like a map must not be listed; arena.ssl is left out too, as it lacks the mp_
    // prefix.
    std::filesystem::create_directories(folder.path() / "data" / "maps" / "mp_dir.ssl");
    SetParam(kMapParam, tkx::AIParam(CStr("mp_two")));
    ref_ptr<ViewMapWnd> page = Show<ViewMapWnd>("mp_view_map.xml");
    std::vector<std::string> names;
    for (const CStr& name : page->GetNames())
        names.push_back(name.c_str());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string> {"mp_arena", "mp_two"}));
    ComboBoxWnd* selector = Selector(*page);
    // The order of files in a folder is not fixed, so the names are sorted for the comparison and
    // no particular index is expected here.
    ASSERT_GE(selector->GetCurSel(), 0);
    EXPECT_STREQ(selector->GetCaption().c_str(), "mp_two.dots.sslMISSING!") << "no level record: the file's string";
    EXPECT_EQ(Picture(*page), -1);
    EXPECT_EQ(Description(*page), "");
    StoredParams();
    // With two entries, 1 minus the selected index is the other one: 0 gives 1 and 1 gives 0.
    Pick(*page, 1 - selector->GetCurSel());
    EXPECT_EQ(StoredParams(), (std::vector<int> {kMapParam}));
    EXPECT_STREQ(Param(kMapParam).AsString().c_str(), "mp_arena");
    station.RemoveChild(page.get());
}

TEST_F(DescriptionPagesTest, WithoutMapFilesTheProfilesMapIsNamedUnknown)
{
    SetParam(kMapParam, tkx::AIParam(CStr("mp_gone")));
    ref_ptr<ViewMapWnd> page = Show<ViewMapWnd>("mp_view_map.xml");
    EXPECT_EQ(Selector(*page)->GetCount(), 0);
    EXPECT_STREQ(Selector(*page)->GetCaption().c_str(), "unknown game map: mp_gone");
    EXPECT_STREQ(Param(kMapParam).AsString().c_str(), "mp_gone");
    EXPECT_TRUE(page->OnEvent(nullptr, DescriptionPageWnd::kBackId, WE_CLICK, nullptr));
    station.RemoveChild(page.get());
}

TEST_F(DescriptionPagesTest, TheLogoFrameDrawsItsGroundAndItsTextureOnly)
{
    ui->icons["DarkgreenBg"] = 5;
    LogoWnd logo;
    ASSERT_TRUE(logo.Create("caption", WS_VISIBLE, {10, 10, 64, 48}, 0));
    logo.SetPaneName("wnd3");
    // Draws once onto emptied records, checks that each texture fills the 64 by 48 window and that
    // no pane or string appears although a pane name is set, and returns the textures in drawing
    // order.
    const auto drawn = [&] {
        gfx.textures.clear();
        gfx.panes.clear();
        gfx.strings.clear();
        logo.Draw({});
        std::vector<int> textures;
        for (const auto& texture : gfx.textures) {
            EXPECT_EQ(texture.rect.width, 64);
            EXPECT_EQ(texture.rect.height, 48);
            textures.push_back(texture.texture);
        }
        EXPECT_TRUE(gfx.panes.empty());
        EXPECT_TRUE(gfx.strings.empty());
        return textures;
    };
    EXPECT_EQ(drawn(), (std::vector<int> {5}));
    logo.SetLogoTexture(9);
    // The order counts: the ground first, the logo over it.
    EXPECT_EQ(drawn(), (std::vector<int> {5, 9}));
    logo.SetLogoTexture(-1);
    EXPECT_EQ(drawn(), (std::vector<int> {5}));
    // Without the icon the ground is not drawn.
    ui->icons.clear();
    EXPECT_EQ(drawn(), (std::vector<int> {}));
}

}  // namespace multiplayertest
