// The device's draws: the bound shaders' program (or the generated fixed-function one), the vertex attributes from the declaration
// (or the vertex format code) and the streams, the index buffer, then the GL draw.
#include "platform/d3d9gl/GlBuffer.h"
#include "platform/d3d9gl/GlContext.h"
#include "platform/d3d9gl/GlDevice.h"
#include "platform/d3d9gl/GlVertexDeclaration.h"

#include <epoxy/gl.h>

#include <bit>
#include <cstdint>

namespace d3d9gl {

namespace {

// Turns the layer's draw calls into instanced GL draws. Both draw methods look up the GL mode and
// element count, bind the thread's context and go through PrepareDraw, which picks the vertex
// inputs, puts programs and draw state in place and points the attributes at the streams. What the
// vertex array last got is remembered, so unchanged attributes and index buffers cost no GL calls.
// PrepareDraw has to run before the index buffer is compared and bound, because it forgets the
// remembered one when another context is current.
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
    // A strip of 4 triangles gives 4 * 1 + 2 = 6 vertices, a list of 4 gives 4 * 3 + 0 = 12.
    count = GLsizei(uint64_t(primitiveCount) * entry.perPrimitive + entry.extra);
    return true;
}

constexpr uint32_t kFrequencyKinds = D3DSTREAMSOURCE_INDEXEDDATA | D3DSTREAMSOURCE_INSTANCEDATA;
constexpr uint32_t kLocationBits = 0xFFFF;  // the 16 attribute locations

}  // namespace

bool GlDevice::PointAttribute(unsigned location, const AttributeSource& source, unsigned bufferName)
{
    AttributeSource& current = m_attributeSources[location];
    if (current == source)
        return false;
    current = source;
    // The attribute calls below capture the buffer bound here and read the pointer as a byte
    // offset into it, so the bind has to come first.
    glBindBuffer(GL_ARRAY_BUFFER, bufferName);
    const void* pointer = reinterpret_cast<const void*>(uintptr_t(source.start));
    // Integer inputs reach the shader as integers; the other call converts them to float, scaled
    // if normalized.
    if (source.integer)
        glVertexAttribIPointer(location, source.components, source.type, GLsizei(source.stride), pointer);
    else
        glVertexAttribPointer(location, source.components, source.type, source.normalized ? GL_TRUE : GL_FALSE,
                              GLsizei(source.stride), pointer);
    glVertexAttribDivisor(location, source.perInstance ? 1 : 0);
    return true;
}

int GlDevice::PrepareDraw(int32_t firstVertex, bool points)
{
    const std::vector<GlVertexInput>* inputs = nullptr;
    if (m_declaration) {
        inputs = &static_cast<GlVertexDeclaration*>(m_declaration)->Inputs();
    } else {
        // The inputs made from a format code are reused until the code changes. An empty list,
        // left by a code that can't be turned into inputs, is tried again at the next draw.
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
    // With stream 0 set to D3DSTREAMSOURCE_INDEXEDDATA | 50, clearing the kind bits leaves 50
    // instances. A count of 0 refuses the draw.
    const int instances = instanced ? int(frequency0 & ~kFrequencyKinds) : 1;
    if (instances <= 0)
        return 0;

    // The vertex array belongs to the context: after a switch every location is set anew.
    const void* context = CurrentContextOfThread();
    const bool newContext = context != m_attributesContext;
    if (newContext) {
        m_attributesContext = context;
        for (AttributeSource& source : m_attributeSources)
            source = AttributeSource();
        m_boundIndexBuffer = 0;
    }
    uint32_t enabled = 0;
    bool arrayBufferBound = false;
    for (const GlVertexInput& input : *inputs) {
        const Stream& stream = m_streams[input.stream];
        if (!stream.buffer)
            return 0;
        const bool perInstance = instanced && input.stream == 1;
        const auto* buffer = static_cast<GlVertexBuffer*>(stream.buffer);
        // With stream offset 16, input offset 12, first vertex 10 and stride 32, the data starts
        // at byte 16 + 12 + 320 = 348; a per-instance input starts at byte 28.
        const AttributeSource source = {buffer->Serial(),
                                        uint64_t(stream.offset) + input.offset +
                                            (perInstance ? 0 : uint64_t(int64_t(firstVertex) * stream.stride)),
                                        stream.stride,
                                        perInstance,
                                        input.components,
                                        input.type,
                                        input.normalized,
                                        input.integer};
        arrayBufferBound |= PointAttribute(input.location, source, buffer->Name());
        enabled |= 1u << input.location;
    }
    // Each attribute keeps the buffer it was pointed at, so clearing this binding doesn't affect
    // the draw.
    if (arrayBufferBound)
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (newContext)
        m_enabledAttributes = ~enabled;
    // Visits just the locations that differ, lowest first: going from 0b0101 to 0b0111 leaves
    // 0b0010, so only location 1 is enabled. The mask drops bits 16 to 31, which the complement
    // above would set.
    for (uint32_t changed = (enabled ^ m_enabledAttributes) & kLocationBits; changed; changed &= changed - 1) {
        const unsigned location = unsigned(std::countr_zero(changed));
        if (enabled & (1u << location))
            glEnableVertexAttribArray(location);
        else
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
    // The primitive count is tested, not the element count, which for a strip or fan of no
    // triangles is still 2.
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
    // Worked out in 64 bits so that large arguments can't wrap past the check. From index 6, 4
    // listed triangles of 16-bit indices end at byte (6 + 12) * 2 = 36, which must lie within the
    // buffer.
    const uint64_t end = (uint64_t(startIndex) + uint64_t(count)) * (wide ? 4 : 2);
    if (end > desc.Size)
        return D3DERR_INVALIDCALL;
    // The base vertex goes to the GL call instead of the attribute pointers, so draws that differ
    // only in it reuse the attributes as they are.
    const int instances = PrepareDraw(0, mode == GL_POINTS);
    if (instances == 0)
        return D3DERR_INVALIDCALL;
    const auto* indices = static_cast<GlIndexBuffer*>(m_indices);
    // The index buffer binding is part of the vertex array's state, so it lasts from draw to draw
    // until another buffer is used.
    if (indices->Serial() != m_boundIndexBuffer) {
        m_boundIndexBuffer = indices->Serial();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices->Name());
    }
    const void* first = reinterpret_cast<const void*>(uintptr_t(uint64_t(startIndex) * (wide ? 4 : 2)));
    glDrawElementsInstancedBaseVertex(mode, count, wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT, first, instances,
                                      baseVertexIndex);
    return D3D_OK;
}

}  // namespace d3d9gl
