// Queries of the OpenGL device: OCCLUSION counts the samples that passed between BEGIN and
// END, EVENT is a fence set at END, TIMESTAMP the GPU time in nanoseconds at END,
// TIMESTAMPDISJOINT always answers FALSE and TIMESTAMPFREQ 10^9. GetData answers S_FALSE until
// the result is ready (FLUSH sends the pending commands so that a polling loop ends); a query
// never issued answers at once (no samples, time 0) and one between BEGIN and END INVALIDCALL. GL query objects belong to one context: a
// query is issued and read on one thread (the render thread). Other types are not available.
#pragma once
#include "platform/d3d9gl/Counted.h"

namespace d3d9gl {

class GlDevice;

class GlQuery : public Counted<IDirect3DQuery9> {
public:
    static bool Offers(D3DQUERYTYPE type);
    // Null for a type that Offers refuses.
    static GlQuery* Create(GlDevice& device, D3DQUERYTYPE type);

    D3DQUERYTYPE GetType() override { return m_type; }
    uint32_t GetDataSize() override;
    HRESULT Issue(uint32_t flags) override;
    HRESULT GetData(void* data, uint32_t size, uint32_t flags) override;

private:
    GlQuery(GlDevice& device, D3DQUERYTYPE type) : m_device(device), m_type(type) {}
    ~GlQuery() override;

    // True when the GPU has answered; FLUSH sends the commands that are still queued.
    bool Ready(uint32_t flags);
    void WriteResult(void* data);

    GlDevice& m_device;
    D3DQUERYTYPE m_type;
    unsigned m_query = 0;
    void* m_fence = nullptr;
    bool m_active = false;  // between BEGIN and END
    bool m_ended = false;
};

}  // namespace d3d9gl
