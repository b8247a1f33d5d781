/*
 * Turns format and result codes into printable text by searching two constant tables from the
 * front. Both lookups return string literals, so the caller frees nothing and may keep the
 * pointer. A code without a row gives "unknown" rather than null, which lets the text go straight
 * into a %s.
 */
#include "dxrender9/DeviceNames.h"

namespace tkx {

namespace {

struct FormatName {
    D3DFORMAT format;
    const char* name;
};

// The search doesn't depend on the order of the rows, but of two rows with the same format only
// the first would be found. D3DFMT_UNKNOWN has no row and ends at the fallback text.
constexpr FormatName kFormatNames[] = {
    {D3DFMT_R8G8B8, "R8G8B8"},       {D3DFMT_A8R8G8B8, "A8R8G8B8"},         {D3DFMT_X8R8G8B8, "X8R8G8B8"},
    {D3DFMT_R5G6B5, "R5G6B5"},       {D3DFMT_X1R5G5B5, "X1R5G5B5"},         {D3DFMT_A1R5G5B5, "A1R5G5B5"},
    {D3DFMT_A4R4G4B4, "A4R4G4B4"},   {D3DFMT_R3G3B2, "R3G3B2"},             {D3DFMT_A8, "A8"},
    {D3DFMT_A8R3G3B2, "A8R3G3B2"},   {D3DFMT_X4R4G4B4, "X4R4G4B4"},         {D3DFMT_A8P8, "A8P8"},
    {D3DFMT_P8, "P8"},               {D3DFMT_L8, "L8"},                     {D3DFMT_A8L8, "A8L8"},
    {D3DFMT_A4L4, "A4L4"},           {D3DFMT_V8U8, "V8U8"},                 {D3DFMT_L6V5U5, "L6V5U5"},
    {D3DFMT_X8L8V8U8, "X8L8V8U8"},   {D3DFMT_Q8W8V8U8, "Q8W8V8U8"},         {D3DFMT_V16U16, "V16U16"},
    {D3DFMT_D16_LOCKABLE, "D16_LOCKABLE"}, {D3DFMT_D32, "D32"},             {D3DFMT_D15S1, "D15S1"},
    {D3DFMT_D24S8, "D24S8"},         {D3DFMT_D24X8, "D24X8"},               {D3DFMT_D24X4S4, "D24X4S4"},
    {D3DFMT_D16, "D16"},             {D3DFMT_VERTEXDATA, "VERTEXDATA"},     {D3DFMT_INDEX16, "INDEX16"},
    {D3DFMT_INDEX32, "INDEX32"},     {D3DFMT_DXT1, "DXT1"},                 {D3DFMT_DXT2, "DXT2"},
    {D3DFMT_YUY2, "YUY2"},           {D3DFMT_DXT3, "DXT3"},                 {D3DFMT_DXT4, "DXT4"},
    {D3DFMT_DXT5, "DXT5"},           {D3DFMT_UYVY, "UYVY"},
};

struct ResultName {
    HRESULT result;
    const char* name;
};

// Results are matched by their exact value, not by success or failure: S_FALSE counts as a
// success, yet it doesn't match D3D_OK and is named "unknown".
constexpr ResultName kResultNames[] = {
    {D3D_OK, "D3D_OK"},
    {E_OUTOFMEMORY, "E_OUTOFMEMORY"},
    {D3DERR_OUTOFVIDEOMEMORY, "D3DERR_OUTOFVIDEOMEMORY"},
    {D3DERR_DRIVERINTERNALERROR, "D3DERR_DRIVERINTERNALERROR"},
    {D3DERR_DEVICELOST, "D3DERR_DEVICELOST"},
    {D3DERR_NOTAVAILABLE, "D3DERR_NOTAVAILABLE"},
    {D3DERR_INVALIDCALL, "D3DERR_INVALIDCALL"},
    {D3DXERR_INVALIDMESH, "D3DXERR_INVALIDMESH"},
    {D3DXERR_INVALIDDATA, "D3DXERR_INVALIDDATA"},
};

}  // namespace

const char* GetFormatName(D3DFORMAT format)
{
    for (const FormatName& entry : kFormatNames) {
        if (entry.format == format)
            return entry.name;
    }
    return "unknown";
}

// CDevice::Reset passes its failed result through here for the log line, so the return value must
// stay a valid string for every input.
const char* GetResultName(HRESULT result)
{
    for (const ResultName& entry : kResultNames) {
        if (entry.result == result)
            return entry.name;
    }
    return "unknown";
}

}  // namespace tkx
