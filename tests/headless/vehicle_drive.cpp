// vehicle_drive: the demo vehicle "dustHauler" driven on the flat test level by the key bits of
// its ControlFlags alone, as the game's key impulses set them. Each scenario brings flat_test up
// afresh in the game folder (support/demos/HeadlessLevel.h: no landscape, a flat collision
// terrain at height 0, no scene nodes, no sound), seeds the generator, makes the vehicle at
// (512, 1, 100) facing +z, marks it as the player's vehicle (there is no player object, so the
// physics switch by distance stays off) and steps frames of 0.04 s, one physics step each. The
// level's one soil stands in as the default soil, which the level without landscape uses. Every
// frame is sampled: position, speed, gear, engine speed, Steer, each wheel's CurAngle and the
// wheel contacts; the traces go to OUTPUT_FOLDER as <scenario>.csv with a copy of the log.
//   settle     2 s without keys: contacts from 0.5 s on, the hand brake on, at rest.
//   forward    12 s forward: straight along +z, gears 0 up to 2..4, the speed near the cap.
//   reverse    forward, then backward: a full brake until the wheels stop, then reversing in
//              gear 0 towards -4000 rpm.
//   release    forward, then no keys: self-braking, the hand brake below 0.5 and a stop.
//   turn       6 s forward and steering to +pi/4, then straight: the front wheels ramp to full
//              lock and back without overshoot, the rear wheels stay, the yaw turns one way.
//   ground     the ground mover forward (capped, on the ground), then the physics again: lifted,
//              put on the ground with the wheels at their load points, settling as before.
//   repeat     forward once more: the trace equals the first.
// It prints the figures it checks and fails unless every one holds.
//   vehicle_drive [GAME_FOLDER [OUTPUT_FOLDER]]
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/Random.h"
#include "Engine/world/World.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/VehiclePrototypeInfo.h"
#include "GameLogic/Objects/Wheel.h"
#include "support/TempFolder.h"
#include "support/demos/CheckList.h"
#include "support/demos/HeadlessCheck.h"
#include "support/demos/HeadlessLevel.h"
#include "support/demos/TraceFolder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include <ode/ode.h>

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 0.04f;
constexpr int kFramesPerSecond = 25;
constexpr float kGround = 0.0f;
constexpr unsigned kSeed = 135;
constexpr float kFullLock = std::numbers::pi_v<float> / 4.0f;
constexpr float kDegrees = 57.29578f;
constexpr int kForward = 1, kBackward = 2, kHandBrake = 4, kSteerPlus = 8;
const CVector kStart(512.0f, 1.0f, 100.0f);
// FLAT_SOIL of data/tiles/TilesProps.xml.
constexpr float kFlatSoilFriction = 1.0f, kFlatSoilResistance = 0.02f;

// Tolerances, fixed once from the demo data.
constexpr float kRestSpeed = 0.05f;
constexpr float kContactsFrom = 0.5f;
// With the wheel contacts the forward run yaws by about 3.4 degrees over 12 s and the slide
// lifts the speed to about 1.05 of the cap; the bounds hold that drift and no more.
constexpr float kLaneWidth = 8.0f;
constexpr float kMostHeadingDegrees = 4.0f;
constexpr float kLeastCapShare = 0.85f, kMostCapShare = 1.06f;
constexpr float kStillWheelRpm = 5.0f;
constexpr float kHandBrakeSpeed = 0.5f;
// The suspension's bounce in the horizontal speed of a rolling truck.
constexpr float kSpeedJitter = 0.01f;
constexpr float kSlipUsedUp = 0.5f;
constexpr float kAngleTolerance = 1e-5f;
constexpr float kPlacementTolerance = 1e-3f;

const std::vector<const char*> kPartModels = {"hauler_chassis", "hauler_cabin", "hauler_basket", "hauler_wheel",
                                              "hauler_shock_absorber"};

struct Sample {
    float time = 0.0f;
    CVector position{0.0f, 0.0f, 0.0f};
    CVector velocity{0.0f, 0.0f, 0.0f};
    float heading = 0.0f;
    int gear = 0;
    float rpm = 0.0f;
    float steer = 0.0f;
    float throttle = 0.0f;
    float brake = 0.0f;
    float wheelRpm = 0.0f;
    float angles[4] = {};
    int contacts = 0;
    bool handBrake = false;
};

float HorizontalSpeed(const Sample& s)
{
    return std::sqrt(s.velocity.x * s.velocity.x + s.velocity.z * s.velocity.z);
}

// The radius of the circle through three points of the ground plane (x, z).
float Circumradius(const CVector& a, const CVector& b, const CVector& c)
{
    const float ab = std::hypot(b.x - a.x, b.z - a.z), bc = std::hypot(c.x - b.x, c.z - b.z);
    const float ca = std::hypot(a.x - c.x, a.z - c.z);
    const float twiceArea = std::fabs((b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z));
    return twiceArea > 0.0f ? ab * bc * ca / (2.0f * twiceArea) : 0.0f;
}

// The yaw of the forward axis about +y, 0 along +z, in degrees.
float HeadingDegrees(const ai::Vehicle& vehicle)
{
    const CVector forward = vehicle.GetDirection();
    return std::atan2(forward.x, forward.z) * kDegrees;
}

std::string Csv(const std::vector<Sample>& trace)
{
    std::ostringstream out;
    out << "t,x,y,z,speed,heading,gear,rpm,steer,throttle,brake,angle0,angle1,angle2,angle3,contacts,handbrake\n";
    char line[512];
    for (const Sample& s : trace) {
        std::snprintf(line, sizeof line,
                      "%.2f,%.5f,%.5f,%.5f,%.5f,%.5f,%d,%.3f,%.5f,%.3f,%.4f,%.6f,%.6f,%.6f,%.6f,%d,%d\n",
                      double(s.time), double(s.position.x), double(s.position.y), double(s.position.z),
                      double(s.velocity.Length()), double(s.heading), s.gear, double(s.rpm), double(s.steer),
                      double(s.throttle), double(s.brake), double(s.angles[0]), double(s.angles[1]),
                      double(s.angles[2]), double(s.angles[3]), s.contacts, s.handBrake ? 1 : 0);
        out << line;
    }
    return out.str();
}

using Checks = testsupport::CheckList;

std::string Figure(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// One scenario's level and vehicle; the frames step the game logic and sample the vehicle.
class Drive {
public:
    Drive(ai::GameLogic& logic, const char* name) : m_logic(logic), m_level(logic, m_world), m_name(name) {}

    bool Start()
    {
        if (!m_level.Load("flat_test", "vehicle_drive"))
            return false;
        // Without its landscape the level's soil is the default one: it takes the figures of the
        // flat level's one soil.
        ai::g_GlobalProperties.m_defaultLandscapeFriction = kFlatSoilFriction;
        ai::g_GlobalProperties.m_defaultLandscapeResistance = kFlatSoilResistance;
        m_level.Start(kGround);
        tkx::SRand(kSeed);
        const int prototype = ai::GetPrototypeManager()->FindPrototypeId("dustHauler");
        m_vehicle = dynamic_cast<ai::Vehicle*>(
            ai::theObjects->GetEntityByObjId(ai::theObjects->CreateNewObject(prototype, "Hauler", ai::INVALID_ID, 1)));
        if (!m_vehicle || m_vehicle->GetNumWheels() != 4) {
            std::printf("FAIL: no dustHauler with four wheels\n");
            return false;
        }
        m_vehicle->SetPosition(kStart);
        m_vehicle->SetPlayerVehicle(true);
        return true;
    }

    // Frames with the key bits; the samples of the frames.
    std::vector<Sample> Run(int flags, float seconds)
    {
        m_vehicle->SetControlFlag(kForward | kBackward | kSteerPlus, false);
        m_vehicle->SetControlFlag(flags, true);
        std::vector<Sample> samples;
        const int frames = int(std::lround(seconds * float(kFramesPerSecond)));
        for (int frame = 0; frame < frames; ++frame) {
            m_level.Step(kFrame);
            m_time += kFrame;
            samples.push_back(Take());
            m_trace.push_back(samples.back());
        }
        return samples;
    }

    Sample Take() const
    {
        Sample s;
        s.time = m_time;
        s.position = m_vehicle->GetPosition();
        s.velocity = m_vehicle->GetLinearVelocity();
        s.heading = HeadingDegrees(*m_vehicle);
        s.gear = m_vehicle->GetCurrentGear();
        s.rpm = m_vehicle->GetEngineRPM();
        s.steer = m_vehicle->GetSteer();
        s.throttle = m_vehicle->GetThrottle();
        s.brake = m_vehicle->GetBrake();
        s.wheelRpm = std::fabs(m_vehicle->GetAverageWheelSpin()) * 9.549296f;
        for (int i = 0; i < 4; ++i)
            s.angles[i] = m_vehicle->GetWheel(i)->GetCurAngle();
        s.contacts = m_vehicle->GetDriving().contactCount;
        s.handBrake = m_vehicle->TestControlFlag(kHandBrake);
        return s;
    }

    // The trace into OUTPUT_FOLDER/<name>.csv.
    void Write(const fs::path& folder) const
    {
        if (folder.empty())
            return;
        std::ofstream(folder / (m_name + ".csv")) << Csv(m_trace);
    }

    ai::Vehicle& GetVehicle() const { return *m_vehicle; }
    const std::vector<Sample>& GetTrace() const { return m_trace; }

private:
    ai::GameLogic& m_logic;
    World m_world{WorldServices{}};
    testsupport::HeadlessLevel m_level;
    std::string m_name;
    ai::Vehicle* m_vehicle = nullptr;
    float m_time = 0.0f;
    std::vector<Sample> m_trace;
};

void CheckSettled(Checks& checks, const std::vector<Sample>& samples, float from)
{
    bool touching = true;
    for (const Sample& s : samples)
        if (s.time - from > kContactsFrom && s.contacts <= 0)
            touching = false;
    checks.Expect(touching, "wheel contacts on every frame after 0.5 s");
    checks.Expect(samples.back().velocity.Length() < kRestSpeed,
                  "at rest: speed " + Figure("%.4f", samples.back().velocity.Length()));
    checks.Expect(samples.back().handBrake, "the hand brake engaged");
}

void Settle(ai::GameLogic& logic, Checks& checks, const fs::path& output)
{
    std::printf("-- settle\n");
    Drive drive(logic, "settle");
    if (!drive.Start())
        return checks.Expect(false, "the level and the vehicle");
    CheckSettled(checks, drive.Run(0, 2.0f), 0.0f);
    drive.Write(output);
}

// Forward for 12 s after a second's settling; the trace of the drive.
std::string Forward(ai::GameLogic& logic, Checks& checks, const fs::path& output, const char* name)
{
    std::printf("-- %s\n", name);
    Drive drive(logic, name);
    if (!drive.Start()) {
        checks.Expect(false, "the level and the vehicle");
        return {};
    }
    const Sample rest = drive.Run(0, 1.0f).back();
    const std::vector<Sample> samples = drive.Run(kForward, 12.0f);
    ai::Vehicle& vehicle = drive.GetVehicle();
    const float range = vehicle.GetVehiclePrototype()->GetKeys().wheelSuspensionRange;
    bool rising = true, inLane = true, straight = true, level = true;
    int firstGear = samples.front().gear, topGear = 0, mostGear = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        const Sample& s = samples[i];
        if (s.time - rest.time > 0.5f && s.position.z < samples[i - 1].position.z)
            rising = false;
        inLane = inLane && std::fabs(s.position.x - kStart.x) < kLaneWidth;
        straight = straight && std::fabs(s.heading - rest.heading) < kMostHeadingDegrees;
        level = level && std::fabs(s.position.y - rest.position.y) <= range;
        topGear = std::max(topGear, s.gear);
        mostGear = std::max(mostGear, s.gear);
    }
    const Sample& end = samples.back();
    const float cap = vehicle.GetMaxSpeed();
    std::printf("at 12 s: speed %.3f of the cap %.3f, gear %d, engine %.0f rpm, z %.2f, x %.3f, heading %.3f\n",
                double(end.velocity.Length()), double(cap), end.gear, double(end.rpm), double(end.position.z),
                double(end.position.x), double(end.heading));
    checks.Expect(rising, "z rises on every frame after 0.5 s");
    checks.Expect(inLane, "x within " + Figure("%g", kLaneWidth) + " of 512");
    checks.Expect(straight, "the heading changes by less than " + Figure("%g", kMostHeadingDegrees) + " degrees");
    checks.Expect(firstGear == 0 && topGear >= 2 && mostGear <= 4,
                  "the gear climbs from " + std::to_string(firstGear) + " to " + std::to_string(topGear));
    checks.Expect(end.velocity.Length() >= kLeastCapShare * cap && end.velocity.Length() <= kMostCapShare * cap,
                  "the speed at 12 s within " + Figure("%g", kLeastCapShare) + ".." + Figure("%g", kMostCapShare) +
                      " of the cap");
    checks.Expect(level, "the chassis height within the suspension range of its rest height");
    drive.Write(output);
    return Csv(drive.GetTrace());
}

void Reverse(ai::GameLogic& logic, Checks& checks, const fs::path& output)
{
    std::printf("-- reverse\n");
    Drive drive(logic, "reverse");
    if (!drive.Start())
        return checks.Expect(false, "the level and the vehicle");
    drive.Run(0, 1.0f);
    drive.Run(kForward, 3.0f);
    const std::vector<Sample> samples = drive.Run(kBackward, 8.0f);
    ai::Vehicle& vehicle = drive.GetVehicle();
    bool braking = true;
    size_t stopped = samples.size();
    for (size_t i = 0; i < samples.size() && stopped == samples.size(); ++i) {
        if (samples[i].wheelRpm <= kStillWheelRpm)
            stopped = i;
        else
            braking = braking && samples[i].throttle == 0.0f && samples[i].brake == 1.0f;
    }
    std::printf("braked for %.2f s\n", double(stopped) * double(kFrame));
    checks.Expect(stopped > 0 && stopped < samples.size(), "the wheels slow below 5 rpm");
    checks.Expect(braking, "a full brake (throttle 0, brake 1) while the wheels turn faster than 5 rpm");
    const Sample& end = samples.back();
    const float along = end.velocity.Dot(vehicle.GetDirection());
    std::printf("after 8 s: velocity along the forward axis %.3f, gear %d, engine %.0f rpm\n", double(along), end.gear,
                double(end.rpm));
    checks.Expect(along < 0.0f, "the truck reverses");
    checks.Expect(end.gear == 0, "in gear 0");
    const ai::Wheel& wheel = *vehicle.GetWheel(0);
    const float ratio = end.rpm < -100.0f ? 1.5f : ai::g_GlobalProperties.m_gearRatios[0];
    const float k = vehicle.GetDriving().diffRatio * wheel.GetRadius() * ratio;
    const float target = -4000.0f * 2.0f * std::numbers::pi_v<float> / (k * 108.0f) * wheel.GetRadius();
    const float motor = float(dJointGetHinge2Param(wheel.GetJoint(), dParamVel2));
    std::printf("wheel motor %.4f rad/s, the -4000 rpm target %.4f\n", double(motor), double(target));
    checks.Expect(std::fabs(motor - target) < 1e-3f, "the motor runs towards -4000 rpm");
    drive.Write(output);
}

void Release(ai::GameLogic& logic, Checks& checks, const fs::path& output)
{
    std::printf("-- release\n");
    Drive drive(logic, "release");
    if (!drive.Start())
        return checks.Expect(false, "the level and the vehicle");
    drive.Run(0, 1.0f);
    drive.Run(kForward, 3.0f);
    const std::vector<Sample> first = drive.Run(0, kFrame);
    ai::Vehicle& vehicle = drive.GetVehicle();
    const float selfBraking = vehicle.GetVehiclePrototype()->GetKeys().selfBrakingCoeff;
    checks.Expect(first.back().brake == selfBraking && !vehicle.IsBraking() && !vehicle.IsAutoBrake(),
                  "released: the brake at the self-braking value, not braking, no auto brake");
    const std::vector<Sample> samples = drive.Run(0, 12.0f);
    bool decaying = true;
    float engaged = -1.0f, speedAtEngage = 0.0f;
    // The hand brake looks at the velocity after the frame's physics step: the frame's sample.
    // Slipping wheels push on for a few frames after the release.
    for (size_t i = 1; i < samples.size() && engaged < 0.0f; ++i) {
        if (samples[i].handBrake) {
            engaged = samples[i].time;
            speedAtEngage = samples[i].velocity.Length();
        }
        if (samples[i].time - first.back().time > kSlipUsedUp &&
            HorizontalSpeed(samples[i]) > HorizontalSpeed(samples[i - 1]) + kSpeedJitter)
            decaying = false;
    }
    std::printf("the hand brake at %.2f s after a speed of %.3f; at the end %.4f\n", double(engaged),
                double(speedAtEngage), double(samples.back().velocity.Length()));
    checks.Expect(decaying, "the speed decays from 0.5 s after the release on");
    checks.Expect(engaged > 0.0f && speedAtEngage < kHandBrakeSpeed, "the hand brake engages below 0.5");
    checks.Expect(samples.back().velocity.Length() < kRestSpeed, "the truck stops");
    drive.Write(output);
}

void Turn(ai::GameLogic& logic, Checks& checks, const fs::path& output)
{
    std::printf("-- turn\n");
    Drive drive(logic, "turn");
    if (!drive.Start())
        return checks.Expect(false, "the level and the vehicle");
    drive.Run(0, 1.0f);
    const std::vector<Sample> turning = drive.Run(kForward | kSteerPlus, 6.0f);
    ai::Vehicle& vehicle = drive.GetVehicle();
    const ai::VehicleKeys& keys = vehicle.GetVehiclePrototype()->GetKeys();
    const float firstStep = ai::Vehicle::SteeringRate(keys.steeringN, keys.steeringTime, 0.0f) * kFrame;
    std::printf("first step %.6f, the rate formula x dt %.6f; after 6 s %.6f %.6f %.6f %.6f\n",
                double(turning.front().angles[0]), double(firstStep), double(turning.back().angles[0]),
                double(turning.back().angles[1]), double(turning.back().angles[2]), double(turning.back().angles[3]));
    checks.Expect(std::fabs(turning.front().angles[0] - firstStep) < kAngleTolerance &&
                      std::fabs(turning.front().angles[1] - firstStep) < kAngleTolerance,
                  "the front wheels' first step is the rate formula x dt");
    checks.Expect(std::fabs(turning.back().angles[0] - kFullLock) < kAngleTolerance &&
                      std::fabs(turning.back().angles[1] - kFullLock) < kAngleTolerance,
                  "the front wheels reach pi/4");
    bool rearStill = true, oneWay = true, ramp = true;
    for (size_t i = 1; i < turning.size(); ++i) {
        rearStill = rearStill && turning[i].angles[2] == 0.0f && turning[i].angles[3] == 0.0f;
        ramp = ramp && turning[i].angles[0] >= turning[i - 1].angles[0];
        float turned = turning[i].heading - turning[i - 1].heading;
        turned -= 360.0f * std::round(turned / 360.0f);
        oneWay = oneWay && turned <= 1e-4f;
    }
    checks.Expect(rearStill, "the rear wheels stay at 0");
    checks.Expect(ramp, "the front wheels' angle rises monotonically");
    checks.Expect(oneWay, "the yaw turns one way");

    // The turning circle: through three points of the path over the last two seconds.
    const size_t last = turning.size() - 1;
    const float diameter = 2.0f * Circumradius(turning[last - 2 * kFramesPerSecond].position,
                                               turning[last - kFramesPerSecond].position, turning[last].position);
    std::printf("turning circle: diameter %.2f at %.2f m/s\n", double(diameter),
                double(turning.back().velocity.Length()));

    const std::vector<Sample> back = drive.Run(kForward, 2.0f);
    bool noOvershoot = true;
    for (const Sample& s : back)
        noOvershoot = noOvershoot && s.angles[0] >= 0.0f && s.angles[1] >= 0.0f;
    checks.Expect(back.back().angles[0] == 0.0f && back.back().angles[1] == 0.0f && noOvershoot,
                  "clearing the bit brings the angle back to 0 without overshoot");
    drive.Write(output);
}

void Ground(ai::GameLogic& logic, Checks& checks, const fs::path& output)
{
    std::printf("-- ground\n");
    Drive drive(logic, "ground");
    if (!drive.Start())
        return checks.Expect(false, "the level and the vehicle");
    drive.Run(0, 2.0f);
    ai::Vehicle& vehicle = drive.GetVehicle();
    vehicle.SetUpdatingByODE(false);
    const std::vector<Sample> samples = drive.Run(kForward, 8.0f);
    const float height = kGround + vehicle.GetLowestPointOffset().y;
    bool onGround = true;
    float fastest = 0.0f;
    for (const Sample& s : samples) {
        onGround = onGround && std::fabs(s.position.y - height) < kPlacementTolerance;
        fastest = std::max(fastest, s.velocity.Length());
    }
    std::printf("ground mover: speed %.3f after 1 s, %.3f at the end, the fastest %.3f; the cruising speed %.3f\n",
                double(samples[kFramesPerSecond].velocity.Length()), double(samples.back().velocity.Length()),
                double(fastest), double(vehicle.GetCruisingSpeed()));
    checks.Expect(samples.back().velocity.Length() > samples.front().velocity.Length(), "the speed rises");
    checks.Expect(fastest <= vehicle.GetCruisingSpeed() + 0.5f, "the speed is capped");
    checks.Expect(onGround, "y stays at the ground + the lowest point offset");

    const CVector before = vehicle.GetPosition();
    vehicle.SetControlFlag(kForward, false);
    vehicle.SetUpdatingByODE(true);
    const CVector placed = vehicle.GetPosition();
    bool atLoadPoints = true;
    for (const ai::Vehicle::WheelInfo& info : vehicle.GetWheels()) {
        CVector loadPoint;
        vehicle.LocalToWorld(loadPoint, info.position.x, info.position.y, info.position.z);
        atLoadPoints = atLoadPoints && (info.wheel->GetPosition() - loadPoint).Length() < kPlacementTolerance;
    }
    std::printf("physics on: from y %.4f to %.4f (the ground + offset %.4f)\n", double(before.y), double(placed.y),
                double(height));
    checks.Expect(std::fabs(placed.y - height) < kPlacementTolerance, "placed on the ground");
    checks.Expect(atLoadPoints, "the wheels at their load points");
    CheckSettled(checks, drive.Run(0, 3.0f), drive.GetTrace().back().time);
    drive.Write(output);
}

bool DriveAll(ai::GameLogic& logic, const fs::path& output)
{
    Checks checks;
    Settle(logic, checks, output);
    const std::string first = Forward(logic, checks, output, "forward");
    Reverse(logic, checks, output);
    Release(logic, checks, output);
    Turn(logic, checks, output);
    Ground(logic, checks, output);
    const std::string second = Forward(logic, checks, output, "repeat");
    checks.Expect(!first.empty() && first == second, "the forward drive repeated gives the same trace");
    testsupport::KeepLog(output);
    return checks.Passed();
}

}  // namespace

int main(int argc, char** argv)
{
    return testsupport::RunHeadlessTraceCheck(argc, argv, "vehicle_drive", kPartModels, DriveAll,
                                              {"driven", "not driven"});
}
