// AffixGeneratorPrototypeInfo: the listed names and the random draw of affixes.
#include "GameLogic/Objects/AffixGenerator.h"

#include "Core/Random.h"
#include "Core/xml/XmlNode.h"
#include "GameLogic/Affix.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/ObjServices.h"

#include <iterator>

namespace ai {

namespace {

// (r x size) / 32768 for a draw r: a value from 0 to size - 1, in 64 bits for any size.
uint64_t DrawBelow(uint64_t size)
{
    // The widening comes before the product, so a large size cannot overflow 32 bits. Size 5 with
    // a draw of 20000 gives 100000 / 32768 = 3.
    return uint64_t(tkx::Rand()) * size / 32768u;
}

// The ids of the affix's group, or the affix alone when it has none.
tkx::Vector<int32_t> GroupIdsOf(const IAffix* affix)
{
    const auto* known = dynamic_cast<const Affix*>(affix);
    if (known && known->GetGroup())
        return known->GetGroup()->GetAffixIds();
    return tkx::Vector<int32_t>{affix->GetId()};
}

}  // namespace

bool AffixGeneratorPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!PrototypeInfo::LoadFromXml(file, node))
        return false;
    ForEachChildElement(file, node, "Affix", [&](tkx::cmn::XmlNode* affix) {
        const char* name = affix->GetAttribute("AffixName");
        m_affixNames.push_back(CStr(name ? name : ""));
    });
    return true;
}

// The cast is unchecked, so the parent must itself be an affix generator prototype.
void AffixGeneratorPrototypeInfo::CopyFrom(const PrototypeInfo& parent)
{
    *this = static_cast<const AffixGeneratorPrototypeInfo&>(parent);
}

void AffixGeneratorPrototypeInfo::Apply(Obj* obj, uint32_t most) const
{
    const PrototypeInfo* prototype = obj ? obj->GetPrototypeInfo() : nullptr;
    // Leaving here does not mark the object; only a run that reaches the end uses up its one
    // chance.
    if (!prototype || !prototype->GetApplyAffixes() || obj->AreAffixesApplied())
        return;
    const int resourceType = prototype->GetResourceType();
    // The draw includes most itself, hence the + 1, added in 64 bits so that the largest uint32_t
    // does not wrap to 0. With most = 3, a draw of 16384 gives 16384 x 4 / 32768 = 2.
    const uint64_t target = most == 0 ? 0 : DrawBelow(uint64_t(most) + 1);
    IAffixRegistry* affixes = GetObjServices().affixes;
    // A set, so a name listed twice is no likelier to be drawn. Without a registry it stays empty,
    // and the loop below, which uses the registry unchecked, does not run.
    tkx::Set<int32_t> candidates;
    if (affixes)
        for (const CStr& name : m_affixNames)
            if (const int id = affixes->FindAffixId(name.c_str(), resourceType); id != -1)
                candidates.insert(id);
    uint64_t applied = 0;
    while (target > 0 && applied < target && !candidates.empty()) {
        const int32_t chosen = *std::next(candidates.begin(), std::ptrdiff_t(DrawBelow(candidates.size())));
        const IAffix* affix = affixes->GetAffix(chosen);
        if (affix && obj->ApplyAffix(affix)) {
            // The whole group leaves the candidates, which is what keeps a second affix of the
            // same group off the object.
            for (int32_t id : GroupIdsOf(affix))
                candidates.erase(id);
            ++applied;
        }
        // Also done for an affix that is missing or refused: every pass shrinks the set, so the
        // loop ends even when the object accepts nothing, with fewer than target applied.
        candidates.erase(chosen);
    }
    obj->SetAffixesApplied();
}

}  // namespace ai
