// The attribute conversions of the particle files: numbers are read the way scanf's "%f" and
// "%i" read them ("%i" takes decimal, "0x" hexadecimal and leading-zero octal), vectors as
// "%f %f %f". A reader returns false and leaves the value as it was when the handle is empty,
// the attribute missing or its text not a number; a number that is not finite, or an integer
// outside the 32-bit range, counts as not a number. Writers use "%.3f", "%d" and "%u".
#pragma once
#include "Core/math/CVector.h"

#include <cstdint>

namespace tkx::cmn {
class XmlNode;
}  // namespace tkx::cmn

namespace tkx {

// The attribute's text, or null for an empty handle or a missing attribute.
const char* ParticleAttribute(const cmn::XmlNode* node, const char* name);

bool ScanFloat(const cmn::XmlNode* node, const char* name, float& value);
bool ScanInt(const cmn::XmlNode* node, const char* name, int32_t& value);
// "%i" into a 32-bit word: negative numbers keep their two's-complement bits (-1 is 0xFFFFFFFF).
bool ScanWord(const cmn::XmlNode* node, const char* name, uint32_t& value);
// Each component that reads is set; true when the first one read.
bool ScanVector(const cmn::XmlNode* node, const char* name, CVector& value);
// A flag attribute read as a number: non-zero gives 1.
bool ScanFlag(const cmn::XmlNode* node, const char* name, uint8_t& flag);

void WriteFloat(cmn::XmlNode* node, const char* name, float value);
void WriteInt(cmn::XmlNode* node, const char* name, int32_t value);
void WriteUInt(cmn::XmlNode* node, const char* name, uint32_t value);
void WriteVector(cmn::XmlNode* node, const char* name, const CVector& value);

}  // namespace tkx
