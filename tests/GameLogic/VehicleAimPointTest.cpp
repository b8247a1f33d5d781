// The player's vehicle keeps a recollection outside network games and others aim at it through
// it; any other vehicle has none and is aimed at where it is.
#include "VehicleWorldFixture.h"

#include "Core/Random.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/VehicleRecollection.h"
#include "GameLogic/Objects/VehicleRecollectionPrototypeInfo.h"

#include <algorithm>

namespace vehicleaimpointtest {
namespace {

using ai::Vehicle;
using ai::VehicleRecollection;

// Adds the recollection's record to those of the vehicle world, which makes the records for all
// other classes.
ai::PrototypeInfo* MakeRecord(const CStr& className)
{
    if (className == "VehicleRecollection")
        return new ai::VehicleRecollectionPrototypeInfo;
    return vehicleworld::MakeVehicleRecord(className);
}

// A base class rather than a member: bases are constructed in the order listed, so the scoped
// class is in place before VehicleWorld is built and goes away after it.
struct RecollectionClass {
    livetest::ScopedClass recollection{VehicleRecollection::StaticClass()};
};

class AimPoint : protected RecollectionClass, public vehicleworld::VehicleWorld {
protected:
    AimPoint() : VehicleWorld(&MakeRecord)
    {
        LoadVehicles("<Item Class='VehicleRecollection' Name='vehicleRecollection'/>");
        // An AI vehicle to begin with; a test makes it the player's through SetPlayerVehicle().
        hauler = NewVehicle("hauler", CVector(64.0f, 5.0f, 64.0f));
    }
    ~AimPoint() override { ai::GetLiveWorldServices().isNetworkGame = nullptr; }
    VehicleRecollection* Recollection() const
    {
        // Looked up by id at each call, so it follows the vehicle's current state. The cast gives
        // null when no such object exists.
        return dynamic_cast<VehicleRecollection*>(container->GetEntityByObjId(hauler->GetRecollectionId()));
    }
    CVector Where() const { return hauler->GetPosition(); }

    Vehicle* hauler = nullptr;
};

TEST_F(AimPoint, AnAIVehicleIsAimedAtWhereItIs)
{
    hauler->UpdateRecollection();
    EXPECT_EQ(hauler->GetRecollectionId(), ai::INVALID_ID);
    // The two seconds make no difference here, since without a recollection there is no past to
    // look back to.
    const CVector point = hauler->GetAimPoint(2.0f);
    EXPECT_FLOAT_EQ(point.y, Where().y);
    EXPECT_FLOAT_EQ(point.x, Where().x);
}

TEST_F(AimPoint, ThePlayersVehicleIsAimedAtWhereItWas)
{
    hauler->SetPlayerVehicle(true);
    hauler->UpdateRecollection();
    VehicleRecollection* recollection = Recollection();
    ASSERT_NE(recollection, nullptr);
    EXPECT_EQ(recollection->GetVehicleId(), hauler->GetId());
    // The first update notes the place before the move, the second the place after it, half a
    // second apart. Moving the vehicle between the two gives the recollection a stretch of 10
    // along x.
    recollection->Update(0.5f, 0);
    const CVector then = Where();
    hauler->SetPosition(hauler->GetPosition() + CVector(10.0f, 0.0f, 0.0f));
    recollection->Update(0.5f, 0);
    EXPECT_NEAR(hauler->GetAimPoint(0.0f).x, then.x + 10.0f, 1e-3f);
    // A fixed seed, because the aim point for a delay above 0 is drawn at random.
    tkx::SRand(7);
    // Each starts at the opposite end, so the draws have to pull them apart. All points must lie
    // between the old and the new place, and they must come within 2 of both ends.
    float lowest = then.x + 10.0f, highest = then.x;
    for (int i = 0; i < 40; ++i) {
        lowest = std::min(lowest, hauler->GetAimPoint(0.5f).x);
        highest = std::max(highest, hauler->GetAimPoint(0.5f).x);
    }
    EXPECT_GE(lowest, then.x - 1e-3f);
    EXPECT_LT(lowest, then.x + 2.0f);
    EXPECT_GT(highest, then.x + 8.0f);
    EXPECT_LE(highest, then.x + 10.0f + 1e-3f);
    // A second call keeps the existing recollection instead of making another.
    hauler->UpdateRecollection();
    EXPECT_EQ(Recollection(), recollection);

    hauler->SetPlayerVehicle(false);
    hauler->UpdateRecollection();
    EXPECT_EQ(hauler->GetRecollectionId(), ai::INVALID_ID);
    // The object is only marked as removed at this point, so its flags can still be read.
    EXPECT_TRUE(recollection->GetFlags() & ai::OF_REMOVED);
}

TEST_F(AimPoint, ANetworkGameKeepsNoRecollection)
{
    ai::GetLiveWorldServices().isNetworkGame = [] { return true; };
    hauler->SetPlayerVehicle(true);
    hauler->UpdateRecollection();
    EXPECT_EQ(hauler->GetRecollectionId(), ai::INVALID_ID);
}

}  // namespace
}  // namespace vehicleaimpointtest
