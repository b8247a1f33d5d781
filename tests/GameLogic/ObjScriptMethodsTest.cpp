#include "GameObjectFixture.h"

#include "Core/script/ScriptError.h"
#include "Core/script/ScriptServer.h"
#include "Core/script/sArgStack.h"
#include "GameLogic/Objects/Base/ObjAI.h"
#include "support/LogCapture.h"

namespace gltest {
namespace {

using namespace ai;

struct CommandsFake : AI {
    void OpenStack() override { calls.push_back("open"); }
    void CloseStack() override { calls.push_back("close"); }
    void SetCommand(int command, const tkx::AIParam& a, const tkx::AIParam& b, const tkx::AIParam& c) override
    {
        calls.push_back("command " + std::to_string(command) +
                        (a.IsUndefined() && b.IsUndefined() && c.IsUndefined() ? " undefined" : " defined"));
    }
    tkx::AIParam GetCommandParam(int) const override { return {}; }
    tkx::AIParam GetState1Param(int) const override { return {}; }
    tkx::AIParam GetState2Param(int) const override { return {}; }
    std::vector<std::string> calls;
};

class Commanded : public Thing {
public:
    AI* GetAI() const override { return const_cast<CommandsFake*>(&ai); }
    CommandsFake ai;
};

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
    obj:StackClose()
    return obj:GetSchwarz()
end
)";

class ObjScripts : public GameObjects {
protected:
    ObjScripts()
    {
        RegisterObjAIFunctions(nullptr);
        EXPECT_EQ(Server()->Execute(kScript, "obj_script_test"), SCRIPT_OK);
    }
    static ScriptServer* Server() { return tkx::g_Kernel->GetScriptServer(); }

    // The function's first result as an int; -999 when the call failed.
    int Call(const char* function, Obj* self, Obj* other = nullptr)
    {
        sArgStack stack;
        stack.PushIn().SetObject(self);
        if (other)
            stack.PushIn().SetObject(other);
        if (Server()->CallFunction(function, stack, 1) != SCRIPT_OK) {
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
    EXPECT_EQ(child->GetBelong(), 5);
    EXPECT_EQ(child->GetLogo(), 8);
    ASSERT_EQ(child->GetModifiers().size(), 2u);
    EXPECT_EQ(child->GetModifiers()[0].GetSenderId(), obj->GetId());
    EXPECT_EQ(child->GetModifiers()[1].GetSenderId(), INVALID_ID);
    EXPECT_EQ(child->GetModifiers()[1].GetOperation(), MO_ADD);
    EXPECT_EQ(container->GetObjIdByName("boss"), obj->GetId());
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{});
}

TEST_F(ObjScripts, FailuresAndTheCommandStack)
{
    Thing* plain = NewThing();
    container->AddObject(plain);
    EXPECT_EQ(Call("obj_failures", plain), plain->GetSchwarz());
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"0"});

    auto* commanded = new Commanded();
    container->AddObject(commanded);
    Call("obj_failures", commanded);
    EXPECT_EQ(commanded->ai.calls, (std::vector<std::string>{"open", "command 17 undefined", "close"}));
    EXPECT_EQ(asserts.texts(), (std::vector<std::string>{"0", "0"}));
}

}  // namespace
}  // namespace gltest
