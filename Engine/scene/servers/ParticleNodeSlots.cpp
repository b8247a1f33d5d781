/*
 * Lends out pooled slots and takes them back; because a slot is reused, taking one resets its
 * binding, instance, trace line and mesh record.
 */
#include "Engine/scene/servers/ParticleNodeSlots.h"

#include "Core/PoolManager.h"

namespace {

tkx::PoolManager<ParticleNodeSlot>& SlotPool()
{
    static tkx::PoolManager<ParticleNodeSlot> pool;
    return pool;
}

}  // namespace

ParticleNodeSlot* TakeParticleNodeSlot()
{
    ParticleNodeSlot* slot = SlotPool().Get();
    if (!slot)
        return nullptr;
    slot->ownInstance.Init();
    static_cast<ParticleBinding&>(*slot) = ParticleBinding{};
    slot->instance = &slot->ownInstance;
    // Set after the binding was reset, which had put it back to 0; m_poolIndex lies outside the
    // binding and keeps its value.
    slot->poolIndex = slot->m_poolIndex;
    slot->traceLine.reset();
    slot->meshData = tkx::InstanceGeometry{};
    slot->hasMeshData = false;
    return slot;
}

void ReleaseParticleNodeSlot(ParticleNodeSlot*& slot)
{
    if (!slot)
        return;
    slot->ownInstance.Clear();
    slot->traceLine.reset();
    SlotPool().Release(slot);
}

ParticleNodeSlot* SlotOfBinding(ParticleBinding* binding)
{
    return static_cast<ParticleNodeSlot*>(binding);
}
