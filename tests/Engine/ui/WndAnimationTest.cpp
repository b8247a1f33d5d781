// Window animation records: type names, the console defaults and the dialog file form.
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/xml/XmlNode.h"
#include "Engine/ui/WndAnimation.h"
#include "support/CVarOverride.h"
#include "support/XmlTestUtil.h"

#include <gtest/gtest.h>

namespace {

using tkx::cmn::XmlNode;

// Checks an animation record in each way it gets its values: type names, console variables and an
// XML node. The round trip alone would also pass with a misspelt name, so one name is spelled out
// in full.
TEST(WndAnimation, TypeNamesRoundTripAndUnknownNamesAreNone)
{
    for (int type = 0; type < WA_TYPE_COUNT; ++type)
        EXPECT_EQ(WndAnimation::TypeFromName(WndAnimation::TypeName(type)), type);
    EXPECT_STREQ(WndAnimation::TypeName(WA_TO_BEYOND_RIGHTBOTTOM).c_str(), "TO_BEYOND_RIGHTBOTTOM");
    // Matching is case-sensitive; lower case counts as unknown.
    EXPECT_EQ(WndAnimation::TypeFromName(CStr("to_left")), WA_NONE);
    EXPECT_EQ(WndAnimation::TypeFromName(CStr()), WA_NONE);
    EXPECT_TRUE(WndAnimation::TypeName(WA_NONE).IsEmpty());
    // A number outside the range gives an empty name as well.
    EXPECT_TRUE(WndAnimation::TypeName(-1).IsEmpty());
}

TEST(WndAnimation, DefaultsComeFromTheConsoleVariables)
{
    test::CVarOverride type(CVAR(ui_defaultWndAnimationHideType), "TO_BEYOND_TOP");
    // Only hide variables are overridden; the show record takes what its own variables hold, here
    // TO_LEFT and 500.
    test::CVarOverride speed(CVAR(ui_defaultWndAnimationHideSpeed), "250");
    WndAnimation show, hide;
    show.SetDefaultShow();
    EXPECT_TRUE(show.IsActive());
    EXPECT_EQ(show.type, WA_TO_LEFT);
    EXPECT_FLOAT_EQ(show.speed, 500);
    EXPECT_EQ(show.direction, WA_SHOW);
    // curSpeed is not part of the defaults: the 7 must survive SetDefaultHide.
    hide.curSpeed = 7;
    hide.SetDefaultHide();
    EXPECT_EQ(hide.type, WA_TO_BEYOND_TOP);
    EXPECT_FLOAT_EQ(hide.speed, 250);
    EXPECT_EQ(hide.direction, WA_HIDE);
    EXPECT_FLOAT_EQ(hide.curSpeed, 7);
    hide.Clear();
    EXPECT_FALSE(hide.IsActive());
    EXPECT_EQ(hide.direction, WA_IDLE);
}

TEST(WndAnimation, FileFormRoundTripsAndAnUnknownTypeStopsTheRead)
{
    WndAnimation written;
    written.type = WA_USER;
    written.startPt = {10, 20};
    written.endPt = {-30, 40.5f};
    written.speed = 120;
    written.accel = 5;
    written.delay = 300;
    written.immediate = true;
    // One sound has only a name and the other only a flag, so each must be stored without the
    // other.
    written.soundMoveName = CStr("whoosh");
    written.soundStopEnabled = true;
    auto document = test::NewDocument();
    auto node = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "AnimationOnShow");
    ASSERT_TRUE(written.WriteToXmlNode(document.get(), node.get()));

    WndAnimation read;
    ASSERT_TRUE(read.ReadFromXmlNode(document.get(), node.get()));
    EXPECT_EQ(read.type, WA_USER);
    EXPECT_FLOAT_EQ(read.startPt.x, 10);
    EXPECT_FLOAT_EQ(read.endPt.y, 40.5f);
    EXPECT_FLOAT_EQ(read.speed, 120);
    EXPECT_FLOAT_EQ(read.accel, 5);
    EXPECT_EQ(read.delay, 300);
    EXPECT_TRUE(read.immediate);
    EXPECT_STREQ(read.soundMoveName.c_str(), "whoosh");
    EXPECT_TRUE(read.soundStopEnabled);

    // Points belong to USER only; a name outside the table leaves the later keys unread.
    node->SetAttribute("animationType", "TO_TOP");
    WndAnimation plain;
    ASSERT_TRUE(plain.ReadFromXmlNode(document.get(), node.get()));
    EXPECT_FLOAT_EQ(plain.startPt.x, 0);
    node->SetAttribute("animationType", "SIDEWAYS");
    WndAnimation unknown;
    EXPECT_FALSE(unknown.ReadFromXmlNode(document.get(), node.get()));
    EXPECT_EQ(unknown.type, WA_NONE);
    EXPECT_FLOAT_EQ(unknown.speed, 0);
}

}  // namespace
