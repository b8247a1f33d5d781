// scoped_ptr is the sole owner of one heap object and deletes it (through its virtual
// destructor) when it is destroyed or given another object. Taking a null pointer asserts
// "0 != p"; access while empty asserts "0 != m_ptr".
#pragma once
#include "Core/Assert.h"

template <class T> class scoped_ptr {
public:
    scoped_ptr() = default;
    explicit scoped_ptr(T* p) : m_ptr(p) { tkx::Assert(p != nullptr, "0 != p"); }
    scoped_ptr(const scoped_ptr&) = delete;
    scoped_ptr& operator=(const scoped_ptr&) = delete;
    ~scoped_ptr() { delete m_ptr; }

    // Deletes the object held so far (not when p is that same object) and takes p.
    void reset(T* p)
    {
        tkx::Assert(p != nullptr, "0 != p");
        if (p == m_ptr)
            return;
        T* old = m_ptr;
        m_ptr = p;
        delete old;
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
