// The recollection of a vehicle's last three seconds: when samples are taken and dropped, the
// positions between and beyond them, the saved state, its end with the vehicle and its debug
// drawing. A crate stands in for the vehicle.
#include "GameLogic/DebugDraw.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/VehicleRecollection.h"
#include "GameLogic/Objects/VehicleRecollectionPrototypeInfo.h"
#include "LiveWorldFixture.h"
#include "support/DebugCanvasFake.h"
#include "support/RecordingPrimitives.h"
#include "support/XmlTestUtil.h"

#include <vector>

namespace vehiclerecollectiontest {
namespace {

using ai::VehicleRecollection;

// Starts each test with a recollection attached to a crate at the origin, the clock at 0 and no
// sample taken; time passes only through the tests' calls of Update.
class Recollection : public livetest::LiveWorld {
protected:
    Recollection()
    {
        vehicle = NewCrate(CVector(0.0f, 0.0f, 0.0f));
        recollection = new VehicleRecollection(&record);
        container->AddObject(recollection);
        recollection->Attach(vehicle);
    }
    // The times in stored order, oldest first, so comparing them checks the order along with the
    // values.
    std::vector<float> Times() const
    {
        std::vector<float> times;
        for (const ai::RecollectionItem& item : recollection->GetItems())
            times.push_back(item.time);
        return times;
    }
    // Samples of the crate at (0, 0, 0) at 1.0 and at (4, 0, 0) at 1.4, the clock at 1.4.
    void TwoSamples()
    {
        // The first update takes a sample whatever its length. The second comes 0.4 later, more
        // than the 0.3 between samples, and so takes another. The crate covers 4 in 0.4 s, a speed
        // of 10 that the position checks build on.
        recollection->Update(1.0f, 0);
        vehicle->SetPosition(CVector(4.0f, 0.0f, 0.0f));
        recollection->Update(0.4f, 0);
    }

    ai::VehicleRecollectionPrototypeInfo record;
    test::Crate* vehicle = nullptr;
    VehicleRecollection* recollection = nullptr;
};

void ExpectNear(const CVector& actual, const CVector& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(Recollection, SamplesEveryPastThreeTenthsAndForgetsAfterThreeSeconds)
{
    // With steps of 0.25 every second update takes a sample: after the one at 0.25, the update at
    // 0.5 is too early and the one at 0.75 is 0.5 later.
    for (int i = 0; i < 13; ++i)
        recollection->Update(0.25f, 0);
    EXPECT_FLOAT_EQ(recollection->GetCurTime(), 3.25f);
    // The sample at 0.25 is exactly 3 s old at 3.25 and is still kept.
    EXPECT_EQ(Times(), (std::vector<float>{0.25f, 0.75f, 1.25f, 1.75f, 2.25f, 2.75f, 3.25f}));
    // At 3.5 the oldest sample is 3.25 s old and goes. No new one comes, as the last was taken
    // 0.25 before.
    recollection->Update(0.25f, 0);
    EXPECT_EQ(Times(), (std::vector<float>{0.75f, 1.25f, 1.75f, 2.25f, 2.75f, 3.25f}));
}

TEST_F(Recollection, InterpolatesBetweenAndExtrapolatesBeyondTheSamples)
{
    TwoSamples();
    ASSERT_EQ(Times(), (std::vector<float>{1.0f, 1.4f}));
    // The argument is how long ago, counted back from the clock: 0.2 before 1.4 is 1.2, midway
    // between the samples, so x is 2.
    ExpectNear(recollection->GetPositionAt(0.2f), CVector(2.0f, 0.0f, 0.0f));
    // 0.6 ago is 0.8, which is 0.2 before the first sample; at the speed of 10 that gives 0 - 2.
    ExpectNear(recollection->GetPositionAt(0.6f), CVector(-2.0f, 0.0f, 0.0f));
    ExpectNear(recollection->GetPositionAt(0.0f), CVector(4.0f, 0.0f, 0.0f));
    // A negative argument asks for the future: 1.8 is 0.4 after the last sample, so x is 4 + 4.
    ExpectNear(recollection->GetPositionAt(-0.4f), CVector(8.0f, 0.0f, 0.0f));
}

TEST_F(Recollection, WithoutSamplesAnswersTheLivePositionOrZero)
{
    vehicle->SetPosition(CVector(3.0f, 1.0f, 2.0f));
    ExpectNear(recollection->GetPositionAt(1.0f), CVector(3.0f, 1.0f, 2.0f));
    // Takes the one sample. A single sample gives no speed, so its position is the answer for any
    // time, even after the crate has moved to 9.
    recollection->Update(0.1f, 0);
    vehicle->SetPosition(CVector(9.0f, 1.0f, 2.0f));
    ExpectNear(recollection->GetPositionAt(1.0f), CVector(3.0f, 1.0f, 2.0f));
    // Attaching to another vehicle drops the samples of the first; had they stayed, the last
    // answer would still be (3, 1, 2).
    recollection->Attach(NewCrate(CVector(1.0f, 1.0f, 1.0f)));
    container->GetEntityByObjId(recollection->GetVehicleId())->Remove();
    // Remove only marks the crate. Once it is really deleted there is neither a sample nor a live
    // position, and the answer is zero.
    container->DeleteMarkedObjects();
    ExpectNear(recollection->GetPositionAt(1.0f), CVector(0.0f, 0.0f, 0.0f));
}

TEST_F(Recollection, ALongPauseStartsAgainFromOneSample)
{
    for (int i = 0; i < 8; ++i)
        recollection->Update(0.25f, 0);
    // From 2.0 the clock jumps to 12.0. All the old samples are past three seconds by then, so the
    // new one is left alone.
    recollection->Update(10.0f, 0);
    EXPECT_EQ(Times(), std::vector<float>{12.0f});
}

TEST_F(Recollection, EndsItselfWhenTheVehicleIsGone)
{
    recollection->Update(0.5f, 0);
    vehicle->Remove();
    container->DeleteMarkedObjects();
    // At 0.6 no sample is due, and the vehicle is looked up only when one is, so the recollection
    // does not yet notice that it is gone.
    recollection->Update(0.1f, 0);
    EXPECT_FALSE(recollection->GetFlags() & ai::OF_REMOVED);
    // At 0.9 the last sample is 0.4 old. The next one is due, the vehicle is not found, and the
    // recollection marks itself as removed.
    recollection->Update(0.3f, 0);
    EXPECT_TRUE(recollection->GetFlags() & ai::OF_REMOVED);
}

TEST_F(Recollection, SavedStateKeepsSamplesClockAndVehicle)
{
    TwoSamples();
    auto document = test::NewDocument();
    auto runtime = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Runtime");
    recollection->SaveRuntimeToXml(document.get(), runtime.get());
    // Times and positions are written with three decimals, hence 1.400.
    EXPECT_EQ(test::AttributesOf(runtime.get()).at("CurTime"), "1.400");
    auto item = test::NewHandle(*document);
    auto items = test::NewHandle(*document);
    ASSERT_TRUE(runtime->FirstChild(items.get(), "Items"));
    ASSERT_TRUE(items->FirstChild(item.get(), "Item"));
    // The first item is the oldest sample, so the order is saved too.
    EXPECT_EQ(test::AttributesOf(item.get()),
              (std::map<std::string, std::string>{{"Position", "0.000 0.000 0.000"}, {"Time", "1.000"}}));

    // A second recollection that was never attached: its vehicle, clock and samples can come from
    // the saved element alone.
    auto* again = new VehicleRecollection(&record);
    container->AddObject(again);
    again->LoadRuntimeFromXml(document.get(), runtime.get());
    EXPECT_EQ(again->GetVehicleId(), vehicle->GetId());
    EXPECT_FLOAT_EQ(again->GetCurTime(), 1.4f);
    ASSERT_EQ(again->GetItems().size(), 2u);
    ExpectNear(again->GetPositionAt(0.2f), CVector(2.0f, 0.0f, 0.0f));

    // A new element, since the first one already holds an Items child from the save above.
    auto empty = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Runtime");
    // Passing to another map drops the samples, and without samples no Items element is written at
    // all.
    recollection->PassToAnotherMap();
    recollection->SaveRuntimeToXml(document.get(), empty.get());
    EXPECT_FALSE(empty->FirstChild(items.get(), "Items"));
}

// A saved game may hold two samples of one time: the earlier one's position, no division by zero.
TEST_F(Recollection, SamplesOfOneTimeGiveTheEarlierPosition)
{
    auto document = test::ParseDocument("<Runtime VehicleId='-1' CurTime='2'><Items>"
                                        "<Item Position='1 2 3' Time='1'/><Item Position='5 2 3' Time='1'/>"
                                        "</Items></Runtime>");
    auto runtime = test::NewHandle(*document);
    ASSERT_TRUE(document->FirstChild(runtime.get(), "Runtime"));
    recollection->LoadRuntimeFromXml(document.get(), runtime.get());
    // With the clock at 2 these are the times 1, 1.5 and -1: at the two samples, after them and
    // before them. Each one must give x 1 from the earlier sample and not the 5 of the later.
    for (float ago : {1.0f, 0.5f, 3.0f})
        ExpectNear(recollection->GetPositionAt(ago), CVector(1.0f, 2.0f, 3.0f));
}

TEST_F(Recollection, DrawsSamplesTrailAndAimPoint)
{
    test::DebugCanvasFake canvas;
    // The canvas is a local object behind a global pointer, so the pointer is cleared again right
    // after the drawing.
    ai::GetDebugDrawServices().canvas = &canvas;
    TwoSamples();
    test::RecordingPrimitives primitives;
    recollection->DrawDebugGeoms(primitives);
    ai::GetDebugDrawServices().canvas = nullptr;
    std::vector<uint32_t> colours;
    for (const test::DebugLine& line : canvas.lines)
        colours.push_back(line.colour);
    const uint32_t red = 0xFFFF0000u, green = 0xFF00FF00u, yellow = 0xFFFFFF00u;
    // Three red lines for each of the two samples, one green line of the trail between them and
    // three yellow ones for the aim point.
    EXPECT_EQ(colours, (std::vector<uint32_t>{red, red, red, red, red, red, green, yellow, yellow, yellow}));
    // A sample's cross reaches 1.5 to each side of it: the first line starts at x -1.5 for the
    // sample at the origin.
    ExpectNear(canvas.lines[0].a, CVector(-1.5f, 0.0f, 0.0f));
    ExpectNear(canvas.lines[6].b, CVector(4.0f, 0.0f, 0.0f));
    // The aim point's cross is larger, 5 from end to end, and its last line runs along z.
    ExpectNear(canvas.lines[9].b - canvas.lines[9].a, CVector(0.0f, 0.0f, 5.0f));
}

}  // namespace
}  // namespace vehiclerecollectiontest
