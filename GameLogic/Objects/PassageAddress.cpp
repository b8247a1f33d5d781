/*
 * Splits a passage address into its map and location and rejects malformed ones. Both getters and
 * the check share one splitter, so they agree on what is valid.
 */
#include "GameLogic/Objects/PassageAddress.h"

#include "Core/Log.h"
#include "Core/TextConvert.h"

namespace ai {
namespace {

// With one token or three, both indices give the empty text, so testing the map alone is enough in
// CheckPassageAddress.
CStr AddressToken(const char* address, size_t index)
{
    tkx::Vector<CStr> tokens;
    tkx::SplitParamList(address, tokens);
    return tokens.size() == 2 ? tokens[index] : CStr();
}

}  // namespace

CStr GetPassageAddressMap(const char* address)
{
    return AddressToken(address, 0);
}

CStr GetPassageAddressLocation(const char* address)
{
    return AddressToken(address, 1);
}

CStr CheckPassageAddress(const CStr& address, const CStr& locationName)
{
    if (address.IsEmpty() || !GetPassageAddressMap(address.c_str()).IsEmpty())
        return address;
    tkx::LogLine(tkx::LOG_ERROR, CStr("Error: Invalid passage address '") + address + "' for location '" +
                                     locationName + "'");
    return CStr();
}

}  // namespace ai
