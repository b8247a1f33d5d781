// The two sides of a benchmark's ratio timed in one run, on one thread: rounds of each side in
// turn (its setting made, then its calls, each followed by its untimed close), every call timed
// on the calling thread's CPU clock, the median of the rounds per call, and the ratio of each
// pair of rounds, so that a machine whose speed drifts between rounds moves both sides of a pair
// alike. The line printed gives
// both sides, the median ratio of the pairs with its quartiles and the target it is held to.
#pragma once
#include <functional>
#include <string>

namespace testsupport {

struct TimedSide {
    std::string name;
    // Run before each round of this side, untimed.
    std::function<void()> enter;
    // One timed call.
    std::function<void()> call;
    // Run after each call, untimed; none when empty.
    std::function<void()> after;
};

struct SideTimes {
    // Milliseconds of the calling thread's CPU time a call, the median round.
    double first = 0.0, second = 0.0;
    // The ratio of the first side's round to the second's that follows it: the median and the
    // quartiles over the rounds.
    double ratio = 0.0, ratioLow = 0.0, ratioHigh = 0.0;
};

// rounds rounds of calls calls a side, the first side's round first.
SideTimes TimeInTurns(int rounds, int calls, const TimedSide& first, const TimedSide& second);

// "<row>: <first> 12.300 ms, <second> 11.200 ms: 1.098x (1.050-1.120) (target at most 1.10x)".
void PrintRatio(const std::string& row, const TimedSide& first, const TimedSide& second, const SideTimes& times,
                double target);

}  // namespace testsupport
