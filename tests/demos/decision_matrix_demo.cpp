// decision_matrix_demo: a truck's AI runs the test decision matrix (tests\data\ai\test_matrix.lua),
// loaded as the game loads a prototype's matrix: the AI manager made by class name and published
// as "g_AIManager", the game's ReadMatrix (data\scripts\ai\ReadMatrix.lua) run over the file
// server, then AIManager::GetMatrix. Commands drive the truck from Idle to Move towards a position
// (the sublevel drives one unit per update until it arrives), an attack comes in on top of the
// move and ends after three updates, the move goes on, arrives and the truck idles again. Each
// update prints the AI's dump line (AIDump) and its position; at the end the matrix prints
// itself (DecisionMatrix::Print).
//   decision_matrix_demo [--source FOLDER]
#include "Core/Kernel.h"
#include "Core/ref_ptr.h"
#include "Core/script/ScriptServer.h"
#include "GameLogic/Ai/AI.h"
#include "GameLogic/Ai/AIManager.h"
#include "GameLogic/Ai/DecisionMatrix.h"
#include "GameLogic/GameClasses.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "support/LogCapture.h"
#include "support/WorkingFolder.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr const char* kReadMatrix = "data\\scripts\\ai\\ReadMatrix.lua";
constexpr const char* kTestMatrix = "tests\\data\\ai\\test_matrix.lua";
constexpr int kMove = 1;
constexpr int kAttack = 2;
constexpr int kAttackUpdates = 3;

class DemoTruck : public ai::Obj {
public:
    ai::AI* GetAI() const override { return const_cast<ai::AI*>(&ai); }
    ai::AI ai;
    CVector position {0, 0, 0};
    int attackUpdates = 0;
};

DemoTruck* TruckOf(ai::Obj* obj)
{
    return static_cast<DemoTruck*>(obj);
}

tkx::AIParam Nothing(ai::Obj*)
{
    tkx::AIParam value;
    value.SetId(0);
    return value;
}

// One unit towards the move's position (the parameter of the Move state); 1 on arrival.
tkx::AIParam Drive(ai::Obj* obj)
{
    DemoTruck* truck = TruckOf(obj);
    const CVector target = truck->ai.GetState2Param(0).AsVector();
    const CVector way = target - truck->position;
    const float distance = way.Length();
    truck->position = distance <= 1.0f ? target : truck->position + way * (1.0f / distance);
    tkx::AIParam value;
    value.SetId(distance <= 1.0f ? 1 : 0);
    return value;
}

// 1 once the attack has lasted its updates.
tkx::AIParam Attack(ai::Obj* obj)
{
    DemoTruck* truck = TruckOf(obj);
    tkx::AIParam value;
    value.SetId(++truck->attackUpdates >= kAttackUpdates ? 1 : 0);
    if (value.AsInt())
        truck->attackUpdates = 0;
    return value;
}

void RegisterDemoFunctions(ai::IAIFunctionRegistry& registry)
{
    for (const char* name : {"IdleFn", "MoveFn", "ArriveFn", "SignalFn"})
        registry.RegisterFunction(name, Nothing);
    registry.RegisterFunction("DriveFn", Drive);
    registry.RegisterFunction("AttackFn", Attack);
}

std::string LastLine(const test::LogCapture& log)
{
    const std::vector<std::string> texts = log.texts();
    return texts.empty() ? std::string() : texts.back();
}

}  // namespace

int main(int argc, char** argv)
{
    const char* source = SKIDRAIL_SOURCE_DIR;
    for (int i = 1; i + 1 < argc; i += 2)
        if (std::strcmp(argv[i], "--source") == 0)
            source = argv[i + 1];
    ai::RegisterClasses();

    // As the game logic's start makes the manager.
    Object* made = ai::NewManager("AIManager");
    tkx::g_Kernel->RegisterGlobalObject(made, "g_AIManager");
    auto* manager = ai::ManagerAs<ai::AIManager>(made);
    ai::SetCurrentAIManager(manager);
    manager->RegisterFunction("void", nullptr);
    ai::RegisterObjAIFunctions(manager);
    RegisterDemoFunctions(*manager);

    test::LogCapture log;
    int status = 0;
    {
        test::WorkingFolder folder(source);
        ScriptServer* server = tkx::g_Kernel->GetScriptServer();
        const bool loaded = folder.Register(kReadMatrix) && folder.Register(kTestMatrix) &&
                            server->ExecuteScriptFile(kReadMatrix) == 0 && manager->GetMatrix(kTestMatrix);
        if (!loaded) {
            std::printf("the test matrix did not load from %s:\n", source);
            for (const std::string& line : log.texts())
                std::printf("  %s\n", line.c_str());
            status = 1;
        }
    }

    if (status == 0) {
        ref_ptr<DemoTruck> truck(new DemoTruck());
        truck->SetName("truck");
        truck->ai.SetDecisionMatrix(manager->FindMatrix(kTestMatrix));
        std::printf("matrix %s at index %d\n", kTestMatrix, manager->FindMatrix(kTestMatrix));
        for (int update = 1; update <= 16; ++update) {
            const char* given = "";
            if (update == 2) {
                tkx::AIParam position;
                position.SetVector(CVector(6, 0, 0));
                truck->ai.SetCommand(kMove, position, {}, {});
                given = "command move (6, 0, 0)";
            } else if (update == 5) {
                truck->ai.SetCommand(kAttack, tkx::AIParam(42), {}, {});
                given = "command attack 42";
            }
            truck->ai.AIAction(truck.get());
            truck->ai.AIDump();
            std::printf("update %2d %-24s x %.0f  %s\n", update, given, static_cast<double>(truck->position.x),
                        LastLine(log).c_str());
        }
        std::printf("\n");
        manager->GetMatrixAt(manager->FindMatrix(kTestMatrix))->Print();
    }

    tkx::g_Kernel->UnregisterGlobalObject("g_AIManager");
    ai::ReleaseManager(made);
    return status;
}
