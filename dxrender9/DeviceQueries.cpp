// Queries of the render device: creation and the registry's reset and report steps.
#include "dxrender9/CDevice.h"

#include "Core/Assert.h"
#include "dxrender9/Query.h"

namespace tkx {

Query* CDevice::CreateQuery(D3DQUERYTYPE type)
{
    CheckRenderThread();
    Query* query = new Query(m_queries, type);
    query->AddRef();
    const int feature = Query::FeatureOfType(type);
    if (feature >= 0 && m_features[feature]) {
        if (!query->CreateQuery(m_pDevice))
            Assert(false, "newQuery->CreateQuery()");
    } else {
        query->SetNotSupported();
    }
    return query;
}

void CDevice::OnLostDeviceQueries()
{
    m_queries.ReleaseForReset();
}

void CDevice::OnResetDeviceQueries()
{
    m_queries.RestoreAfterReset(m_pDevice);
}

void CDevice::ReportQueries() const
{
    m_queries.Report();
}

}  // namespace tkx
