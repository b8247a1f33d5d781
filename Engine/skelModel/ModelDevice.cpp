/*
 * Looks the device up at each call and caches nothing.
 */
#include "Engine/skelModel/ModelDevice.h"

#include "Engine/tkxapp.h"

namespace tkx {

IDevice* ModelDevice()
{
    return APP0 ? APP0->GetDevice() : nullptr;
}

}  // namespace tkx
