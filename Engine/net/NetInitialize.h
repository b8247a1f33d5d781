// The net layer's counted start and stop. The game's network object starts the net layer before
// it opens a host or the LAN locator socket and stops it when it closes them. The sockets of
// this system need no start-up, so only the count is kept: the first successful start counts
// twice, so one matching stop leaves the layer started and it is cleaned up only when the count
// reaches 0.
#pragma once

namespace tkx {

bool NetInitialize();
void NetDeinitialize();
// The start count (0 when the layer is stopped).
int NetStartCount();

}  // namespace tkx
