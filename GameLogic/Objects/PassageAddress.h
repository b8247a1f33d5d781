// A passage address names where a passage location leads: a map and a location on that map,
// exactly two tokens split at the standard list separators "(), ;\t", so "demo2 arrive",
// "demo2,arrive" and "(demo2; arrive)" are the same address. An empty address means the location
// is no passage. The location checks the address when it is set; the passage rule and the level
// information window read its parts.
#pragma once
#include "Core/stringtkx.h"

namespace ai {

// The first (second) token of an address of exactly two tokens, else the empty text.
CStr GetPassageAddressMap(const char* address);
CStr GetPassageAddressLocation(const char* address);
// The address as a location keeps it: an empty or valid one unchanged; any other is logged at
// error level with the location's name and cleared.
CStr CheckPassageAddress(const CStr& address, const CStr& locationName);

}  // namespace ai
