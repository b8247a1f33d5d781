// Level triggers: the definition and its filters, the run of the Lua function in the next update,
// the timers, the script methods, the saved state, the failures and the network game.
#include "GameObjectFixture.h"

#include "Core/script/ScriptServer.h"
#include "Core/script/sArgStack.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjAI.h"
#include "GameLogic/Objects/Base/ProcessManager.h"
#include "GameLogic/Objects/Base/PropertyRegistry.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/PlayerPrototypeInfo.h"
#include "GameLogic/Objects/Trigger.h"
#include "GameLogic/Objects/TriggerPrototypeInfo.h"
#include "support/XmlTestUtil.h"

#include <string>
#include <vector>

namespace gltest {
namespace {

using namespace ai;

// What the functions of the triggers report: LOG's lines are awkward to read back.
constexpr const char* kRecorder = "trigger_runs = {}\n"
                                  "function Record(text) trigger_runs[#trigger_runs + 1] = text end\n"
                                  "function RunsText() return table.concat(trigger_runs, ',') end\n";

// These stand outside the fixture because the service hooks are lambdas without captures, which
// can reach only such variables. A test sets them to change what the hooks report.
bool networkGame = false;
ai::Obj* localPlayer = nullptr;

class Triggers : public GameObjects {
protected:
    Triggers()
    {
        // This manager becomes the global one before any trigger exists, so that events sent by
        // objects land in the queue that Frame works off.
        events.SetGlobal();
        GetLiveWorldServices().isNetworkGame = [] { return networkGame; };
        GetLiveWorldServices().localPlayer = [] { return localPlayer; };
        EXPECT_EQ(Server()->Execute(kRecorder, "trigger_test"), 0);
    }
    // The hooks, the two variables and the Lua table all live outside the fixture, so each is put
    // back here. Otherwise the next test would start with this one's network flag, player or
    // recorded runs.
    ~Triggers() override
    {
        GetLiveWorldServices().isNetworkGame = nullptr;
        GetLiveWorldServices().localPlayer = nullptr;
        networkGame = false;
        localPlayer = nullptr;
        Server()->Execute("trigger_runs = {}", "trigger_test");
    }
    static ScriptServer* Server() { return tkx::g_Kernel->GetScriptServer(); }

    Thing* AddThing(const char* name)
    {
        Thing* thing = NewThing();
        // The name is set before the object joins the container, and triggers defined later refer
        // to it by that name in ObjName.
        thing->SetName(CStr(name));
        container->AddObject(thing);
        return thing;
    }

    // A trigger of that name from a "trigger" element, loaded and started.
    Trigger* AddTrigger(const char* name, const std::string& body)
    {
        auto* trigger = new Trigger(&prototype);
        trigger->SetName(CStr(name));
        container->AddObject(trigger);
        Define(trigger, body);
        return trigger;
    }
    void Define(Trigger* trigger, const std::string& body)
    {
        // The body begins inside the opening tag, so it can carry attributes:
        // "active='0'><script>..." sets one, while a body without attributes has to start with
        // ">". The closing tag is added here.
        auto document = test::ParseDocument("<trigger " + body + "</trigger>");
        auto element = test::NewHandle(*document);
        document->FirstChild(element.get(), "trigger");
        trigger->LoadDefinition(document.get(), element.get());
        // Start comes after the definition, since it acts on the events and the script just read.
        // A subscription that fails is logged during this call.
        trigger->Start();
    }

    // One frame as the game logic runs it: the object updates, then the due events.
    void Frame(float dt = 0.1f)
    {
        // The order sets the delay the tests count on. An event posted before a frame is delivered
        // at that frame's end, and the trigger runs its function in the object update of the next
        // one. Hence the pairs of Frame calls between an event and its effect.
        container->Update(dt, 0, false);
        events.Update(dt, 1, 0);
    }

    // Returns what the scripts have recorded since the last call and empties the table, so each
    // call covers only the time between.
    std::vector<std::string> Runs()
    {
        sArgStack stack;
        std::string text;
        if (Server()->CallFunction("RunsText", stack, 1) == 0) {
            const char* result = stack.NextOut().GetString();
            text = result ? result : "";
        }
        Server()->Execute("trigger_runs = {}", "trigger_test");
        std::vector<std::string> runs;
        // Splits at the commas: for "a,b" the first round takes "a" and moves start to 2, the
        // second finds no comma, takes "b" up to the end and moves start past it. An empty text
        // gives no runs. Recorded texts must not contain commas themselves.
        for (size_t start = 0; start < text.size();) {
            const size_t end = std::min(text.find(',', start), text.size());
            runs.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return runs;
    }

    void Send(int eventId, ObjId recipient, ObjId sender, const tkx::AIParam& param1 = tkx::AIParam(),
              const tkx::AIParam& param2 = tkx::AIParam())
    {
        // The event is only queued; it reaches the recipient when events is next updated.
        events.PostEvent(eventId, recipient, sender, 0.0f, param1, param2, 0);
    }

    ProcessManager events;
    TriggerPrototypeInfo prototype;
};

TEST_F(Triggers, WithoutScriptOffAndInactiveNotSubscribed)
{
    Thing* gate = AddThing("Gate");
    // With no script there is nothing to run, so Start leaves the trigger off even though its
    // event and object are valid.
    Trigger* silent = AddTrigger("Silent", "><event eventid='GE_OBJECT_DIE' ObjName='Gate'/>");
    EXPECT_EQ(silent->GetState(), TS_OFF);
    EXPECT_FALSE(silent->IsActivated());
    // Here the script is present and only active='0' holds the trigger back. The event sent before
    // Activate is lost, not kept for later, so the one sent afterwards gives the only run.
    Trigger* later = AddTrigger("Later", "active='0'><event eventid='GE_OBJECT_DIE' ObjName='Gate'/>"
                                         "<script>Record('later ' .. trigger:GetTriggeredObjectID(0))</script>");
    gate->SendEvent(GE_OBJECT_DIE, 0.0f, tkx::AIParam(), tkx::AIParam());
    Frame();
    Frame();
    EXPECT_TRUE(Runs().empty());
    later->Activate();
    gate->SendEvent(GE_OBJECT_DIE, 0.0f, tkx::AIParam(), tkx::AIParam());
    Frame();
    Frame();
    EXPECT_EQ(Runs(), std::vector<std::string>{"later " + std::to_string(gate->GetId())});
}

TEST_F(Triggers, EventsOfOneFrameRunOnceWithTheirIds)
{
    Thing* zone = AddThing("Zone");
    Thing* other = AddThing("Other");
    // The script asks for the ids at -1 and at the amount itself, one step outside the list at
    // either end. Both give -1 instead of an error.
    Trigger* trigger = AddTrigger("Zoned", "><event eventid='GE_OBJECT_ENTERS_LOCATION' ObjName='Zone'/>"
                                           "<script>Record(trigger:GetTriggeredObjectAmount() .. ' ' .. "
                                           "trigger:GetTriggeredObjectID(-1) .. ' ' .. "
                                           "trigger:GetTriggeredObjectID(trigger:GetTriggeredObjectAmount()) .. ' ' .. "
                                           "trigger:GetCallEvent() .. ' ' .. trigger:GetCallObjName())</script>");
    Frame();
    // Five events arrive in one frame, yet the function runs once, with four ids collected. The
    // call event and the object name come from the zone's events, which were posted first; the
    // later ones do not replace them.
    Send(GE_OBJECT_ENTERS_LOCATION, trigger->GetId(), zone->GetId(), tkx::AIParam(7));
    Send(GE_OBJECT_ENTERS_LOCATION, trigger->GetId(), zone->GetId(), tkx::AIParam(7));
    Send(GE_OBJECT_DIE, trigger->GetId(), other->GetId());
    Send(GE_OBJECT_DIE, trigger->GetId(), other->GetId());
    Send(GE_FREE, trigger->GetId(), other->GetId(), tkx::AIParam(5), tkx::AIParam(5));
    Frame();
    Frame();
    EXPECT_EQ(Runs(), std::vector<std::string>{"4 -1 -1 GE_OBJECT_ENTERS_LOCATION Zone"});
    // The list of ids is emptied by the run, so the next run starts from none.
    EXPECT_EQ(trigger->GetTriggeredObjectAmount(), 0);
    // A sender that is gone.
    Send(GE_FREE, trigger->GetId(), 999);
    // One frame is enough, because the caller is noted when the event is delivered and not when
    // the function runs. No object has the id 999, so the name falls back to "Unknown" and the id
    // to INVALID_ID.
    Frame();
    EXPECT_EQ(trigger->GetCallObjName(), "Unknown");
    EXPECT_EQ(trigger->GetCallObjId(), INVALID_ID);
}

TEST_F(Triggers, TimerPeriodStopsOnDeactivateAndRestarts)
{
    // IncCount returns the new count, so the ticks are numbered from 1. The script switches its
    // own trigger off during the third run.
    Trigger* trigger = AddTrigger("Ticker", "><event eventid='GE_TIME_PERIOD' timeout='5'/>"
                                            "<script>Record('tick ' .. trigger:IncCount())\n"
                                            "if trigger:GetCount() == 3 then trigger:Deactivate() end</script>");
    int ticks = 0;
    for (int frame = 0; frame < 200; ++frame) {
        Frame(0.1f);
        ticks += static_cast<int>(Runs().size());
        // Frame 119 ends at about 12 seconds, so the ticks due after 5 and 10 seconds have run.
        // The third follows soon after 15 seconds and ends the period, and the rest of the 20
        // seconds adds none.
        if (frame == 119) {
            EXPECT_EQ(ticks, 2);
        }
    }
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(trigger->GetState(), TS_OFF);
    // Activate starts both the period and the count afresh, hence "tick 1" and not "tick 4". The
    // 52 frames are 5.2 seconds: one full period and two frames for delivery and run.
    trigger->Activate();
    for (int frame = 0; frame < 52; ++frame)
        Frame(0.1f);
    EXPECT_EQ(Runs(), std::vector<std::string>{"tick 1"});
}

TEST_F(Triggers, FramesPassedRunsEveryUpdate)
{
    AddTrigger("Frames", "><event eventid='GE_FRAMES_PASSED' numframes='1'/><script>Record('f')</script>");
    // The first frame covers the delay between event and run, and its result is thrown away. From
    // then on each frame runs the function for the event of the frame before, so five frames give
    // exactly five runs.
    Frame();
    Runs();
    for (int frame = 0; frame < 5; ++frame)
        Frame();
    EXPECT_EQ(Runs().size(), 5u);
}

TEST_F(Triggers, SubscribeRequestRegistersAndFires)
{
    Thing* watcher = AddThing("Watcher");
    Trigger* trigger = AddTrigger("Watched", "><script>Record('ids ' .. trigger:GetTriggeredObjectID(0))</script>");
    Frame();
    // The request names the wanted event in its first parameter, and its sender becomes the object
    // to watch. The request also fires the trigger itself, and the id the script sees is that
    // event number, not the watcher's id.
    Send(GE_SUBSCRIBE, trigger->GetId(), watcher->GetId(), tkx::AIParam(GE_OBJECT_DIE));
    Frame();
    Frame();
    EXPECT_EQ(Runs(), std::vector<std::string>{"ids " + std::to_string(GE_OBJECT_DIE)});
    ASSERT_EQ(trigger->GetEventRecipients().size(), 1u);
    EXPECT_EQ(trigger->GetEventRecipients()[0].eventId, GE_OBJECT_DIE);
}

TEST_F(Triggers, MissingObjectLoggedAndBroadcastStillFires)
{
    // The mark is set before the trigger is made, because the failed subscription is logged while
    // it starts.
    const size_t mark = testlog::Mark();
    AddTrigger("Lonely", "><event eventid='GE_OBJECT_DIE'/><script>Record('lonely')</script>");
    const std::string log = testlog::Since(mark);
    EXPECT_NE(log.find("***************** TRIGGER ERROR *******************"), std::string::npos) << log;
    // The event has no ObjName, so the name in the message is empty and two blanks stand in a row.
    EXPECT_NE(log.find("Error: object  not found. Trigger Lonely can't subscribe for GE_OBJECT_DIE"),
              std::string::npos)
        << log;
    Frame();
    // A broadcast needs no subscription to a certain object, so the trigger still gets it after
    // its own subscription failed.
    Send(GE_OBJECT_DIE, BROADCAST_ID, INVALID_ID);
    Frame();
    Frame();
    EXPECT_EQ(Runs(), std::vector<std::string>{"lonely"});
}

TEST_F(Triggers, ScriptFailuresAndBadNames)
{
    struct Case {
        const char* name;
        const char* script;
        bool compiled;
    };
    // The flag says whether the script should count as compiled straight after loading. The
    // trigger's name becomes part of the chunk, so a name that is no plain Lua identifier, such as
    // "a b", fails although its script is valid. The last case compiles and fails only when it
    // runs.
    const Case cases[] = {
        {"Syntax", "Record(", false},
        {"a b", "Record('a b')", false},
        // A name that would add statements to the chunk.
        {"x()end Record('injected') function y", "Record('y')", false},
        {"Runtime", "error('boom')", true},
    };
    for (const Case& c : cases) {
        const size_t mark = testlog::Mark();
        Trigger* trigger = AddTrigger(c.name, std::string("><event eventid='GE_FRAMES_PASSED'/><script>") +
                                                  c.script + "</script>");
        EXPECT_EQ(trigger->IsScriptCompiled(), c.compiled) << c.name;
        Frame();
        Frame();
        Frame();
        // A failure at run time drops the compiled function too, so after the frames the four
        // cases look alike: no function, no ids waiting, an error in the log. The trigger stays
        // activated all the same.
        EXPECT_FALSE(trigger->IsScriptCompiled()) << c.name;
        EXPECT_EQ(trigger->GetTriggeredObjectAmount(), 0);
        EXPECT_NE(testlog::Since(mark).find("TRIGGER ERROR"), std::string::npos) << c.name;
        EXPECT_TRUE(trigger->IsActivated()) << c.name;
    }
    EXPECT_TRUE(Runs().empty());
}

TEST_F(Triggers, NetworkGameDisablesAfterOneBanner)
{
    networkGame = true;
    Trigger* trigger = AddTrigger("Net", "><event eventid='GE_FRAMES_PASSED'/><script>Record('net')</script>");
    // The mark comes after the trigger is made, so the log covers the frames alone.
    const size_t mark = testlog::Mark();
    for (int frame = 0; frame < 4; ++frame)
        Frame();
    const std::string log = testlog::Since(mark);
    // Equal first and last positions mean at most one banner, but also hold when there is none;
    // the next check rules that out. The function is dropped with the banner, so later frames stay
    // silent.
    EXPECT_EQ(log.find("TRIGGER ERROR"), log.rfind("TRIGGER ERROR")) << log;
    EXPECT_NE(log.find("TRIGGER ERROR"), std::string::npos);
    EXPECT_FALSE(trigger->IsScriptCompiled());
    EXPECT_TRUE(Runs().empty());
}

TEST_F(Triggers, NothingRunsAfterThePlayersVehicleIsLost)
{
    PlayerPrototypeInfo playerPrototype;
    Player player(&playerPrototype);
    localPlayer = &player;
    AddTrigger("Frames", "><event eventid='GE_FRAMES_PASSED'/><script>Record('f')</script>");
    Frame();
    Frame();
    // The first frame delivers the event and the second runs the function, which makes one run.
    // The second frame has also delivered another event, and that one must no longer run once the
    // vehicle is destroyed.
    EXPECT_EQ(Runs().size(), 1u);
    player.SetVehicleDestroyed();
    for (int frame = 0; frame < 3; ++frame)
        Frame();
    EXPECT_TRUE(Runs().empty());
}

TEST_F(Triggers, SavedStateComesBack)
{
    RegisterObjAIFunctions(nullptr);
    Trigger::RegisterProperties();
    Trigger* trigger = AddTrigger("Kept", "><event eventid='GE_TIME_PERIOD' timeout='2.5'/>"
                                          "<script>Record('kept')</script>");
    // A trigger belongs to no side: its Belong is never saved.
    trigger->SetBelong(5);
    EXPECT_EQ(trigger->GetPropertyId("Belong"), 0);
    EXPECT_EQ(trigger->GetPropertyType(0), PK_NEVER_SAVED);
    Frame();
    trigger->IncCount();
    trigger->IncCount();
    trigger->SetVar("x", tkx::AIParam(3.5f));
    // Asking for an unset variable gives an undefined value and also leaves an entry behind, which
    // is why "unknown" turns up in the list of saved variables at the end.
    EXPECT_TRUE(trigger->Var("unknown").IsUndefined());
    trigger->AddTriggeredObjectID(12);
    trigger->AddTriggeredObjectID(12);
    Send(GE_FREE, trigger->GetId(), trigger->GetId());
    // Only the events are updated, not the objects. The trigger has taken the event but not yet
    // run its function, so it can be saved in the middle, in TS_ACTION.
    events.Update(0.1f, 1, 0);
    ASSERT_EQ(trigger->GetState(), TS_ACTION);

    auto document = test::NewDocument();
    auto element = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Object");
    trigger->SaveToXml(document.get(), element.get());
    auto runtime = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Runtime");
    trigger->SaveRuntimeToXml(document.get(), runtime.get());
    const auto attributes = test::AttributesOf(element.get());
    EXPECT_EQ(attributes.at("State"), "TS_ACTION");
    // The ids are saved as a list, not a set: 12 was added twice and is written twice.
    EXPECT_EQ(attributes.at("ObjectIDs"), "12 12");
    EXPECT_EQ(attributes.count("Belong"), 0u);
    EXPECT_EQ(test::AttributesOf(runtime.get()).at("CanUpdate"), "1");

    auto* loaded = new Trigger(&prototype);
    loaded->SetName(CStr());
    container->AddObject(loaded);
    Trigger& restored = *loaded;
    // The object element is loaded first and the runtime element second, in the order they were
    // saved. Together they bring back the state, the count of 2, the timeout as the pause and the
    // name of the event that was waiting.
    restored.LoadFromXml(document.get(), element.get());
    restored.LoadRuntimeFromXml(document.get(), runtime.get());
    EXPECT_EQ(restored.GetState(), TS_ACTION);
    EXPECT_EQ(restored.GetCount(), 2);
    EXPECT_FLOAT_EQ(restored.GetPause(), 2.5f);
    EXPECT_FLOAT_EQ(restored.Var("x").AsFloat(), 3.5f);
    EXPECT_TRUE(restored.Var("unknown").IsUndefined());
    EXPECT_EQ(restored.GetTriggeredObjectAmount(), 2);
    EXPECT_EQ(restored.GetCallEventName(), std::string("GE_FREE"));

    auto again = test::NewDocument();
    auto againElement = test::NewHandle(*again, tkx::cmn::XML_ELEMENT, "Object");
    restored.SaveToXml(again.get(), againElement.get());
    std::string variables;
    ai::ForEachChildElement(again.get(), againElement.get(), "Variable", [&](tkx::cmn::XmlNode* variable) {
        variables += test::AttributesOf(variable).at("name") + ":" + test::AttributesOf(variable).at("GAIParam_Type") + " ";
    });
    EXPECT_EQ(variables, "unknown:AIPARAM_UNDEFINE x:AIPARAM_FLOAT ");
    restored.SetName(CStr("Restored"));
    // A new definition takes the trigger out of the restored TS_ACTION. Having a script but
    // active='0', it waits in TS_EVENTWAIT, unlike the trigger without a script, which is TS_OFF.
    Define(&restored, "active='0'><script>Record('restored')</script>");
    EXPECT_EQ(restored.GetState(), TS_EVENTWAIT);
}

}  // namespace
}  // namespace gltest
