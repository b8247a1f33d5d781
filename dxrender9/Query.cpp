/*
 * Carries one Direct3D 9 query through its life: the constructor enters it in the registry,
 * CreateQuery makes the Direct3D object, Begin and End issue its markers, and GetStatus and
 * GetResult read the answer. One table ties each supported type to its result tag and feature
 * flag. Around a device reset the Direct3D object is released and made again while the registry
 * entry stays.
 */
#include "dxrender9/Query.h"

#include "dxrender9/DeviceTypes.h"
#include "dxrender9/QueryRegistry.h"
#include "platform/d3d9gl/D3D9Interfaces.h"

#include <algorithm>

namespace tkx {

namespace {

struct ResultKind {
    D3DQUERYTYPE type;
    int32_t tag;
    DeviceFeature feature;  // the flag that says the adapter offers the type
};

constexpr ResultKind kResultKinds[] = {
    {D3DQUERYTYPE_VCACHE, 9, FEATURE_QUERY_VCACHE},
    {D3DQUERYTYPE_EVENT, 1, FEATURE_QUERY_EVENT},
    {D3DQUERYTYPE_OCCLUSION, 2, FEATURE_QUERY_OCCLUSION},
    {D3DQUERYTYPE_TIMESTAMP, 3, FEATURE_QUERY_TIMESTAMP},
    {D3DQUERYTYPE_TIMESTAMPDISJOINT, 1, FEATURE_QUERY_TIMESTAMPDISJOINT},
    {D3DQUERYTYPE_TIMESTAMPFREQ, 3, FEATURE_QUERY_TIMESTAMPFREQ},
    {D3DQUERYTYPE_PIPELINETIMINGS, 7, FEATURE_QUERY_PIPELINETIMINGS},
    {D3DQUERYTYPE_INTERFACETIMINGS, 6, FEATURE_QUERY_INTERFACETIMINGS},
    {D3DQUERYTYPE_VERTEXTIMINGS, 8, FEATURE_QUERY_VERTEXTIMINGS},
    {D3DQUERYTYPE_BANDWIDTHTIMINGS, 4, FEATURE_QUERY_BANDWIDTHTIMINGS},
    {D3DQUERYTYPE_CACHEUTILIZATION, 5, FEATURE_QUERY_CACHEUTILIZATION},
};

const ResultKind* FindResultKind(uint32_t type)
{
    for (const ResultKind& kind : kResultKinds) {
        if (kind.type == type)
            return &kind;
    }
    return nullptr;
}

// The types whose Direct3D query takes no BEGIN.
bool TakesBegin(uint32_t type)
{
    return type != D3DQUERYTYPE_VCACHE && type != D3DQUERYTYPE_EVENT && type != D3DQUERYTYPE_TIMESTAMP &&
           type != D3DQUERYTYPE_TIMESTAMPFREQ;
}

}  // namespace

Query::Query(QueryRegistry& registry, D3DQUERYTYPE type) : m_registry(&registry), m_type(type)
{
    m_registry->Add(this);
}

Query::~Query()
{
    if (m_query)
        m_query->Release();
    if (m_registry)
        m_registry->Remove(this);
}

bool Query::IsValid()
{
    return m_query != nullptr;
}

D3DQUERYTYPE Query::GetType()
{
    return D3DQUERYTYPE(m_type);
}

int Query::FeatureOfType(D3DQUERYTYPE type)
{
    const ResultKind* kind = FindResultKind(type);
    return kind ? kind->feature : -1;
}

// An earlier Direct3D object is released first, so calling this again does not leak it. The state
// becomes kReady even when creation fails; the next GetStatus then turns it into kFailed.
bool Query::CreateQuery(IDirect3DDevice9* device)
{
    m_state = kReady;
    if (m_query) {
        m_query->Release();
        m_query = nullptr;
    }
    if (!device || Failed(device->CreateQuery(D3DQUERYTYPE(m_type), &m_query)))
        m_query = nullptr;
    return m_query != nullptr;
}

void Query::Begin()
{
    if (m_query && TakesBegin(m_type))
        m_query->Issue(D3DISSUE_BEGIN);
}

void Query::End()
{
    if (m_query)
        m_query->Issue(D3DISSUE_END);
}

int Query::GetStatus()
{
    if (m_state == kNotSupported)
        return kNotSupported;
    if (!m_query) {
        m_state = kFailed;
        return m_state;
    }
    // Without a buffer and flags GetData only reports: S_OK gives kReady, S_FALSE kPending and any
    // error kFailed.
    const HRESULT result = m_query->GetData(nullptr, 0, 0);
    m_state = result == S_OK ? kReady : result == S_FALSE ? kPending : kFailed;
    return m_state;
}

QueryResult* Query::GetResult()
{
    const ResultKind* kind = FindResultKind(m_type);
    // On this path the caller gets the record as it was last filled, with tag 0 if it never was.
    if (!m_query || !kind || GetStatus() == kFailed)
        return &m_result;
    m_result.tag = kind->tag;
    // The cap at the 20 bytes of the record keeps GetData from writing past the array.
    const uint32_t size = std::min<uint32_t>(m_query->GetDataSize(), sizeof m_result.data);
    // FLUSH sends the pending commands, so the GPU answers and the loop ends.
    while (m_query->GetData(m_result.data, size, D3DGETDATA_FLUSH) == S_FALSE)
        continue;
    return &m_result;
}

void Query::ReleaseForReset()
{
    if (!m_query)
        return;
    m_query->Release();
    m_query = nullptr;
    // Remembered so that RestoreAfterReset makes an object only for queries that had one.
    m_releasedForReset = true;
}

void Query::RestoreAfterReset(IDirect3DDevice9* device)
{
    if (!m_releasedForReset)
        return;
    m_releasedForReset = false;
    CreateQuery(device);
}

void Query::Detach()
{
    if (m_query)
        m_query->Release();
    m_query = nullptr;
    m_releasedForReset = false;
    // With no registry the destructor skips Remove, so a query may outlive the device's list.
    m_registry = nullptr;
}

}  // namespace tkx
