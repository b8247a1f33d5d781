/*
 * Moves sets of wrappers in and out of a handle-keyed map: Attach takes a set over, Detach gives
 * it back to the caller, and the destructor frees what is still there. Find and Detach accept a
 * handle only if the entry under it names the same node.
 */
#include "Engine/landscape/NodeStaticsTable.h"

#include "Engine/landscape/GeomObject.h"
#include "Engine/scene/nodes/SgNode.h"

#include <limits>

void FreeStatics(GeomObjectStatics* wrapper)
{
    wrapper->FreeGeom();
    delete wrapper;
}

NodeStaticsTable::~NodeStaticsTable()
{
    for (auto& [handle, entry] : m_sets)
        for (GeomObjectStatics* wrapper : entry.wrappers)
            FreeStatics(wrapper);
}

int32_t NodeStaticsTable::Handle(SgNode* node) const
{
    int32_t handle = 0;
    return node->GetParam(kStaticsParam, &handle) ? handle : 0;
}

StaticsSet* NodeStaticsTable::Find(SgNode* node)
{
    const int32_t handle = Handle(node);
    if (handle == 0)
        return nullptr;
    const auto found = m_sets.find(handle);
    return found != m_sets.end() && found->second.node == node ? &found->second.wrappers : nullptr;
}

void NodeStaticsTable::Attach(SgNode* node, StaticsSet&& set)
{
    // After the largest int32 the count restarts at 1, so 0 stays free to mean none; handles still
    // in the map are passed over.
    do {
        m_lastHandle = m_lastHandle == std::numeric_limits<int32_t>::max() ? 1 : m_lastHandle + 1;
    } while (m_sets.count(m_lastHandle));
    Entry& entry = m_sets[m_lastHandle];
    entry.node = node;
    entry.wrappers = std::move(set);
    node->SetParam(kStaticsParam, &m_lastHandle);
}

StaticsSet NodeStaticsTable::Detach(SgNode* node)
{
    StaticsSet wrappers;
    const auto found = m_sets.find(Handle(node));
    if (found == m_sets.end() || found->second.node != node)
        return wrappers;
    wrappers = std::move(found->second.wrappers);
    m_sets.erase(found);
    const int32_t none = 0;
    node->SetParam(kStaticsParam, &none);
    return wrappers;
}
