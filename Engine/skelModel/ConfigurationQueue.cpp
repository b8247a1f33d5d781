/*
 * Reaches the configuration queue by asking the application for its server on each call and
 * cross-casting the result.
 */
#include "Engine/skelModel/ConfigurationQueue.h"

#include "Engine/scene/servers/DataServer.h"
#include "Engine/tkxapp.h"

namespace tkx {

IConfigurationQueue* ConfigurationQueue()
{
    ::DataServer* server = APP0 ? APP0->GetServer(tkxApplication::kAnimatedModelsServer) : nullptr;
    return dynamic_cast<IConfigurationQueue*>(server);
}

}  // namespace tkx
