// Start-up, reset and shutdown of the vertex-buffer manager: the declaration slots, the
// instancing declarations, the GlobalStreaming buffers, and the default-pool buffers given up
// before a Direct3D reset and made again after it.
#include "dxrender9/CDevice.h"

#include "Core/Assert.h"
#include "Core/Log.h"

#include <iterator>

namespace tkx {

namespace {

// The elements of a declaration, end element included.
Vector<D3DVERTEXELEMENT9> ReadElements(IDirect3DVertexDeclaration9* declaration)
{
    // Asked twice: the first call, with no array, yields the number of elements, and the second
    // fills an array of that size.
    uint32_t count = 0;
    HRESULT hr = declaration->GetDeclaration(nullptr, &count);
    Assert(hr == D3D_OK, "hr == D3D_OK");
    Vector<D3DVERTEXELEMENT9> elements(count, D3DDECL_END);
    hr = declaration->GetDeclaration(elements.data(), &count);
    Assert(hr == D3D_OK, "hr == D3D_OK");
    elements.resize(count);
    return elements;
}

// The elements of first then second, with one end element.
Vector<D3DVERTEXELEMENT9> Combine(const Vector<D3DVERTEXELEMENT9>& first, const Vector<D3DVERTEXELEMENT9>& second)
{
    Vector<D3DVERTEXELEMENT9> combined;
    for (const Vector<D3DVERTEXELEMENT9>* part : {&first, &second}) {
        for (const D3DVERTEXELEMENT9& element : *part) {
            // Stopping at the end element of each part matters: one left in the middle would hide
            // all elements of the second part. Two model elements and one instance element, each
            // list with its own end, give three elements and one end.
            if (IsDeclarationEnd(element))
                break;
            combined.push_back(element);
        }
    }
    combined.push_back(D3DDECL_END);
    return combined;
}

}  // namespace

IDirect3DVertexDeclaration9* CDevice::GetDeclarationSlot(int slot) const
{
    return slot >= 0 && slot < kDeclarationSlotCount ? m_declarations[slot] : nullptr;
}

// The key is an ordered pair, model first and instance second; swapped arguments find nothing. The
// map keeps ownership of what is returned.
IDirect3DVertexDeclaration9* CDevice::FindInstancingDeclaration(IDirect3DVertexDeclaration9* first,
                                                                IDirect3DVertexDeclaration9* second) const
{
    const auto found = m_instancingDeclarations.find({first, second});
    return found == m_instancingDeclarations.end() ? nullptr : found->second;
}

// The order of the three steps matters. The instancing declarations are built by reading the slot
// declarations back, and CreateVertexBuffer copies a slot's pointer into the new record, so the
// slots must be filled before either.
void CDevice::InitVbMan()
{
    CheckRenderThread();
    if (!m_pDevice)
        return;
    for (int slot = 0; slot < kDeclarationSlotCount; ++slot) {
        const D3DVERTEXELEMENT9* elements = GetDeclarationSlotElements(slot);
        // Slots without elements are skipped and get no declaration.
        if (!elements)
            continue;
        m_lastResult = m_pDevice->CreateVertexDeclaration(elements, &m_declarations[slot]);
        if (Failed(m_lastResult)) {
            m_declarations[slot] = nullptr;
            LogF(LOG_INFO, "CreateVertexDeclaration failed for %s: %s", GetDeclarationSlotName(slot),
                 GetLastErrorName());
        }
    }

    IDirect3DVertexDeclaration9* instanceId = m_declarations[kInstanceIdSlot];
    for (int slot : kInstancingSlots) {
        IDirect3DVertexDeclaration9* model = m_declarations[slot];
        // When either half is missing there is no entry for the pair, and
        // SetInstancedStreamSources then binds the buffers without changing the declaration.
        if (!model || !instanceId)
            continue;
        const Vector<D3DVERTEXELEMENT9> combined = Combine(ReadElements(model), ReadElements(instanceId));
        IDirect3DVertexDeclaration9* declaration = nullptr;
        m_lastResult = m_pDevice->CreateVertexDeclaration(combined.data(), &declaration);
        if (Succeeded(m_lastResult) && declaration)
            m_instancingDeclarations[{model, instanceId}] = declaration;
    }

    for (VertexType type : kStreamingTypes) {
        // The division rounds down, so a buffer does not exceed the byte budget: 1000 bytes at
        // stride 24 would give 41 vertices, or 984 bytes. The lookup result is used unchecked, so
        // a type listed in kStreamingTypes must be in the type table with a stride above zero.
        const int count = int(kStreamingBufferBytes / FindVertexTypeInfo(type)->stride);
        CreateVertexBuffer(&m_streamingBuffers[type], type, count, "GlobalStreaming", D3DUSAGE_DYNAMIC);
    }
}

// Direct3D refuses a reset while default-pool resources are still held, so this has to run before
// it. Only the buffer is given up: description, stride, declaration, name and reference count stay
// in the record, and handles remain valid across the reset.
void CDevice::OnLostDeviceVbMan()
{
    CheckRenderThread();
    for (VertexBufferRecord& record : m_vertexBuffers) {
        if (!record.buffer || record.desc.Pool != D3DPOOL_DEFAULT)
            continue;
        record.buffer->Release();
        record.buffer = nullptr;
        record.lost = true;
        // The new buffer will have none of the old contents, so appending starts again at the
        // first vertex.
        record.streamingPosition = 0;
        record.locked = false;
    }
}

void CDevice::OnResetDeviceVbMan()
{
    CheckRenderThread();
    int failed = 0;
    for (size_t index = 0; index < m_vertexBuffers.size(); ++index) {
        VertexBufferRecord& record = m_vertexBuffers[index];
        // The flag set by OnLostDeviceVbMan tells a buffer to be made again from a free record,
        // whose buffer pointer is null as well.
        if (!record.lost)
            continue;
        m_lastResult = m_pDevice->CreateVertexBuffer(record.desc.Size, record.desc.Usage, record.desc.FVF,
                                                     record.desc.Pool, &record.buffer);
        if (Succeeded(m_lastResult) && record.buffer) {
            record.lost = false;
            continue;
        }
        // A buffer that cannot be made again loses its record whatever its reference count.
        record = VertexBufferRecord();
        ++failed;
        // The record may be reused: GetVbStreaming must not hand it out as the type's buffer.
        for (int& streaming : m_streamingBuffers) {
            if (streaming == int(index))
                streaming = -1;
        }
    }
    if (failed) {
        LogF(LOG_INFO, "VBMan failed to restore %d vbs", failed);
        InvalidateResourceStatistics();
    }
}

// Reference counts are ignored here, so handles still held by callers mean nothing afterwards.
void CDevice::ShutdownVbMan()
{
    // Every record goes, the streaming and pool buffers with the rest; the device is going away,
    // so nothing here asserts the render-thread rule.
    for (int& handle : m_streamingBuffers)
        handle = -1;
    // The pools hold only handles; their buffers are ordinary records and are released in the loop
    // below, so they need no ReleaseVertexBuffer of their own.
    m_vbPools.clear();
    for (VertexBufferRecord& record : m_vertexBuffers) {
        if (record.buffer)
            record.buffer->Release();
    }
    m_vertexBuffers.clear();
    // The records pointed at these declarations without owning them, which is why they are cleared
    // first.
    for (IDirect3DVertexDeclaration9*& declaration : m_declarations) {
        if (declaration)
            declaration->Release();
        declaration = nullptr;
    }
    // The stored declarations are not null, since InitVbMan enters only those it managed to
    // create. The keys still hold pointers to the slot declarations released above, so the map is
    // emptied and must not be searched by them again.
    for (auto& entry : m_instancingDeclarations)
        entry.second->Release();
    m_instancingDeclarations.clear();
}

}  // namespace tkx
