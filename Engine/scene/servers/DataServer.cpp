/*
 * Keeps the numbered item list of a data server and feeds it from the Item elements of a level
 * file and a common file. LoadItems drives the path: elements become descriptors, ReadItems takes
 * them over, then the lower-case name index is rebuilt and OnItemsLoaded is called. Items are
 * addressed by their position in the list, which GetItem checks for the readers. AppendItem does
 * not touch the name index, so an item added later is missing from it until the next rebuild. The
 * rendering, animation and node methods here are empty or return a fixed value.
 */
#include "Engine/scene/servers/DataServer.h"

#include "Core/CaseMap.h"
#include "Core/Log.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"

#include <cstring>

using namespace tkx;
using namespace tkx::cmn;

namespace {

constexpr const char* kItemTag = "Item";
constexpr const char* kFilePrefix = "file:";

// Case-insensitive with the same table as CStr::MakeLower, which builds the name index.
bool SameName(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (ToLowerChar(*a) != ToLowerChar(*b))
            return false;
    // The loop stops at the end of the shorter string, so this is true only if both end there:
    // "ab" and "abc" differ.
    return *a == *b;
}

bool IsUserInt(int id)
{
    return id >= 0 && id < DataServer::kUserIntCount;
}

CStr AttributeText(const XmlNode* element, const char* name)
{
    return CStr(element->GetAttribute(name));
}

}  // namespace

bool DataServer::Activate()
{
    m_active = true;
    return true;
}

bool DataServer::Deactivate()
{
    m_active = false;
    return true;
}

int DataServer::AddItemFromFile(const char*)
{
    return -1;
}

int DataServer::OnItemsLoaded()
{
    return 0;
}

// The type behind out depends on the id: int32_t for a user integer, CStr for the id or path. The
// caller has to pass the matching one; on false nothing is written.
bool DataServer::GetItemParam(int item, int id, void* out)
{
    const Item* entry = GetItem(item);
    if (!entry || !out)
        return false;
    if (IsUserInt(id)) {
        *static_cast<int32_t*>(out) = entry->userInts[id];
        return true;
    }
    if (id == kIdParam || id == kPathParam) {
        *static_cast<CStr*>(out) = id == kIdParam ? entry->id : entry->path;
        return true;
    }
    return false;
}

// Only user integers can be changed; the id stays fixed, as a new one would no longer match the
// name index.
bool DataServer::SetItemParam(int item, int id, const void* value)
{
    if (!GetItem(item) || !value || !IsUserInt(id))
        return false;
    m_items[size_t(item)].userInts[id] = *static_cast<const int32_t*>(value);
    return true;
}

int DataServer::Render(SgNode**, int, ModelRenderParams)
{
    return 0;
}

void DataServer::RenderTransparent(SgNode**, int) {}

bool DataServer::RenderShadowVolumes(SgNode**, int) { return false; }

void DataServer::AnimateNode(int, const NodeAnimation&, int) {}

void DataServer::AttachNode(SgNode*) {}

void DataServer::DetachNode(SgNode*) {}

bool DataServer::WriteItemToXmlNode(int item, XmlFile*, XmlNode* element)
{
    const Item* entry = GetItem(item);
    if (!entry || !element)
        return false;
    element->SetAttribute("id", entry->id.c_str());
    if (!entry->fileReference.IsEmpty())
        element->SetAttribute("file", entry->fileReference.c_str());
    return true;
}

void DataServer::Refresh() {}

bool DataServer::WriteModelsInfo(const char*)
{
    return true;
}

void DataServer::SyncForRender() {}

// With equal names the two ways differ: for items "Car" and "car" the index gives 1, as the later
// entry overwrites the earlier, and the scan gives 0. The scan also finds items appended since the
// last rebuild.
int DataServer::GetItemByName(const CStr& name, bool useIndex) const
{
    if (useIndex) {
        CStr key = name;
        key.MakeLower();
        const auto found = m_nameIndex.find(key);
        return found == m_nameIndex.end() ? -1 : found->second;
    }
    for (size_t i = 0; i < m_items.size(); ++i)
        if (SameName(m_items[i].id.c_str(), name.c_str()))
            return int(i);
    return -1;
}

// Points into m_items, so use the result before AppendItem grows the list, which may move the
// items.
const DataServer::Item* DataServer::GetItem(int item) const
{
    return item >= 0 && size_t(item) < m_items.size() ? &m_items[size_t(item)] : nullptr;
}

CStr DataServer::GetItemName(int item) const
{
    const Item* entry = GetItem(item);
    return entry ? entry->id : CStr();
}

CStr DataServer::GetItemPath(int item) const
{
    const Item* entry = GetItem(item);
    return entry ? entry->path : CStr();
}

// For "file:a.x" the colon is at 4 and offset becomes 5, the start of the path. An unknown prefix
// still returns true, with kNoProtocol; on false offset is not set.
bool DataServer::ParseProtocol(const char* reference, int& protocol, int& offset)
{
    protocol = kNoProtocol;
    const char* colon = reference ? std::strchr(reference, ':') : nullptr;
    if (!colon || std::strlen(reference) <= 2) {
        SetErrorText("No protocol found");
        return false;
    }
    offset = int(colon - reference) + 1;
    if (std::strncmp(reference, "new", 3) == 0)
        protocol = kNewProtocol;
    else if (std::strncmp(reference, "file", 4) == 0)
        protocol = kFileProtocol;
    return true;
}

bool DataServer::FileReferencePath(const char* reference, CStr& path)
{
    int protocol = kNoProtocol, offset = 0;
    // The result can be ignored because protocol is kNoProtocol on each failure, which the next
    // test catches.
    ParseProtocol(reference, protocol, offset);
    if (protocol != kFileProtocol) {
        LogLine(LOG_INFO, CStr("protocol is not supported ") + CStr(protocol));
        return false;
    }
    path = CStr(reference + offset);
    return true;
}

void DataServer::ReadDescriptorList(XmlFile* file, XmlNode* serverElement)
{
    if (!file || !serverElement || serverElement->IsNull())
        return;
    ref_ptr<XmlNode> child(file->CreateNode(XML_EMPTY));
    for (bool found = serverElement->FirstChild(child.get(), kItemTag); found;
         found = child->NextSibling(child.get(), kItemTag)) {
        Descriptor descriptor;
        descriptor.id = AttributeText(child.get(), "id");
        descriptor.fileSpec = CStr(kFilePrefix) + AttributeText(child.get(), "file");
        descriptor.params = AttributeText(child.get(), "params");
        m_descriptors.push_back(descriptor);
    }
}

bool DataServer::LoadItems(XmlFile* levelFile, XmlNode* levelElement, XmlFile* commonFile, XmlNode* commonElement)
{
    ReadDescriptorList(levelFile, levelElement);
    ReadDescriptorList(commonFile, commonElement);
    ReadItems(m_descriptors);
    RebuildNameIndex();
    OnItemsLoaded();
    // Cleared after loading so that the next load does not go through these descriptors again.
    m_descriptors.clear();
    return true;
}

void DataServer::RebuildNameIndex()
{
    m_nameIndex.clear();
    for (size_t i = 0; i < m_items.size(); ++i) {
        CStr key = m_items[i].id;
        key.MakeLower();
        m_nameIndex[key] = int(i);
    }
}

bool DataServer::WriteItemsToXmlNode(XmlFile* file, XmlNode* serverElement)
{
    if (!file || !serverElement)
        return false;
    for (int i = 0; i < GetItemCount(); ++i) {
        ref_ptr<XmlNode> element(file->CreateNode(XML_ELEMENT, kItemTag));
        // A failure stops the writing but leaves the elements appended so far in place.
        if (!WriteItemToXmlNode(i, file, element.get()))
            return false;
        serverElement->AppendChild(element.get());
    }
    return true;
}

int DataServer::AppendItem(void* payload, const CStr& path, const CStr& fileReference, const CStr& id)
{
    Item item;
    item.payload = payload;
    item.path = path;
    item.fileReference = fileReference;
    item.id = id;
    m_items.push_back(item);
    return int(m_items.size()) - 1;
}

void DataServer::ReportProgress(int percent)
{
    if (m_progressCallback)
        m_progressCallback(percent, m_progressText);
}

void DataServer::LoadRequestedItems(const DescriptorList& descriptors, const char* failurePrefix)
{
    const size_t count = descriptors.size();
    for (size_t i = 0; i < count; ++i) {
        // Reported before the item is loaded: 4 items give 0, 25, 50 and 75, so 100 is not reached
        // here. With no items the loop, and so the division, does not run.
        ReportProgress(int(100 * i / count));
        const Descriptor& descriptor = descriptors[i];
        // A failed item is only logged, and the rest are still loaded.
        if (LoadItem(descriptor.fileSpec.c_str(), descriptor.id) == -1)
            LogLine(LOG_INFO, CStr(failurePrefix) + descriptor.fileSpec + " id = " + descriptor.id);
    }
}
