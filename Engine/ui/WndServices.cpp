/*
 * Takes, drops and loads texture references on the station's device, which every call looks up
 * afresh; without a device a load gives -1, and a release still resets the handle.
 */
#include "Engine/ui/WndServices.h"

#include "dxrender9/IDevice.h"

void AddRefUiTexture(int handle)
{
    if (handle >= 0)
        if (tkx::IDevice* device = StationDevice())
            device->AddRefTexture(handle);
}

void ReleaseUiTexture(int& handle)
{
    if (handle >= 0)
        if (tkx::IDevice* device = StationDevice())
            device->ReleaseTexture(handle);
    handle = -1;
}

int LoadUiTexture(const CStr& fileName, int flags)
{
    tkx::IDevice* device = StationDevice();
    int handle = -1;
    if (device && !fileName.IsEmpty())
        device->LoadTexture(&handle, fileName, flags);
    return handle < 0 ? -1 : handle;
}
