// The animated models server's copy queue of configuration selectors, as a data server the
// application hands out: it keeps the queued selectors in order and synchronises them the way
// the server does when the frame's render data are prepared.
#pragma once
#include "Engine/scene/servers/DataServer.h"
#include "Engine/skelModel/ConfigurationQueue.h"
#include "Engine/skelModel/ModelConfiguration.h"

#include <algorithm>
#include <vector>

namespace modelqueuedouble {

class QueueServer final : public DataServer, public tkx::IConfigurationQueue {
public:
    int LoadItem(const char*, const CStr&) override { return -1; }
    void ReadItems(DescriptorList&) override {}
    int RenderItem(int, const void*) override { return 0; }

    void QueueConfiguration(tkx::ModelConfiguration* configuration) override { queued.push_back(configuration); }
    void RemoveConfiguration(tkx::ModelConfiguration* configuration) override
    {
        queued.erase(std::remove(queued.begin(), queued.end(), configuration), queued.end());
    }
    void Sync()
    {
        for (tkx::ModelConfiguration* configuration : queued)
            configuration->SyncRenderList();
        queued.clear();
    }

    std::vector<tkx::ModelConfiguration*> queued;
};

}  // namespace modelqueuedouble
