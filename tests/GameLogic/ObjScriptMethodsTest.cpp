/*
 * Calls the methods of game objects from script and checks the results on the C++ side. The
 * fixture runs the script text once to define its functions, and Call then passes objects in as
 * arguments and brings a number back. Some checks are asserts inside the script, others look at
 * the objects, their queued modifiers and the recorded assert texts afterwards.
 */
#include "GameObjectFixture.h"

#include "Core/script/ScriptError.h"
#include "Core/script/ScriptServer.h"
#include "Core/script/sArgStack.h"
#include "GameLogic/Objects/Base/ObjAI.h"
#include "support/LogCapture.h"

namespace gltest {
namespace {

using namespace ai;

// Gives the object an AI, so the stack calls in the script have commands to fill.
class Commanded : public Thing {
public:
    AI* GetAI() const override { return const_cast<AI*>(&ai); }
    AI ai;
};

// Both functions return a value as their last step, so a correct result also shows that the script
// ran to its end. The unknown property must not stop it.
constexpr const char* kScript = R"(
function obj_properties(obj, other)
    obj:SetProperty("bElOnG", 5)
    obj:SetProperty("NoSuchProperty", 9)
    obj:SetPropertyById(4, 8)
    assert(obj:GetPropertyId("LOGO") == 4)
    assert(obj:GetPropertyId("Speed") == -1)
    assert(obj:GetBelong() == 5)
    assert(other:GetParent() == obj)
    assert(obj:GetParent() == nil)
    assert(obj:IsAlive())
    obj:Send(other, "Belong", "= 3")
    other:AddModifier("Belong", "+ 1")
    obj:SetNameFromScript("boss")
    return obj:GetId()
end

function obj_failures(obj)
    assert(obj:GetChild(0) == nil)
    assert(not obj:ApplyAffixByName(""))
    obj:StackOpen()
    obj:StackLoop()
    obj:StackLoop()
    obj:StackClose()
    return obj:GetSchwarz()
end
)";

class ObjScripts : public GameObjects {
protected:
    ObjScripts()
    {
        RegisterObjAIFunctions(nullptr);
        // An EXPECT is used because the fatal ASSERT macros cannot be used in a constructor.
        EXPECT_EQ(Server()->Execute(kScript, "obj_script_test"), SCRIPT_OK);
    }
    static ScriptServer* Server() { return tkx::g_Kernel->GetScriptServer(); }

    // The function's first result as an int; -999 when the call failed.
    int Call(const char* function, Obj* self, Obj* other = nullptr)
    {
        sArgStack stack;
        stack.PushIn().SetObject(self);
        // A null second object is left out altogether, so the function receives one argument.
        if (other)
            stack.PushIn().SetObject(other);
        if (Server()->CallFunction(function, stack, 1) != SCRIPT_OK) {
            // Records the failure here too, so a caller that ignores the result still fails.
            ADD_FAILURE() << GetLastScriptError()->m_message.c_str();
            return -999;
        }
        return static_cast<int>(stack.NextOut().GetFloat());
    }
};

TEST_F(ObjScripts, PropertiesModifiersAndNames)
{
    Thing* obj = NewThing();
    Thing* child = NewThing();
    container->AddObject(obj);
    container->AddObject(child);
    child->SetParent(obj->GetId(), false);
    obj->AddChild(child);

    EXPECT_EQ(Call("obj_properties", obj, child), obj->GetId());
    // The script wrote 5 and 8 to the parent, and the child took them over. The "= 3" and "+ 1"
    // are still queued, as no update has run.
    EXPECT_EQ(child->GetBelong(), 5);
    EXPECT_EQ(child->GetLogo(), 8);
    ASSERT_EQ(child->GetModifiers().size(), 2u);
    EXPECT_EQ(child->GetModifiers()[0].GetSenderId(), obj->GetId());
    // Send names its sender, while AddModifier called from script leaves it invalid.
    EXPECT_EQ(child->GetModifiers()[1].GetSenderId(), INVALID_ID);
    EXPECT_EQ(child->GetModifiers()[1].GetOperation(), MO_ADD);
    EXPECT_EQ(container->GetObjIdByName("boss"), obj->GetId());
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{});
}

TEST_F(ObjScripts, FailuresAndTheCommandStack)
{
    Thing* plain = NewThing();
    container->AddObject(plain);
    // Without an AI the stack calls do not break the script, which still returns its number.
    EXPECT_EQ(Call("obj_failures", plain), plain->GetSchwarz());
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"0"});

    auto* commanded = new Commanded();
    container->AddObject(commanded);
    Call("obj_failures", commanded);
    // The open stack collected both loop commands.
    ASSERT_EQ(commanded->ai.GetCommands().size(), 2u);
    for (const AI::AICommand& command : commanded->ai.GetCommands()) {
        EXPECT_EQ(command.m_num, AI_COMMAND_LOOP);
        EXPECT_TRUE(command.m_params.empty());
    }
    // The StackClose at the end of the script has taken effect, and the commands remain after it.
    EXPECT_FALSE(commanded->ai.IsCommandStackOpen());
    EXPECT_EQ(asserts.texts(), (std::vector<std::string>{"0", "0"}));
}

}  // namespace
}  // namespace gltest
