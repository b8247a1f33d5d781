// A number drawn by each object as it is made, rising in the order of making. A set of objects
// ordered by it is walked alike in every run that makes the same objects in the same order;
// one ordered by heap address follows the allocator's layout, which differs between runs.
#pragma once
#include <cstdint>

namespace tkx {

class CreationOrder {
public:
    CreationOrder();
    // A copy is another object and draws a number of its own.
    CreationOrder(const CreationOrder&) : CreationOrder() {}
    CreationOrder& operator=(const CreationOrder&) { return *this; }

    bool operator<(const CreationOrder& other) const { return m_number < other.m_number; }

private:
    uint64_t m_number;
};

// Orders pointers (plain or counted) by the creation of the objects they point to.
struct MadeEarlier {
    template <class Pointer> bool operator()(const Pointer& a, const Pointer& b) const { return a->Made() < b->Made(); }
};

}  // namespace tkx
