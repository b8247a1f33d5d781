// Every query the render device made, in creation order, until its last Release. The device
// drops their Direct3D objects before a reset and makes them again after it, and reports the
// queries still alive when it goes away.
#pragma once
#include "Core/KernelAllocator.h"

#include <list>

class IDirect3DDevice9;

namespace tkx {

class Query;

class QueryRegistry {
public:
    QueryRegistry() = default;
    QueryRegistry(const QueryRegistry&) = delete;
    QueryRegistry& operator=(const QueryRegistry&) = delete;

    void Add(Query* query);
    void Remove(Query* query);
    size_t Count() const { return m_queries.size(); }

    void ReleaseForReset();
    void RestoreAfterReset(IDirect3DDevice9* device);
    // Logs "Warning: Query with type %i is not released (refs = %d)" for each query.
    void Report() const;
    // The queries left give up their Direct3D objects and forget the registry.
    void DetachAll();

private:
    std::list<Query*, KernelAllocator<Query*>> m_queries;
};

}  // namespace tkx
