// ai_drive: an AI dustHauler drives the flat test level's external path "drive_square" by
// itself. flat_test comes up headless (support/demos/HeadlessLevel.h) with its external paths
// file read by the level load; the hauler stands at (200, 600) facing +z with CruisingSpeed 10,
// a static crate stands on the path's second leg, and the hauler takes the path by name.
// Frames of 0.04 s are stepped for at most 120 s of simulated time; every frame is sampled
// (position, speed, PathNum, drive mode, Steer, throttle, WasStuck, the steering vector) and
// the trace goes to OUTPUT_FOLDER/drive_square.csv with a copy of the log. It checks that
// PathNum advances at each point, GE_TARGET_REACHED arrives with the path index, the hauler
// ends within the approach radius of the last point, keeps near its cruising speed, and runs
// into the crate, reverses out of it and gets past; it prints the figures and fails unless
// every one holds.
//   ai_drive [GAME_FOLDER [OUTPUT_FOLDER]]
#include "Core/Kernel.h"
#include "Core/Random.h"
#include "Engine/world/World.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Base/SimplePhysicObj.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/Geom.h"
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"
#include "GameLogic/Objects/Vehicle.h"
#include "support/demos/CheckList.h"
#include "support/demos/HeadlessCheck.h"
#include "support/demos/HeadlessHauler.h"
#include "support/demos/HeadlessLevel.h"
#include "support/demos/TraceFolder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 0.04f;
constexpr float kGround = 0.0f;
constexpr unsigned kSeed = 146;
constexpr float kMostSeconds = 120.0f;
// The drive train cuts the torque 0.1 above the cruising speed and the hauler coasts on past it
// on the flat soil: it settles near 10.8 and peaks at about 11.4; the bound holds that and no more.
constexpr float kCruisingSpeed = 10.0f, kMostSpeed = 11.5f;
const CVector kStart(200.0f, 0.0f, 600.0f);
// drive_square's points in external_paths.xml, and the crate on the leg from the second to the
// third, a little off the line: the right side of the hauler runs into it.
const CVector kPoints[] = {{200.0f, 0.0f, 700.0f}, {320.0f, 0.0f, 700.0f}, {320.0f, 0.0f, 820.0f}};
const CVector kCrateSpot(321.4f, 0.0f, 760.0f);
// FLAT_SOIL of data/tiles/TilesProps.xml.
constexpr float kFlatSoilFriction = 1.0f, kFlatSoilResistance = 0.02f;

const std::vector<const char*> kModels = {"hauler_chassis", "hauler_cabin", "hauler_basket", "hauler_wheel",
                                          "hauler_shock_absorber", "demo_crate"};

struct Sample {
    float time = 0.0f;
    CVector position{0.0f, 0.0f, 0.0f};
    float speed = 0.0f;
    int pathNum = 0;
    int driveMode = 0;
    float steer = 0.0f;
    float throttle = 0.0f;
    bool stuck = false;
    CVector steering{0.0f, 0.0f, 0.0f};
};

// Forwards every event to the game's queue and keeps the hauler's GE_TARGET_REACHED.
class ReachedRecorder : public ai::IGameEventQueue {
public:
    ReachedRecorder(ai::IGameEventQueue* queue, ai::ObjId sender) : m_queue(queue), m_sender(sender) {}
    void AddEvent(const ai::GameEvent& event) override
    {
        if (event.m_eventId == ai::GE_TARGET_REACHED && event.m_sender == m_sender)
            m_reached.push_back(event.m_param1.AsInt());
        if (m_queue)
            m_queue->AddEvent(event);
    }
    const std::vector<int>& GetReached() const { return m_reached; }
    ai::IGameEventQueue* GetQueue() const { return m_queue; }

private:
    ai::IGameEventQueue* m_queue;
    ai::ObjId m_sender;
    std::vector<int> m_reached;
};

using Checks = testsupport::CheckList;

std::string Csv(const std::vector<Sample>& trace)
{
    std::string out = "t,x,y,z,speed,pathnum,drivemode,steer,throttle,stuck,steerx,steerz\n";
    char line[256];
    for (const Sample& s : trace) {
        std::snprintf(line, sizeof line, "%.2f,%.4f,%.4f,%.4f,%.4f,%d,%d,%.4f,%.4f,%d,%.4f,%.4f\n", double(s.time),
                      double(s.position.x), double(s.position.y), double(s.position.z), double(s.speed), s.pathNum,
                      s.driveMode, double(s.steer), double(s.throttle), s.stuck ? 1 : 0, double(s.steering.x),
                      double(s.steering.z));
        out += line;
    }
    return out;
}

float Horizontal(const CVector& a, const CVector& b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

// The static crate: the demo crate made in the container, without gravity, its geoms meeting
// other bodies as a fixed obstacle, so that it stands where it is put.
ai::SimplePhysicObj* NewCrate()
{
    const int prototype = ai::GetPrototypeManager()->FindPrototypeId("looseCrate");
    auto* crate = dynamic_cast<ai::SimplePhysicObj*>(
        ai::theObjects->GetEntityByObjId(ai::theObjects->CreateNewObject(prototype, "Crate", ai::INVALID_ID, -1)));
    if (!crate || !crate->GetPhysicBody())
        return nullptr;
    crate->SetPosition(kCrateSpot + CVector(0.0f, 0.5f, 0.0f));
    crate->SetGravity(false);
    for (int i = 0; i < crate->GetPhysicBody()->GetNumGeoms(); ++i)
        if (ai::Geom* geom = crate->GetPhysicBody()->GetGeom(i))
            geom->SetContactsStatic();
    return crate;
}

bool DriveSquare(ai::GameLogic& logic, const fs::path& output)
{
    Checks checks;
    World world{WorldServices{}};
    testsupport::HeadlessLevel level(logic, world);
    if (!level.Load("flat_test", "ai_drive"))
        return false;
    ai::g_GlobalProperties.m_defaultLandscapeFriction = kFlatSoilFriction;
    ai::g_GlobalProperties.m_defaultLandscapeResistance = kFlatSoilResistance;
    level.Start(kGround);
    tkx::SRand(kSeed);
    ai::Vehicle* hauler = testsupport::NewDemoHauler(kStart, kGround);
    ai::SimplePhysicObj* crate = NewCrate();
    checks.Expect(hauler && crate, "the hauler and the crate");
    if (!hauler || !crate)
        return false;
    hauler->SetCruisingSpeed(kCruisingSpeed);
    ReachedRecorder recorder(ai::GetObjServices().events, hauler->GetId());
    ai::GetObjServices().events = &recorder;
    hauler->SetExternalPathByName(CStr("drive_square"));
    const int pathIndex = hauler->GetPathIndex();

    std::vector<Sample> trace;
    std::vector<float> reachedAt(std::size(kPoints), -1.0f);
    float time = 0.0f, fastest = 0.0f, finished = -1.0f, nearestToCrate = 1e9f;
    bool steady = true;
    while (time < kMostSeconds && finished < 0.0f) {
        level.Step(kFrame);
        time += kFrame;
        Sample s;
        s.time = time;
        s.position = hauler->GetPosition();
        s.speed = hauler->GetLinearVelocity().Length();
        s.pathNum = hauler->GetPathNum();
        s.driveMode = hauler->GetMotion().driveMode;
        s.steer = hauler->GetSteer();
        s.throttle = hauler->GetThrottle();
        s.stuck = hauler->GetMotion().wasStuck;
        s.steering = hauler->GetMotion().steeringVector;
        if (!trace.empty() && s.pathNum > trace.back().pathNum) {
            steady = steady && s.pathNum == trace.back().pathNum + 1;
            if (s.pathNum - 1 < int(reachedAt.size()))
                reachedAt[size_t(s.pathNum - 1)] = time;
        }
        if (!trace.empty() && s.pathNum == -1 && trace.back().pathNum == int(std::size(kPoints)) - 1)
            reachedAt.back() = time;
        fastest = std::max(fastest, s.speed);
        nearestToCrate = std::min(nearestToCrate, Horizontal(s.position, kCrateSpot));
        trace.push_back(s);
        if (!recorder.GetReached().empty())
            finished = time;
    }

    const CVector crateEnd = crate->GetPosition();
    std::printf("crate from (%.2f, %.2f, %.2f) to (%.2f, %.2f, %.2f)\n", double(kCrateSpot.x), double(kCrateSpot.y),
                double(kCrateSpot.z), double(crateEnd.x), double(crateEnd.y), double(crateEnd.z));
    for (size_t i = 0; i < reachedAt.size(); ++i)
        std::printf("point %zu (%.0f, %.0f) reached at %.2f s\n", i, double(kPoints[i].x), double(kPoints[i].z),
                    double(reachedAt[i]));
    int stuckFrames = 0;
    for (const Sample& s : trace)
        stuckFrames += s.stuck ? 1 : 0;
    const Sample& end = trace.back();
    ai::Vehicle::ApproachLine line;
    hauler->BuildApproachLine(kPoints[2], kPoints[2] - (kPoints[2] - kPoints[1]).Normalized(), true, line);
    const float distance = Horizontal(end.position, kPoints[2]);
    std::printf("GE_TARGET_REACHED at %.2f s (path index %d), at (%.2f, %.2f): %.2f from the last point, the "
                "approach radius %.2f; the fastest %.3f; %.2f s stuck; nearest to the crate %.2f; %zu events\n",
                double(finished), recorder.GetReached().empty() ? -1 : recorder.GetReached().front(),
                double(end.position.x), double(end.position.z), double(distance), double(line.radius),
                double(fastest), double(stuckFrames) * double(kFrame), double(nearestToCrate),
                recorder.GetReached().size());
    checks.Expect(steady && std::all_of(reachedAt.begin(), reachedAt.end(), [](float t) { return t > 0.0f; }),
                  "PathNum advances one by one at each of the three points");
    checks.Expect(finished > 0.0f && recorder.GetReached().size() == 1 && recorder.GetReached().front() == pathIndex,
                  "one GE_TARGET_REACHED with the path index within 120 s");
    checks.Expect(distance < line.radius, "the end within the approach radius of the last point");
    checks.Expect(fastest <= kMostSpeed, "the speed never above 11.5");
    checks.Expect(stuckFrames > 0 && nearestToCrate < 2.5f && end.position.z > kCrateSpot.z,
                  "the hauler ran into the crate, reversed and got past it");
    checks.Expect(hauler->GetMoveStatus() == 0 && !hauler->IsMovingAlongExternalPath(), "the hauler stopped moving");
    ai::GetObjServices().events = recorder.GetQueue();
    if (!output.empty()) {
        std::ofstream(output / "drive_square.csv") << Csv(trace);
        testsupport::KeepLog(output);
    }
    return checks.Passed();
}

}  // namespace

int main(int argc, char** argv)
{
    return testsupport::RunHeadlessTraceCheck(argc, argv, "ai_drive", kModels, DriveSquare,
                                              {"driven along the path", "not driven along the path"});
}
