// The global natives under test: the game's test application with the natives registered, a
// native called directly with the arguments of a test (Call) or from Lua (Runs, where the script
// asserts what it gets back), and a game logic with a local player and its vehicle for the
// natives that need them. The time scale a test changes is restored.
#pragma once
#include "Core/Kernel.h"
#include "Core/script/ScriptError.h"
#include "Core/script/ScriptServer.h"
#include "Core/script/sArgStack.h"
#include "Core/timer/Timer.h"
#include "Game/GameFixture.h"
#include "Game/globalScriptFuncs.h"
#include "GameLogic/GameLogicFixture.h"
#include "support/ProfileGameLogic.h"

#include <string>

namespace nativestest {

class NativesTest : public gametest::GameTest {
protected:
    NativesTest() { RegisterGlobalNatives(); }
    ~NativesTest() override { tkx::g_Kernel->GetTimer()->SetTimeScale(m_timeScale); }

    // The native's return code for the arguments (script numbers are floats: 2.0f, not 2).
    template <class... Args> int Call(ScriptNative native, const Args&... args)
    {
        stack.Reset();
        (Push(args), ...);
        return native(stack);
    }
    // The Lua code ran without an error.
    bool Runs(const std::string& code)
    {
        const int result = tkx::g_Kernel->GetScriptServer()->Execute(code.c_str(), "natives_test");
        EXPECT_EQ(result, SCRIPT_OK) << GetLastScriptError()->m_message.c_str();
        return result == SCRIPT_OK;
    }

    sArgStack stack;

private:
    void Push(float value) { stack.PushIn().SetFloat(value); }
    void Push(int value) { stack.PushIn().SetInt(value); }
    void Push(bool value) { stack.PushIn().SetBool(value); }
    void Push(const char* text) { stack.PushIn().SetString(text); }
    void Push(const CVector& value) { stack.PushIn().SetVector(value); }
    void Push(const Quaternion& value) { stack.PushIn().SetQuaternion(value); }
    void Push(Object* object) { stack.PushIn().SetObject(object); }

    float m_timeScale = tkx::g_Kernel->GetTimer()->GetTimeScale();
};

// With the game logic: its object container, profiles, and a local player driving a vehicle.
class PlayerNativesTest : public NativesTest {
protected:
    PlayerNativesTest()
    {
        player->vehicle = vehicle.get();
        logic.logic->AddPlayer(player.get());
    }
    ~PlayerNativesTest() override { logic.logic->ClearPlayers(); }

    test::ProfileGameLogic logic;
    ref_ptr<gamelogicfixture::Player> player = new gamelogicfixture::Player;
    ref_ptr<gamelogicfixture::Vehicle> vehicle = new gamelogicfixture::Vehicle;
};

}  // namespace nativestest
