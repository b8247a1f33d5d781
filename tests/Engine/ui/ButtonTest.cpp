// Push buttons, check boxes and glyph buttons on a station of doubles: mouse and key clicks
// with the click sound, the looks and their colours, images and their references on a render
// device over the recording backend, the standard answer buttons and fitting to the text.
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/ref_ptr.h"
#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/CheckWnd.h"
#include "Engine/ui/DialogFile.h"
#include "Engine/ui/GlyphButton.h"
#include "Core/xml/XmlFile.h"
#include "support/CVarOverride.h"
#include "support/TempFolder.h"
#include "support/ui/UiDoubles.h"
#include "tests/Engine/ui/UiDeviceFixture.h"

#include <gtest/gtest.h>

namespace {

using dlgtest::UiBench;

// Input reaches the buttons in two ways here: through the station, which picks the window under
// the point, or by calling a button's handler directly with a point of its own client area.
// Notifications stay in the host's queue until a test reads them.
class ButtonTest : public ::testing::Test {
protected:
    // Creates the window before attaching it, with a rectangle relative to the parent. The style
    // passed is 0, so style bits a test finds afterwards come from the class itself.
    template <class T> T* Add(Wnd* parent, UiRect rect, const char* caption = "Go", int id = 1)
    {
        T* w = new T;
        w->Create(caption, 0, rect, id);
        parent->AddChild(w);
        return w;
    }
    // The point is in station coordinates, not the button's. The pressed argument matters for
    // button events: 1 is a press, 0 a release.
    int Mouse(int type, int x, int y, int pressed = 0)
    {
        return ui.station.OnEvent(dlgtest::MouseEvent(type, float(x), float(y), pressed));
    }
    // The click notifications (event 40 of type 1) the parent was sent, with their parameters.
    std::vector<tkx::AIParam> Clicks()
    {
        // Reading empties the whole queue, including notifications that are not clicks, such as
        // mouse enter. Each call therefore reports only what came since the one before, and a
        // second call in a row finds nothing.
        std::vector<tkx::AIParam> clicks;
        for (const dlgtest::Posted& p : ui.host.queue)
            if (p.type == UE_WND_EVENT && p.i2 == WE_CLICK)
                clicks.push_back(p.param);
        ui.host.queue.clear();
        return clicks;
    }

    UiBench ui;
    // Holds snd_Enable on throughout each test, so a silent press is the button's doing unless the
    // test overrides the variable itself.
    test::CVarOverride soundOn {CVAR(snd_Enable), "yes"};
};

TEST_F(ButtonTest, MouseClicksOnReleaseInsideAndSoundsOnPress)
{
    // On the station the button covers 110..190 x 110..130. Point (120, 115) is inside it, while
    // (300, 250) is outside it but still on the dialog.
    Wnd* dialog = Add<Wnd>(&ui.station, {100, 100, 300, 200});
    ButtonWnd* button = Add<ButtonWnd>(dialog, {10, 10, 80, 20});
    EXPECT_TRUE(button->GetStyle() & WS_NOTIFY);

    Mouse(tkx::AE_MOUSE_MOVE, 120, 115);
    ASSERT_EQ(ui.station.GetCursorWindow(), button);
    EXPECT_EQ(button->GetLook(), ButtonWnd::LOOK_HIGHLIGHTED);
    Mouse(tkx::AE_LBUTTON, 120, 115, 1);
    EXPECT_EQ(ui.sounds.played, std::vector<std::string> {ButtonWnd::kClickSound});
    EXPECT_EQ(button->GetLook(), ButtonWnd::LOOK_PRESSED);
    // The press alone sends no click; the parent hears of it on release.
    EXPECT_TRUE(Clicks().empty());
    Mouse(tkx::AE_LBUTTON, 120, 115, 0);
    EXPECT_EQ(Clicks().size(), 1u);
    EXPECT_EQ(ui.sounds.played.size(), 1u);

    // Pressed inside, released outside: the sound, no click.
    Mouse(tkx::AE_LBUTTON, 120, 115, 1);
    // Leaving while the mouse button is held already drops the pressed look, before the release
    // decides that there is no click.
    Mouse(tkx::AE_MOUSE_MOVE, 300, 250);
    EXPECT_EQ(button->GetLook(), ButtonWnd::LOOK_NORMAL);
    Mouse(tkx::AE_LBUTTON, 300, 250, 0);
    EXPECT_TRUE(Clicks().empty());
    // The list of sounds is never cleared in this test, so 2 means one for each of the two presses
    // so far.
    EXPECT_EQ(ui.sounds.played.size(), 2u);

    // No sound without the switch or the sound variable.
    button->SetClickSound(false);
    // Called directly, bypassing the station, so the cursor's last position outside the button
    // plays no part.
    button->OnLeftButton(1, {5, 5});
    button->SetClickSound(true);
    {
        test::CVarOverride soundOff {CVAR(snd_Enable), "no"};
        button->OnLeftButton(1, {5, 5});
    }
    // Still 2: neither the button's own switch nor the variable alone is enough, and both must be
    // on for a sound.
    EXPECT_EQ(ui.sounds.played.size(), 2u);
}

TEST_F(ButtonTest, EnterAndSpaceClickWithoutSoundAndADisabledButtonConsumesEveryKey)
{
    Wnd* dialog = Add<Wnd>(&ui.station, {0, 0, 300, 200});
    ButtonWnd* button = Add<ButtonWnd>(dialog, {10, 10, 80, 20});
    ui.station.SetFocus(button);
    // Focus highlights the button without the mouse being anywhere near it.
    EXPECT_TRUE(button->IsHighlighted());
    // 32 | 0x1000 is 4128, a different key value that must click just like plain 32.
    for (int key : {4, 32, 32 | 0x1000}) {
        EXPECT_TRUE(button->OnKey(key, 0, true));
        EXPECT_EQ(button->GetLook(), ButtonWnd::LOOK_PRESSED);
        EXPECT_TRUE(button->OnKey(key, 0, false));
        const std::vector<tkx::AIParam> clicks = Clicks();
        ASSERT_EQ(clicks.size(), 1u) << key;
        // A click made by key carries no parameter.
        EXPECT_TRUE(clicks[0].IsUndefined());
    }
    EXPECT_TRUE(ui.sounds.played.empty());
    // An enabled button reports other keys as not consumed, both down and up. Once disabled it
    // consumes the same key 65, as the loop further down shows.
    EXPECT_FALSE(button->OnKey(65, 0, true));
    EXPECT_FALSE(button->OnKey(65, 0, false));
    // A key up without its key down clicks nothing.
    EXPECT_TRUE(button->OnKey(4, 0, false));
    // The key up was consumed all the same: its return value does not tell whether a click was
    // sent.
    EXPECT_TRUE(Clicks().empty());

    button->Enable(false);
    for (int key : {4, 32, 65}) {
        EXPECT_TRUE(button->OnKey(key, 0, true));
        EXPECT_TRUE(button->OnKey(key, 0, false));
    }
    EXPECT_TRUE(Clicks().empty());
    EXPECT_EQ(button->GetLook(), ButtonWnd::LOOK_DISABLED);

    ui.station.SetFocus(dialog);
    EXPECT_FALSE(button->IsHighlighted());
}

TEST_F(ButtonTest, DisabledTintFollowsTheButtonsOwnDisabledLook)
{
    // Index 3 is the disabled look, so only the first skin has a frame of its own for it. The
    // second has just frame 0.
    tkx::FrameSkin frame;
    tkx::PaneSkin withDisabled, withoutDisabled;
    withDisabled.frames[3] = &frame;
    withoutDisabled.frames[0] = &frame;
    ui.gfx.skins = {{"full", &withDisabled}, {"plain", &withoutDisabled}};

    const uint32_t wndColor = 0xff203040, tint = 3;
    // The tint applies when either disabled style is set and the button has no separate disabled
    // picture. In the first row the missing disabled image falls back to 5, the normal one, so
    // colour 3 is used; in the second, image 6 differs from 5 and the window colour stays.
    // WS_DISABLED also refuses the press and draws look 3, whereas WS_DISABLED_LOOK lets the press
    // through and draws look 1.
    struct Case {
        const char* what;
        int normal, disabledImage;  // normal -1: a pane button of the pane named
        const char* pane;
        uint32_t style;
        uint32_t colour;
        int look;
    } cases[] = {
        {"imaged, disabled image = normal", 5, -1, "", WS_DISABLED, tint, 3},
        {"imaged, own disabled image", 5, 6, "", WS_DISABLED, wndColor, 3},
        {"pane with a disabled frame", -1, -1, "full", WS_DISABLED, wndColor, 3},
        {"pane without one", -1, -1, "plain", WS_DISABLED, tint, 3},
        {"missing pane", -1, -1, "nowhere", WS_DISABLED, tint, 3},
        {"disabled look only, pressed", -1, -1, "plain", WS_DISABLED_LOOK, tint, 1},
        {"disabled look only, own look", 5, 6, "", WS_DISABLED_LOOK, wndColor, 1},
        {"enabled", 5, -1, "", 0, wndColor, 1},
    };
    for (const Case& c : cases) {
        ButtonWnd* button = Add<ButtonWnd>(&ui.station, {0, 0, 50, 20});
        button->SetWndColor(wndColor);
        if (c.normal >= 0)
            button->SetImages(c.normal, -1, -1, c.disabledImage);
        else
            button->SetPaneName(c.pane);
        // Added to the bits already there, so what Create set up is kept.
        button->SetStyle(button->GetStyle() | c.style);
        // Every case is pressed before drawing, which is what separates the two disabled styles:
        // only a button that still takes input ends in look 1.
        button->OnLeftButton(1, {5, 5});
        ui.gfx.ClearDraws();
        button->Draw({});
        if (c.normal >= 0) {
            ASSERT_EQ(ui.gfx.textures.size(), 1u) << c.what;
            EXPECT_EQ(ui.gfx.textures[0].colour, c.colour) << c.what;
            // Image 6 is drawn only in look 3. The pressed row that owns image 6 still draws 5,
            // yet untinted, because owning the image is enough to prevent the tint.
            const int expected = c.look == 3 && c.disabledImage >= 0 ? c.disabledImage : c.normal;
            EXPECT_EQ(ui.gfx.textures[0].texture, expected) << c.what;
        } else {
            ASSERT_EQ(ui.gfx.panes.size(), 1u) << c.what;
            EXPECT_EQ(ui.gfx.panes[0].colour, c.colour) << c.what;
            // The look is passed on as it is, even for a pane that lacks that frame or does not
            // exist: those rows still expect state 3.
            EXPECT_EQ(ui.gfx.panes[0].state, c.look) << c.what;
        }
        delete button;
    }
}

TEST_F(ButtonTest, CheckBoxTogglesOnPressOnlyAndDrawsItsBoxAtTheLeft)
{
    Wnd* dialog = Add<Wnd>(&ui.station, {0, 0, 400, 300});
    CheckWnd* box = Add<CheckWnd>(dialog, {10, 10, 200, 20}, "Sound");
    EXPECT_FALSE(box->IsChecked());
    EXPECT_EQ(std::string(box->GetPaneName().c_str()), "defaultCheckUnchecked");
    EXPECT_FALSE(box->GetStyle() & WS_CENTER_H);

    // The mark changes on the press and the click follows on release, so a parent handling the
    // click already reads the new state.
    box->OnLeftButton(1, {5, 5});
    EXPECT_TRUE(box->IsChecked());
    EXPECT_EQ(std::string(box->GetPaneName().c_str()), "defaultCheckChecked");
    EXPECT_TRUE(Clicks().empty());
    box->OnLeftButton(0, {5, 5});
    EXPECT_EQ(Clicks().size(), 1u);
    EXPECT_TRUE(box->IsChecked());
    box->OnLeftButton(1, {5, 5});
    box->OnLeftButton(0, {5, 5});
    EXPECT_FALSE(box->IsChecked());

    box->OnKey(32, 57, true);
    box->OnKey(32, 57, false);
    // One click comes from the second mouse press and release above, which was not read out, and
    // one from the key. The key leaves the box unchecked: it clicks without toggling.
    EXPECT_EQ(Clicks().size(), 2u);
    EXPECT_FALSE(box->IsChecked());

    box->SetChecked(true);
    // Creating the box again clears the mark set just before.
    box->Create("Again", 0, {10, 10, 200, 20}, 2);
    EXPECT_FALSE(box->IsChecked());

    UiDrawContext context;
    context.clientRect = {10, 10, 200, 20};
    ui.gfx.ClearDraws();
    box->Draw(context);
    ASSERT_EQ(ui.gfx.panes.size(), 1u);
    // The box is a square as high as the window, 20 x 20, placed in client coordinates, hence (0,
    // 0) and not (10, 10).
    const UiRect square = ui.gfx.panes[0].rect;
    EXPECT_EQ((std::vector<float> {square.x, square.y, square.width, square.height}),
              (std::vector<float> {0, 0, 20, 20}));
    ASSERT_EQ(ui.gfx.strings.size(), 1u);
    const UiRect caption = ui.gfx.strings[0].context.clientRect;
    // The caption's area starts past the box, at 10 + 20 = 30, and is 24 narrower than the window:
    // 200 - 24 = 176.
    EXPECT_EQ((std::vector<float> {caption.x, caption.width}), (std::vector<float> {30, 176}));
    // Only the area used for drawing the caption shrinks; the window keeps its width.
    EXPECT_EQ(box->GetRect().width, 200);
}

TEST_F(ButtonTest, StandardGlyphButtons)
{
    ui.gfx.glyphs = {{"cancel", 11}, {"ok", 12}};
    struct Case {
        int kind;
        const char* caption;
        int id, glyph;
    } cases[] = {
        {GlyphButton::KIND_OK, "Ok", 1, 12},
        {GlyphButton::KIND_CANCEL, "Cancel", 3, 11},
        {GlyphButton::KIND_YES, "Yes", 1, -1},
        {GlyphButton::KIND_NO, "No", 2, -1},
        {7, "", 0, -1},
    };
    // OK and YES share id 1, so the id alone does not tell them apart. Kind 7 gets an empty
    // caption, id 0 and no glyph, yet its creation still succeeds.
    for (const Case& c : cases) {
        GlyphButton button;
        EXPECT_TRUE(button.CreateStandard({0, 0, 80, 24}, c.kind));
        EXPECT_EQ(std::string(button.GetCaption().c_str()), c.caption) << c.kind;
        EXPECT_EQ(button.GetId(), c.id) << c.kind;
        EXPECT_EQ(button.GetGlyph(), c.glyph) << c.kind;
        EXPECT_EQ(button.GetDisabledGlyph(), -1);
    }

    // With id -1, a glyph and no caption the standard button is made; the style replaces its own.
    GlyphButton standard;
    // The glyphs 40 and 41 and the id -1 are all dropped in favour of the standard cancel button's
    // glyph 11 and id 3.
    EXPECT_TRUE(standard.Create(WS_VISIBLE, {0, 0, 80, 24}, GlyphButton::KIND_CANCEL, "", -1, 40, 41));
    EXPECT_EQ(standard.GetId(), 3);
    EXPECT_EQ(standard.GetGlyph(), 11);
    EXPECT_EQ(standard.GetStyle(), uint32_t(WS_VISIBLE));
    GlyphButton tab;
    // The tab kind is the exception: the same arguments leave the id at -1 and keep both glyphs as
    // given.
    EXPECT_TRUE(tab.Create(0, {0, 0, 80, 24}, GlyphButton::KIND_TAB, "", -1, 40, 41));
    EXPECT_EQ(tab.GetId(), -1);
    EXPECT_EQ((std::vector<int> {tab.GetGlyph(), tab.GetDisabledGlyph()}), (std::vector<int> {40, 41}));
}

TEST_F(ButtonTest, GlyphButtonCentresGlyphAndCaptionAndFitsToThem)
{
    GlyphButton* button = Add<GlyphButton>(&ui.station, {100, 100, 100, 30}, "Caption");
    button->SetGlyphs(9, -1);
    EXPECT_EQ(button->GetGlyphSize(), 15);
    UiDrawContext context;
    context.clientRect = {100, 100, 100, 30};
    button->Draw(context);
    ASSERT_EQ(ui.gfx.textures.size(), 1u);
    const UiRect glyph = ui.gfx.textures[0].rect;
    // 15 + 5 + 40 wide, centred in 100; the glyph in client coordinates.
    EXPECT_EQ((std::vector<float> {glyph.x, glyph.y, glyph.width}), (std::vector<float> {20, 7.5f, 15}));
    // The context handed on holds the window's origin, 100, which is why the glyph's rectangle
    // must stay relative to it.
    EXPECT_EQ(ui.gfx.textures[0].context.rect.x, 100);
    ASSERT_EQ(ui.gfx.strings.size(), 1u);
    // The caption follows the glyph and the gap: 20 + 15 + 5 = 40.
    EXPECT_EQ((std::vector<float> {ui.gfx.strings[0].position.x, ui.gfx.strings[0].position.y}),
              (std::vector<float> {40, 9}));
    EXPECT_EQ(ui.gfx.strings[0].format, 1);

    button->Enable(false);
    ui.gfx.ClearDraws();
    button->Draw(context);
    // Without a disabled glyph the normal one, 9, is drawn in the tint. Once glyph 10 is set it
    // replaces 9 and is drawn in the window colour, the same rule as for images.
    EXPECT_EQ((std::vector<uint32_t> {ui.gfx.textures[0].colour, uint32_t(ui.gfx.textures[0].texture)}),
              (std::vector<uint32_t> {3, 9}));
    button->SetGlyphs(9, 10);
    ui.gfx.ClearDraws();
    button->Draw(context);
    EXPECT_EQ(ui.gfx.textures[0].texture, 10);
    EXPECT_EQ(ui.gfx.textures[0].colour, button->GetWndColor());

    // An empty caption: the glyph alone, no gap.
    button->SetCaption("");
    ui.gfx.ClearDraws();
    button->Draw(context);
    // (100 - 15) / 2 = 42.5; a gap still counted in would give 40.
    EXPECT_EQ(ui.gfx.textures[0].rect.x, 42.5f);

    button->SetCaption("Caption");
    button->SetStyle(button->GetStyle() | WS_NOPANE);
    // With WS_NOPANE the fitted size is exactly the content, 15 + 5 + 40 = 60 by 15. The centre
    // stays in place: x is 100 + (100 - 60) / 2 = 120 and y is 100 + (30 - 15) / 2 = 107.5.
    button->FitToText(500);
    const UiRect fitted = button->GetRect();
    EXPECT_EQ((std::vector<float> {fitted.x, fitted.y, fitted.width, fitted.height}),
              (std::vector<float> {120, 107.5f, 60, 15}));
    // Fitting moves the window but not its base origin, which still holds the position given at
    // creation.
    EXPECT_EQ(button->GetBaseOrigin().x, 100);
}

// The station over a recording device, and one 8 x 8 texture file.
class ButtonImageTest : public UiDeviceTest {
protected:
    // A fatal failure here keeps the test body from running, so the tests can rely on the device
    // and the image path.
    void SetUp() override { ASSERT_TRUE(BringWithTexture("btn.dds", 8, 8)); }
};

TEST_F(ButtonImageTest, ImagesFallBackToTheNormalOneWithAReferenceEach)
{
    int normal = -1;
    // This load gives the test a reference of its own, the 1 in the counts below. It keeps the
    // texture alive after the button has gone.
    m_device->LoadTexture(&normal, image.c_str(), 4);
    ASSERT_GE(normal, 0);
    {
        ButtonWnd button;
        button.SetImages(normal, -1, -1, -1);
        EXPECT_TRUE(button.IsImaged());
        EXPECT_EQ((std::vector<int> {button.GetImageDown(), button.GetImageIn(), button.GetImageDisabled()}),
                  (std::vector<int> {normal, normal, normal}));
        // Each of the four image slots counts separately, even though all hold the same texture: 1
        // + 4 = 5.
        EXPECT_EQ(References(normal), 1 + 4);
        EXPECT_EQ(button.GetFrameSize(), 0);
        // Setting the same images again must give back the old four references as it takes new
        // ones, or the count would climb to 9.
        button.SetImages(normal, -1, -1, -1);
        EXPECT_EQ(References(normal), 1 + 4);
    }
    // The button's destructor has returned all four.
    EXPECT_EQ(References(normal), 1);

    GlyphButton glyphs;
    glyphs.SetGlyphs(normal, normal);
    EXPECT_EQ(References(normal), 3);
    // For glyphs, -1 empties the slot and gives its reference back, so the count goes from 1 + 2
    // back to 1.
    glyphs.SetGlyphs(-1, -1);
    EXPECT_EQ(References(normal), 1);
    m_device->ReleaseTexture(normal);
}

TEST_F(ButtonImageTest, DialogImagesAreLoadedFallBackAndAreWrittenByName)
{
    // Only btnImage names a texture that loads. The pressed image names an absent file and the
    // disabled one is not given at all, and both end up as the normal image.
    const std::string path = folder.Write(
        "imaged.xml", "<Prefabs><Node name=\"b\" class=\"ButtonWnd\" btnIsImaged=\"1\" btnImage=\"" + image +
                          "\" btnImageIn=\"\" btnImageDown=\"" + folder / "absent.dds" + "\"/></Prefabs>");
    ref_ptr<Object> object = LoadDialog(path.c_str());
    // A plain pointer into the loaded object, valid only while the ref_ptr above holds it.
    auto* button = dynamic_cast<ButtonWnd*>(object.get());
    ASSERT_NE(button, nullptr);
    ASSERT_GE(button->GetImage(), 0);
    EXPECT_EQ((std::vector<int> {button->GetImageDown(), button->GetImageIn(), button->GetImageDisabled()}),
              (std::vector<int>(3, button->GetImage())));
    // Four slots and nothing more: the test loaded nothing itself, and loading the dialog leaves
    // no extra reference behind.
    EXPECT_EQ(References(button->GetImage()), 4);

    ref_ptr<tkx::cmn::XmlFile> document = tkx::g_Kernel->CreateXmlFile();
    ref_ptr<tkx::cmn::XmlNode> node = document->CreateNode(tkx::cmn::XML_ELEMENT, "Node");
    ASSERT_TRUE(button->WriteToXmlNode(document.get(), node.get()));
    EXPECT_STREQ(node->GetAttribute("btnIsImaged"), "1");
    CStr name;
    // The expected name is asked of the device, since the button keeps texture numbers. All four
    // attributes get it, so the images filled in by fallback are written out explicitly.
    m_device->GetTextureName(button->GetImage(), name);
    for (const char* key : {"btnImage", "btnImageDown", "btnImageIn", "btnImageDisabled"})
        EXPECT_STREQ(node->GetAttribute(key), name.c_str()) << key;

    // Not imaged: no image is loaded or written.
    const std::string plain = folder.Write(
        "plain.xml", "<Prefabs><Node name=\"b\" class=\"ButtonWnd\" btnImage=\"" + image + "\"/></Prefabs>");
    ref_ptr<Object> other = LoadDialog(plain.c_str());
    auto* plainButton = dynamic_cast<ButtonWnd*>(other.get());
    ASSERT_NE(plainButton, nullptr);
    // btnImage is given but btnIsImaged is not, and without that switch the image name is ignored.
    EXPECT_EQ(plainButton->GetImage(), -1);
    ref_ptr<tkx::cmn::XmlNode> plainNode = document->CreateNode(tkx::cmn::XML_ELEMENT, "Node");
    plainButton->WriteToXmlNode(document.get(), plainNode.get());
    EXPECT_STREQ(plainNode->GetAttribute("btnIsImaged"), "0");
    // A null result means the attribute is absent, not merely empty.
    EXPECT_EQ(plainNode->GetAttribute("btnImage"), nullptr);
}

}  // namespace
