/*
 * Counts references with plain, non-atomic arithmetic and deletes the object on the last Release.
 */
#include "dxrender9/DeviceObject.h"

namespace tkx {

int DeviceObject::AddRef()
{
    return ++m_refCount;
}

int DeviceObject::Release()
{
    // Kept in a local, because the member is gone after the delete.
    const int count = --m_refCount;
    if (count <= 0)
        delete this;
    return count;
}

int DeviceObject::GetRefCount()
{
    return m_refCount;
}

}  // namespace tkx
