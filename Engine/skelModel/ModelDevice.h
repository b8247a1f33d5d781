// The render device the model code makes and releases its resources through: the
// application's, or none when there is no application or it has no device.
#pragma once

namespace tkx {

class IDevice;

IDevice* ModelDevice();

}  // namespace tkx
