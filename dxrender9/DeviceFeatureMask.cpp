/*
 * Switches one entry of the device's feature mask on or off; indexes outside 0..FEATURE_COUNT - 1
 * are ignored.
 */
#include "dxrender9/CDevice.h"

namespace tkx {

void CDevice::MaskFeature(int feature, bool masked)
{
    if (feature >= 0 && feature < FEATURE_COUNT)
        m_maskedFeatures[feature] = masked;
}

}  // namespace tkx
