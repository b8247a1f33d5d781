/*
 * Turns Direct3D vertex layouts into OpenGL attribute descriptions. Two small tables hold the
 * accepted usages and types; InputsFromElements looks each element up in both and refuses the
 * whole list at the first miss. Create makes a declaration only from a list that passed, and keeps
 * the elements for GetDeclaration beside the inputs made from them. ElementsFromFvf works one step
 * earlier: it writes a format code out as an element list that fits the same path.
 */
#include "platform/d3d9gl/GlVertexDeclaration.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace d3d9gl {

namespace {

constexpr size_t kMaxDeclarationElements = 64;

struct UsageLocation {
    uint8_t usage;
    unsigned firstLocation;
    unsigned indexCount;
};

// The index count keeps the location ranges apart: COLOR 1 lands on 2 + 1 = 3, while COLOR 2 is
// refused because location 4 belongs to TEXCOORD 0.
constexpr UsageLocation kUsageLocations[] = {
    {D3DDECLUSAGE_POSITION, 0, 1}, {D3DDECLUSAGE_POSITIONT, 0, 1}, {D3DDECLUSAGE_NORMAL, 1, 1},
    {D3DDECLUSAGE_COLOR, 2, 2},    {D3DDECLUSAGE_TEXCOORD, 4, 8},  {D3DDECLUSAGE_TANGENT, 12, 1},
};

struct TypeFormat {
    uint8_t type;
    int components;
    unsigned glType;
    bool normalized;
    bool integer;
};

// GL takes GL_BGRA in place of a component count for four bytes in blue-first order, and only for
// normalised attributes, so the D3DCOLOR row must keep its true.
constexpr TypeFormat kTypeFormats[] = {
    {D3DDECLTYPE_FLOAT1, 1, GL_FLOAT, false, false},
    {D3DDECLTYPE_FLOAT2, 2, GL_FLOAT, false, false},
    {D3DDECLTYPE_FLOAT3, 3, GL_FLOAT, false, false},
    {D3DDECLTYPE_FLOAT4, 4, GL_FLOAT, false, false},
    {D3DDECLTYPE_D3DCOLOR, GL_BGRA, GL_UNSIGNED_BYTE, true, false},
    {D3DDECLTYPE_SHORT2, 2, GL_SHORT, false, true},
    {D3DDECLTYPE_SHORT4, 4, GL_SHORT, false, true},
};

const UsageLocation* FindUsage(uint8_t usage)
{
    for (const UsageLocation& entry : kUsageLocations) {
        if (entry.usage == usage)
            return &entry;
    }
    return nullptr;
}

const TypeFormat* FindType(uint8_t type)
{
    for (const TypeFormat& entry : kTypeFormats) {
        if (entry.type == type)
            return &entry;
    }
    return nullptr;
}

D3DVERTEXELEMENT9 Element(uint32_t offset, D3DDECLTYPE type, D3DDECLUSAGE usage, uint32_t index)
{
    return {0, uint16_t(offset), type, D3DDECLMETHOD_DEFAULT, usage, uint8_t(index)};
}

}  // namespace

bool InputsFromElements(const D3DVERTEXELEMENT9* elements, std::vector<GlVertexInput>& inputs)
{
    inputs.clear();
    if (!elements)
        return false;
    // The end test comes before the limit, so 64 elements followed by the end pass and a 65th is
    // refused. A list holding just the end succeeds with no inputs.
    for (size_t i = 0; !IsDeclarationEnd(elements[i]); ++i) {
        const D3DVERTEXELEMENT9& element = elements[i];
        const UsageLocation* usage = FindUsage(element.Usage);
        const TypeFormat* format = FindType(element.Type);
        // Inputs gathered before a refusal stay in the vector, so callers must go by the result.
        if (i == kMaxDeclarationElements || !usage || !format || element.UsageIndex >= usage->indexCount || element.Stream > 1 ||
            element.Method != D3DDECLMETHOD_DEFAULT)
            return false;
        inputs.push_back({element.Stream, element.Offset, usage->firstLocation + element.UsageIndex, format->components,
                          format->glType, format->normalized, format->integer,
                          element.Usage == D3DDECLUSAGE_POSITIONT});
    }
    return true;
}

bool ElementsFromFvf(uint32_t fvf, std::vector<D3DVERTEXELEMENT9>& elements)
{
    constexpr uint32_t known = D3DFVF_POSITION_MASK | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEXCOUNT_MASK | 0xFFFF0000u;
    elements.clear();
    const uint32_t position = fvf & D3DFVF_POSITION_MASK;
    const uint32_t textureSets = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
    if ((fvf & ~known) || (position && position != D3DFVF_XYZ && position != D3DFVF_XYZRHW) || textureSets > 8)
        return false;
    uint32_t offset = 0;
    if (position == D3DFVF_XYZ) {
        elements.push_back(Element(offset, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_POSITION, 0));
        offset += 12;
    } else if (position == D3DFVF_XYZRHW) {
        elements.push_back(Element(offset, D3DDECLTYPE_FLOAT4, D3DDECLUSAGE_POSITIONT, 0));
        offset += 16;
    }
    if (fvf & D3DFVF_NORMAL) {
        elements.push_back(Element(offset, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_NORMAL, 0));
        offset += 12;
    }
    if (fvf & D3DFVF_DIFFUSE) {
        elements.push_back(Element(offset, D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_COLOR, 0));
        offset += 4;
    }
    constexpr D3DDECLTYPE kSetTypes[] = {D3DDECLTYPE_FLOAT2, D3DDECLTYPE_FLOAT3, D3DDECLTYPE_FLOAT4, D3DDECLTYPE_FLOAT1};
    constexpr uint32_t kSetFloats[] = {2, 3, 4, 1};
    for (uint32_t set = 0; set < textureSets; ++set) {
        // Each set has two bits from bit 16 up, and codes 0, 1, 2, 3 mean 2, 3, 4, 1 floats. XYZ
        // with NORMAL and one set of code 0 gives offsets 0, 12 and 24, a vertex of 32 bytes.
        const uint32_t size = (fvf >> (set * 2 + 16)) & 3;
        elements.push_back(Element(offset, kSetTypes[size], D3DDECLUSAGE_TEXCOORD, set));
        offset += kSetFloats[size] * 4;
    }
    elements.push_back(D3DDECL_END);
    return true;
}

GlVertexDeclaration* GlVertexDeclaration::Create(const D3DVERTEXELEMENT9* elements, HRESULT& result)
{
    std::vector<GlVertexInput> inputs;
    if (!InputsFromElements(elements, inputs)) {
        result = D3DERR_INVALIDCALL;
        return nullptr;
    }
    GlVertexDeclaration* declaration = new GlVertexDeclaration();
    // Each element gave one input, so size() + 1 also takes in the end element. This must run
    // before the move below empties the vector.
    declaration->m_elements.assign(elements, elements + inputs.size() + 1);
    declaration->m_inputs = std::move(inputs);
    result = D3D_OK;
    return declaration;
}

// The count includes the end element and is written even when elements is null, so a caller can
// ask for the size first. Its incoming value isn't read: the array must have room for the whole
// list.
HRESULT GlVertexDeclaration::GetDeclaration(D3DVERTEXELEMENT9* elements, uint32_t* count)
{
    if (!count)
        return D3DERR_INVALIDCALL;
    *count = uint32_t(m_elements.size());
    if (elements)
        std::copy(m_elements.begin(), m_elements.end(), elements);
    return D3D_OK;
}

}  // namespace d3d9gl
