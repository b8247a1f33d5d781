// A concrete game object and its prototype record for the tests, a level trigger that counts
// the definitions it reads, a container made global and a prototype manager whose factory knows
// the test classes "Thing" and "Trigger".
#pragma once
#include "Core/Kernel.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/PrototypeInfo.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Base/TriggerDefinition.h"
#include "Core/xml/XmlNode.h"
#include "support/AssertRecorder.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace gltest {

class Thing : public ai::Obj {
public:
    using ai::Obj::Obj;
    // Accepts children of every class, so tests can nest objects freely.
    bool CanAddChild(const tkx::Class*) const override { return true; }
    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }
};
inline tkx::Class Thing::s_class = {"Thing", sizeof(Thing), nullptr, &ai::Obj::StaticClass};

class ThingPrototypeInfo : public ai::PrototypeInfo {
public:
    ai::Obj* CreateObject() const override { return new Thing(this); }
    void CopyFrom(const ai::PrototypeInfo& parent) override { ai::PrototypeInfo::operator=(parent); }
    // Counts the calls instead of reading the element; a test can tell how often a refresh reached
    // this record.
    void RefreshFromXml(tkx::cmn::XmlFile*, tkx::cmn::XmlNode*) override { ++refreshes; }
    int refreshes = 0;
};

class TestTrigger : public ai::Obj, public ai::ITriggerDefinition {
public:
    using ai::Obj::Obj;
    void LoadDefinition(tkx::cmn::XmlFile*, tkx::cmn::XmlNode* element) override
    {
        ++definitions;
        const char* active = element->GetAttribute("active");
        // A missing attribute arrives as null, which std::string must not be built from, so absent
        // and empty both end up as "".
        lastActive = active ? active : "";
    }
    void Start() override { ++starts; }
    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }
    int definitions = 0;
    int starts = 0;
    std::string lastActive;
};
inline tkx::Class TestTrigger::s_class = {"Trigger", sizeof(TestTrigger), nullptr, &ai::Obj::StaticClass};

class TestTriggerPrototypeInfo : public ai::PrototypeInfo {
public:
    ai::Obj* CreateObject() const override { return new TestTrigger(this); }
};

// The names compared are those of the class records, so TestTrigger is reached as "Trigger". Any
// other name yields null.
inline ai::PrototypeInfo* MakeRecord(const CStr& className)
{
    if (className == "Trigger")
        return new TestTriggerPrototypeInfo;
    return className == "Thing" ? new ThingPrototypeInfo : nullptr;
}

struct EventQueueFake : ai::IGameEventQueue {
    void AddEvent(const ai::GameEvent& event) override
    {
        // Events without a recipient are dropped here, so tests that count entries see only the
        // addressed ones.
        if (event.m_recipient != ai::INVALID_ID)
            events.push_back(event);
    }
    std::vector<ai::GameEvent> events;
};

class GameObjects : public ::testing::Test {
protected:
    // The members already exist when this body runs, so the globals are given pointers to finished
    // objects.
    GameObjects()
    {
        testlog::Open();
        container->SetGlobal();
        ai::SetPrototypeManager(&prototypes);
        ai::GetObjServices().events = &queue;
    }
    ~GameObjects() override
    {
        // The container goes first, while the prototype manager and the event queue are still
        // installed for objects being destroyed. Then the globals are cleared, because the members
        // they point to die right after this body. The whole services record is reset, which also
        // drops services a derived fixture has set.
        container.reset();
        ai::SetPrototypeManager(nullptr);
        ai::GetObjServices() = ai::ObjServices();
    }
    Thing* NewThing()
    {
        // Made without a prototype and not added to the container, so the caller has to place or
        // delete it.
        Thing* thing = new Thing();
        thing->SetName(CStr());
        return thing;
    }

    test::AssertRecorder asserts;
    EventQueueFake queue;
    ai::PrototypeManager prototypes{&MakeRecord};
    std::unique_ptr<ai::ObjContainer> container = std::make_unique<ai::ObjContainer>();
};

}  // namespace gltest
