/*
 * Moves one file-local counter up and down: every start reports success, and a surplus stop leaves
 * it at 0.
 */
#include "Engine/net/NetInitialize.h"

namespace tkx {

namespace {

int g_netStartCount = 0;

}  // namespace

bool NetInitialize()
{
    if (g_netStartCount++ != 0)
        return true;
    ++g_netStartCount;
    return true;
}

void NetDeinitialize()
{
    if (--g_netStartCount <= 0)
        g_netStartCount = 0;
}

int NetStartCount()
{
    return g_netStartCount;
}

}  // namespace tkx
