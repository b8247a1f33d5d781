// Helpers of the typed server tests: reading the requests a server list makes for a few ids,
// and the ids of a server's items in order.
#pragma once
#include "Engine/scene/servers/DataServer.h"

#include <string>
#include <vector>

namespace servertest {

// Reads one request per id, all with the same file reference, as the list loader does: the
// name index is rebuilt after.
inline void ReadRequests(DataServer& server, const std::vector<const char*>& ids, const char* fileSpec)
{
    DataServer::DescriptorList requests;
    for (const char* id : ids) {
        DataServer::Descriptor request;
        request.id = id;
        request.fileSpec = fileSpec;
        requests.push_back(request);
    }
    server.ReadItems(requests);
    server.RebuildNameIndex();
}

inline std::vector<std::string> ItemIds(const DataServer& server)
{
    std::vector<std::string> ids;
    for (int i = 0; i < server.GetItemCount(); ++i)
        ids.push_back(server.GetItemName(i).c_str());
    return ids;
}

}  // namespace servertest
