// Loading and saving a generated 2 MB document through the XML wrapper against the parser's own
// Parse and printer on the same bytes.
#include "Core/Kernel.h"
#include "Core/xml/XmlFile.h"
#include "tests/support/StringFile.h"

#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <string>

namespace {

constexpr size_t kDocumentBytes = 2 * 1024 * 1024;

// Object-tree-like content: nested elements with a few attributes and some text.
std::string GeneratedDocument()
{
    std::string text = "<?xml version=\"1.0\" encoding=\"windows-1251\" standalone=\"yes\" ?>\n<Prefabs>\n";
    // The size is tested before a node is added, so the text ends past the 2 MB by at most one
    // node and the closing tag.
    for (int i = 0; text.size() < kDocumentBytes; ++i) {
        const std::string id = std::to_string(i);
        // The &amp; gives both sides an entity to decode on loading and to encode again on saving.
        text += "\t<Node name=\"node" + id + "\" class=\"SgNode\" pos=\"1.000 2.000 " + id
                + ".000\">\n\t\t<Node name=\"child" + id + "\" class=\"Light\" color=\"255 128 0 255\" />\n"
                + "\t\t<Text>value &amp; more " + id + "</Text>\n\t</Node>\n";
    }
    return text + "</Prefabs>\n";
}

const std::string& Document()
{
    static const std::string text = GeneratedDocument();
    return text;
}

void WrapperLoadSave(benchmark::State& state)
{
    for (auto _ : state) {
        tkx::cmn::XmlFile* document = tkx::g_Kernel->CreateXmlFile();
        // The loop holds its own reference for the whole round trip and gives it back with
        // Release, once per document.
        document->AddRef();
        test::StringFile input(Document());
        test::StringFile output;
        output.Open("", tkx::FILE_WRITE);
        benchmark::DoNotOptimize(document->Load(&input));
        benchmark::DoNotOptimize(document->Save(&output));
        document->Release();
    }
    // Counts the document's size once per iteration, although each one both reads and writes it.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Document().size()));
}
BENCHMARK(WrapperLoadSave)->Unit(benchmark::kMillisecond);

void ParserParsePrint(benchmark::State& state)
{
    // A static setting of the parser, which holds for documents parsed later in the process too.
    // When off, runs of white space in text are kept as they stand.
    TiXmlBase::SetCondenseWhiteSpace(false);
    for (auto _ : state) {
        TiXmlDocument document;
        document.Parse(Document().c_str());
        TiXmlPrinter printer;
        // The printer visits the tree and builds the text in memory, the counterpart of Save into
        // a StringFile.
        document.Accept(&printer);
        benchmark::DoNotOptimize(printer.Size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Document().size()));
}
BENCHMARK(ParserParsePrint)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
