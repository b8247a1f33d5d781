// A saved game's objects written and read back: 5,000 named objects with runtime state (a
// timeout, a subscriber, every tenth a queued modifier) saved by the container in save mode 1
// and printed, then the container cleared, the text parsed and the id generations and objects
// read back. Beside it, the parser's own Parse and printer on the same text.
//
// Each benchmark also makes one untimed pass that reports its peak memory above the level of the
// live objects: the kernel heap's bytes in use (sampled after every kernel allocation) and the C
// heap's, where the parser keeps its documents (sampled at the same points for the objects; after
// the parse and after the print for the bare parser).
#include "Core/Kernel.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/ObjAI.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ProcessManager.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "tests/support/PlainObj.h"
#include "tests/support/PrototypeObjectLoader.h"
#include "tests/support/StringFile.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <tinyxml.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kObjects = 5000;

size_t CHeapInUse()
{
    return mallinfo2().uordblks;
}

// Peaks of the kernel heap and the C heap above their levels at construction, sampled after
// every kernel allocation while it lives.
class PeakMemory {
public:
    PeakMemory() : m_kernelStart(tkx::g_Kernel->GetMemUsed()), m_heapStart(CHeapInUse())
    {
        s_current = this;
        m_allocate = tkx::g_Kernel->m_allocate;
        m_reallocate = tkx::g_Kernel->m_reallocate;
        tkx::g_Kernel->m_allocate = Allocate;
        tkx::g_Kernel->m_reallocate = Reallocate;
    }
    ~PeakMemory()
    {
        tkx::g_Kernel->m_allocate = m_allocate;
        tkx::g_Kernel->m_reallocate = m_reallocate;
        s_current = nullptr;
    }
    PeakMemory(const PeakMemory&) = delete;
    PeakMemory& operator=(const PeakMemory&) = delete;

    void Sample()
    {
        m_kernelPeak = std::max<long>(m_kernelPeak, long(tkx::g_Kernel->GetMemUsed()) - m_kernelStart);
        m_heapPeak = std::max<long>(m_heapPeak, long(CHeapInUse()) - long(m_heapStart));
    }
    void Report(benchmark::State& state) const
    {
        state.counters["kernel_peak_bytes"] = double(m_kernelPeak);
        state.counters["heap_peak_bytes"] = double(m_heapPeak);
    }

private:
    static void* Allocate(size_t size)
    {
        void* block = s_current->m_allocate(size);
        s_current->Sample();
        return block;
    }
    static void* Reallocate(void* block, size_t size)
    {
        void* moved = s_current->m_reallocate(block, size);
        s_current->Sample();
        return moved;
    }

    static inline PeakMemory* s_current = nullptr;
    tkx::Kernel::AllocateFn m_allocate;
    tkx::Kernel::ReallocateFn m_reallocate;
    long m_kernelStart;
    size_t m_heapStart;
    long m_kernelPeak = 0;
    long m_heapPeak = 0;
};

// The container of a running game with its prototypes, event names and object loader.
struct SavedWorld {
    SavedWorld()
    {
        ai::RegisterObjAIFunctions(nullptr);
        const std::filesystem::path file = std::filesystem::temp_directory_path() / "bench_object_io_objects.xml";
        std::ofstream(file) << "<Prototypes><Item Class=\"PlainObj\" Name=\"saved\"/></Prototypes>";
        prototypes.LoadFromFile(file.c_str());
        std::filesystem::remove(file);
        ai::SetPrototypeManager(&prototypes);
        ai::theProcessManager = &events;
        container.SetGlobal();
        container.SetSaveMode(ai::SAVE_MODE_SAVED_GAME);
        for (int i = 0; i < kObjects; ++i) {
            ai::Obj* obj = container.GetEntityByObjId(
                container.CreateObject(0, ("saved" + std::to_string(i)).c_str(), ai::INVALID_ID));
            obj->SetBelong(1000 + i % 7);
            obj->SetTimeout(1.5f + float(i % 13));
            obj->AddEventRecipient(ai::GE_OBJECT_DIE, i / 2);
            if (i % 10 == 0)
                obj->AddModifier("Belong", "= 3");
        }
    }
    ~SavedWorld()
    {
        container.Clear(true);
        ai::theProcessManager = nullptr;
        ai::SetPrototypeManager(nullptr);
    }

    std::string Save()
    {
        ref_ptr<tkx::cmn::XmlFile> document(tkx::g_Kernel->CreateXmlFile());
        ref_ptr<tkx::cmn::XmlNode> root(document->CreateNode(tkx::cmn::XML_ELEMENT, "DynamicScene"));
        container.SaveToXml(document.get(), root.get());
        document->AppendChild(root.get());
        test::StringFile output;
        output.Open("", tkx::FILE_WRITE);
        document->Save(&output);
        return output.bytes();
    }
    void Load(const std::string& text)
    {
        container.Clear(true);
        ref_ptr<tkx::cmn::XmlFile> document(tkx::g_Kernel->CreateXmlFile());
        test::StringFile input(text);
        document->Load(&input);
        ref_ptr<tkx::cmn::XmlNode> root(document->CreateNode(tkx::cmn::XML_EMPTY));
        document->FirstChild(root.get(), "DynamicScene");
        ref_ptr<tkx::cmn::XmlNode> child(document->CreateNode(tkx::cmn::XML_EMPTY));
        if (root->FirstChild(child.get(), "ObjContainerRuntime"))
            container.LoadNodeStatesFromXml(document.get(), child.get());
        for (bool found = root->FirstChild(child.get(), "Object"); found; found = child->NextSibling(child.get(), "Object"))
            loader.LoadObject(document.get(), child.get());
    }

    ai::PrototypeManager prototypes{&test::MakePlainRecord};
    ai::ProcessManager events;
    ai::ObjContainer container;
    test::PrototypeObjectLoader loader;
};

void ObjectsSaveLoad(benchmark::State& state)
{
    SavedWorld world;
    size_t bytes = 0;
    {
        PeakMemory peak;
        const std::string text = world.Save();
        world.Load(text);
        peak.Sample();
        peak.Report(state);
        bytes = text.size();
    }
    for (auto _ : state)
        world.Load(world.Save());
    state.counters["file_bytes"] = double(bytes);
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(ObjectsSaveLoad)->Unit(benchmark::kMillisecond);

void ParserParsePrint(benchmark::State& state)
{
    std::string text;
    {
        SavedWorld world;
        text = world.Save();
    }
    TiXmlBase::SetCondenseWhiteSpace(false);
    {
        const size_t start = CHeapInUse();
        TiXmlDocument document;
        document.Parse(text.c_str());
        const size_t parsed = CHeapInUse();
        TiXmlPrinter printer;
        document.Accept(&printer);
        const size_t printed = CHeapInUse();
        state.counters["kernel_peak_bytes"] = 0;
        state.counters["heap_peak_bytes"] = double(std::max(parsed, printed) - start);
    }
    for (auto _ : state) {
        TiXmlDocument document;
        document.Parse(text.c_str());
        TiXmlPrinter printer;
        document.Accept(&printer);
        benchmark::DoNotOptimize(printer.Size());
    }
    state.counters["file_bytes"] = double(text.size());
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(ParserParsePrint)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
