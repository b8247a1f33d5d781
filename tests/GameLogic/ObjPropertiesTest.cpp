/*
 * Exercises the properties of game objects: lookup by name and id, direct writes, and changes that
 * wait in a queue as modifiers until the object updates. Objects go into the shared container
 * first, since ids, messages and updates run through it; one call of its Update is one pass over
 * them. Messenger sends and receives modifiers, while Thinker and FunctionsFake serve the
 * functions that read parents and command parameters for the AI. Writes to belong and logo also
 * spread from a parent to its children, which several tests follow.
 */
#include "GameObjectFixture.h"

#include "GameLogic/Objects/Base/DamageInfo.h"
#include "GameLogic/Objects/Base/ObjAI.h"
#include "support/LogCapture.h"
#include "support/XmlTestUtil.h"

#include <algorithm>
#include <map>
#include <string>

namespace gltest {
namespace {

using namespace ai;

// Sends a modification to its target on each update, and keeps hit points.
class Messenger : public Thing {
public:
    void Update(float dt, int kind) override
    {
        Obj::Update(dt, kind);
        ++updates;
        // With the default target an object sends nothing, so tests can use a Messenger purely as
        // a receiver.
        if (target != INVALID_ID)
            Send(theObjects->GetEntityByObjId(target), "Belong", text.c_str());
    }
    // Handles hp and echo here and leaves other names to Obj. True means the modifier has been
    // dealt with. A name queued as "Echo" still matches "echo" here.
    bool ApplyModifier(const Modifier& modifier) override
    {
        if (modifier.GetPropertyName() == "hp") {
            modifier.Apply(hp, 100.0f);
            return true;
        }
        // Applying "echo" queues a change of the belong on this same object.
        if (modifier.GetPropertyName() == "echo") {
            AddModifier("belong", "+ 1");
            return true;
        }
        return Obj::ApplyModifier(modifier);
    }
    ObjId target = INVALID_ID;
    std::string text;
    float hp = 100.0f;
    int updates = 0;
};

class ObjProperties : public GameObjects {
protected:
    // Registration accepts a null registry; the test of the AI functions calls it again with a
    // real one.
    ObjProperties() { RegisterObjAIFunctions(nullptr); }

    Messenger* AddMessenger()
    {
        auto* obj = new Messenger();
        obj->SetName(CStr());
        container->AddObject(obj);
        return obj;
    }
};

using test::Logged;

TEST_F(ObjProperties, RegistryAnswersNamesIdsAndKinds)
{
    Thing* thing = NewThing();
    container->AddObject(thing);
    // Case does not matter in a property name, and an unknown name gives -1.
    for (const char* name : {"Belong", "belong", "BELONG"})
        EXPECT_EQ(thing->GetPropertyId(name), 0) << name;
    EXPECT_EQ(thing->GetPropertyId("Speed"), -1);
    EXPECT_EQ(thing->GetPropertyId(""), -1);
    EXPECT_EQ(thing->GetPropertyName(4), "Logo");
    EXPECT_EQ(thing->GetPropertyName(9), "");
    // Kind 0 is also the answer for the unknown id 99, so it does not prove that a property
    // exists.
    const std::map<int, int> kinds = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 0}, {99, 0}};
    for (const auto& [id, kind] : kinds)
        EXPECT_EQ(thing->GetPropertyType(id), kind) << id;
    tkx::Set<CStr> names;
    thing->GetPropertyNames(names);
    tkx::Set<int> ids;
    thing->GetPropertyIds(ids);
    EXPECT_EQ(names.size(), 5u);
    EXPECT_EQ(ids, (tkx::Set<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(thing->GetProperty("prototype").AsString(), "Unknown");
    // A property can have a value and yet no default, as the prototype does.
    EXPECT_TRUE(thing->GetDefaultProperty("Prototype").IsUndefined());
    EXPECT_EQ(thing->GetDefaultPropertyById(0).AsInt(), 1000);
}

TEST_F(ObjProperties, WritesAndTheirFailures)
{
    Thing* parent = NewThing();
    Thing* child = NewThing();
    container->AddObject(parent);
    container->AddObject(child);
    // The link is made from both ends: the child stores its parent, and the parent lists the
    // child, to which it passes belong and logo below.
    child->SetParent(parent->GetId(), false);
    parent->AddChild(child);

    test::LogCapture log;
    // Ids 1 and 2 exist but refuse to be written, while 7 is unknown. All three fail with the same
    // message.
    for (int id : {1, 2, 7}) {
        EXPECT_FALSE(parent->SetPropertyById(id, tkx::AIParam(3)));
        EXPECT_TRUE(Logged(log, "Error: setting invalid property " + std::to_string(id) + " to " +
                                    parent->Describe().c_str()));
    }
    EXPECT_EQ(parent->GetPrototypeId(), -1);
    tkx::AIParam value;
    EXPECT_FALSE(parent->GetPropertyByIndex(-1, value));
    EXPECT_TRUE(parent->GetProperty("Nope").IsUndefined());
    EXPECT_TRUE(Logged(log, std::string("Error: getting invalid property -1 of ") + parent->Describe().c_str()));

    // The number becomes the text "42", and the container finds the object under its new name at
    // once.
    EXPECT_TRUE(parent->SetPropertyById(3, tkx::AIParam(42)));
    EXPECT_EQ(parent->GetName(), "42");
    EXPECT_EQ(container->GetObjIdByName("42"), parent->GetId());

    // Text is converted to a number here, and the child receives the 12 as well.
    EXPECT_TRUE(parent->SetPropertyById(0, tkx::AIParam(CStr("12"))));
    EXPECT_EQ(parent->GetBelong(), 12);
    EXPECT_EQ(child->GetBelong(), 12);
    // An undefined value is not refused: it sets belong to -1, for the child too.
    parent->SetPropertyById(0, tkx::AIParam());
    EXPECT_EQ(child->GetBelong(), -1);
    parent->SetProperty("LOGO", tkx::AIParam(3));
    parent->SetProperty("Unknown", tkx::AIParam(3));
    EXPECT_EQ(child->GetLogo(), 3);
}

TEST_F(ObjProperties, ModifiersWaitForTheObjectsNextUpdate)
{
    // The order of adding matters, because the first object has had its turn when the second one
    // sends.
    Messenger* first = AddMessenger();
    Messenger* second = AddMessenger();
    first->target = second->GetId();
    first->text = "= 5";
    second->target = first->GetId();
    second->text = "= 6";

    container->Update(0.1f, 2, false);
    // The later object applies in the same pass, the earlier one at its next update.
    EXPECT_EQ(second->GetBelong(), 5);
    EXPECT_EQ(first->GetBelong(), 1000);
    ASSERT_EQ(first->GetModifiers().size(), 1u);
    EXPECT_EQ(first->GetModifiers()[0].GetSenderId(), second->GetId());
    // The first object now takes the "= 6" that has waited since the previous pass.
    container->Update(0.1f, 2, false);
    EXPECT_EQ(first->GetBelong(), 6);
}

TEST_F(ObjProperties, DamageAndSelfQueuedModifiers)
{
    Messenger* target = AddMessenger();
    // The source is noted at once, but the damage waits as a modifier: hp stays 100 until the
    // update makes it 100 - 30 = 70.
    target->TakeDamage(DamageInfo{.source = 77, .damage = 30.0f});
    EXPECT_EQ(target->GetLastDamageSource(), 77);
    EXPECT_EQ(target->hp, 100.0f);
    container->Update(0.1f, 2, false);
    EXPECT_EQ(target->hp, 70.0f);

    // Applying echo queues a belong change while the queue is being worked off. That entry must
    // survive the pass: belong stays 1000 with one modifier left, and the next update makes it
    // 1001. The unknown name is dropped without holding up the queue.
    target->AddModifier("Echo", "1");
    target->AddModifier("nothing", "+ 1");
    container->Update(0.1f, 2, false);
    EXPECT_EQ(target->GetBelong(), 1000);
    ASSERT_EQ(target->GetModifiers().size(), 1u);
    container->Update(0.1f, 2, false);
    EXPECT_EQ(target->GetBelong(), 1001);
    EXPECT_TRUE(target->GetModifiers().empty());
}

TEST_F(ObjProperties, BelongModifierKeepingTheValueLeavesChildren)
{
    Messenger* parent = AddMessenger();
    Thing* child = NewThing();
    container->AddObject(child);
    parent->AddChild(child);
    // Set after the link is made, so the child differs from its parent, which still has 1000.
    child->SetBelong(3);
    // 1000 + 0.5 comes out as 1000 in whole numbers, so nothing has changed and the child keeps
    // its 3. The later + 1 gives 1001, a real change, which overwrites the value of the child.
    parent->AddModifier("belong", "+ 0.5");
    container->Update(0.1f, 2, false);
    EXPECT_EQ(child->GetBelong(), 3);
    parent->AddModifier("belong", "+ 1");
    container->Update(0.1f, 2, false);
    EXPECT_EQ(child->GetBelong(), 1001);
}

TEST_F(ObjProperties, BelongModifierOfNoNumberGivesZero)
{
    Messenger* object = AddMessenger();
    object->SetBelong(3);
    // C++ leaves the conversion of NaN to int undefined, so the zero must come from an explicit
    // rule. Starting at 3 shows that the value was really written.
    object->AddModifier("belong", "= nan");
    container->Update(0.1f, 2, false);
    EXPECT_EQ(object->GetBelong(), 0);
}

struct FunctionsFake : IAIFunctionRegistry {
    int RegisterFunction(const char* name, AIFunction function) override
    {
        // A name registered twice would overwrite its entry, so the size checked below counts
        // distinct names.
        functions[name] = function;
        return static_cast<int>(functions.size());
    }
    std::map<std::string, AIFunction> functions;
};

// An AI whose current command has the arguments 10, 11, 12, the top of stack 1 the
// parameters 20, 21, 22 and the top of stack 2 30, 31, 32.
class Thinker : public Thing {
public:
    Thinker()
    {
        auto document = test::ParseDocument(R"(<AI><Command_0 Num="1">)" + Params(10) + R"(</Command_0>
            <Stack1Element_0 StateNum="0">)" + Params(20) + R"(</Stack1Element_0>
            <Stack2Element_0 StateNum="0">)" + Params(30) + "</Stack2Element_0></AI>");
        auto element = test::NewHandle(*document);
        document->FirstChild(element.get(), "AI");
        ai.LoadFromXml(document.get(), element.get());
    }
    // The base method is const but returns a pointer to a changeable AI, hence the cast.
    AI* GetAI() const override { return const_cast<AI*>(&ai); }
    AI ai;

private:
    // Builds three parameters numbered from 0 with rising values: Params(10) gives 10, 11 and 12.
    static std::string Params(int first)
    {
        std::string text;
        for (int i = 0; i < 3; ++i)
            text += "<Param_" + std::to_string(i) + R"( GAIParam_Type="AIPARAM_ID" GAIParam_Value=")" +
                    std::to_string(first + i) + R"("/>)";
        return text;
    }
};

TEST_F(ObjProperties, AIFunctions)
{
    FunctionsFake registry;
    RegisterObjAIFunctions(&registry);
    ASSERT_EQ(registry.functions.size(), 11u);
    Thing* root = NewThing();
    Thing* middle = NewThing();
    Thing* leaf = NewThing();
    for (Thing* thing : {root, middle, leaf})
        container->AddObject(thing);
    // These links are made from the child's side alone, which is enough because the lookups climb
    // from child to parent.
    middle->SetParent(root->GetId(), false);
    leaf->SetParent(middle->GetId(), false);
    // The at call throws for an unregistered name, so a missing function fails the test instead of
    // calling through an empty entry.
    auto call = [&](const char* name, Obj* obj) { return registry.functions.at(name)(obj).AsInt(); };
    // The owner is the top of the chain: the leaf goes past the middle to the root, and the root
    // owns itself. The parent is a single step up.
    EXPECT_EQ(call("AIGetOwnerID", root), root->GetId());
    EXPECT_EQ(call("AIGetOwnerID", middle), root->GetId());
    EXPECT_EQ(call("AIGetOwnerID", leaf), root->GetId());
    EXPECT_EQ(call("AIGetParentID", leaf), middle->GetId());
    EXPECT_TRUE(registry.functions.at("AIGetCmdParam1")(root).IsUndefined());

    auto* thinker = new Thinker();
    container->AddObject(thinker);
    // The names count parameters from 1 and the XML from 0, so parameter 3 of the command is 12
    // and parameter 2 of stack 2 is 31.
    EXPECT_EQ(call("AIGetCmdParam3", thinker), 12);
    EXPECT_EQ(call("AIGetState1Param1", thinker), 20);
    EXPECT_EQ(call("AIGetState2Param2", thinker), 31);
}

}  // namespace
}  // namespace gltest
