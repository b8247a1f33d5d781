// The AI tests' world: an AI manager made current and published as "g_AIManager" as the game
// logic does, with the classes AIManager and DecisionMatrix registered, the object AI functions
// and test functions whose values the test sets and whose calls it counts, and an owner object
// that embeds an AI.
#pragma once
#include "Core/Kernel.h"
#include "Core/ref_ptr.h"
#include "Core/script/ScriptServer.h"
#include "GameLogic/Ai/AI.h"
#include "GameLogic/Ai/AIManager.h"
#include "GameLogic/Ai/DecisionMatrix.h"
#include "GameLogic/GameObjectFixture.h"
#include "Core/script/ScriptError.h"
#include "support/LogCapture.h"
#include "support/WorkingFolder.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

namespace gltest {

// A test AI function's value and the number of its calls, by name.
struct TestFunction {
    tkx::AIParam value;
    int calls = 0;
};
inline std::map<std::string, TestFunction>& TestFunctions()
{
    static std::map<std::string, TestFunction> functions;
    return functions;
}

template <size_t N> struct FunctionName {
    constexpr FunctionName(const char (&text)[N]) { std::copy_n(text, N, name); }
    char name[N];
};
template <FunctionName function> tkx::AIParam CountedFunction(ai::Obj*)
{
    TestFunction& record = TestFunctions()[function.name];
    ++record.calls;
    return record.value;
}

// A matrix that counts its destructions.
class CountedMatrix : public ai::DecisionMatrix {
public:
    explicit CountedMatrix(int& destroyed) : m_destroyed(destroyed) {}
    ~CountedMatrix() override { ++m_destroyed; }

private:
    int& m_destroyed;
};

// An object that embeds an AI, as teams do.
class AIOwner : public Thing {
public:
    ai::AI* GetAI() const override { return const_cast<ai::AI*>(&ai); }
    ai::AI ai;
};

class AIWorld : public GameObjects {
protected:
    AIWorld()
    {
        TestFunctions().clear();
        for (tkx::Class* cl : {ai::AIManager::StaticClass(), ai::DecisionMatrix::StaticClass()})
            if (!tkx::g_Kernel->FindClass(cl->m_name)) {
                tkx::g_Kernel->RegisterClass(cl);
                registered.push_back(cl);
            }
        tkx::g_Kernel->UnregisterGlobalObject("g_AIManager");
        tkx::g_Kernel->RegisterGlobalObject(manager.get(), "g_AIManager");
        ai::SetCurrentAIManager(manager.get());
        ai::RegisterObjAIFunctions(manager.get());
        const struct {
            const char* name;
            ai::AIFunction function;
        } functions[] = {
            {"IdleFn", CountedFunction<"IdleFn">},     {"MoveFn", CountedFunction<"MoveFn">},
            {"AttackFn", CountedFunction<"AttackFn">}, {"DriveFn", CountedFunction<"DriveFn">},
            {"ArriveFn", CountedFunction<"ArriveFn">}, {"SignalFn", CountedFunction<"SignalFn">},
            {"ParamFn", CountedFunction<"ParamFn">},
        };
        for (const auto& entry : functions) {
            manager->RegisterFunction(entry.name, entry.function);
            TestFunctions()[entry.name].value.SetId(0);
        }
    }
    ~AIWorld() override
    {
        EXPECT_EQ(asserts.texts(), std::vector<std::string>());
        tkx::g_Kernel->UnregisterGlobalObject("g_AIManager");
        manager = nullptr;
        for (tkx::Class* cl : registered)
            tkx::g_Kernel->UnregisterClass(cl);
    }

    static void SetValue(const char* function, int value) { TestFunctions()[function].value.SetId(value); }
    static int Calls(const char* function) { return TestFunctions()[function].calls; }
    static ScriptServer& Server() { return *tkx::g_Kernel->GetScriptServer(); }

    AIOwner* NewOwner(const char* name = "owner")
    {
        auto* owner = new AIOwner();
        owner->SetName(name);
        container->AddObject(owner);
        return owner;
    }

    std::vector<tkx::Class*> registered;
    ref_ptr<ai::AIManager> manager {new ai::AIManager()};
};

// The AI world with the game's ReadMatrix and the test matrix file (tests\data\ai\test_matrix.lua)
// read over the file server from the source folder.
class ScriptedMatrix : public AIWorld {
protected:
    static constexpr const char* kTestMatrix = "tests\\data\\ai\\test_matrix.lua";

    ScriptedMatrix()
    {
        EXPECT_TRUE(folder.Register("data\\scripts\\ai\\ReadMatrix.lua"));
        EXPECT_TRUE(folder.Register(kTestMatrix));
        EXPECT_EQ(Server().ExecuteScriptFile("data\\scripts\\ai\\ReadMatrix.lua"), SCRIPT_OK);
    }
    ~ScriptedMatrix() override { Server().Execute("ReadMatrix = nil g_AIManager = nil", "scripted_matrix"); }

    static const char* SourceFolder()
    {
        const char* source = std::getenv("SKIDRAIL_SOURCE_DIR");
        EXPECT_NE(source, nullptr) << "SKIDRAIL_SOURCE_DIR names the source folder";
        return source ? source : ".";
    }

    test::WorkingFolder folder {SourceFolder()};
};

}  // namespace gltest
