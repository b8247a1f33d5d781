/*
 * Holds plain pointers to the live queries and passes each reset or shutdown step on to them; the
 * queries enter and leave the list from their own constructor and destructor.
 */
#include "dxrender9/QueryRegistry.h"

#include "Core/Kernel.h"
#include "dxrender9/Query.h"

#include <algorithm>

namespace tkx {

void QueryRegistry::Add(Query* query)
{
    m_queries.push_back(query);
}

void QueryRegistry::Remove(Query* query)
{
    const auto found = std::find(m_queries.begin(), m_queries.end(), query);
    if (found != m_queries.end())
        m_queries.erase(found);
}

void QueryRegistry::ReleaseForReset()
{
    for (Query* query : m_queries)
        query->ReleaseForReset();
}

void QueryRegistry::RestoreAfterReset(IDirect3DDevice9* device)
{
    for (Query* query : m_queries)
        query->RestoreAfterReset(device);
}

void QueryRegistry::Report() const
{
    for (Query* query : m_queries)
        g_Kernel->Printf("Warning: Query with type %i is not released (refs = %d)", int(query->GetType()),
                         query->GetRefCount());
}

void QueryRegistry::DetachAll()
{
    // Detach does not call Remove, so the list stays unchanged during the loop and is emptied
    // afterwards.
    for (Query* query : m_queries)
        query->Detach();
    m_queries.clear();
}

}  // namespace tkx
