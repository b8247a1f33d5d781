/*
 * Brings the item list in line with a list of requests while reusing what is already loaded. The
 * found flag of each request carries the state between steps: DropUnrequestedItems sets it for
 * kept items, MakeRequestedItems for new ones, and whatever is still unflagged at the end is
 * logged. Dropping comes first, so the descriptor file is opened only when something is left to
 * make. Derived servers supply MakeItem and ReleaseItem.
 */
#include "Engine/scene/servers/DescriptorServer.h"

#include "Core/Log.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"

#include <algorithm>

using namespace tkx;
using namespace tkx::cmn;

namespace {

constexpr const char* kDescriptorModelTag = "model";

// An empty list counts as loaded, so with no requests every item is dropped and the descriptor is
// never opened.
bool AllLoaded(const DataServer::DescriptorList& requests)
{
    return std::all_of(requests.begin(), requests.end(),
                       [](const DataServer::Descriptor& request) { return request.found; });
}

int CountUnloaded(const DataServer::DescriptorList& requests)
{
    return int(std::count_if(requests.begin(), requests.end(),
                             [](const DataServer::Descriptor& request) { return !request.found; }));
}

}  // namespace

bool DescriptorServer::Deactivate()
{
    DataServer::Deactivate();
    for (Item& item : Items())
        ReleaseItem(item);
    Items().clear();
    RebuildNameIndex();
    return true;
}

void DescriptorServer::ReconcileRequests(DescriptorList& requests, const DescriptorFile& descriptor)
{
    DropUnrequestedItems(requests);
    if (AllLoaded(requests)) {
        ReportProgress(100);
        return;
    }
    int protocol = kNoProtocol, offset = 0;
    // Taking the front is valid because an empty request list has already returned above.
    ParseProtocol(requests.front().fileSpec.c_str(), protocol, offset);
    if (protocol != kFileProtocol) {
        LogLine(LOG_ERROR, CStr("Error: protocol is not supported ") + CStr(protocol));
        return;
    }
    ref_ptr<XmlFile> document;
    ref_ptr<XmlNode> root;
    if (!OpenDescriptor(descriptor, document, root))
        return;
    MakeRequestedItems(requests, document.get(), root.get());
    for (const Descriptor& request : requests)
        if (!request.found)
            LogMissing(descriptor, request.id);
}

void DescriptorServer::LogMissing(const DescriptorFile& descriptor, const CStr& id)
{
    LogLine(LOG_ERROR, CStr(descriptor.missingPrefix) + descriptor.path + " id = '" + id + "'");
}

bool DescriptorServer::OpenDescriptor(const DescriptorFile& descriptor, ref_ptr<XmlFile>& document,
                                      ref_ptr<XmlNode>& root)
{
    CStr error;
    document = ReadXmlFile(descriptor.path.c_str(), &error);
    if (!document) {
        LogLine(LOG_ERROR, CStr(descriptor.unreadablePrefix) + descriptor.path);
        return false;
    }
    // The node is created empty and FirstChild then points it at the document element.
    root = document->CreateNode(XML_EMPTY);
    return document->FirstChild(root.get(), descriptor.rootTag);
}

// Items keep their places; once every request is flagged the remaining items go, duplicates of
// a kept id among them.
void DescriptorServer::DropUnrequestedItems(DescriptorList& requests)
{
    ItemList& items = Items();
    // The index advances only past a kept item, because erasing moves the next one into the same
    // place. With items A, B, A and one request A, the first A is kept and flags the request, then
    // B and the second A are released.
    for (size_t i = 0; i < items.size();) {
        const auto request = AllLoaded(requests)
                                 ? requests.end()
                                 : std::find_if(requests.begin(), requests.end(), [&](const Descriptor& candidate) {
                                       return candidate.id.Equals(items[i].id);
                                   });
        if (request != requests.end()) {
            request->found = true;
            ++i;
            continue;
        }
        if (!items[i].payload)
            LogLine(LOG_INFO, "Warning: Something goes wrong!");
        ReleaseItem(items[i]);
        items.erase(items.begin() + std::ptrdiff_t(i));
    }
}

void DescriptorServer::MakeRequestedItems(DescriptorList& requests, XmlFile* document, XmlNode* root)
{
    const int unloaded = CountUnloaded(requests);
    int handled = 0;
    ref_ptr<XmlNode> element(document->CreateNode(XML_EMPTY));
    for (bool found = root->FirstChild(element.get(), kDescriptorModelTag); found;
         found = element->NextSibling(element.get(), kDescriptorModelTag)) {
        // With three unloaded requests the reports run 0, 33, 66 as items are made. The test stops
        // them once all three are handled, and also keeps the division away from zero.
        if (handled < unloaded)
            ReportProgress(handled * 100 / unloaded);
        const CStr id(element->GetAttribute("id"));
        // Skips ids held by a kept item or by one made from an earlier element. The search goes
        // through the items because the name index does not yet reflect this load's changes.
        if (GetItemByName(id, false) != -1)
            continue;
        for (Descriptor& request : requests) {
            if (request.found || !request.id.Equals(id))
                continue;
            // When MakeItem returns false the request stays unflagged, so a later element with the
            // same id can still try it.
            if (MakeItem(element.get(), id)) {
                request.found = true;
                ++handled;
            }
        }
    }
}
