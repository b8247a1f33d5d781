// A level's live-world file of 5,000 objects (each with a name, a changed side and a logo, every
// tenth with a child object) loaded by the live world into an emptied container: the file read
// through the file server and parsed, every "Object" element made into a live object, the
// players' names registered again and every object built. Beside it, TinyXML's own LoadFile of
// the same file, which only reads and parses it.
#include "Core/Kernel.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeInfo.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <memory>
#include <string>

namespace {

constexpr int kObjects = 5000;

class LevelObj final : public ai::Obj {
public:
    bool CanAddChild(const tkx::Class*) const override { return true; }
};

class LevelObjPrototypeInfo final : public ai::PrototypeInfo {
public:
    ai::Obj* CreateObject() const override { return new LevelObj; }
};

ai::PrototypeInfo* MakeLevelRecord(const CStr&)
{
    return new LevelObjPrototypeInfo;
}

std::string LiveWorldText()
{
    std::string text = "<?xml version=\"1.0\" encoding=\"windows-1251\" standalone=\"yes\" ?>\n<DynamicScene LastId=\"12\">\n"
                       "\t<TargetNamesForDestroy Names=\"prop10 prop20\" />\n\t<AllowedWaresForDrop Prototypes=\"\" />\n";
    for (int i = 0; i < kObjects; ++i) {
        const std::string name = "prop" + std::to_string(i);
        text += "\t<Object Prototype=\"prop\" Name=\"" + name + "\" Belong=\"" + std::to_string(1000 + i % 7) +
                "\" Logo=\"" + std::to_string(i % 5) + "\"";
        text += i % 10 == 0 ? ">\n\t\t<Object Prototype=\"prop\" Name=\"" + name + "_part\" />\n\t</Object>\n" : " />\n";
    }
    return text + "</DynamicScene>\n";
}

// A game logic with a live world and the prototypes "player" and "prop".
struct LiveWorld {
    LiveWorld()
    {
        for (tkx::Class* cl : {ai::ObjContainer::StaticClass(), ai::DynamicScene::StaticClass()})
            if (!tkx::g_Kernel->FindClass(cl->m_name))
                tkx::g_Kernel->RegisterClass(cl);
        logic = std::make_unique<ai::GameLogic>();
        ai::g_GameLogic = logic.get();
        own = ai::GetPrototypeManager();
        ai::SetPrototypeManager(&prototypes);
        prototypes.LoadFromFile(folder.Write("Objects.xml", "<Prototypes><Prototype Class=\"LevelObj\" Name=\"player\"/>"
                                                            "<Prototype Class=\"LevelObj\" Name=\"prop\"/></Prototypes>")
                                    .c_str());
        logic->Init();
        path = folder.Write("DynamicScene.xml", LiveWorldText());
    }
    ~LiveWorld()
    {
        Empty();
        logic->Done();
        ai::SetPrototypeManager(own);
        prototypes.Clear();
        logic.reset();
    }
    void Empty()
    {
        logic->ClearPlayers();
        ai::theObjects->Clear(true);
    }

    test::TempFolder folder;
    ai::PrototypeManager prototypes{&MakeLevelRecord};
    ai::PrototypeManager* own = nullptr;
    std::unique_ptr<ai::GameLogic> logic;
    std::string path;
};

void LiveWorldLoad(benchmark::State& state)
{
    LiveWorld world;
    for (auto _ : state) {
        state.PauseTiming();
        world.Empty();
        state.ResumeTiming();
        ai::gDynamicScene->LoadFromFile(CStr(world.path.c_str()), ai::LoadFilter());
    }
    state.counters["objects"] = double(ai::theObjects->GetCount());
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(LiveWorldLoad)->Unit(benchmark::kMillisecond);

void ParserLoadFile(benchmark::State& state)
{
    test::TempFolder folder;
    const std::string path = folder.Write("DynamicScene.xml", LiveWorldText());
    TiXmlBase::SetCondenseWhiteSpace(false);
    for (auto _ : state) {
        TiXmlDocument document;
        benchmark::DoNotOptimize(document.LoadFile(path.c_str(), TIXML_ENCODING_LEGACY));
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(ParserLoadFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
