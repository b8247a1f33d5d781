#include "Engine/scene/nodes/NodeServerLink.h"

#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/nodes/SgNode.h"
#include "Engine/scene/servers/DataServer.h"

DataServer* ApplicationServer(tkx::tkxApplication::ServerKind kind)
{
    return tkx::APP0 ? tkx::APP0->GetServer(kind) : nullptr;
}

void AttachNodeToServer(SgNode& node, DataServer* server)
{
    node.SetRegistration(node.GetRegistration() | SgNode::kAttachedToServer);
    if (server)
        server->AttachNode(&node);
}

void RegisterNodeInScene(SgNode& node)
{
    node.SetRegistration(node.GetRegistration() | SgNode::kRegistered);
    if (SceneGraph* graph = GetSceneGraph())
        graph->RegisterNode(&node);
}

void ReleaseNodeLinks(SgNode& node, DataServer* server)
{
    if ((node.GetRegistration() & SgNode::kAttachedToServer) != 0 && server)
        server->DetachNode(&node);
    if ((node.GetRegistration() & SgNode::kRegistered) != 0)
        if (SceneGraph* graph = GetSceneGraph())
            graph->UnregisterNode(&node);
    node.SetRegistration(0);
}

void RebindNodeItem(SgNode& node, DataServer* server, int item)
{
    SceneGraph* graph = (node.GetRegistration() & SgNode::kRegistered) != 0 ? GetSceneGraph() : nullptr;
    if (server)
        server->DetachNode(&node);
    if (graph)
        graph->UnregisterNode(&node);
    node.SetServerItem(item);
    if (graph)
        graph->RegisterNode(&node);
    if (server)
        server->AttachNode(&node);
}
