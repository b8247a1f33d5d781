// A check written with gtest's ASSERT_ and EXPECT_ lines, run in a private network namespace
// (PrivateNetwork.h). The child's failures come back to the test as its own, each at its file
// and line with the values it expected and got; a child that ends without one (a crash) fails
// the test with its exit code. Where no private namespace can be made the test is skipped.
#pragma once
#include <functional>
#include <vector>

namespace test {

void ExpectInPrivateNetwork(const std::function<void()>& check);

// The checks at the same time, each on its own node of a private bridge; a failure says its
// node.
void ExpectOnPrivateBridge(const std::vector<std::function<void()>>& nodes);

}  // namespace test
