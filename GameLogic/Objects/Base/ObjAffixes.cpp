// Random affixes of an object and the display name it takes from its affixes.
#include "Core/CaseMap.h"
#include "Core/Random.h"
#include "Engine/ui/IUiStrings.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/PrototypeInfo.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"

namespace ai {

namespace {

// The interface text of the affix's form; the text id itself without a string table, nothing
// for an unknown affix.
CStr AffixForm(int affixId, int form)
{
    IAffixRegistry* affixes = GetObjServices().affixes;
    const IAffix* affix = affixes ? affixes->GetAffix(affixId) : nullptr;
    if (!affix)
        return CStr();
    // An affix named "Swift" in form 2, for example, looks up the text id "Swift_localizedform_2".
    const CStr id = CStr(affix->GetName()) + "_localizedform_" + CStr(form);
    const tkx::IUiStrings* strings = GetObjServices().uiStrings;
    return strings ? strings->GetStringValue(id) : id;
}

// Changes the case of the first character only. The text is taken by value, so the caller's string
// stays as it was, and the empty check guards the write to the first character.
CStr StartingWith(CStr text, bool upper)
{
    if (!text.IsEmpty())
        text.GetBuffer()[0] = upper ? tkx::ToUpperChar(text[0]) : tkx::ToLowerChar(text[0]);
    return text;
}

}  // namespace

void Obj::ApplyRandomAffixes(int count)
{
    const PrototypeInfo* prototype = GetPrototypeInfo();
    IAffixRegistry* affixes = GetObjServices().affixes;
    if (!prototype || !prototype->GetApplyAffixes() || !affixes)
        return;
    // One entry is one affix group, not one affix; the affix itself is drawn from the chosen
    // group.
    tkx::Vector<int32_t> candidates;
    affixes->GetGroupsForResource(prototype->GetResourceType(), candidates);
    for (int applied = 0; applied < count && !candidates.empty(); ++applied) {
        const size_t index = size_t(tkx::RandomBelow(int(candidates.size())));
        ApplyAffix(affixes->GetAffix(affixes->GetRandomAffixId(candidates[index])));
        // A drawn group leaves the list, so it cannot be drawn again. With a count of 5 and three
        // groups the loop ends after three draws.
        candidates.erase(candidates.begin() + std::ptrdiff_t(index));
    }
    // Reached even when no affix was drawn, but not after the early return above.
    OnAffixesApplied();
}

CStr Obj::GetDisplayName() const
{
    const CStr fullName = theObjects ? theObjects->GetObjFullName(GetName()) : CStr();
    if (!fullName.IsEmpty())
        return fullName;
    const PrototypeManager* prototypes = GetPrototypeManager();
    const int form = prototypes ? prototypes->GetLocForm(m_prototypeId) : 0;
    CStr name;
    // The first prefix opens the name and gets a capital; once the name has text, later prefixes
    // start in lower case.
    for (int32_t id : m_prefixes)
        name += StartingWith(AffixForm(id, form), name.IsEmpty()) + " ";
    name += prototypes ? prototypes->GetLocalizedPrototypeName(m_prototypeId) : CStr();
    for (int32_t id : m_suffixes)
        name += " " + StartingWith(AffixForm(id, 0), false);
    return name;
}

}  // namespace ai
