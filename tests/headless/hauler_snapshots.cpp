// hauler_snapshots: the demo vehicle "dustHauler" towing a "haulerTrailer" on the flat test level,
// driven straight ahead by its forward key (as vehicle_drive drives it) in frames of 0.02 s with a
// physics step each, the game clock (GameLogic/RealTime) stepped with the frames. Every 100 ms the truck
// records its network snapshot (Vehicle::RecordNetState), which is handed to a second dustHauler
// (Vehicle::AddServerState) that takes no part in the simulation (off the update list, its body
// frozen, its geoms out of the collisions) and is moved by its client pass alone. The copy must
// run net_vehicleInterpolationLatency behind the truck: at every frame after the first second
// within 0.2 m of where the truck was 100 ms before, trailing by about latency x speed. The
// trailer must stay on its hitch all the way. At 6 s the truck is saved as a saved game writes
// it, with its trailer; the level is brought up afresh, the save read back, and the truck and its
// trailer must stand where they were, hitched, and drive on together.
// Both tracks go to OUTPUT_FOLDER/tracks.csv, the save to OUTPUT_FOLDER/hauler_saved.xml, with a
// copy of the log.
//   hauler_snapshots [GAME_FOLDER [OUTPUT_FOLDER]]
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/world/World.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/RealTime.h"
#include "support/StringFile.h"
#include "support/demos/CheckList.h"
#include "support/demos/HeadlessCheck.h"
#include "support/demos/HeadlessLevel.h"
#include "support/demos/TraceFolder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 0.02f;
constexpr uint32_t kFrameMs = 20;
constexpr uint32_t kSnapshotMs = 100;
constexpr int kForward = 1;
constexpr float kGround = 0.0f;
const CVector kStart(512.0f, 1.0f, 100.0f);
const CVector kCopyStart(530.0f, 1.0f, 100.0f);
constexpr float kRunSeconds = 10.0f;
constexpr float kSaveAt = 6.0f;
constexpr float kDriveOnSeconds = 3.0f;
// FLAT_SOIL of data/tiles/TilesProps.xml.
constexpr float kFlatSoilFriction = 1.0f, kFlatSoilResistance = 0.02f;

// Bounds, fixed once from the demo data.
constexpr float kMostPositionError = 0.2f;
constexpr float kTrailTolerance = 0.25f;
constexpr float kMostHitchGap = 0.05f;
// The truck yaws by about 6 degrees over the 10 s with its trailer (3.4 over 12 s without).
constexpr float kMostHeadingDegrees = 8.0f;
constexpr float kLeastSpeed = 10.0f;
constexpr float kPlaceTolerance = 0.01f;

const std::vector<const char*> kModels = {"hauler_chassis", "hauler_cabin", "hauler_basket", "hauler_wheel",
                                          "hauler_shock_absorber", "hauler_trailer_chassis"};

using Checks = testsupport::CheckList;

// The game clock of the run, stepped with the frames.
uint32_t g_now = 0;

uint32_t SteppedClock()
{
    return g_now;
}

struct Sample {
    float time = 0.0f;
    CVector truck{0.0f, 0.0f, 0.0f};
    CVector copy{0.0f, 0.0f, 0.0f};
    CVector trailer{0.0f, 0.0f, 0.0f};
    float speed = 0.0f;
    float hitchGap = 0.0f;
};

std::string Figure(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

CVector WorldPoint(const ai::Vehicle& vehicle, const CVector& local)
{
    CVector out;
    vehicle.LocalToWorld(out, local.x, local.y, local.z);
    return out;
}

// The distance between the towing vehicle's hitch and the trailer's.
float HitchGap(const ai::Vehicle& truck)
{
    const ai::Vehicle* trailer = truck.GetTrailer();
    return trailer ? (WorldPoint(truck, truck.GetTrailerHitchPoint()) - WorldPoint(*trailer, truck.GetTrailerLoadPoint())).Length()
                   : 1e9f;
}

float HeadingDegrees(const ai::Vehicle& vehicle)
{
    const CVector forward = vehicle.GetDirection();
    return std::atan2(forward.x, forward.z) * 57.29578f;
}

ai::Vehicle* NewHauler(const char* name, const CVector& position)
{
    const int prototype = ai::GetPrototypeManager()->FindPrototypeId("dustHauler");
    auto* vehicle = dynamic_cast<ai::Vehicle*>(
        ai::theObjects->GetEntityByObjId(ai::theObjects->CreateNewObject(prototype, name, ai::INVALID_ID, 1)));
    if (vehicle)
        vehicle->SetPosition(position);
    return vehicle;
}

// The truck's element as a saved game writes it.
std::string SaveTruck(ai::Vehicle& truck)
{
    ai::theObjects->SetSaveMode(ai::SAVE_MODE_SAVED_GAME);
    for (ai::Obj* object : ai::ObjectsInOrder<ai::Obj>())
        object->ResetSavedFlag();
    ref_ptr<tkx::cmn::XmlFile> document(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<tkx::cmn::XmlNode> element = ai::NewElement(document.get(), "Object");
    truck.SaveToXml(document.get(), element.get());
    document->AppendChild(element.get());
    ai::theObjects->SetSaveMode(ai::SAVE_MODE_LEVEL);
    test::StringFile file;
    file.Open("", tkx::FILE_WRITE);
    document->Save(&file);
    return file.bytes();
}

// The saved truck read by the live world's loader and built, as a saved game's load does.
ai::Vehicle* LoadTruck(const std::string& text)
{
    ref_ptr<tkx::cmn::XmlFile> document(tkx::g_Kernel->CreateXmlFile());
    test::StringFile file(text);
    ai::IObjectLoader* loader = ai::GetObjServices().objectLoader;
    if (!document->Load(&file) || !loader)
        return nullptr;
    ref_ptr<tkx::cmn::XmlNode> element(document->CreateNode(tkx::cmn::XML_EMPTY));
    document->FirstChild(element.get(), "Object");
    ai::theObjects->SetSaveMode(ai::SAVE_MODE_SAVED_GAME);
    const ai::ObjId id = loader->LoadObject(document.get(), element.get());
    for (ai::Obj* object : ai::ObjectsInOrder<ai::Obj>())
        object->BuildIfNeeded();
    for (ai::Obj* object : ai::ObjectsInOrder<ai::Obj>())
        object->PostBuildIfNeeded();
    ai::theObjects->SetSaveMode(ai::SAVE_MODE_LEVEL);
    return dynamic_cast<ai::Vehicle*>(ai::theObjects->GetEntityByObjId(id));
}

class Level {
public:
    explicit Level(ai::GameLogic& logic) : m_level(logic, m_world) {}
    bool Start()
    {
        if (!m_level.Load("flat_test", "hauler_snapshots"))
            return false;
        ai::g_GlobalProperties.m_defaultLandscapeFriction = kFlatSoilFriction;
        ai::g_GlobalProperties.m_defaultLandscapeResistance = kFlatSoilResistance;
        m_level.Start(kGround);
        // One physics step a frame, so that the truck's track is as smooth as its snapshots.
        ai::g_GlobalProperties.m_physicStepTime = kFrame;
        return true;
    }
    void Step()
    {
        g_now += kFrameMs;
        m_level.Step(kFrame);
    }

private:
    World m_world{WorldServices{}};
    testsupport::HeadlessLevel m_level;
};

std::string Csv(const std::vector<Sample>& trace)
{
    std::ostringstream out;
    out << "t,truck_x,truck_y,truck_z,copy_x,copy_y,copy_z,trailer_x,trailer_y,trailer_z,speed,hitch_gap\n";
    char line[320];
    for (const Sample& s : trace) {
        std::snprintf(line, sizeof line, "%.2f,%.4f,%.4f,%.4f,%.4f,%.4f,%.4f,%.4f,%.4f,%.4f,%.4f,%.5f\n",
                      double(s.time), double(s.truck.x), double(s.truck.y), double(s.truck.z), double(s.copy.x),
                      double(s.copy.y), double(s.copy.z), double(s.trailer.x), double(s.trailer.y),
                      double(s.trailer.z), double(s.speed), double(s.hitchGap));
        out << line;
    }
    return out.str();
}

// The copy against the truck's track: where the truck was a latency before, and how far behind.
void CheckFollowing(Checks& checks, const std::vector<Sample>& trace, uint32_t latencyMs)
{
    const size_t behind = latencyMs / kFrameMs;
    float worstError = 0.0f, worstTrail = 0.0f, worstGap = 0.0f;
    for (size_t i = 0; i < trace.size(); ++i) {
        worstGap = std::max(worstGap, trace[i].hitchGap);
        if (trace[i].time < 1.0f || i < behind)
            continue;
        worstError = std::max(worstError, (trace[i].copy - trace[i - behind].truck).Length());
        const float trail = (trace[i].truck - trace[i].copy).Length();
        worstTrail = std::max(worstTrail, std::fabs(trail - 0.001f * float(latencyMs) * trace[i].speed));
    }
    const Sample& end = trace.back();
    std::printf("at %.1f s: truck z %.2f at %.3f m/s, copy %.3f m behind (latency x speed %.3f); trailer z %.2f\n",
                double(end.time), double(end.truck.z), double(end.speed), double((end.truck - end.copy).Length()),
                0.001 * double(latencyMs) * double(end.speed), double(end.trailer.z));
    std::printf("worst: position error %.4f, trail off latency x speed by %.4f, hitch gap %.5f\n", double(worstError),
                double(worstTrail), double(worstGap));
    checks.Expect(end.speed > kLeastSpeed, "the truck runs faster than " + Figure("%g", kLeastSpeed) + " m/s");
    checks.Expect(worstError < kMostPositionError,
                  "the copy within " + Figure("%g", kMostPositionError) + " m of the truck a latency before");
    checks.Expect(worstTrail < kTrailTolerance,
                  "the copy trails by latency x speed within " + Figure("%g", kTrailTolerance) + " m");
    checks.Expect(worstGap < kMostHitchGap, "the trailer on its hitch within " + Figure("%g", kMostHitchGap) + " m");
    checks.Expect(end.trailer.z < end.truck.z - 2.0f, "the trailer behind the truck");
}

struct SavedTruck {
    std::string text;
    CVector truck{0.0f, 0.0f, 0.0f};
    CVector trailer{0.0f, 0.0f, 0.0f};
    float hitchGap = 0.0f;
};

SavedTruck FollowRun(ai::GameLogic& logic, Checks& checks, const fs::path& output)
{
    std::printf("-- follow\n");
    SavedTruck saved;
    Level level(logic);
    if (!level.Start()) {
        checks.Expect(false, "the level");
        return saved;
    }
    g_now = 0;
    ai::Vehicle* truck = NewHauler("Hauler", kStart);
    ai::Vehicle* copy = NewHauler("Copy", kCopyStart);
    if (!truck || !copy) {
        checks.Expect(false, "two dustHaulers");
        return saved;
    }
    truck->SetPlayerVehicle(true);
    truck->AttachTrailer("haulerTrailer");
    checks.Expect(truck->TrailerExists() && truck->GetTrailer()->GetNumWheels() == 2,
                  "the haulerTrailer on two wheels hitched to the truck");
    if (!truck->TrailerExists())
        return saved;
    copy->Deactivate();
    copy->RemoveFromUpdateList();
    const float heading = HeadingDegrees(*truck);
    truck->SetControlFlag(kForward, true);
    std::vector<Sample> trace;
    const int frames = int(std::lround(kRunSeconds / kFrame));
    float worstHeading = 0.0f;
    for (int frame = 1; frame <= frames; ++frame) {
        level.Step();
        if (g_now % kSnapshotMs == 0) {
            truck->RecordNetState();
            copy->AddServerState(truck->GetServerLastStates().back());
        }
        copy->UpdateOnClient(kFrame);
        const ai::Vehicle* trailer = truck->GetTrailer();
        trace.push_back({float(frame) * kFrame, truck->GetPosition(), copy->GetPosition(),
                         trailer ? trailer->GetPosition() : CVector(0.0f, 0.0f, 0.0f),
                         truck->GetLinearVelocity().Length(), HitchGap(*truck)});
        worstHeading = std::max(worstHeading, std::fabs(HeadingDegrees(*truck) - heading));
        if (frame == int(std::lround(kSaveAt / kFrame))) {
            saved = {SaveTruck(*truck), truck->GetPosition(), trailer ? trailer->GetPosition() : CVector(), HitchGap(*truck)};
            std::printf("saved at %.2f s: truck %.3f %.3f %.3f, trailer %.3f %.3f %.3f\n", double(kSaveAt),
                        double(saved.truck.x), double(saved.truck.y), double(saved.truck.z), double(saved.trailer.x),
                        double(saved.trailer.y), double(saved.trailer.z));
        }
    }
    std::printf("the heading turned %.3f degrees at most\n", double(worstHeading));
    checks.Expect(worstHeading < kMostHeadingDegrees,
                  "a straight run: the heading within " + Figure("%g", kMostHeadingDegrees) + " degrees");
    CheckFollowing(checks, trace, uint32_t(CVAR(net_vehicleInterpolationLatency).GetI()));
    if (!output.empty()) {
        std::ofstream(output / "tracks.csv") << Csv(trace);
        std::ofstream(output / "hauler_saved.xml") << saved.text;
    }
    return saved;
}

void ReloadRun(ai::GameLogic& logic, Checks& checks, const SavedTruck& saved)
{
    std::printf("-- reload\n");
    Level level(logic);
    if (saved.text.empty() || !level.Start()) {
        checks.Expect(false, "the save and a fresh level");
        return;
    }
    g_now = 0;
    checks.Expect(ai::theObjects->GetEntityByObjName("Hauler") == nullptr, "a fresh level without the truck");
    ai::Vehicle* truck = LoadTruck(saved.text);
    if (!truck || !truck->TrailerExists()) {
        checks.Expect(false, "the truck and its trailer read back");
        return;
    }
    const ai::Vehicle* trailer = truck->GetTrailer();
    std::printf("read back: truck %.3f %.3f %.3f, trailer %.3f %.3f %.3f, hitch gap %.5f\n",
                double(truck->GetPosition().x), double(truck->GetPosition().y), double(truck->GetPosition().z),
                double(trailer->GetPosition().x), double(trailer->GetPosition().y), double(trailer->GetPosition().z),
                double(HitchGap(*truck)));
    checks.Expect((truck->GetPosition() - saved.truck).Length() < kPlaceTolerance &&
                      (trailer->GetPosition() - saved.trailer).Length() < kPlaceTolerance,
                  "the truck and the trailer where they were saved");
    checks.Expect(truck->GetTrailerJoint() != nullptr && std::fabs(HitchGap(*truck) - saved.hitchGap) < kPlaceTolerance,
                  "the trailer hitched as it hung when saved (the joint's gap " + Figure("%.4f", saved.hitchGap) + ")");
    checks.Expect(truck->GetNumWheels() == 4 && trailer->GetNumWheels() == 2, "four and two wheels back");
    truck->SetPlayerVehicle(true);
    truck->SetControlFlag(kForward, true);
    float worstGap = 0.0f;
    for (int frame = 0; frame < int(std::lround(kDriveOnSeconds / kFrame)); ++frame) {
        level.Step();
        worstGap = std::max(worstGap, HitchGap(*truck));
    }
    const float driven = truck->GetPosition().z - saved.truck.z;
    const float towed = truck->GetTrailer()->GetPosition().z - saved.trailer.z;
    std::printf("driven on %.1f s: truck %.2f m, trailer %.2f m, worst hitch gap %.5f\n", double(kDriveOnSeconds),
                double(driven), double(towed), double(worstGap));
    checks.Expect(driven > 5.0f && std::fabs(driven - towed) < 1.0f, "the truck drives on towing its trailer");
    checks.Expect(worstGap < kMostHitchGap, "the trailer stays on its hitch");
}

bool RunAll(ai::GameLogic& logic, const fs::path& output)
{
    Checks checks;
    ai::SetRealTimeClock(&SteppedClock);
    const SavedTruck saved = FollowRun(logic, checks, output);
    ReloadRun(logic, checks, saved);
    ai::SetRealTimeClock(nullptr);
    testsupport::KeepLog(output);
    return checks.Passed();
}

}  // namespace

int main(int argc, char** argv)
{
    return testsupport::RunHeadlessTraceCheck(argc, argv, "hauler_snapshots", kModels, RunAll,
                                              {"followed", "not followed"});
}
