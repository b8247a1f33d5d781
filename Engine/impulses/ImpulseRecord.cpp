/*
 * Splits packed pointer data into signed 16-bit fields on construction and hands them out as
 * floats, skipping null targets.
 */
#include "Engine/impulses/ImpulseRecord.h"

namespace tkx {

namespace {

int16_t Low(uint32_t word) { return static_cast<int16_t>(word & 0xFFFF); }
// Both halves are signed: 0xFFFE0003 gives 3 as low and -2 as high.
int16_t High(uint32_t word) { return static_cast<int16_t>(word >> 16); }

void Put(float* target, int16_t value)
{
    if (target)
        *target = value;
}

}  // namespace

ImpulseRecord::ImpulseRecord(int impulse, bool on, int mode, uint32_t position, uint32_t motion)
    : ImpulseRecord(impulse, on, mode, Low(position), High(position), Low(motion), High(motion))
{
}

void ImpulseRecord::GetMouseData(float* x, float* y, float* dx, float* dy) const
{
    Put(x, m_x);
    Put(y, m_y);
    Put(dx, m_dx);
    Put(dy, m_dy);
}

}  // namespace tkx
