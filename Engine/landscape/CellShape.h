// An obstacle shape as the collision cells hold it (CollisionCell::m_shapes): counted, and with
// axis-aligned bounds by which the landscape links it into every cell under it. The game's
// intersection shapes implement it.
#pragma once
#include "Core/IRefCounted.h"

class CVector;

class ICellShape : public tkx::IRefCounted {
public:
    virtual void GetAABB(CVector& minimum, CVector& maximum) const = 0;
    // The shape no longer stands for the object or scene node that owned it.
    virtual void ResetOwner() = 0;
};
