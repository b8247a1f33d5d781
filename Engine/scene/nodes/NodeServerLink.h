// How the node kinds of one server item each (decals, particles, projectors, lights, lines,
// sprites) reach their server and keep their two registration bits: attached to the server,
// registered in the scene graph. Their destructors call ReleaseNodeLinks.
#pragma once
#include "Engine/tkxapp.h"

class DataServer;
class SgNode;

// The application's server of the kind; null without an application or server.
DataServer* ApplicationServer(tkx::tkxApplication::ServerKind kind);
// Flags the node attached and attaches it when the server exists.
void AttachNodeToServer(SgNode& node, DataServer* server);
// Flags the node registered and registers it with the current scene graph, when there is one.
void RegisterNodeInScene(SgNode& node);
// Detaches an attached node, unregisters a registered one, and clears both bits.
void ReleaseNodeLinks(SgNode& node, DataServer* server);
// The node's item changes: it leaves the server (and the scene graph when registered, whose
// registry may depend on the item), takes the item and comes back.
void RebindNodeItem(SgNode& node, DataServer* server, int item);
