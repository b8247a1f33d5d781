// vehicle_settle: the demo vehicle "dustHauler" let down onto the flat test level and left to
// settle on its suspension. In the game folder (build/game) the game logic brings the level
// flat_test up (support/demos/HeadlessLevel.h: its flat collision terrain at the level's height 0)
// with the vehicles' part models in the animated-models server, makes the vehicle 0.5 above the
// ground (the lowest points of its wheels) and steps frames of 0.04 s for 3 s. It prints the
// wheels the log lists with their load points, then every 0.5 s and at the end each wheel's
// deflection (its height in the vehicle's frame above its load point), the chassis' roll and
// pitch and the vehicle's speed. It fails unless every wheel touches the ground, every deflection
// lies within the suspension range and changed by less than 0.005 over the last second, roll and
// pitch are below 1 degree and the speed below 0.05.
//   vehicle_settle [GAME_FOLDER]
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Engine/world/World.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/VehiclePrototypeInfo.h"
#include "GameLogic/Objects/Wheel.h"
#include "support/TempFolder.h"
#include "support/demos/HeadlessCheck.h"
#include "support/demos/HeadlessLevel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 0.04f;
constexpr int kFrames = 75;
constexpr int kFramesPerSecond = 25;
constexpr int kReportEvery = 12;
constexpr float kDrop = 0.5f;
constexpr float kGround = 0.0f;
// The wheel's lowest point may lie this far above the ground and still touch it (the contact's
// surface layer), or sink this far into it.
constexpr float kTouchAbove = 0.02f, kTouchBelow = 0.1f;
constexpr float kSteadyDeflection = 0.005f;
constexpr float kMostTiltDegrees = 1.0f;
constexpr float kMostSpeed = 0.05f;
constexpr float kDegrees = 57.29578f;
const CVector kSpot(512.0f, 0.0f, 512.0f);

const std::vector<const char*> kPartModels = {"hauler_chassis", "hauler_cabin", "hauler_basket", "hauler_wheel",
                                              "hauler_shock_absorber"};

// The wheel's height in the vehicle's frame above its load point, as the suspension measures it.
float Deflection(const ai::Vehicle& vehicle, const ai::Wheel& wheel)
{
    const CVector local = vehicle.GetRotation().GetInverse().Rotate(wheel.GetPosition() - vehicle.GetPosition());
    return local.y - wheel.GetRestOffset().y;
}

// Roll about the vehicle's forward axis and pitch about its side axis, in degrees.
float RollDegrees(const ai::Vehicle& vehicle)
{
    return std::asin(std::clamp(vehicle.GetRotation().Rotate(CVector(1.0f, 0.0f, 0.0f)).y, -1.0f, 1.0f)) * kDegrees;
}

float PitchDegrees(const ai::Vehicle& vehicle)
{
    return std::asin(std::clamp(vehicle.GetRotation().Rotate(CVector(0.0f, 0.0f, 1.0f)).y, -1.0f, 1.0f)) * kDegrees;
}

// The log's lines that name a wheel at its load point.
std::vector<std::string> WheelLines()
{
    std::istringstream log(test::ReadWholeFile(tkx::g_Kernel->m_log->GetPath().c_str()));
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);)
        if (line.find(": wheel ") != std::string::npos && line.find(" at LP_WHL") != std::string::npos)
            lines.push_back(line.substr(line.find("Vehicle ")));
    return lines;
}

void PrintState(float time, const ai::Vehicle& vehicle)
{
    std::printf("%4.2fs deflections", double(time));
    for (const ai::Vehicle::WheelInfo& info : vehicle.GetWheels())
        std::printf(" %+.4f", double(Deflection(vehicle, *info.wheel)));
    std::printf("  roll %+.3f pitch %+.3f speed %.4f height %.3f\n", double(RollDegrees(vehicle)),
                double(PitchDegrees(vehicle)), double(vehicle.GetLinearVelocity().Length()),
                double(vehicle.GetPosition().y));
}

// The figures of the end against the rules; every failure printed.
bool Check(const ai::Vehicle& vehicle, const std::vector<std::vector<float>>& lastSecond)
{
    const float range = vehicle.GetVehiclePrototype()->GetKeys().wheelSuspensionRange;
    bool ok = true;
    const auto fail = [&ok](const std::string& text) {
        std::printf("FAIL: %s\n", text.c_str());
        ok = false;
    };
    for (size_t i = 0; i < vehicle.GetWheels().size(); ++i) {
        const ai::Wheel& wheel = *vehicle.GetWheels()[i].wheel;
        const float lowest = wheel.GetPosition().y - wheel.GetRadius() - kGround;
        const auto [least, most] = std::minmax_element(lastSecond[i].begin(), lastSecond[i].end());
        const float deflection = Deflection(vehicle, wheel);
        std::printf("wheel %zu: lowest point %+.4f above the ground, deflection %+.4f, change over the last second "
                    "%.5f\n",
                    i, double(lowest), double(deflection), double(*most - *least));
        if (lowest > kTouchAbove || lowest < -kTouchBelow)
            fail("wheel " + std::to_string(i) + " does not touch the ground");
        if (std::fabs(deflection) > range)
            fail("wheel " + std::to_string(i) + " beyond the suspension range");
        if (*most - *least >= kSteadyDeflection)
            fail("wheel " + std::to_string(i) + " still moving");
    }
    const float roll = RollDegrees(vehicle), pitch = PitchDegrees(vehicle);
    const float speed = vehicle.GetLinearVelocity().Length();
    std::printf("roll %.3f degrees, pitch %.3f degrees, speed %.4f\n", double(roll), double(pitch), double(speed));
    if (std::fabs(roll) >= kMostTiltDegrees || std::fabs(pitch) >= kMostTiltDegrees)
        fail("the chassis leans");
    if (speed >= kMostSpeed)
        fail("the vehicle still moves");
    return ok;
}

bool Settle(ai::GameLogic& logic)
{
    World world{WorldServices{}};
    testsupport::HeadlessLevel level(logic, world);
    if (!level.Load("flat_test", "vehicle_settle"))
        return false;
    level.Start(kGround);
    const int prototype = ai::GetPrototypeManager()->FindPrototypeId("dustHauler");
    auto* vehicle = dynamic_cast<ai::Vehicle*>(
        ai::theObjects->GetEntityByObjId(ai::theObjects->CreateNewObject(prototype, "Hauler", ai::INVALID_ID, 1)));
    if (!vehicle || vehicle->GetNumWheels() != 4) {
        std::printf("FAIL: no dustHauler with four wheels\n");
        return false;
    }
    for (const std::string& line : WheelLines())
        std::printf("log: %s\n", line.c_str());
    const float lowest = vehicle->GetWheel(0)->GetRestOffset().y - vehicle->GetWheel(0)->GetRadius();
    vehicle->SetPosition(kSpot + CVector(0.0f, kGround + kDrop - lowest, 0.0f));

    std::vector<std::vector<float>> lastSecond(4);
    for (int frame = 1; frame <= kFrames; ++frame) {
        level.Step(kFrame);
        if (frame > kFrames - kFramesPerSecond)
            for (size_t i = 0; i < lastSecond.size(); ++i)
                lastSecond[i].push_back(Deflection(*vehicle, *vehicle->GetWheel(int(i))));
        if (frame % kReportEvery == 0 || frame == kFrames)
            PrintState(float(frame) * kFrame, *vehicle);
    }
    return Check(*vehicle, lastSecond);
}

}  // namespace

int main(int argc, char** argv)
{
    return testsupport::RunHeadlessCheck(argc, argv, "vehicle_settle", kPartModels, Settle, {"settled", "not settled"});
}
