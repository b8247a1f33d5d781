// hauler_deltas: the demo vehicle "dustHauler" with a "haulerMachineGun" in its CABIN_SMALL_GUN
// slot, driven straight ahead by its forward key on the flat test level (as vehicle_drive drives
// it) in frames of 0.02 s. At the start of the run the server gathers its full 85-byte update
// (FillVehicleUpdate under the "Deathmatch" multiplayer type); every 100 ms after it gathers the
// next one and codes it as a delta of the last (BuildVehicleDeltaPacket), ten times. The receiver
// must rebuild each update exactly from its base and the delta, the gun slots must carry the
// machine gun's index in the type's base list and no gun for the empty big-gun slot and the
// special slot the hauler lacks, and a delta of the moving hauler must cost less than the full
// update.
// The full update and the ten deltas go to OUTPUT_FOLDER/hauler_deltas.txt as hex with the
// fields' names, with a copy of the log.
//   hauler_deltas [GAME_FOLDER [OUTPUT_FOLDER]]
#include "Engine/world/World.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Net/NetVehicleSync.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Vehicle.h"
#include "support/demos/CheckList.h"
#include "support/demos/HeadlessCheck.h"
#include "support/demos/HeadlessHauler.h"
#include "support/demos/HeadlessLevel.h"
#include "support/demos/TraceFolder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 0.02f;
constexpr uint32_t kFrameMs = 20;
constexpr uint32_t kStepMs = 100;
constexpr int kSteps = 10;
constexpr int kForward = 1;
constexpr float kGround = 0.0f;
const CVector kSpot(512.0f, 0.0f, 100.0f);
const char* const kGunSlot = "CABIN_SMALL_GUN";
const char* const kGun = "haulerMachineGun";
// FLAT_SOIL of data/tiles/TilesProps.xml.
constexpr float kFlatSoilFriction = 1.0f, kFlatSoilResistance = 0.02f;

const std::vector<const char*> kModels = {"hauler_chassis", "hauler_cabin", "hauler_basket", "hauler_wheel",
                                          "hauler_shock_absorber", "hauler_cannon", "hauler_cannongun",
                                          "hauler_machinegun", "hauler_machinegungun"};

using Checks = testsupport::CheckList;

struct Field {
    const char* name;
    int offset;
    int width;
};

// The fields of the update record in their order.
const Field kFields[] = {
    {"kind", 0, 1},
    {"command", 1, 1},
    {"time", tkx::kUpdateTime, 4},
    {"vehicle id", tkx::kUpdateVehicleId, 4},
    {"position", tkx::kUpdatePosition, 8},
    {"rotation", tkx::kUpdateRotation, 8},
    {"flags", tkx::kUpdateFlags, 1},
    {"linear velocity", tkx::kUpdateLinearVelocity, 8},
    {"angular velocity", tkx::kUpdateAngularVelocity, 8},
    {"gear, teleport", tkx::kUpdateGear, 1},
    {"aim point", tkx::kUpdateAimPoint, 8},
    {"gun angles", tkx::kUpdateGunAngles, 12},
    {"guns", tkx::kUpdateGuns, 9},
    {"wheel offsets", tkx::kUpdateWheels, 12},
};

std::string Hex(std::span<const uint8_t> bytes)
{
    std::string text;
    char byte[4];
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(byte, sizeof byte, i ? " %02X" : "%02X", bytes[i]);
        text += byte;
    }
    return text;
}

std::string FullUpdateText(const tkx::NetVehicleUpdate& update)
{
    std::ostringstream out;
    char line[64];
    for (const Field& field : kFields) {
        std::snprintf(line, sizeof line, "  %2d %-17s ", field.offset, field.name);
        out << line << Hex(std::span(update).subspan(field.offset, field.width)) << "\n";
    }
    return out.str();
}

// The names of the fields whose bytes differ.
std::string ChangedFields(const tkx::NetVehicleUpdate& base, const tkx::NetVehicleUpdate& next)
{
    std::string names;
    for (const Field& field : kFields) {
        if (!std::equal(&base[field.offset], &base[field.offset + field.width], &next[field.offset]))
            names += (names.empty() ? "" : ", ") + std::string(field.name);
    }
    return names.empty() ? "none" : names;
}

class Run {
public:
    explicit Run(ai::GameLogic& logic) : m_level(logic, m_world) {}

    bool Start(Checks& checks)
    {
        if (!m_level.Load("flat_test", "hauler_deltas"))
            return false;
        ai::g_GlobalProperties.m_defaultLandscapeFriction = kFlatSoilFriction;
        ai::g_GlobalProperties.m_defaultLandscapeResistance = kFlatSoilResistance;
        m_level.Start(kGround);
        m_vehicle = testsupport::NewDemoHauler(kSpot, kGround);
        if (!m_vehicle || !testsupport::MountGameGun(*m_vehicle, kGun, kGunSlot)) {
            checks.Expect(false, std::string("a dustHauler with ") + kGun + " in " + kGunSlot);
            return false;
        }
        ai::theObjects->AddServerObject(m_vehicle, ai::INVALID_ID);
        m_vehicle->SetPlayerVehicle(true);
        m_vehicle->SetControlFlag(kForward, true);
        m_guns = tkx::MakeNetGunSlotPrototypes(Type(), *ai::GetPrototypeManager());
        return true;
    }

    tkx::NetVehicleUpdate Gather()
    {
        tkx::NetPacketUpdateVehicle update;
        tkx::FillVehicleUpdate(*m_vehicle, m_now, Type(), m_guns, update);
        return update.Write();
    }

    void Advance(uint32_t milliseconds)
    {
        for (uint32_t spent = 0; spent < milliseconds; spent += kFrameMs) {
            m_now += kFrameMs;
            m_level.Step(kFrame);
        }
    }

    const ai::Vehicle& Vehicle() const { return *m_vehicle; }
    const tkx::NetGunSlotPrototypes& Guns() const { return m_guns; }
    static const ai::MultiplayerType& Type() { return *ai::g_GlobalProperties.GetCurrentMultiplayerType(); }

private:
    World m_world{WorldServices{}};
    testsupport::HeadlessLevel m_level;
    ai::Vehicle* m_vehicle = nullptr;
    tkx::NetGunSlotPrototypes m_guns;
    uint32_t m_now = 0;
};

void CheckGunSlots(Checks& checks, const tkx::NetVehicleUpdate& full, const tkx::NetGunSlotPrototypes& guns)
{
    const ai::MultiplayerType& type = Run::Type();
    const tkx::Vector<CStr>& base = type.GetGunSlotPrototypes(0);
    const auto at = std::find(base.begin(), base.end(), CStr(kGun));
    const int index = at == base.end() ? -1 : int(at - base.begin());
    checks.Expect(type.m_name == "Deathmatch" && type.GetGunSlotName(0) == kGunSlot && index >= 0,
                  std::string("the Deathmatch type lists ") + kGun + " for its base slot " + kGunSlot);
    checks.Expect(full[tkx::kUpdateGuns] == index, "the base slot sends the gun's index " + std::to_string(index));
    checks.Expect(full[tkx::kUpdateGuns + 3] == tkx::kNoGunIndex && full[tkx::kUpdateGuns + 6] == tkx::kNoGunIndex,
                  "the empty aux slot and the special slot the hauler lacks send no gun (255)");
    ai::VehicleNetState state;
    tkx::UnpackVehicleUpdate(full, guns, state);
    checks.Expect(state.guns[0].prototypeId == ai::GetPrototypeManager()->FindPrototypeId(kGun) &&
                      state.guns[1].prototypeId == -1 && state.guns[2].prototypeId == -1,
                  "the receiver's snapshot names the machine gun and no gun in the other slots (-1)");
}

bool RunAll(ai::GameLogic& logic, const fs::path& output)
{
    Checks checks;
    Run run(logic);
    if (!run.Start(checks))
        return false;
    // The hauler gets going before the first update.
    run.Advance(1000);
    const CVector start = run.Vehicle().GetPosition();
    tkx::NetVehicleUpdate base = run.Gather();
    std::ostringstream text;
    text << "full update, 85 bytes:\n" << FullUpdateText(base);
    CheckGunSlots(checks, base, run.Guns());

    size_t deltaBytes = 0, largest = 0;
    bool rebuilt = true;
    for (int step = 1; step <= kSteps; ++step) {
        run.Advance(kStepMs);
        const tkx::NetVehicleUpdate next = run.Gather();
        const tkx::NetPacketBytes packet = tkx::BuildVehicleDeltaPacket(base, next, tkx::CMD_SRV_UPDATE_VEHICLE_DELTA);
        const std::optional<tkx::NetVehicleUpdate> received = tkx::ReadVehicleDeltaPacket(base, packet);
        rebuilt = rebuilt && received && *received == next;
        deltaBytes += packet.size();
        largest = std::max(largest, packet.size());
        text << "delta " << step << " at +" << step * kStepMs << " ms, " << packet.size() << " bytes ("
             << (packet[0] == tkx::PACKET_SMALL_CONTAINER ? "bit stream" : "byte-wise") << "): " << Hex(packet) << "\n"
             << "  changed: " << ChangedFields(base, next) << "\n";
        base = next;
    }
    const float driven = (run.Vehicle().GetPosition() - start).Length();
    const double mean = double(deltaBytes) / kSteps;
    text << "bytes per vehicle: full update 85, deltas " << mean << " on average, " << largest << " at most\n";
    std::printf("%s", text.str().c_str());
    std::printf("driven %.2f m over the ten steps at %.2f m/s\n", double(driven),
                double(run.Vehicle().GetLinearVelocity().Length()));
    checks.Expect(driven > 1.0f, "the hauler drives ahead");
    checks.Expect(rebuilt, "each delta rebuilds the next update exactly from its base");
    checks.Expect(largest < tkx::kVehicleUpdateSize, "each delta of the moving hauler costs less than the full update");
    if (!output.empty())
        std::ofstream(output / "hauler_deltas.txt") << text.str();
    testsupport::KeepLog(output);
    return checks.Passed();
}

}  // namespace

int main(int argc, char** argv)
{
    return testsupport::RunHeadlessTraceCheck(argc, argv, "hauler_deltas", kModels, RunAll, {"coded", "not coded"});
}
