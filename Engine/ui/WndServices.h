// The services a widget reaches through the window station: the interface server and the
// application's render device. Either is null while the station, or what it is given, is
// missing; widgets then draw, sound and load nothing.
#pragma once
#include "Engine/ui/IWndGfx.h"
#include "Engine/ui/IWndHost.h"
#include "Engine/ui/WndStation.h"

inline IWndGfx* StationGfx()
{
    WndStation* station = GetWndStation();
    return station ? station->GetGfx() : nullptr;
}

inline tkx::IDevice* StationDevice()
{
    WndStation* station = GetWndStation();
    return station && station->GetHost() ? station->GetHost()->GetDevice() : nullptr;
}

// The interface schema's colour of the index; the index itself without a server.
inline uint32_t StationColour(uint32_t index)
{
    IWndGfx* gfx = StationGfx();
    return gfx ? gfx->GetColor(index) : index;
}

// Texture references of the widgets on the station's device; nothing happens for an invalid
// handle or without a device.
void AddRefUiTexture(int handle);
// Releases a valid handle and sets it to -1.
void ReleaseUiTexture(int& handle);
// A loaded texture holding one reference, or -1 (an empty name, a failed load, no device).
int LoadUiTexture(const CStr& fileName, int flags);
