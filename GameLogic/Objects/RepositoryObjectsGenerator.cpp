// RepositoryObjectsGeneratorPrototypeInfo: the listed prototypes and the filling of a repository.
#include "GameLogic/Objects/RepositoryObjectsGenerator.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/Random.h"
#include "Core/xml/XmlNode.h"
#include "GameLogic/GeomRepository.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"

#include <algorithm>

namespace ai {

namespace {

// Turns a list of prototype names into random stock for a repository. LoadFromXml collects the
// names, ResolveParent later gives each its prototype id and throws out those that ResolveEntry
// refuses, and Generate draws from what is left. Generate therefore relies on ResolveParent having
// run: it uses the ids without checking them again.
constexpr int kMostOfOnePrototype = 2;
constexpr int kMostMisses = 3;

}  // namespace

bool RepositoryObjectsGeneratorPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!PrototypeInfo::LoadFromXml(file, node))
        return false;
    ForEachChildElement(file, node, "Object", [&](tkx::cmn::XmlNode* object) {
        const char* name = object->GetAttribute("PrototypeName");
        if (!name || !*name) {
            tkx::LogLine(tkx::LOG_ERROR,
                         "Error: empty prototype name for object in RepositoryObjectsGenerator '" + m_name + "'");
            // This leaves only the lambda, so the remaining "Object" children are still read.
            return;
        }
        // The id stays -1 until ResolveParent looks the name up.
        m_objects.push_back(RepositoryObjectEntry{CStr(name), -1});
    });
    return true;
}

int RepositoryObjectsGeneratorPrototypeInfo::ResolveParent()
{
    const int parent = PrototypeInfo::ResolveParent();
    // ResolveEntry does two jobs here: it writes the id into an entry that stays and marks a bad
    // one for removal.
    m_objects.erase(std::remove_if(m_objects.begin(), m_objects.end(),
                                   [&](RepositoryObjectEntry& entry) { return !ResolveEntry(entry); }),
                    m_objects.end());
    return parent;
}

bool RepositoryObjectsGeneratorPrototypeInfo::ResolveEntry(RepositoryObjectEntry& entry) const
{
    const PrototypeManager* prototypes = GetPrototypeManager();
    entry.prototypeId = prototypes ? prototypes->GetPrototypeId(entry.prototypeName) : -1;
    const PrototypeInfo* prototype = prototypes ? prototypes->GetPrototypeInfo(entry.prototypeId) : nullptr;
    if (!prototype) {
        tkx::LogLine(tkx::LOG_ERROR, "Error: Unknown Object prototype: '" + entry.prototypeName + "' for " +
                                         GetDescription());
        tkx::Assert(false, "Critical error, see log");
        return false;
    }
    IResourceTypes* types = GetObjServices().resourceTypes;
    const int resourceType = prototype->GetResourceType();
    // Without the resource type service nothing can be shown to be a gun or gadget, so every entry
    // is refused.
    if (!types || (!types->IsKindOf(resourceType, types->GetResourceId("GUN")) &&
                   !types->IsKindOf(resourceType, types->GetResourceId("GADGET")))) {
        tkx::LogLine(tkx::LOG_ERROR, "Error: Invalid prototype: '" + entry.prototypeName + "' for " + GetDescription() +
                                         ": should be gun or gadget");
        tkx::Assert(false, "Critical error, see log");
        return false;
    }
    return true;
}

void RepositoryObjectsGeneratorPrototypeInfo::Generate(uint32_t wanted, GeomRepository* repository) const
{
    if (m_objects.empty() || !repository || uint32_t(repository->GetItemsCount()) >= wanted)
        return;
    tkx::Map<int32_t, int> added;
    int misses = 0;
    while (misses < kMostMisses) {
        // Scales a random number below 32768 to an index: with 5 entries, 16384 gives 16384 * 5 /
        // 32768 = 2. The 64-bit product keeps long lists from overflowing.
        const size_t index = size_t(uint64_t(tkx::Rand()) * m_objects.size() / 32768u);
        const int32_t id = m_objects[index].prototypeId;
        // Counted by prototype id, not by entry, so a name listed twice raises its chance of being
        // drawn but shares one limit.
        int& count = added[id];
        if (count >= kMostOfOnePrototype) {
            // Misses add up over the whole call and are not reset by a success. This also ends the
            // loop when the list is too short for the wanted number: a single prototype is added
            // twice, then missed three times, and the fifth draw is the last.
            ++misses;
            continue;
        }
        ++count;
        if (!repository->AddPrototypeObjects(id, 1))
            return;
        if (uint32_t(repository->GetItemsCount()) >= wanted)
            return;
    }
}

}  // namespace ai
