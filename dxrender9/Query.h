// A query of the render device: an occlusion count, an event, a timestamp or one of the
// driver's statistics, made by CDevice::CreateQuery. A type the adapter does not offer gives a
// query without a Direct3D object (state 0, IsValid false) on which Begin, End and GetResult do
// nothing. GetResult waits for the GPU by polling with FLUSH and returns the record tagged with
// the result kind of the type. The device keeps every query in its registry, so that a reset
// can drop and make again the Direct3D objects.
#pragma once
#include "dxrender9/DeviceObject.h"
#include "platform/d3d9gl/D3D9Types.h"

class IDirect3DDevice9;
class IDirect3DQuery9;

namespace tkx {

class QueryRegistry;

// The result of a query: the kind of data (0 none yet; see Query.cpp) and the data itself.
struct QueryResult {
    int32_t tag = 0;
    alignas(8) uint8_t data[20] = {};
};

class Query : public DeviceObject {
public:
    enum State : int32_t { kNotSupported = 0, kReady = 1, kPending = 2, kFailed = 3 };

    Query(QueryRegistry& registry, D3DQUERYTYPE type);

    // The Direct3D query exists.
    bool IsValid() override;
    ~Query() override;
    virtual D3DQUERYTYPE GetType();
    virtual void Begin();
    virtual void End();
    // Polls the GPU without waiting: kReady, kPending or kFailed (kNotSupported without query).
    virtual int GetStatus();
    virtual QueryResult* GetResult();

    // The feature flag that offers a type with a result kind; -1 for the other types.
    static int FeatureOfType(D3DQUERYTYPE type);
    // Makes the Direct3D query of the type; state kReady, true when Direct3D made it.
    bool CreateQuery(IDirect3DDevice9* device);
    void SetNotSupported() { m_state = kNotSupported; }

    // Reset steps of the registry: give the Direct3D query up, and make it again when there
    // was one. Detach: the device goes away first.
    void ReleaseForReset();
    void RestoreAfterReset(IDirect3DDevice9* device);
    void Detach();

private:
    QueryRegistry* m_registry;
    uint32_t m_type;
    int32_t m_state = kFailed;
    IDirect3DQuery9* m_query = nullptr;
    bool m_releasedForReset = false;
    QueryResult m_result;
};

}  // namespace tkx
