// The weapon-group manager's element: CurrentWeaponGroups and, when groups were put aside,
// SavedWeaponGroups, each with one WeaponGroup element per group in id order.
#include "Core/Log.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/WeaponGroupManager.h"

namespace ai {
namespace {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

// Loading and saving share these three names; a list stored under another name is passed over on
// load without an error.
constexpr const char* kCurrentGroups = "CurrentWeaponGroups";
constexpr const char* kSavedGroups = "SavedWeaponGroups";
constexpr const char* kGroup = "WeaponGroup";

}  // namespace

bool WeaponGroupManager::LoadFromXml(XmlFile* file, XmlNode* element)
{
    // Both sets are emptied before the arguments are checked, so a call with a null argument
    // leaves no old groups behind.
    ClearGroups();
    DeleteSavedGroups();
    if (!file || !element) {
        tkx::LogLine(tkx::LOG_INFO, "WeaponGroupManager::LoadFromXml error - null xmlFile or xmlNode");
        return false;
    }
    bool loaded = true;
    ref_ptr<XmlNode> current = FirstChildElement(file, element, kCurrentGroups);
    // A node that is no element stands for an absent list: it is skipped and loaded stays true.
    if (current->IsType(tkx::cmn::XML_ELEMENT))
        ForEachChildElement(file, current.get(), kGroup, [&](XmlNode* node) {
            auto* group = new WeaponGroup(this);
            // The group is read first because AddGroup files it under its id. Of two groups with
            // the same id the first stays and the second is deleted; the groups already entered
            // are kept after a failure.
            if (!group->LoadFromXml(file, node) || !AddGroup(group)) {
                delete group;
                loaded = false;
            }
        });
    ref_ptr<XmlNode> saved = FirstChildElement(file, element, kSavedGroups);
    if (saved->IsType(tkx::cmn::XML_ELEMENT))
        ForEachChildElement(file, saved.get(), kGroup, [&](XmlNode* node) {
            auto* group = new WeaponGroup(this);
            if (!group->LoadFromXml(file, node) || !m_savedGroups.emplace(group->GetId(), group).second) {
                delete group;
                loaded = false;
            }
        });
    if (!loaded)
        tkx::LogLine(tkx::LOG_INFO, "WeaponGroupManager was loaded with errors");
    return loaded;
}

bool WeaponGroupManager::SaveGroups(XmlFile* file, XmlNode* element, const char* name, const Groups& groups)
{
    bool saved = true;
    ref_ptr<XmlNode> list = NewElement(file, name);
    for (const auto& [id, group] : groups) {
        ref_ptr<XmlNode> node = NewElement(file, kGroup);
        // The call stands before "&& saved" so that every group is written even after one has
        // failed; a failed group's element is still appended.
        saved = group->SaveToXml(file, node.get()) && saved;
        list->AppendChild(node.get());
    }
    element->AppendChild(list.get());
    return saved;
}

bool WeaponGroupManager::SaveToXml(XmlFile* file, XmlNode* element) const
{
    if (!file || !element) {
        tkx::LogLine(tkx::LOG_INFO, "WeaponGroupManager::SaveToXml error - null xnlFile or xmlNode");
        return false;
    }
    bool saved = SaveGroups(file, element, kCurrentGroups, m_currentGroups);
    // This list is left out when there are no copies, whereas the current list is written even
    // when empty.
    if (!m_savedGroups.empty())
        saved = SaveGroups(file, element, kSavedGroups, m_savedGroups) && saved;
    if (!saved)
        tkx::LogLine(tkx::LOG_INFO, "WeaponGroupManager saved with errors");
    return saved;
}

}  // namespace ai
