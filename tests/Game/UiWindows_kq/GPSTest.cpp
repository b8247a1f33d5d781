// The GPS on a station of doubles: what the level script's "GetNavpointPos" may answer (a vector,
// nil, another type, an error), the bonus icon's time and fade, and a bonus picked up while the
// window is off the screen.
#include "Core/Kernel.h"
#include "Core/ref_ptr.h"
#include "Core/script/ScriptServer.h"
#include "Engine/ui/DialogFile.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiWindows_kq/GPS.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/ui/UiDoubles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace gpstest {

// Drives one GPS window by hand: Script defines the function it asks, while Frame and PickBonus
// send it the interface events. The bonus shows for 2 seconds and fades for 1, as set in the
// dialog.
class GPSTest : public ::testing::Test {
protected:
    GPSTest()
    {
        if (!tkx::g_Kernel->FindClass(GPS::StaticClass()->m_name))
            tkx::g_Kernel->RegisterClass(GPS::StaticClass());
        const std::string path = folder.Write("gps.xml", "<Prefabs><Node name='gps' class='GPS' org='0 0 316 148' "
                                                         "bonusMaxTime='2' bonusFadeTime='1'/></Prefabs>");
        gps = ref_ptr<GPS>(dynamic_cast<GPS*>(LoadDialog(path.c_str())));
        EXPECT_TRUE(gps);
    }
    // The script server belongs to the shared kernel, so a function left defined here would still
    // be there for later tests.
    ~GPSTest() override { Script("GetNavpointPos = nil"); }
    static void Script(const char* code) { tkx::g_Kernel->GetScriptServer()->Execute(code, "gps_test"); }
    void Frame(float dt)
    {
        // The event carries the address of the local `dt`, which is valid only during this call.
        UiEventParam param;
        param.data = &dt;
        gps->OnInterfaceEvent(param, UIE_FRAME_SHOWN);
    }
    void PickBonus()
    {
        tkx::ApplicationEvent event;
        event.m_payload.i[0] = 3;
        UiEventParam param;
        param.message = &event;
        gps->OnInterfaceEvent(param, UIE_BONUS_PICKED);
    }
    // Matches the start of a message only, because the text after "GetNpWorldPos: " comes from the
    // script error. Searching backwards from position 0 can find nothing but a prefix.
    static bool Logged(const test::LogCapture& log, const std::string& start)
    {
        const std::vector<std::string> texts = log.texts();
        return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.rfind(start, 0) == 0; });
    }

    test::TempFolder folder;
    dlgtest::UiBench ui;
    ref_ptr<GPS> gps;
};

TEST_F(GPSTest, TheNavigationPointIsAVectorOrNilAndAnythingElseIsLogged)
{
    // The cases below keep pointers into this string, so it has to outlive them.
    const std::string invalid = "GetNpWorldPos - error in return results: invalid type of return value";
    const struct {
        const char* script;
        bool found;
        const char* logged;
    } cases[] = {
        {"function GetNavpointPos() return CVector(1, 2, 3) end", true, nullptr},
        {"function GetNavpointPos() return nil end", false, nullptr},
        {"function GetNavpointPos() return 5 end", false, invalid.c_str()},
        // The script server passes no booleans back: true is no result at all.
        {"function GetNavpointPos() return true end", false, "GetNpWorldPos - error in return results: invalid number"},
        {"function GetNavpointPos() return 'north' end", false, invalid.c_str()},
        {"function GetNavpointPos() error('no map') end", false, "GetNpWorldPos: "},
        {"GetNavpointPos = nil", false, "GetNpWorldPos: "},
    };
    for (const auto& c : cases) {
        Script(c.script);
        // A new capture for each case, made after the script has run, holds only what this one
        // query logs.
        const test::LogCapture log;
        CVector position(0, 0, 0);
        EXPECT_EQ(gps->GetNpWorldPos(position), c.found) << c.script;
        if (c.found)
            EXPECT_EQ(position.y, 2.0f);
        // A null `logged` means that the log must stay empty. The last branch may call front()
        // without a check, as gtest builds the message only on failure, when there is an entry.
        if (c.logged)
            EXPECT_TRUE(Logged(log, c.logged)) << c.script << ": " << (log.texts().empty() ? "" : log.texts().front());
        else
            EXPECT_TRUE(log.texts().empty()) << c.script << ": " << log.texts().front();
    }
}

TEST_F(GPSTest, ABonusShowsForItsTimeThenFadesAndOnlyOnScreen)
{
    PickBonus();
    EXPECT_FALSE(gps->IsBonusShown()) << "off the screen a bonus is ignored";
    ui.station.AddChild(gps.get());
    PickBonus();
    ASSERT_TRUE(gps->IsBonusShown());
    const struct {
        // Full strength lasts until 2 s. Then 255 is scaled by the time left: 0.5 s gives 127.5,
        // expected as 128, and 0.25 s gives 63.75, expected as 64. At 3 s the bonus ends and the
        // alpha stays at its last value, 1.
        float at;
        bool shown;
        int alpha;
    } steps[] = {{1.0f, true, 255},       {2.0f, true, 255}, {2.5f, true, 128}, {2.75f, true, 64},
                 {2.99609375f, true, 1}, {3.0f, false, 1}};
    float time = 0;
    for (const auto& step : steps) {
        // Frame takes the time since the previous step. All the times are binary fractions, so the
        // differences add up without rounding error and the end at exactly 3 s is hit.
        Frame(step.at - time);
        time = step.at;
        EXPECT_EQ(gps->IsBonusShown(), step.shown) << "at " << step.at << " s";
        EXPECT_EQ(gps->GetBonusAlpha(), step.alpha) << "at " << step.at << " s";
    }
    // The earlier bonus has run out, so a new one is started here for the detaching to end.
    PickBonus();
    ui.station.RemoveChild(gps.get());
    EXPECT_FALSE(gps->IsBonusShown()) << "the detaching ends the bonus";
}

}  // namespace gpstest
