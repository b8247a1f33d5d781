// The binding search of one key event against the shipped vehicle bindings
// (data/scripts/DefaultKeyBindings.lua and ScriptKeyBindings.lua, read from $SKIDRAIL_SOURCE_DIR
// or the working folder), with 4 to 12 keys held:
// - NothingMatches: every held key is bound to nothing, so the whole search runs;
// - BoundKeyAmongOthers: W (bound alone) is pressed while the other keys are held.
#include "Engine/impulses/BindingTable.h"
#include "Engine/impulses/KeyNames.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// The quoted texts of a line, in order.
std::vector<std::string> QuotedTexts(const std::string& line)
{
    std::vector<std::string> texts;
    // Quotes are taken in pairs, so a line like f("A", "B") gives A and B, and an opening quote
    // without a partner ends the search.
    for (size_t open = line.find('"'); open != std::string::npos; open = line.find('"', open + 1)) {
        const size_t close = line.find('"', open + 1);
        if (close == std::string::npos)
            break;
        texts.push_back(line.substr(open + 1, close - open - 1));
        // Continuing from the closing quote keeps the text between two pairs, such as a comma,
        // from being taken as quoted.
        open = close;
    }
    return texts;
}

std::string DataPath(const char* name)
{
    const char* source = std::getenv("SKIDRAIL_SOURCE_DIR");
    return std::string(source ? source : ".") + "/data/scripts/" + name;
}

// The vehicle mode's bindings; impulses are numbered in order of first use.
bool LoadShippedBindings(tkx::BindingTable& table)
{
    std::ifstream defaults(DataPath("DefaultKeyBindings.lua"));
    std::ifstream scripts(DataPath("ScriptKeyBindings.lua"));
    // Both files must open before anything is bound, so a failed load leaves the table untouched.
    if (!defaults || !scripts)
        return false;
    std::map<std::string, int> impulses;
    std::string line;
    while (std::getline(defaults, line)) {
        const std::vector<std::string> texts = QuotedTexts(line);
        // The call has to start in the line's first column, so indented or commented-out calls are
        // skipped. Three texts are the least that hold a mode, one key and an impulse.
        if (line.rfind("IMPULSES:BindKey", 0) != 0 || texts.size() < 3 || texts.front() != "CS_VEHICLE")
            continue;
        tkx::KeySet keys;
        // The keys are the texts between the mode and the impulse: of four texts, those at 1 and
        // 2.
        for (size_t i = 1; i + 1 < texts.size(); ++i)
            keys.insert(tkx::FindKeyCode(texts[i].c_str()));
        const int next = int(impulses.size());
        // emplace keeps the number of a name already in the map, so the impulses A, B, A get 0, 1,
        // 0.
        table.Bind(keys, impulses.emplace(texts.back(), next).first->second);
    }
    while (std::getline(scripts, line)) {
        const std::vector<std::string> texts = QuotedTexts(line);
        if (line.rfind("IMPULSES:BindKeysToScript", 0) != 0 || texts.empty())
            continue;
        tkx::KeySet keys;
        // Here one text holds all the keys, separated by commas: "KEY_A, KEY_B" gives two names,
        // the second losing its leading space. The last name ends at the end of the text, which
        // puts start past it and stops the loop.
        for (size_t start = 0; start < texts[0].size();) {
            size_t end = texts[0].find(',', start);
            if (end == std::string::npos)
                end = texts[0].size();
            std::string name = texts[0].substr(start, end - start);
            name.erase(0, name.find_first_not_of(' '));
            keys.insert(tkx::FindKeyCode(name.c_str()));
            start = end + 1;
        }
        table.BindToScript(keys, CStr(texts.size() > 1 ? texts[1].c_str() : ""));
    }
    return true;
}

// The twelve names set the upper limit of the held count: at 12 the last index read is 11.
constexpr const char* kUnboundKeys[] = {"KEY_F",  "KEY_G",  "KEY_K",  "KEY_O",  "KEY_Y",  "KEY_Z",
                                        "KEY_8",  "KEY_9",  "KEY_0",  "KEY_F2", "KEY_F4", "KEY_F6"};

void Search(benchmark::State& state, bool boundKeyPressed)
{
    tkx::BindingTable table;
    if (!LoadShippedBindings(table)) {
        state.SkipWithError("shipped bindings not found: set SKIDRAIL_SOURCE_DIR");
        return;
    }
    const int heldCount = int(state.range(0));
    tkx::KeySet held;
    // With 4 keys held, the bound case takes three names from the list and adds W below. The
    // unbound case takes four, and the last of them, at index 3, counts as the key just pressed.
    for (int i = 0; i < heldCount - (boundKeyPressed ? 1 : 0); ++i)
        held.insert(tkx::FindKeyCode(kUnboundKeys[i]));
    const int newKey = boundKeyPressed ? tkx::FindKeyCode("KEY_W") : tkx::FindKeyCode(kUnboundKeys[heldCount - 1]);
    held.insert(newKey);
    tkx::KeySet matched;
    CStr script;
    for (auto _ : state)
        benchmark::DoNotOptimize(table.Search(held, newKey, matched, script));
}

void NothingMatches(benchmark::State& state) { Search(state, false); }
void BoundKeyAmongOthers(benchmark::State& state) { Search(state, true); }

}  // namespace

// The range runs 4, 6, 8, 10, 12 and must not go beyond the size of kUnboundKeys.
BENCHMARK(NothingMatches)->DenseRange(4, 12, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BoundKeyAmongOthers)->DenseRange(4, 12, 2)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
