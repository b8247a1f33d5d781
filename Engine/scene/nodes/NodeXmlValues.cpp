#include "Engine/scene/nodes/NodeXmlValues.h"

#include "Core/TextConvert.h"
#include "Core/xml/XmlNode.h"

#include <cstdlib>

bool ReadNodeFloats(const tkx::cmn::XmlNode* element, const char* name, float* values, int count)
{
    const char* text = element ? element->GetAttribute(name) : nullptr;
    if (!text)
        return false;
    bool reading = true;
    for (int i = 0; i < count; ++i) {
        char* end = nullptr;
        const float value = reading ? std::strtof(text, &end) : 0.0f;
        reading = reading && end != text;
        values[i] = reading ? value : 0.0f;
        if (reading)
            text = end;
    }
    return true;
}

bool ReadNodeDecimal(const tkx::cmn::XmlNode* element, const char* name, int32_t& value)
{
    const char* text = element ? element->GetAttribute(name) : nullptr;
    if (!text)
        return false;
    // strtoll saturates beyond 64 bits; within them the low 32 bits are the modulo.
    value = int32_t(uint32_t(uint64_t(std::strtoll(text, nullptr, 10))));
    return true;
}

bool ReadNodeFlag(const tkx::cmn::XmlNode* element, const char* name, bool& value)
{
    const char* text = element ? element->GetAttribute(name) : nullptr;
    return text && tkx::ReadBoolWord(text, value);
}
