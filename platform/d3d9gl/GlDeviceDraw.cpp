// The device's draws: the bound shaders' program (or the generated fixed-function one), the vertex attributes from the declaration
// (or the vertex format code) and the streams, the index buffer, then the GL draw.
#include "platform/d3d9gl/GlBuffer.h"
#include "platform/d3d9gl/GlContext.h"
#include "platform/d3d9gl/GlDevice.h"
#include "platform/d3d9gl/GlVertexDeclaration.h"

#include <epoxy/gl.h>

#include <cstdint>

namespace d3d9gl {

namespace {

struct PrimitiveMode {
    GLenum mode;
    uint32_t perPrimitive;  // vertices per primitive
    uint32_t extra;         // vertices the first primitive needs beyond that
};

// Indexed by D3DPRIMITIVETYPE (1..6).
constexpr PrimitiveMode kPrimitiveModes[] = {
    {GL_POINTS, 0, 0},         {GL_POINTS, 1, 0},     {GL_LINES, 2, 0},        {GL_LINE_STRIP, 1, 1},
    {GL_TRIANGLES, 3, 0},      {GL_TRIANGLE_STRIP, 1, 2}, {GL_TRIANGLE_FAN, 1, 2},
};

// The GL mode and element count of a draw, false for an unknown type.
bool ModeOf(D3DPRIMITIVETYPE type, uint32_t primitiveCount, GLenum& mode, GLsizei& count)
{
    if (type < D3DPT_POINTLIST || type > D3DPT_TRIANGLEFAN)
        return false;
    const PrimitiveMode& entry = kPrimitiveModes[type];
    mode = entry.mode;
    count = GLsizei(uint64_t(primitiveCount) * entry.perPrimitive + entry.extra);
    return true;
}

constexpr uint32_t kFrequencyKinds = D3DSTREAMSOURCE_INDEXEDDATA | D3DSTREAMSOURCE_INSTANCEDATA;

}  // namespace

int GlDevice::PrepareDraw(int32_t firstVertex, bool points)
{
    const std::vector<GlVertexInput>* inputs = nullptr;
    if (m_declaration) {
        inputs = &static_cast<GlVertexDeclaration*>(m_declaration)->Inputs();
    } else {
        if (m_fvfInputsCode != m_fvf || m_fvfInputs.empty()) {
            std::vector<D3DVERTEXELEMENT9> elements;
            m_fvfInputs.clear();
            m_fvfInputsCode = m_fvf;
            if (!ElementsFromFvf(m_fvf, elements) || !InputsFromElements(elements.data(), m_fvfInputs))
                m_fvfInputs.clear();
        }
        inputs = &m_fvfInputs;
    }
    if (inputs->empty() || !UseDrawPrograms(*inputs, points))
        return 0;
    ApplyDrawState();

    // Instancing only as the engine sets it up: stream 0 indexed n times, stream 1 per instance.
    const uint32_t frequency0 = m_streams[0].frequency;
    const bool instanced = (frequency0 & D3DSTREAMSOURCE_INDEXEDDATA) != 0 &&
                           (m_streams[1].frequency & kFrequencyKinds) == D3DSTREAMSOURCE_INSTANCEDATA;
    const int instances = instanced ? int(frequency0 & ~kFrequencyKinds) : 1;
    if (instances <= 0)
        return 0;

    uint32_t enabled = 0;
    for (const GlVertexInput& input : *inputs) {
        const Stream& stream = m_streams[input.stream];
        if (!stream.buffer)
            return 0;
        const bool perInstance = instanced && input.stream == 1;
        const uint64_t start = uint64_t(stream.offset) + input.offset +
                               (perInstance ? 0 : uint64_t(int64_t(firstVertex) * stream.stride));
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GlVertexBuffer*>(stream.buffer)->Name());
        const void* pointer = reinterpret_cast<const void*>(uintptr_t(start));
        if (input.integer)
            glVertexAttribIPointer(input.location, input.components, input.type, GLsizei(stream.stride), pointer);
        else
            glVertexAttribPointer(input.location, input.components, input.type, input.normalized ? GL_TRUE : GL_FALSE,
                                  GLsizei(stream.stride), pointer);
        glVertexAttribDivisor(input.location, perInstance ? 1 : 0);
        enabled |= 1u << input.location;
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // The enabled set belongs to the context: after a switch every location is set anew.
    const void* context = CurrentContextOfThread();
    if (context != m_attributesContext) {
        m_attributesContext = context;
        m_enabledAttributes = ~enabled;
    }
    for (unsigned location = 0; location < 16; ++location) {
        const uint32_t bit = 1u << location;
        if ((enabled & bit) && !(m_enabledAttributes & bit))
            glEnableVertexAttribArray(location);
        else if (!(enabled & bit) && (m_enabledAttributes & bit))
            glDisableVertexAttribArray(location);
    }
    m_enabledAttributes = enabled;
    return instances;
}

HRESULT GlDevice::DrawPrimitive(D3DPRIMITIVETYPE type, uint32_t startVertex, uint32_t primitiveCount)
{
    GLenum mode = 0;
    GLsizei count = 0;
    if (!ModeOf(type, primitiveCount, mode, count) || !Bind())
        return D3DERR_INVALIDCALL;
    if (primitiveCount == 0)
        return D3D_OK;
    // The start vertex moves the attribute pointers rather than the first index, so per-instance
    // data of stream 1 starts at its own beginning.
    const int instances = PrepareDraw(int32_t(startVertex), mode == GL_POINTS);
    if (instances == 0)
        return D3DERR_INVALIDCALL;
    glDrawArraysInstanced(mode, 0, count, instances);
    return D3D_OK;
}

HRESULT GlDevice::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, int32_t baseVertexIndex, uint32_t, uint32_t,
                                       uint32_t startIndex, uint32_t primitiveCount)
{
    GLenum mode = 0;
    GLsizei count = 0;
    if (!ModeOf(type, primitiveCount, mode, count) || !m_indices || !Bind())
        return D3DERR_INVALIDCALL;
    if (primitiveCount == 0)
        return D3D_OK;
    D3DINDEXBUFFER_DESC desc;
    m_indices->GetDesc(&desc);
    const bool wide = desc.Format == D3DFMT_INDEX32;
    const uint64_t end = (uint64_t(startIndex) + uint64_t(count)) * (wide ? 4 : 2);
    if (end > desc.Size)
        return D3DERR_INVALIDCALL;
    const int instances = PrepareDraw(0, mode == GL_POINTS);
    if (instances == 0)
        return D3DERR_INVALIDCALL;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, static_cast<GlIndexBuffer*>(m_indices)->Name());
    const void* first = reinterpret_cast<const void*>(uintptr_t(uint64_t(startIndex) * (wide ? 4 : 2)));
    glDrawElementsInstancedBaseVertex(mode, count, wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT, first, instances,
                                      baseVertexIndex);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    return D3D_OK;
}

}  // namespace d3d9gl
