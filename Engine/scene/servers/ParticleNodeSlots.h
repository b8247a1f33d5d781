// What the particles server keeps for one attached particle node, recycled through one
// process-wide pool so that attaching a node allocates only while the pool grows: the node's
// instance, the binding the node holds (pointing at that instance), the glow's visibility query
// and the emitter-mesh geometry borrowed from a game unit's model server. The pool grows to the
// most particle nodes attached at one time and frees its slots at exit.
#pragma once
#include "Core/KernelAllocator.h"
#include "Engine/TraceLineManager.h"
#include "Engine/particles/ParticleSystemInstance.h"
#include "Engine/scene/servers/ParticleBinding.h"
#include "Engine/skelModel/AnimatedModelInstance.h"

#include <memory>

// The node holds the slot as its binding.
struct ParticleNodeSlot : ParticleBinding {
    tkx::ParticleSystemInstance ownInstance;
    std::unique_ptr<tkx::TraceLine> traceLine;
    tkx::InstanceGeometry meshData;
    bool hasMeshData = false;
    int m_poolIndex = 0;
};

// A slot with a fresh instance and a binding that points at it (no model, no mesh); null only
// when the heap is full.
ParticleNodeSlot* TakeParticleNodeSlot();
// Returns the instance's particles and the slot to the pool; the caller's pointer is cleared.
void ReleaseParticleNodeSlot(ParticleNodeSlot*& slot);
// The slot of a binding that TakeParticleNodeSlot made, or null.
ParticleNodeSlot* SlotOfBinding(ParticleBinding* binding);
