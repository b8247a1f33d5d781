/*
 * Keeps one program-wide vector of ware prototype ids, filled from an XML attribute of names and
 * written back as names. Loading checks each name against the prototype manager and the kernel's
 * class "Ware", then sorts what is left by price. The prototypes must therefore be loaded first.
 * Saving writes the filtered list in price order, not the text that was read.
 */
#include "GameLogic/WareDropList.h"

#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/TextConvert.h"
#include "Core/xml/XmlNode.h"
#include "GameLogic/Objects/Base/CriticalError.h"
#include "GameLogic/Objects/Base/PrototypeInfo.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"

#include <algorithm>

namespace ai {

namespace {

tkx::Vector<int>& Wares()
{
    static tkx::Vector<int> wares;
    return wares;
}

void ReportBadWare(const char* problem, const CStr& name)
{
    tkx::LogLine(tkx::LOG_ERROR, CStr(problem) + name + "' in AllowedWaresForDrop in dynamicscene.xml");
    tkx::Assert(false, kCriticalError);
}

}  // namespace

const tkx::Vector<int>& GetAllowedWaresForDrop()
{
    return Wares();
}

void LoadAllowedWaresForDrop(const tkx::cmn::XmlNode* element)
{
    tkx::Vector<int>& wares = Wares();
    // The vector is emptied and refilled in place, so a reference from GetAllowedWaresForDrop
    // shows the new list, but iterators into it do not survive a load.
    wares.clear();
    const char* text = element ? element->GetAttribute("Prototypes") : nullptr;
    tkx::Vector<CStr> names;
    tkx::SplitParamList(text, names);
    const PrototypeManager* prototypes = GetPrototypeManager();
    const tkx::Class* ware = tkx::g_Kernel->FindClass("Ware");
    for (const CStr& name : names) {
        const int id = prototypes ? prototypes->FindPrototypeId(name) : -1;
        const PrototypeInfo* prototype = prototypes ? prototypes->GetPrototypeInfo(id) : nullptr;
        if (!prototype)
            ReportBadWare("Error: invalid prototype: '", name);
        else if (!ware || !prototype->IsKindOf(ware))
            ReportBadWare("Error: not prototype of Ware: '", name);
        else if (prototype->CanBeDroppedFromEnemies())
            wares.push_back(id);
    }
    // With no prototype manager nothing was added, so the comparison never runs on a null pointer.
    // Compared as unsigned, a price of -1 becomes 4294967295 and sorts last.
    std::stable_sort(wares.begin(), wares.end(), [prototypes](int left, int right) {
        return static_cast<unsigned>(prototypes->GetPrototypeInfo(left)->GetPrice()) <
               static_cast<unsigned>(prototypes->GetPrototypeInfo(right)->GetPrice());
    });
}

void SaveAllowedWaresForDrop(tkx::cmn::XmlNode* element)
{
    tkx::Vector<CStr> names;
    if (const PrototypeManager* prototypes = GetPrototypeManager())
        for (const int id : Wares())
            names.push_back(prototypes->GetPrototypeName(id));
    // The element must not be null. Without a prototype manager the attribute is written from an
    // empty list of names.
    element->SetAttribute("Prototypes", tkx::JoinStrings(names).c_str());
}

}  // namespace ai
