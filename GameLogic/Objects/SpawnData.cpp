/*
 * Converts a location's spawn lists between text and values. Both parsers empty the caller's
 * vector, split the text and skip entries that do not convert, so a result can be shorter than its
 * list and positions in the two results need not correspond. The writers make one string per value
 * and join them.
 */
#include "GameLogic/Objects/SpawnData.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/TextConvert.h"
#include "GameLogic/Objects/Base/CriticalError.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"

#include <cmath>
#include <cstdio>

namespace ai {

void ParseSpawnPrototypes(const char* text, tkx::Vector<int32_t>& ids)
{
    ids.clear();
    tkx::Vector<CStr> names;
    tkx::SplitParamList(text, names);
    const PrototypeManager* prototypes = GetPrototypeManager();
    for (const CStr& name : names) {
        // Without a prototype manager each name counts as unknown and takes the same path as a
        // misspelt one.
        const int id = prototypes ? prototypes->FindPrototypeId(name) : -1;
        if (id == -1) {
            tkx::LogLine(tkx::LOG_INFO, CStr("Cannot find object of prototype name ") + name);
            tkx::Assert(false, kCriticalError);
            continue;
        }
        ids.push_back(id);
    }
}

void ParseSpawnTimeouts(const char* text, tkx::Vector<float>& timeouts)
{
    timeouts.clear();
    tkx::Vector<CStr> tokens;
    tkx::SplitParamList(text, tokens);
    for (const CStr& token : tokens) {
        float timeout = 0.0f;
        // sscanf takes a leading number, so "12abc" gives 12. It also accepts "nan" and "inf",
        // which is why the finite test follows.
        if (std::sscanf(token.c_str(), "%f", &timeout) != 1 || !std::isfinite(timeout)) {
            tkx::LogLine(tkx::LOG_ERROR, CStr("Error: invalid spawn timeout '") + token + "'");
            continue;
        }
        timeouts.push_back(timeout);
    }
}

CStr SpawnPrototypesToStr(const tkx::Vector<int32_t>& ids)
{
    tkx::Vector<CStr> names;
    const PrototypeManager* prototypes = GetPrototypeManager();
    for (int32_t id : ids)
        names.push_back(prototypes ? prototypes->GetPrototypeName(id) : CStr());
    return tkx::JoinStrings(names);
}

CStr SpawnTimeoutsToStr(const tkx::Vector<float>& timeouts)
{
    tkx::Vector<CStr> numbers;
    // Three decimals limit what survives a round trip: 0.0004 is written as 0.000 and read back as
    // 0.
    for (float timeout : timeouts)
        numbers.push_back(FormatStr("%.3f", timeout));
    return tkx::JoinStrings(numbers);
}

}  // namespace ai
