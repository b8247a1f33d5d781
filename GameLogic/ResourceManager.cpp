/*
 * Builds a tree of resource types and a map of vehicle part names from two XML files, then answers
 * lookups by name, id and ancestry. Types must be loaded before parts, because each part entry is
 * resolved to a type id as it is read. A type's id is its index in m_types, and m_ids maps its
 * name back to that index, so the two containers grow and are cleared together. Failed lookups
 * return -1, an empty name or null and never add an entry.
 */
#include "GameLogic/ResourceManager.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/NumberText.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/Objects/Base/CriticalError.h"
#include "GameLogic/Objects/Base/GameXml.h"

#include <cctype>

namespace ai {

namespace {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

// The text after the leading decimal integer that ReadLeadingInt takes (blanks, a sign, digits).
const char* SkipLeadingInt(const char* text)
{
    // The casts matter because the character tests are undefined for negative char values, which
    // bytes above 127 can be.
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    if (*text == '+' || *text == '-')
        ++text;
    while (std::isdigit(static_cast<unsigned char>(*text)))
        ++text;
    return text;
}

// Two decimal integers, width then height, as "%d %d" takes them; a text that does not give two
// numbers that fit leaves both values as they were.
void ReadGeomSize(const char* text, int32_t& width, int32_t& height)
{
    // Both numbers go into temporaries so that a half-valid text changes neither size. For "2 3"
    // the first read gives 2, the skip leaves " 3" and the second read gives 3; for "2 x" the old
    // width and height stay.
    int first = 0;
    int second = 0;
    if (tkx::ReadLeadingInt(text, first) != tkx::NumberStatus::Read ||
        tkx::ReadLeadingInt(SkipLeadingInt(text), second) != tkx::NumberStatus::Read)
        return;
    width = first;
    height = second;
}

void CriticalDataError(const CStr& text)
{
    // The assertion carries only a fixed message, so the details have to go to the log first.
    tkx::LogLine(tkx::LOG_ERROR, text);
    tkx::Assert(false, kCriticalError);
}

// The file's top-level element of that name, null when it has none; both are null after the
// error line of a file that does not read.
DataRoot ReadResourceRoot(const CStr& path, const char* name)
{
    CStr error;
    DataRoot data;
    data.document = ref_ptr<XmlFile>(tkx::cmn::ReadXmlFile(path.c_str(), &error));
    if (!data.document) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: No Resource file: ") + path + error);
        return data;
    }
    // The document is returned along with the root because walking the child elements needs both.
    // Callers test only the root, which is null for an unreadable file as well as for a missing
    // element.
    ref_ptr<XmlNode> root(data.document->CreateNode(tkx::cmn::XML_EMPTY));
    if (data.document->FirstChild(root.get(), name) && root->IsType(tkx::cmn::XML_ELEMENT))
        data.root = root;
    return data;
}

}  // namespace

ResourceManager::~ResourceManager()
{
    Clear();
}

void ResourceManager::Load(const CStr& resourceTypesPath, const CStr& vehiclePartTypesPath)
{
    LoadResourceTypes(resourceTypesPath);
    LoadVehiclePartTypes(vehiclePartTypesPath);
}

void ResourceManager::LoadResourceTypes(const CStr& path)
{
    const DataRoot data = ReadResourceRoot(path, "ResourceTypes");
    if (!data.root)
        return;
    // New types are appended to those already present; only Clear empties the list.
    ForEachChildElement(data.document.get(), data.root.get(), "Type",
                        [&](const XmlNode* element) { AddResourceType(data.document.get(), element, nullptr); });
}

void ResourceManager::AddResourceType(XmlFile* file, const XmlNode* element, const ResourceType* parent)
{
    ResourceType type;
    // The parent's size is copied before the type's own attributes are read, so a missing or
    // malformed geomsize leaves the inherited one.
    if (parent) {
        type.parentId = parent->id;
        type.width = parent->width;
        type.height = parent->height;
    }
    tkx::cmn::ReadXmlString(type.name, element, "Name");
    if (const char* size = element->GetAttribute("geomsize"))
        ReadGeomSize(size, type.width, type.height);
    // Returning before the recursion is what drops the inner types. Nothing has been added yet, so
    // the ids stay dense.
    if (m_ids.count(type.name)) {
        tkx::LogLine(tkx::LOG_ERROR, "Error: duplicate resource name");
        return;
    }
    // The id must be taken before the append, when the count equals the index the new record will
    // get. If A contains B and C follows A, they become 0, 1 and 2.
    type.id = GetCount();
    m_ids.emplace(type.name, type.id);
    // The recursion appends to m_types while still reading its parent through this reference, so
    // the container must not move its elements on growth.
    const ResourceType& added = m_types.emplace_back(type);
    ForEachChildElement(file, element, "Type",
                        [&](const XmlNode* inner) { AddResourceType(file, inner, &added); });
}

void ResourceManager::LoadVehiclePartTypes(const CStr& path)
{
    const DataRoot data = ReadResourceRoot(path, "VehiclePartTypes");
    if (!data.root)
        return;
    // Reached only when the file has its root element, so a failed load keeps the previous part
    // map.
    m_partTypes.clear();
    ForEachChildElement(data.document.get(), data.root.get(), "VehiclePart", [&](const XmlNode* part) {
        CStr partName;
        CStr resourceName;
        tkx::cmn::ReadXmlString(partName, part, "PartName");
        tkx::cmn::ReadXmlString(resourceName, part, "ResourceName");
        const int id = GetResourceId(resourceName.c_str());
        // The entry is still added below with id -1, so GetPartResourceId gives the same answer
        // for this part as for an unlisted one.
        if (id == -1)
            CriticalDataError(CStr("ResourceManager Error: invalid resource name '") + resourceName + "'  in " + path);
        // emplace does not overwrite, so a repeated part name keeps its first id.
        if (!m_partTypes.emplace(partName, id).second)
            CriticalDataError(CStr("ResourceManager Error: resource name '") + partName + "' occures twice in " + path);
    });
}

void ResourceManager::Clear()
{
    m_types.clear();
    m_ids.clear();
    m_partTypes.clear();
}

int ResourceManager::GetResourceId(const char* name)
{
    const auto found = m_ids.find(CStr(name));
    return found == m_ids.end() ? -1 : found->second;
}

CStr ResourceManager::GetResourceName(int id)
{
    const ResourceType* type = GetResourceType(id);
    return type ? type->name : CStr();
}

const ResourceType* ResourceManager::GetResourceType(int id)
{
    // The range check lets callers pass the -1 of a failed name lookup and get null back.
    return id >= 0 && id < GetCount() ? &m_types[id] : nullptr;
}

// Climbs from the type through its parents, testing the type itself first, so a type is a kind of
// itself. If 2 lies in 1 and 1 in 0, IsKindOf(2, 0) visits 2, 1 and 0. An unknown resourceType
// gives false.
bool ResourceManager::IsKindOf(int resourceType, int ancestor)
{
    // Parents have smaller ids than their children, so the walk ends.
    for (const ResourceType* type = GetResourceType(resourceType); type; type = GetResourceType(type->parentId))
        if (type->id == ancestor)
            return true;
    return false;
}

void ResourceManager::GetKindsOf(int ancestor, tkx::Vector<int32_t>& ids)
{
    // Earlier contents are discarded. The result is in ascending order and includes the ancestor
    // itself; an unknown ancestor leaves it empty.
    ids.clear();
    for (int id = 0; id < GetCount(); ++id)
        if (IsKindOf(id, ancestor))
            ids.push_back(id);
}

int ResourceManager::GetPartResourceId(const char* partName)
{
    const auto found = m_partTypes.find(CStr(partName));
    return found == m_partTypes.end() ? -1 : found->second;
}

}  // namespace ai
