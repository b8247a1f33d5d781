// Attribute values of scene-node elements as the node kinds read them: numbers the way the C
// library's sscanf and atoi read them, boolean words as XML flags (Core/TextConvert.h). Each
// reader returns false and leaves the value alone when the attribute is absent.
#pragma once
#include <cstdint>

namespace tkx::cmn {
class XmlNode;
}  // namespace tkx::cmn

// Up to count whitespace-separated floats; the components after the first that does not read
// become 0.
bool ReadNodeFloats(const tkx::cmn::XmlNode* element, const char* name, float* values, int count);
// A decimal number taken modulo 2^32, so that "%u" text of any 32-bit pattern reads back as the
// same bits; text that does not read gives 0.
bool ReadNodeDecimal(const tkx::cmn::XmlNode* element, const char* name, int32_t& value);
// A flag word; a word outside both lists leaves the value (and returns false).
bool ReadNodeFlag(const tkx::cmn::XmlNode* element, const char* name, bool& value);
