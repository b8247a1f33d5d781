// The affixes file: ForResource, Prefixes and Suffixes, AffixGroup and Affix elements, and the
// check of every affix's interface texts.
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/xml/XmlRead.h"
#include "Engine/ui/IUiStrings.h"
#include "GameLogic/AffixManager.h"
#include "GameLogic/Objects/Base/GameXml.h"

#include <algorithm>

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

namespace {

// loc_formsQuantity comes from the configuration; more forms than this are not checked.
constexpr int kMostForms = 16;

// A prefix needs as many forms as the configuration says, held to 0..16: a setting of 3 checks
// forms 0 to 2, 40 checks 16 forms, and a negative one checks none. A suffix needs form 0 alone.
int RequiredForms(int kind)
{
    return kind == AFFIX_PREFIX ? std::clamp(int(CVAR(loc_formsQuantity).GetI()), 0, kMostForms) : 1;
}

// Logs each localized form of the affix that the interface string table lacks; without a table
// there is nothing to check against.
void CheckLocalizedForms(const CStr& name, int kind)
{
    const tkx::IUiStrings* strings = GetObjServices().uiStrings;
    if (!strings)
        return;
    CStr text;
    for (int form = 0; form < RequiredForms(kind); ++form)
        if (!strings->GetString(name + "_localizedform_" + CStr(form), text))
            tkx::LogLine(tkx::LOG_ERROR,
                         CStr("Error: missing localized form ") + CStr(form) + " for affix " + name);
}

}  // namespace

// Fails only when the file does not read or a resource name is unknown. A document without an
// Affixes element counts as read and adds nothing.
bool AffixManager::Load(const CStr& path)
{
    CStr error;
    ref_ptr<XmlFile> document(tkx::cmn::ReadXmlFile(path.c_str(), &error));
    if (!document) {
        tkx::LogLine(tkx::LOG_INFO, CStr("No file: ") + path + error);
        return false;
    }
    ref_ptr<XmlNode> root(document->CreateNode(tkx::cmn::XML_EMPTY));
    if (!document->FirstChild(root.get(), "Affixes") || !root->IsType(tkx::cmn::XML_ELEMENT))
        return true;
    bool read = true;
    ForEachChildElement(document.get(), root.get(), "ForResource", [&](XmlNode* element) {
        // The walk still visits the remaining elements after a failure, but the short circuit
        // keeps ReadResource from being called for them.
        read = read && ReadResource(document.get(), element);
    });
    return read;
}

bool AffixManager::ReadResource(XmlFile* file, XmlNode* element)
{
    CStr name;
    tkx::cmn::ReadXmlString(name, element, "Name");
    IResourceTypes* types = GetObjServices().resourceTypes;
    // Without a resource type service every name counts as unknown, so the first ForResource
    // element ends the reading.
    const int resourceType = types ? types->GetResourceId(name.c_str()) : -1;
    if (resourceType == -1) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error loading affixes: invalid resource name: '") + name + "'");
        return false;
    }
    // Affix ids follow the order of reading, so within one resource the prefixes get lower ids
    // than the suffixes.
    ReadGroups(file, element, "Prefixes", AFFIX_PREFIX, resourceType);
    ReadGroups(file, element, "Suffixes", AFFIX_SUFFIX, resourceType);
    return true;
}

void AffixManager::ReadGroups(XmlFile* file, XmlNode* element, const char* tag, int kind, int resourceType)
{
    ref_ptr<XmlNode> groups = FirstChildElement(file, element, tag);
    if (!groups->IsType(tkx::cmn::XML_ELEMENT))
        return;
    ForEachChildElement(file, groups.get(), "AffixGroup", [&](XmlNode* groupElement) {
        CStr name;
        tkx::cmn::ReadXmlString(name, groupElement, "Name");
        auto* group = new AffixGroup(name, kind, resourceType);
        // Stays -1, the group's own default, when the attribute cannot be read.
        int order = -1;
        if (ReadIntAttribute(order, groupElement, "order"))
            group->SetOrder(order);
        ReadAffixes(file, groupElement, group);
        // The manager owns the group from here on. Its affixes are already registered by then;
        // that works because the duplicate check reaches the group through the affix and not
        // through the manager's list.
        AddGroup(group);
    });
}

void AffixManager::ReadAffixes(XmlFile* file, XmlNode* element, AffixGroup* group)
{
    ForEachChildElement(file, element, "Affix", [&](XmlNode* affixElement) {
        CStr name, modifications;
        tkx::cmn::ReadXmlString(name, affixElement, "Name");
        tkx::cmn::ReadXmlString(modifications, affixElement, "modifications");
        CheckLocalizedForms(name, group->GetKind());
        // The affix keeps this pointer to its group for its kind and resource type, so the group
        // has to live as long as the affix is used.
        auto* affix = new Affix(group, name);
        affix->AddModifications(modifications.c_str());
        // Must come before AddAffixId: AddAffix assigns the id, and until then GetId returns -1.
        AddAffix(affix);
        group->AddAffixId(affix->GetId());
    });
}

}  // namespace ai
