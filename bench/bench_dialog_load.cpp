// LoadDialog of a generated 300-window dialog file (windows, buttons, check boxes and glyph
// buttons, every Wnd key set, two levels deep) on a window station without an interface server
// or device, against TinyXML parsing the same file alone.
#include "Core/Kernel.h"
#include "Core/Object.h"
#include "Engine/ui/DialogFile.h"
#include "support/ui/UiDoubles.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <string>

namespace {

constexpr int kWindows = 300;
// A group's own window counts as one of the ten, which leaves nine children.
constexpr int kPerGroup = 10;

std::string Keys(int i)
{
    const std::string n = std::to_string(i);
    // Windows lie on a grid of 40 columns, 20 apart, with rows 24 apart: number 45 gets the origin
    // 100 24 and the order 5.
    return "org=\"" + std::to_string(i % 40 * 20) + " " + std::to_string(i / 40 * 24) +
           " 80 20\" style=\"274944\" order=\"" + std::to_string(i % kPerGroup) + "\" id=\"" + n +
           "\" caption=\"^ok^ " + n + "\" tip=\"tip " + n +
           "\" paneName=\"defaultBtn\" paneFlags=\"7\" wrap=\"0\" format=\"1\" font=\"1\" "
           "clientEdges=\"2 2 2 2\" wndColor=\"ff808080\" textColor=\"ffffffff\" textColorDisabled=\"ff7f7f7f\"";
}

std::string GeneratedDialog()
{
    const char* classes[] = {"ButtonWnd", "CheckWnd", "GlyphButton", "Wnd"};
    std::string text = "<?xml version=\"1.0\" encoding=\"windows-1251\" standalone=\"yes\" ?>\n<Prefabs>\n"
                       "<Node name=\"top\" class=\"Wnd\" " + Keys(0) + ">\n";
    // The top window has already used number 0, so counting goes on from 1.
    int made = 1;
    // After the top window come 29 full groups, numbers 1 to 290. The last group starts at 291 and
    // its children stop at 299, which makes exactly 300.
    for (int group = 0; made < kWindows; ++group) {
        text += "\t<Node name=\"group" + std::to_string(group) + "\" class=\"Wnd\" " + Keys(made++) + ">\n";
        for (int i = 0; i < kPerGroup - 1 && made < kWindows; ++i, ++made)
            text += std::string("\t\t<Node name=\"w") + std::to_string(made) + "\" class=\"" + classes[made % 4] +
                    "\" " + Keys(made) + " isChecked=\"1\" btnIsImaged=\"0\"/>\n";
        text += "\t</Node>\n";
    }
    return text + "</Node>\n</Prefabs>\n";
}

// The folder must stay declared before the path: members are initialised in order of declaration,
// and the path's initialiser writes the file through the folder.
struct Fixture {
    Fixture() : path(folder.Write("dialog.xml", GeneratedDialog())) {}
    test::TempFolder folder;
    std::string path;
};

int CountTree(const Object* object)
{
    int count = 1;
    for (const Object* child = object->GetFirstChild(); child; child = child->GetNextSibling())
        count += CountTree(child);
    return count;
}

// The file is generated on the first call and shared by both benchmarks, so they read the same
// text.
const Fixture& File()
{
    static const Fixture fixture;
    return fixture;
}

void LoadDialogOf300Windows(benchmark::State& state)
{
    dlgtest::UiBench ui;
    ui.station.SetGfx(nullptr);
    const CStr path(File().path.c_str());
    // An untimed load counts the windows for the report; a count of 0 shows that the load returned
    // nothing.
    Object* sample = LoadDialog(path);
    state.counters["windows"] = sample ? CountTree(sample) : 0;
    delete sample;
    for (auto _ : state) {
        Object* dialog = LoadDialog(path);
        benchmark::DoNotOptimize(dialog);
        // Deleting the tree is part of the measured time, and keeps dialogs from piling up over
        // the iterations.
        delete dialog;
    }
}
BENCHMARK(LoadDialogOf300Windows)->Unit(benchmark::kMicrosecond);

void TinyXmlParseAlone(benchmark::State& state)
{
    for (auto _ : state) {
        // The document lives for one iteration, so its destruction is timed here too, as the
        // dialog's is above.
        TiXmlDocument document;
        benchmark::DoNotOptimize(document.LoadFile(File().path.c_str()));
    }
}
BENCHMARK(TinyXmlParseAlone)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
