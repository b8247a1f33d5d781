// ref_ptr holds a shared, reference-counted value: an Object, an XML document or node, anything
// with AddRef and Release. Taking a pointer adds a reference; dropping or replacing it releases
// one, and the value deletes itself when its count falls to 0. Access through an empty holder
// asserts "0 != m_ptr".
#pragma once
#include "Core/Assert.h"

template <class T> class ref_ptr {
public:
    ref_ptr() = default;
    ref_ptr(T* p) : m_ptr(p)
    {
        if (m_ptr)
            m_ptr->AddRef();
    }
    ref_ptr(const ref_ptr& other) : ref_ptr(other.m_ptr) {}
    template <class U> ref_ptr(const ref_ptr<U>& other) : ref_ptr(other.get()) {}
    ~ref_ptr()
    {
        if (m_ptr)
            m_ptr->Release();
    }

    ref_ptr& operator=(const ref_ptr& other)
    {
        reset(other.m_ptr);
        return *this;
    }
    ref_ptr& operator=(T* p)
    {
        reset(p);
        return *this;
    }

    // The new reference is taken before the old one goes, so resetting to the same value is safe.
    void reset(T* p = nullptr)
    {
        if (p)
            p->AddRef();
        T* old = m_ptr;
        m_ptr = p;
        if (old)
            old->Release();
    }

    T* get() const { return m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }

    T* operator->()
    {
        tkx::Assert(m_ptr != nullptr, "0 != m_ptr");
        return m_ptr;
    }
    const T* operator->() const
    {
        tkx::Assert(m_ptr != nullptr, "0 != m_ptr");
        return m_ptr;
    }
    T& operator*()
    {
        tkx::Assert(m_ptr != nullptr, "0 != m_ptr");
        return *m_ptr;
    }
    const T& operator*() const
    {
        tkx::Assert(m_ptr != nullptr, "0 != m_ptr");
        return *m_ptr;
    }

private:
    T* m_ptr = nullptr;
};
