// Vehicle updates of a network game: 8 "dustHauler"s driving forward on flat_test (the headless
// level of tests/headless), each batch one 100 ms send of the 8 against the updates gathered
// 100 ms before. Per vehicle of a batch: gather the update (FillVehicleUpdate), code it, decode
// it on the receiver's side, unpack it into a snapshot (UnpackVehicleUpdate). Three codings in the
// same run: the bit delta (BuildVehicleDeltaPacket and ReadVehicleDeltaPacket), the plain 85-byte
// record copied, and the byte-wise delta (MakePacketDelta and ApplyPacketDelta). Counters: the
// batches per second (items: vehicles) and the bytes a vehicle costs on the wire.
//   vehicle_delta [benchmark flags] [GAME_FOLDER]
#include "Engine/world/World.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Net/NetVehicleSync.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Vehicle.h"
#include "support/demos/HeadlessGameLogic.h"
#include "support/demos/HeadlessLevel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <vector>

namespace {

constexpr int kVehicles = 8;
constexpr float kFrame = 0.02f;
constexpr uint32_t kFrameMs = 20;
constexpr uint32_t kSendMs = 100;
constexpr int kForward = 1;
constexpr uint32_t kGetGoingMs = 1000;

const std::vector<const char*> kPartModels = {"hauler_chassis", "hauler_cabin", "hauler_basket", "hauler_wheel",
                                              "hauler_shock_absorber"};

using Batch = std::array<tkx::NetVehicleUpdate, kVehicles>;
// The receiver's part of one vehicle's coding: its update from the base and the sent bytes; the
// sent bytes' count.
using Update = tkx::NetVehicleUpdate;
using Coding = std::function<size_t(const Update& base, const Update& next, Update& received)>;

ai::GameLogic* g_logic = nullptr;

// The 8 trucks on the level, driving; the updates of the send before the one the batches repeat.
class Fleet {
public:
    bool Start()
    {
        if (!m_level.Load("flat_test", "vehicle_delta"))
            return false;
        m_level.Start(0.0f);
        const int prototype = ai::GetPrototypeManager()->FindPrototypeId("dustHauler");
        for (int i = 0; i < kVehicles; ++i) {
            auto* truck = dynamic_cast<ai::Vehicle*>(
                ai::theObjects->GetEntityByObjId(ai::theObjects->CreateNewObject(prototype, "", ai::INVALID_ID, 1)));
            if (!truck)
                return false;
            truck->SetPosition(CVector(300.0f + 12.0f * float(i), 1.0f, 100.0f));
            ai::theObjects->AddServerObject(truck, ai::INVALID_ID);
            truck->SetControlFlag(kForward, true);
            m_trucks.push_back(truck);
        }
        m_guns = tkx::MakeNetGunSlotPrototypes(Type(), *ai::GetPrototypeManager());
        Advance(kGetGoingMs);
        m_before = Gather();
        Advance(kSendMs);
        return true;
    }

    Batch Gather()
    {
        Batch batch;
        for (int i = 0; i < kVehicles; ++i) {
            tkx::NetPacketUpdateVehicle update;
            tkx::FillVehicleUpdate(*m_trucks[i], m_now, Type(), m_guns, update);
            batch[i] = update.Write();
        }
        return batch;
    }

    const Batch& Before() const { return m_before; }
    const tkx::NetGunSlotPrototypes& Guns() const { return m_guns; }

private:
    static const ai::MultiplayerType& Type() { return *ai::g_GlobalProperties.GetCurrentMultiplayerType(); }
    void Advance(uint32_t milliseconds)
    {
        for (uint32_t spent = 0; spent < milliseconds; spent += kFrameMs) {
            m_now += kFrameMs;
            m_level.Step(kFrame);
        }
    }

    World m_world{WorldServices{}};
    testsupport::HeadlessLevel m_level{*g_logic, m_world};
    std::vector<ai::Vehicle*> m_trucks;
    tkx::NetGunSlotPrototypes m_guns;
    Batch m_before{};
    uint32_t m_now = 0;
};

void Batches(benchmark::State& state, const Coding& coding)
{
    Fleet fleet;
    if (!fleet.Start()) {
        state.SkipWithError("no flat_test with 8 dustHaulers");
        return;
    }
    size_t bytes = 0;
    bool exact = true;
    for (auto _ : state) {
        const Batch next = fleet.Gather();
        for (int i = 0; i < kVehicles; ++i) {
            tkx::NetVehicleUpdate received;
            bytes += coding(fleet.Before()[i], next[i], received);
            ai::VehicleNetState snapshot;
            tkx::UnpackVehicleUpdate(received, fleet.Guns(), snapshot);
            benchmark::DoNotOptimize(snapshot);
            exact = exact && received == next[i];
        }
    }
    if (!exact)
        state.SkipWithError("a received update differs from the sent one");
    state.SetItemsProcessed(int64_t(state.iterations()) * kVehicles);
    state.counters["batches_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    const int64_t vehicles = std::max<int64_t>(1, int64_t(state.iterations()) * kVehicles);
    state.counters["bytes_per_vehicle"] = double(bytes) / double(vehicles);
}

void BitDelta(benchmark::State& state)
{
    Batches(state, [](const Update& base, const Update& next, Update& received) {
        const tkx::NetPacketBytes packet = tkx::BuildVehicleDeltaPacket(base, next, tkx::CMD_SRV_UPDATE_VEHICLE_DELTA);
        received = tkx::ReadVehicleDeltaPacket(base, packet).value_or(base);
        return packet.size();
    });
}

void PlainCopy(benchmark::State& state)
{
    Batches(state, [](const Update&, const Update& next, Update& received) {
        uint8_t wire[tkx::kVehicleUpdateSize];
        std::memcpy(wire, next.data(), sizeof wire);
        benchmark::DoNotOptimize(wire);
        std::memcpy(received.data(), wire, sizeof wire);
        return sizeof wire;
    });
}

void ByteWiseDelta(benchmark::State& state)
{
    Batches(state, [](const Update& base, const Update& next, Update& received) {
        Update wire = tkx::MakeDefaultVehicleUpdate(tkx::CMD_SRV_UPDATE_VEHICLE_DELTA);
        tkx::MakePacketDelta(base, next, wire);
        benchmark::DoNotOptimize(wire);
        received = base;
        tkx::ApplyPacketDelta(base, wire, received);
        return wire.size();
    });
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("BitDelta", &BitDelta);
    benchmark::RegisterBenchmark("PlainCopy", &PlainCopy);
    benchmark::RegisterBenchmark("ByteWiseDelta", &ByteWiseDelta);
    const bool ran = testsupport::RunHeadlessGameLogic(argc, argv, "vehicle_delta", kPartModels, [](ai::GameLogic& logic) {
        g_logic = &logic;
        benchmark::RunSpecifiedBenchmarks();
        g_logic = nullptr;
        return true;
    });
    benchmark::Shutdown();
    return ran ? 0 : 1;
}
