// A game logic with a level for the tests of the live-world file and of the level load: a
// headless application that records the game's application events, recording stand-ins for the
// managers and level objects of other subsystems (registered under their class names; each
// call is written to the log as "call: ..." so that it falls into place among the load's own
// lines), test classes named after the game classes the load treats apart (Player, Barricade,
// Ware, JointedObj, Workshop and the transient classes), a prototype manager of them and the
// level's files in a temporary folder.
#pragma once
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/Object.h"
#include "Core/script/ScriptServer.h"
#include "Core/xml/XmlNode.h"
#include "Engine/level/Level.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/GameObjectInterfaces.h"
#include "GameLogic/LevelManagers.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeInfo.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Base/TriggerDefinition.h"
#include "Statistic/StatisticClasses.h"
#include "support/AssertRecorder.h"
#include "support/HeadlessApplication.h"
#include "support/LogCapture.h"
#include "support/RepositoryFile.h"
#include "support/TempFolder.h"
#include "support/TestLog.h"
#include "support/world/EmptyWorld.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace levelloadfixture {

inline void Call(const std::string& text)
{
    tkx::LogLine(tkx::LOG_INFO, CStr(("call: " + text).c_str()));
}

// The last component of a level path, so that the lines do not depend on the folder.
inline std::string FileName(const CStr& path)
{
    const std::string text = path.c_str();
    // Both separators count because the paths mix them: "data\\gamedata\\Relationship.xml" has
    // backslashes, while the temporary folder's paths follow the platform. Either way the result
    // is the part after the last one, here "Relationship.xml"; a path without a separator comes
    // back whole.
    const size_t slash = text.find_last_of("\\/");
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

// One counter shared by the Thing objects and the types derived from them. It is returned by
// reference so that Update can raise it and the fixture can set it to zero.
inline int& Updates()
{
    static int updates = 0;
    return updates;
}

// A game object of one of the test classes below; its class comes from its record.
class Thing : public ai::Obj {
public:
    // The class record is not owned and must outlive the object; ThingRecord passes entries of
    // g_classes, which have static storage.
    explicit Thing(tkx::Class* cl) : m_class(cl) {}
    // Answering with the record given at construction lets one C++ type stand for several game
    // classes: a "Ware" and a "Barricade" are both plain Thing objects.
    tkx::Class* GetClass() const override { return m_class; }
    bool CanAddChild(const tkx::Class*) const override { return true; }
    // Neither the time step nor the second argument matters here: three objects updated once raise
    // the counter by 3.
    void Update(float, int) override { ++Updates(); }

private:
    tkx::Class* m_class;
};

class TestPlayer : public Thing, public ai::IPlayer {
public:
    using Thing::Thing;
    void OnAddedToGame() override {}
    // The id is resolved at each call instead of keeping a pointer, so the answer follows the
    // container's present contents. theObjects must exist when this is called.
    ai::Obj* GetVehicle() override { return ai::theObjects->GetEntityByObjId(vehicle); }
    void SetControlInput(const CameraParams&) override {}
    void SetFireButton(int, bool) override {}
    void RefreshInfoCone() override {}
    void SetCompassDestination(int) override {}
    ai::ObjId vehicle = ai::INVALID_ID;
};

// A level trigger: counts the definitions it is given.
class LevelTrigger : public Thing, public ai::ITriggerDefinition {
public:
    using Thing::Thing;
    // The XML is left unread; a test can only tell how many definitions arrived, not what they
    // held.
    void LoadDefinition(tkx::cmn::XmlFile*, tkx::cmn::XmlNode*) override { ++definitions; }
    void Start() override {}
    int definitions = 0;
};

// The creator field is null, since objects of these classes are made by ThingRecord::CreateObject.
// Each size must match the type made there: TestPlayer for "Player", LevelTrigger for "Trigger",
// Thing for the rest. A new class needs an entry here, and also a branch there if it has a type of
// its own.
inline tkx::Class g_classes[] = {
    {"Thing", sizeof(Thing), nullptr, &ai::Obj::StaticClass},
    {"Player", sizeof(TestPlayer), nullptr, &ai::Obj::StaticClass},
    {"Barricade", sizeof(Thing), nullptr, &ai::Obj::StaticClass},
    {"Ware", sizeof(Thing), nullptr, &ai::Obj::StaticClass},
    {"JointedObj", sizeof(Thing), nullptr, &ai::Obj::StaticClass},
    {"Workshop", sizeof(Thing), nullptr, &ai::Obj::StaticClass},
    {"ParticleSplinter", sizeof(Thing), nullptr, &ai::Obj::StaticClass},
    {"CinematicMover", sizeof(Thing), nullptr, &ai::Obj::StaticClass},
    {"Trigger", sizeof(LevelTrigger), nullptr, &ai::Obj::StaticClass},
};

// The pointer leads into g_classes itself, so it stays valid and can be compared by address. An
// unknown name gives null, which MakeThingRecord relies on to refuse a class.
inline tkx::Class* FindTestClass(const CStr& name)
{
    for (tkx::Class& cl : g_classes)
        if (name == cl.m_name)
            return &cl;
    return nullptr;
}

class ThingRecord : public ai::PrototypeInfo {
public:
    ai::Obj* CreateObject() const override
    {
        // The result is used without a check: m_className must be a name from g_classes.
        // MakeThingRecord keeps to this by making records for such names only.
        tkx::Class* cl = FindTestClass(m_className);
        if (std::strcmp(cl->m_name, "Player") == 0)
            return new TestPlayer(cl);
        if (std::strcmp(cl->m_name, "Trigger") == 0)
            return new LevelTrigger(cl);
        // The remaining classes differ only in the record handed over, so "Workshop" yields a
        // Thing whose GetClass names Workshop.
        return new Thing(cl);
    }
};

inline ai::PrototypeInfo* MakeThingRecord(const CStr& className)
{
    // The class found here serves only as a test of the name; the record looks it up again when it
    // creates an object.
    return FindTestClass(className) ? new ThingRecord : nullptr;
}

// The prototypes every test knows.
inline const char* const kPrototypes = "<Prototypes>"
                                       "<Prototype Class=\"Player\" Name=\"player\"/>"
                                       "<Prototype Class=\"Thing\" Name=\"thing\"/>"
                                       "<Prototype Class=\"Barricade\" Name=\"barricade\"/>"
                                       "<Prototype Class=\"Ware\" Name=\"fuel\"/>"
                                       "<Prototype Class=\"JointedObj\" Name=\"chain\"/>"
                                       "<Prototype Class=\"Workshop\" Name=\"workshop\"/>"
                                       "<Prototype Class=\"ParticleSplinter\" Name=\"splinter\"/>"
                                       "<Prototype Class=\"CinematicMover\" Name=\"mover\"/>"
                                       "<Prototype Class=\"Trigger\" Name=\"trigger\"/>"
                                       "</Prototypes>";

// The stand-ins of other subsystems' managers and level objects.
class FakeRelationship : public Object, public ai::IRelationshipStore {
public:
    void LoadFromFile(const CStr& path) override { Call("Relationship.Load " + FileName(path)); }
    void LoadDefaultsFromFile(const CStr& path) override { Call("Relationship.LoadDefaults " + FileName(path)); }
    void LoadFromXml(tkx::cmn::XmlFile*, tkx::cmn::XmlNode* element) override
    {
        // A missing attribute comes back as a null pointer, which must not reach std::string, so
        // it is logged as empty text.
        const char* table = element->GetAttribute("Table");
        Call(std::string("Relationship.LoadXml ") + (table ? table : ""));
    }
    // A fixed value marks the saved element: when it is loaded again, the log shows
    // "Relationship.LoadXml saved".
    void SaveToXml(tkx::cmn::XmlFile*, tkx::cmn::XmlNode* element) override { element->SetAttribute("Table", "saved"); }
    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }
};
// Defined outside the class because sizeof needs the complete type. The creator function lets the
// kernel make the object from its class name.
inline tkx::Class FakeRelationship::s_class = {"Relationship", sizeof(FakeRelationship),
                                               tkx::CreateInstanceOf<FakeRelationship>, &Object::StaticClass};

class FakeSkins : public Object, public ai::ISkinStore {
public:
    void LoadFromXml(tkx::cmn::XmlFile*, tkx::cmn::XmlNode* element) override
    {
        const char* skins = element ? element->GetAttribute("FreeSkins") : nullptr;
        // Three cases stay apart in the log: no element gives "none", an element without FreeSkins
        // gives nothing after the space, and otherwise the attribute's text follows.
        Call(std::string("SkinManager.LoadXml ") + (element ? (skins ? skins : "") : "none"));
    }
    void SaveToXml(tkx::cmn::XmlFile*, tkx::cmn::XmlNode* element) override { element->SetAttribute("FreeSkins", "3 2 1"); }
    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }
};
inline tkx::Class FakeSkins::s_class = {"SkinManager", sizeof(FakeSkins), tkx::CreateInstanceOf<FakeSkins>,
                                        &Object::StaticClass};

// A level data file of one class, reported under that class's name.
template <const char* kName> class FakeDataFile : public Object, public ai::ILevelDataFile {
public:
    bool LoadFromFile(const CStr& path) override
    {
        Call(std::string(kName) + ".Load " + FileName(path));
        // Success is reported without opening the file, so the level's data files of these classes
        // need not exist.
        return true;
    }
    // Each instantiation has its own static record, so one template supplies several separate
    // kernel classes.
    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }
};
template <const char* kName>
inline tkx::Class FakeDataFile<kName>::s_class = {kName, sizeof(FakeDataFile), tkx::CreateInstanceOf<FakeDataFile>,
                                                  &Object::StaticClass};
// These are named arrays because a string literal cannot be a template argument for a pointer. The
// text serves both as the registered class name and as the start of the log line, as in
// "QuestStateManager.Load QuestStates.xml".
inline constexpr char kQuestStates[] = "QuestStateManager";
inline constexpr char kExternalPaths[] = "ExternalPaths";
inline constexpr char kPlayerPassMap[] = "PlayerPassMap";

class FakeBotPaths : public Object, public ai::IBotPathCache {
public:
    void Build(Object* externalPaths) override
    {
        // Logging the class of the object received shows whether the external paths were already
        // there when the cache was built; null is logged as "none".
        Call(std::string("BotPathCache.Build ") + (externalPaths ? externalPaths->GetClass()->m_name : "none"));
    }
    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }
};
inline tkx::Class FakeBotPaths::s_class = {"BotPathCache", sizeof(FakeBotPaths), tkx::CreateInstanceOf<FakeBotPaths>,
                                           &Object::StaticClass};

class FakeNavigationMap : public Object, public ai::INavigationMap {
public:
    void SetUp(float cellX, float cellY, float sizeX, float sizeY) override
    {
        // The casts keep the line short and exact: 16.0f is logged as "16", where std::to_string
        // of the float would give "16.000000". Fractions are cut off, so 2.5 would show as "2".
        Call("Map.SetUp " + std::to_string(int(cellX)) + " " + std::to_string(int(cellY)) + " " +
             std::to_string(int(sizeX)) + " " + std::to_string(int(sizeY)));
    }
    void Reset() override { Call("Map.Reset"); }
    void Clear() override { Call("Map.Clear"); }
    void MakeCurrent(bool current) override { Call(current ? "Map.MakeCurrent" : "Map.NotCurrent"); }
    void LoadFromFile(const CStr& path) override { Call("Map.Load " + FileName(path)); }
    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }
};
inline tkx::Class FakeNavigationMap::s_class = {"Map", sizeof(FakeNavigationMap),
                                                tkx::CreateInstanceOf<FakeNavigationMap>, &Object::StaticClass};

class FakeProfiles : public Object, public ai::IProfileManager, public ai::IProfileGameObjects {
public:
    void SaveCurrentProfile() override {}
    void LoadCurrentProfileGameObjects(const CStr& levelName) override
    {
        // The level name is logged as received, without FileName, so a path passed here would show
        // in full.
        Call(std::string("Profile.LoadGameObjects ") + levelName.c_str());
    }
    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }
};
inline tkx::Class FakeProfiles::s_class = {"ProfileManager", sizeof(FakeProfiles),
                                           tkx::CreateInstanceOf<FakeProfiles>, &Object::StaticClass};

// The application events of the game, posted ones once they are dispatched.
class EventApplication final : public testsupport::HeadlessApplication {
public:
    EventApplication() : HeadlessApplication("Skidrail.log") {}
    int OnEvent(const tkx::ApplicationEvent& event) override
    {
        // Both ends of the range are included. Of the payload only the first integer is kept, so
        // events that differ elsewhere in it compare as equal.
        if (event.m_type >= 66541 && event.m_type <= 66574)
            events.push_back({event.m_type, event.m_payload.i[0]});
        // Recording does not consume the event: the base class handles it too, whether or not it
        // was in the range.
        return HeadlessApplication::OnEvent(event);
    }
    struct Event {
        int type;
        int id;
        // Member-wise equality lets a test compare the whole events vector with an expected list.
        bool operator==(const Event&) const = default;
    };
    std::vector<Event> events;
};

inline std::vector<int>& Progress()
{
    // RecordProgress is a free function with no fixture to write to, so the percentages are kept
    // in a static, in the order they were reported.
    static std::vector<int> progress;
    return progress;
}

inline void RecordProgress(int percent)
{
    Progress().push_back(percent);
}

class LevelLoad : public ::testing::Test {
protected:
    static constexpr tkx::Class* kManagers[] = {
        &FakeRelationship::s_class,   &FakeSkins::s_class,
        &FakeDataFile<kQuestStates>::s_class,
        &FakeDataFile<kExternalPaths>::s_class, &FakeDataFile<kPlayerPassMap>::s_class,
        &FakeBotPaths::s_class,
        &FakeNavigationMap::s_class,  &FakeProfiles::s_class,
    };

    LevelLoad()
    {
        testlog::Open();
        // The two statics outlive a fixture, so values from an earlier test in the same process
        // would otherwise be counted in this one.
        Updates() = 0;
        Progress().clear();
        for (tkx::Class* cl : {ai::ObjContainer::StaticClass(), ai::DynamicScene::StaticClass()})
            Register(cl);
        for (tkx::Class* cl : kManagers)
            Register(cl);
        for (tkx::Class& cl : g_classes)
            Register(&cl);
        // A copy of the whole structure, taken before the next lines change it, so that the
        // destructor can put the former services back.
        m_savedServices = ai::GetLevelServices();
        ai::GetLevelServices().showLoadingProgress = &RecordProgress;
        ai::GetLevelServices().passage = nullptr;

        logic = std::make_unique<ai::GameLogic>();
        ai::g_GameLogic = logic.get();
        // Read after the game logic is made and before the test's manager takes its place; the
        // destructor sets this manager again before the logic is destroyed.
        m_ownPrototypes = ai::GetPrototypeManager();
        ai::SetPrototypeManager(&prototypes);
        // The lambda captures nothing and goes through the global, so g_GameLogic must be set
        // whenever a prototype is refreshed.
        prototypes.SetRefreshObserver([](int id) { ai::g_GameLogic->OnPrototypeRefreshed(id); });
        // Init reads the charisma tables, a critical error when they are missing.
        ai::g_GlobalProperties.m_charismaPath = test::RepositoryFile("data/gamedata/Charisma.xml").c_str();
        logic->Init();
        ai::g_GlobalProperties.m_gameObjectsPath = folder.Write("GameObjects.xml", kPrototypes).c_str();
        ai::g_GlobalProperties.m_relationshipPath = "data\\gamedata\\Relationship.xml";
        ai::g_GlobalProperties.m_questsPath =
            folder.Write("Quests.xml", "<quests><quest Name='global'/></quests>").c_str();
        folder.Write("localQuests.xml", "<quests><quest Name='canyon'/></quests>");

        Level& level = world.level();
        level.m_path = folder.path().string().c_str();
        level.m_levelName = "canyon";
        level.m_levelSize = 4;
        level.m_passMap = "passmap.raw";
        level.m_passMapCellSize = 16;
        // This file is not written by the constructor: a test that needs it calls WriteScene,
        // which uses the same name in the level's folder.
        level.m_serverDyn = "DynamicScene.xml";
        level.m_serverQuestStates = "QuestStates.xml";
        level.m_serverExternalPaths = "external_paths.xml";
        level.m_playerPassMap = "player_passmap.bin";
        level.m_objectNames = "object_names.xml";
        level.m_localQuests = "localQuests.xml";
    }
    ~LevelLoad() override
    {
        // The teardown goes from users to what they use: the level ends and the objects are
        // cleared first, then the logic is shut down, then the prototypes they came from are
        // emptied, and the classes are unregistered last.
        tkx::g_Kernel->UnregisterGlobalObject("g_Player");
        logic->EndLevel();
        // The container may be absent at this point, so it is cleared only if there is one.
        if (ai::theObjects)
            ai::theObjects->Clear(true);
        logic->Done();
        ai::SetPrototypeManager(m_ownPrototypes);
        prototypes.Clear();
        logic.reset();
        ai::GetLevelServices() = m_savedServices;
        ai::g_GlobalProperties.m_charismaPath = m_savedCharismaPath;
        for (tkx::Class* cl : m_registered)
            tkx::g_Kernel->UnregisterClass(cl);
    }

    void Register(tkx::Class* cl)
    {
        // A name the kernel already knows is left alone and not noted in m_registered, so the
        // destructor does not remove a class that something else registered.
        if (tkx::g_Kernel->FindClass(cl->m_name))
            return;
        tkx::g_Kernel->RegisterClass(cl);
        m_registered.push_back(cl);
    }

    // Prototypes loaded as a first map's load does.
    void LoadPrototypes() { prototypes.LoadFromFile(ai::g_GlobalProperties.m_gameObjectsPath.c_str()); }
    std::string WriteScene(const std::string& body, const std::string& attributes = "")
    {
        // The attributes go into the start tag as raw text and the body between the tags, so both
        // must already be valid XML. Without attributes the tag is "<DynamicScene >", which is
        // still well formed.
        return folder.Write("DynamicScene.xml", "<DynamicScene " + attributes + ">" + body + "</DynamicScene>");
    }
    // The live-world element of a text.
    bool LoadSceneText(const std::string& text)
    {
        // Written as scene.xml, apart from the level's own DynamicScene.xml, and read straight
        // into the current scene with a default filter, without a level load. gDynamicScene must
        // exist; the result is the loader's own.
        return ai::gDynamicScene->LoadFromFile(CStr(folder.Write("scene.xml", text).c_str()), ai::LoadFilter());
    }
    ai::Obj* Named(const char* name) const { return ai::theObjects->GetEntityByObjName(name); }
    ai::Obj* FirstPlayer() const
    {
        // Null stands for no players, so a test can check for one without indexing an empty list.
        return logic->GetPlayers().empty() ? nullptr : logic->GetPlayers()[0];
    }
    static void DefineInitPlayer(const char* body)
    {
        // Executing this text only defines the function; the body runs when InitPlayer is called.
        // The body "x = 1" becomes "function InitPlayer() x = 1 end".
        tkx::g_Kernel->GetScriptServer()->Execute((std::string("function InitPlayer() ") + body + " end").c_str(),
                                                  "initplayer");
    }

    // Declared first, so it is built before the other members and destroyed after them.
    EventApplication application;
    test::AssertRecorder asserts;
    // The game's statistics (its game time among them) are made by class name.
    statisticclasses::RegisteredKinds statisticKinds;
    test::TempFolder folder;
    // Starts empty, with MakeThingRecord deciding which classes it can hold; kPrototypes gets in
    // only through a load such as LoadPrototypes.
    ai::PrototypeManager prototypes{&MakeThingRecord};
    std::unique_ptr<ai::GameLogic> logic;
    test::EmptyWorld world;

private:
    std::vector<tkx::Class*> m_registered;
    ai::LevelServices m_savedServices;
    // Member initializers run before the constructor's body, so this holds the path from before
    // the body replaces it.
    CStr m_savedCharismaPath = ai::g_GlobalProperties.m_charismaPath;
    ai::PrototypeManager* m_ownPrototypes = nullptr;
};

}  // namespace levelloadfixture
