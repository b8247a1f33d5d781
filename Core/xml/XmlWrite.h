// Writing one attribute value of a node in the text form the ReadXml* helpers read back: flags
// as "1" or "0", integers in decimal, floats with three decimals. Each returns the node's
// set-attribute result; an empty handle writes nothing and gives false.
#pragma once

namespace tkx::cmn {

class XmlNode;

bool WriteXmlAttrBool(XmlNode* node, const char* name, bool value);
bool WriteXmlAttrInt(XmlNode* node, const char* name, int value);
bool WriteXmlAttrFloat(XmlNode* node, const char* name, float value);

}  // namespace tkx::cmn
