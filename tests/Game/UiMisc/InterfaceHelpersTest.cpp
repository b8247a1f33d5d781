// The interface helpers that need no game world: display texts and numbers, name rules, key
// texts, windows cloned from patterns and world points on the interface screen.
#include "Core/math/CMatrix.h"
#include "Engine/skelModel/AnimatedModelInstance.h"
#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/ImageWnd.h"
#include "Engine/ui/Wnd.h"
#include "Game/UiManager/BrakkImpulse.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/GameFixture.h"
#include "dxrender9/CDevice.h"
#include "support/d3d9gl/RecordingDevice.h"
#include "support/ui/UiDoubles.h"

#include <climits>
#include <cmath>
#include <numbers>
#include <string>

namespace interfacehelperstest {

TEST(InterfaceHelpers, GroupsNumbersByThreeDigits)
{
    // The groups count from the right, so 1000000 gives "1 000 000", and the minus sign stays on
    // the first group. INT_MIN has no positive counterpart in int, so code that negates the value
    // first would overflow on it.
    const struct {
        int value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1 000"},
        {1000000, "1 000 000"},
        {1234567, "1 234 567"},
        {2000000000, "2 000 000 000"},
        {-1234, "-1 234"},
        {INT_MIN, "-2 147 483 648"},
    };
    for (const auto& c : cases) {
        CStr text;
        FormatGroupedNumber(c.value, text);
        EXPECT_STREQ(text.c_str(), c.text) << c.value;
    }
}

TEST(InterfaceHelpers, ForbiddenNameCharactersShowEscapedAndBlankSeparated)
{
    EXPECT_STREQ(GetForbiddenNameChars().c_str(), ".~!@#$%^&*|\\/\"<>?:");
    // Five characters, @ # $ & and |, get a # in front so that they are shown as themselves. The @
    // would otherwise begin a colour code.
    EXPECT_STREQ(GetForbiddenNameCharsText().c_str(), ". ~ ! #@ ## #$ % ^ #& * #| \\ / \" < > ? :");
}

TEST(InterfaceHelpers, NamesAndRoundings)
{
    // The folders and the last extension go and the rest turns to lower case; the earlier dot
    // stays, giving "demo.level".
    EXPECT_STREQ(ExtractFileTitle(CStr("data\\Maps\\Demo.Level.xml")).c_str(), "demo.level");
    EXPECT_STREQ(ExtractFileTitle(CStr("readme")).c_str(), "readme");
    EXPECT_STREQ(MakeBelongName(1100).c_str(), "Belong_1100");
    EXPECT_EQ(ParseBelongName(CStr("Belong_1100")), 1100);
    // No digits after the prefix gives -1, and so does a prefix in the wrong case.
    EXPECT_EQ(ParseBelongName(CStr("Belong_")), -1);
    EXPECT_EQ(ParseBelongName(CStr("belong_3")), -1);
    // The nearest float to 2.345 lies slightly above it, so it rounds up.
    EXPECT_STREQ(FormatFloat(2.345f, 2).c_str(), "2.35");
    // The number of decimals is held between 0 and 10: 42 becomes 10 and -5 becomes 0. With none,
    // 2.5 lies halfway and goes to the even 2.
    EXPECT_STREQ(FormatFloat(2.5f, 42).c_str(), "2.5000000000");
    EXPECT_STREQ(FormatFloat(2.5f, -5).c_str(), "2") << "clamped to no decimals";
    const struct {
        float x;
        // Anything above zero counts as at least 1, so 0.01 gives 1 where plain rounding would
        // give 0. Zero and below give 0, and from 1 on the usual rounding applies: 1.49 gives 1
        // and 1.5 gives 2.
        int rounded;
    } amounts[] = {{-1, 0}, {0, 0}, {0.01f, 1}, {0.99f, 1}, {1.49f, 1}, {1.5f, 2}, {7.6f, 8}};
    for (const auto& c : amounts)
        EXPECT_EQ(RoundAmount(c.x), c.rounded) << c.x;
}

TEST(InterfaceHelpers, PercentsAndPowersRoundTrip)
{
    // Compared exactly and not within a tolerance: a whole percent must come back unchanged, or a
    // value would drift each time it is converted.
    for (int percent = 0; percent <= 100; ++percent)
        EXPECT_EQ(PowerToPercent(PercentToPower(float(percent))), float(percent)) << percent;
    // The power counts halvings: 100 percent is 0, 50 is 1 and 25 is 2. Zero percent would need
    // infinitely many, so it has to be given a finite power, one that still converts back to 0.
    EXPECT_TRUE(std::isfinite(PercentToPower(0)));
    EXPECT_FLOAT_EQ(PercentToPower(50), 1.0f);
    EXPECT_FLOAT_EQ(PercentToPower(100), 0.0f);
    EXPECT_FLOAT_EQ(PercentToPower(25), 2.0f);
    // By the halving rule a power of -3 would be 800 percent; the result is capped at 100.
    EXPECT_EQ(PowerToPercent(-3), 100.0f);
}

TEST(InterfaceHelpers, AnglesWrapByWholeTurns)
{
    const float pi = std::numbers::pi_v<float>;
    // Brought into one positive turn by adding 2 pi; 5 pi loses two turns and leaves pi.
    EXPECT_NEAR(WrapAngle(-0.5f), 2 * pi - 0.5f, 1e-5f);
    EXPECT_NEAR(WrapAngle(5 * pi), pi, 1e-4f);
    // Past pi a whole turn is taken off: 1.5 pi - 2 pi = -0.5 pi.
    EXPECT_NEAR(WrapAngleSigned(1.5f * pi), -0.5f * pi, 1e-5f);
    EXPECT_EQ(WrapAngleSigned(-3.0f), -3.0f) << "inside [-pi, pi] the angle stays";
}

class InterfaceWindowsTest : public gametest::GameTest {};

// A caption with one colour code and, later, an escaped one: only the first code's alpha digits
// change, and the text colour takes the alpha too.
TEST_F(InterfaceWindowsTest, TextAlphaChangesTheUnescapedColourCodes)
{
    Wnd label;
    // The caption holds three cases: a real colour code, one escaped by # and a lone @ at the end
    // with no digits after it.
    label.Create(CStr("@ff102030Gold #@ff405060 x @"), 0, {0, 0, 100, 20}, 1);
    label.SetTextColor(0xff112233);
    SetWndTextAlpha(&label, 0x80);
    EXPECT_STREQ(label.GetCaption().c_str(), "@80102030Gold #@ff405060 x @");
    // Only the top byte is replaced; the red, green and blue of 0xff112233 stay.
    EXPECT_EQ(label.GetTextColor(), 0x80112233u);
    // A null window is accepted and ignored.
    SetWndTextAlpha(nullptr, 0x80);
}

TEST_F(InterfaceWindowsTest, ImpulseKeysAreQuotedAndJoined)
{
    // The impulses must be set up first, since the name lookup and the bindings below go through
    // them.
    ASSERT_TRUE(game.InitImpulses());
    auto* impulses = dynamic_cast<BrakkImpulse*>(game.GetImpulses());
    ASSERT_NE(impulses, nullptr);
    const int pause = impulses->ImpulseFromName(CStr("IM_PAUSE"));
    // An impulse without a key gives an empty text.
    EXPECT_STREQ(GetImpulseKeysText(pause).c_str(), "");
    impulses->BindKey2("CS_VEHICLE", "KEY_LCONTROL", "KEY_A", "IM_PAUSE");
    // Keys of one binding are joined by a plus sign and separate bindings by a comma, each key in
    // quotes of its own. "MISSING!" appears because no string table with the keys' names is loaded
    // here.
    EXPECT_STREQ(GetImpulseKeysText(pause).c_str(), "\"KEY_LCONTROLMISSING!\" + \"KEY_AMISSING!\"");
    impulses->BindKey1("CS_VEHICLE", "KEY_P", "IM_PAUSE");
    EXPECT_STREQ(GetImpulseKeysText(pause).c_str(),
                 "\"KEY_LCONTROLMISSING!\" + \"KEY_AMISSING!\", \"KEY_PMISSING!\"");
    // The same text behind a label, which is itself a looked-up string.
    EXPECT_STREQ(GetKeySetText(pause).c_str(),
                 "KeySetMISSING!: \"KEY_LCONTROLMISSING!\" + \"KEY_AMISSING!\", \"KEY_PMISSING!\"");
}

class CloneTest : public gametest::GameTest {
protected:
    CloneTest()
    {
        pattern.Create(CStr("Pattern"), 0x2000 | WS_VISIBLE, {10, 20, 300, 200}, 7);
        pattern.SetName(CStr("box"));
        pattern.SetTextColor(0xff00ff00);
        pattern.SetPaneName(CStr("Frame1"));
        auto* button = new ButtonWnd;
        button->Create(CStr("OK"), 0, {5, 150, 80, 24}, 1);
        button->SetName(CStr("ok"));
        button->SetImages(11, 12, 13, 14);
        // A grandchild of the pattern, there to show how deep the copy goes.
        button->AddChild(new Wnd);
        pattern.AddChild(button);
        auto* image = new ImageWnd;
        // Has no name, so the copy is later looked up by its id, 2.
        image->Create(CStr(), 0, {5, 5, 64, 64}, 2);
        image->SetTexture(21);
        pattern.AddChild(image);
    }

    Wnd pattern;
    // Left uncreated on purpose, because the clone fills only a window that has not been created
    // yet.
    Wnd target;
};

TEST_F(CloneTest, TheCopyTakesTheAttributesAndTheDirectChildren)
{
    ASSERT_TRUE(CloneWndFromPattern(&pattern, &target));
    EXPECT_STREQ(target.GetCaption().c_str(), "Pattern");
    EXPECT_STREQ(target.GetName().c_str(), "box");
    EXPECT_EQ(target.GetId(), 7);
    EXPECT_EQ(target.GetRect().width, 300);
    EXPECT_EQ(target.GetTextColor(), 0xff00ff00u);
    EXPECT_STREQ(target.GetPaneName().c_str(), "Frame1");
    ASSERT_EQ(target.GetChildCount(), 2);
    // The cast proves that the copy has the child's own class; a plain Wnd with the same
    // attributes would fail here.
    auto* button = dynamic_cast<ButtonWnd*>(target.FindChild("ok"));
    ASSERT_NE(button, nullptr);
    EXPECT_STREQ(button->GetCaption().c_str(), "OK");
    EXPECT_EQ(button->GetRect().y, 150);
    EXPECT_TRUE(button->IsImaged());
    // The four images have different numbers, so two of them swapped in the copy would be noticed.
    EXPECT_EQ(button->GetImage(), 11);
    EXPECT_EQ(button->GetImageDown(), 12);
    EXPECT_EQ(button->GetImageIn(), 13);
    EXPECT_EQ(button->GetImageDisabled(), 14);
    EXPECT_EQ(button->GetChildCount(), 0) << "grandchildren are not copied";
    auto* image = dynamic_cast<ImageWnd*>(target.FindChildById(2));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetTexture(), 21);
}

TEST_F(CloneTest, ACreatedTargetIsLeftAlone)
{
    // Once created, the target is refused before anything is copied: its caption stays and no
    // child is added.
    target.Create(CStr("Mine"), 0, {0, 0, 1, 1}, 3);
    EXPECT_FALSE(CloneWndFromPattern(&pattern, &target));
    EXPECT_STREQ(target.GetCaption().c_str(), "Mine");
    EXPECT_EQ(target.GetChildCount(), 0);
    Wnd fresh;
    EXPECT_FALSE(CloneWndFromPattern(nullptr, &fresh));
    EXPECT_FALSE(CloneWndFromPattern(&pattern, nullptr));
    // The failed call with a null pattern left the window uncreated, so it could still serve as a
    // target.
    EXPECT_FALSE(fresh.IsCreated());
}

TEST_F(CloneTest, AChildThatIsNoWindowStopsTheCopyAfterTheEarlierChildren)
{
    // Added through the base class, as a plain Object is not a Wnd. It comes after the button and
    // the image and before one more window.
    pattern.Object::AddChild(new Object);
    pattern.AddChild(new Wnd);
    EXPECT_FALSE(CloneWndFromPattern(&pattern, &target));
    // The copy stops at the plain object without undoing what it did. A caller that gets false may
    // hold a partly filled window; the last child is not reached.
    EXPECT_EQ(target.GetChildCount(), 2) << "the button and the image were added";
}

// A point straight ahead of the camera lands in the middle of the interface screen, whatever the
// size of the back buffer.
TEST_F(InterfaceWindowsTest, AWorldPointStraightAheadLandsInTheMiddle)
{
    for (const auto& [width, height] : {std::pair{800, 600}, std::pair{1280, 1024}}) {
        testsupport::RecordingDevice device(width, height);
        ASSERT_NE(device.Get(), nullptr);
        game.UseDevice(device.Get());
        // With identity matrices the camera sits at the origin and looks along z. The point (0, 0,
        // 10) is then on its axis, between the near plane at 1 and the far plane at 100.
        const CMatrix camera = CMatrix::Identity();
        device.Get()->SetCameraMatrix(&camera);
        device.Get()->SetViewMatrix(&camera);
        const CMatrix projection = CMatrix::Perspective(1.0f, 1.0f, 1.0f, 100.0f);
        device.Get()->SetProjectionMatrix(&projection);
        const CVector2 point = ProjectToScreen(CVector(0, 0, 10));
        // 512 and 384 are the middle of an interface screen of 1024 by 768. They are the same for
        // both back buffers, so the result is in interface units and not in pixels.
        EXPECT_NEAR(point.x, 512.0f, 0.01f) << width;
        EXPECT_NEAR(point.y, 384.0f, 0.01f) << height;
        // The device ends with this round of the loop, so the game must let go of it first.
        game.UseDevice(nullptr);
    }
}

}  // namespace interfacehelperstest

namespace interfacehelperstest {

// The text sits centred vertically in the context; the format places it across.
TEST(InterfaceHelpers, TextInARectangleIsCentredVerticallyAndPlacedByFormat)
{
    dlgtest::UiBench bench;
    bench.gfx.textExtent = {60, 10};
    UiDrawContext context;
    context.clientRect = {100, 50, 200, 40};
    // The x is an anchor and not the left edge: format 0 gives 200 / 2 = 100, where subtracting
    // the text's width of 60 would give 70. Format 2 gives the right edge, 200, and formats 1 and
    // 3 give 0. The format is passed on for the drawing itself.
    const struct {
        int format;
        float x;
    } cases[] = {{0, 100}, {1, 0}, {2, 200}, {3, 0}};
    for (const auto& c : cases) {
        // Emptied for each case, so that index 0 is the string just drawn.
        bench.gfx.strings.clear();
        DrawTextInRect(context, CStr("Loading"), 3, 0xff102030, c.format);
        ASSERT_EQ(bench.gfx.strings.size(), 1u) << c.format;
        EXPECT_EQ(bench.gfx.strings[0].position.x, c.x) << c.format;
        // (40 - 10) / 2 = 15, measured from the top of the rectangle; its own offset of 50 is not
        // added.
        EXPECT_EQ(bench.gfx.strings[0].position.y, 15) << c.format;
        // The colour travels as a code in front of the text.
        EXPECT_EQ(bench.gfx.strings[0].text, "@ff102030Loading") << c.format;
        EXPECT_EQ(bench.gfx.strings[0].format, c.format);
    }
}

}  // namespace interfacehelperstest

namespace interfacehelperstest {

TEST(InterfaceHelpers, UpgradeNamesAndWhatNeedsTheLocalPlayer)
{
    EXPECT_STREQ(GetUpgradeTypeName(0), "Upgrade_Health");
    EXPECT_STREQ(GetUpgradeTypeName(8), "Upgrade_FireThower");
    // 9 is the last valid type; 10 and -1 give an empty name and not a null pointer.
    EXPECT_STREQ(GetUpgradeTypeName(9), "Upgrade_ZenithGun");
    EXPECT_STREQ(GetUpgradeTypeName(10), "");
    EXPECT_STREQ(GetUpgradeTypeName(-1), "");
    // Starts at 7 so that the -1 written by the call can be seen. The function returns the very
    // variable it was given.
    int icon = 7;
    EXPECT_EQ(&GetUpgradeWeaponIcon(2, icon), &icon);
    EXPECT_EQ(icon, -1) << "no local player";
    EXPECT_STREQ(GetUpgradeWeaponName(1, 6), "");
    EXPECT_EQ(GetPlayerVehicle(), nullptr);
    EXPECT_EQ(GetPlayerVehicleId(), -1);
    EXPECT_STREQ(GetCurrentLevelName().c_str(), "");
    // Without a player or a world the queries fall back to fixed answers: 5 for the relation and
    // -1 for the price.
    EXPECT_EQ(GetRelationToPlayer(3), 5);
    EXPECT_EQ(GetObjectPrice(3), -1);
    // The price of the same id is -1, but the half price is 1, so a caller cannot tell a bad id
    // from the half price.
    EXPECT_EQ(GetObjectHalfPrice(3), 1) << "a bad id";
    EXPECT_EQ(GetPrototypeHalfPrice(-1), 1);
    // The id -1 means there is nothing to remove, which counts as success; an id that finds no
    // vehicle fails.
    EXPECT_TRUE(RemoveVehicle(-1));
    EXPECT_FALSE(RemoveVehicle(3));
    EXPECT_EQ(CreateVehicleToSell(-1), nullptr);
}

TEST(InterfaceHelpers, StatusMappings)
{
    // After the state come the results of the three mappings. The states -1 and 5 lie outside the
    // known range and share the row 2, 2, 3. States 3 and 4 differ only in the last column.
    const struct {
        int state, complete, log, dynamic;
    } cases[] = {{-1, 2, 2, 3}, {0, 0, 2, 3}, {1, 1, 0, 0}, {2, 2, 1, 1}, {3, 2, 1, 2}, {4, 2, 1, 3}, {5, 2, 2, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(MapQuestCompleteStatus(c.state), c.complete) << c.state;
        EXPECT_EQ(MapQuestLogStatus(c.state), c.log) << c.state;
        EXPECT_EQ(MapDynamicQuestState(c.state), c.dynamic) << c.state;
    }
}

TEST(InterfaceHelpers, ActionSets)
{
    EXPECT_EQ(PickRandomAction(nullptr), kNoAction);
    // Each action is checked against both sets, so an action that slipped into the second one as
    // well would fail.
    for (int action : {10, 11, 8, 9})
        EXPECT_TRUE(IsActionOfFirstSet(action) && !IsActionOfSecondSet(action)) << action;
    for (int action : {0, 1, 2})
        EXPECT_TRUE(IsActionOfSecondSet(action) && !IsActionOfFirstSet(action)) << action;
    // kNoAction belongs to neither set, so "nothing is playing" is not taken for an action of
    // either.
    EXPECT_FALSE(IsActionOfFirstSet(kNoAction) || IsActionOfSecondSet(kNoAction));
    // An instance with no model and nothing playing. It must report no action, and also not claim
    // to be near the end of one.
    const tkx::AnimatedModelInstance idle;
    EXPECT_EQ(GetCurrentAction(idle), kNoAction);
    EXPECT_FALSE(IsActionNearEnd(idle));
}

}  // namespace interfacehelperstest
