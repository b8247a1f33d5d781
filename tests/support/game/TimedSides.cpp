/*
 * Times two sides in alternating rounds and reduces the rounds to medians and quartiles. Each pass
 * of TimeInTurns runs one round of the first side, then one of the second, and divides the two
 * per-call means. The ratio reported is therefore the median of paired ratios, not the quotient of
 * the two medians.
 */
#include "support/game/TimedSides.h"

#include "support/ThreadCpuClock.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace testsupport {

namespace {

double Round(int calls, const TimedSide& side)
{
    if (side.enter)
        side.enter();
    double spent = 0.0;
    // The clock is read around every call rather than around the loop, which keeps the time of
    // after out of the sum.
    for (int call = 0; call < calls; ++call) {
        const double start = ThreadCpuMilliseconds();
        side.call();
        spent += ThreadCpuMilliseconds() - start;
        if (side.after)
            side.after();
    }
    return spent / double(std::max(calls, 1));
}

// The value a share of the way up the sorted values: 0.5 the median.
double Quantile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0.0;
    // Rounds to the nearest index: five values at 0.25 give 1.5, so index 1; four at 0.5 give 2,
    // the upper middle one.
    const auto at = values.begin() + std::ptrdiff_t(share * double(values.size() - 1) + 0.5);
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

}  // namespace

SideTimes TimeInTurns(int rounds, int calls, const TimedSide& first, const TimedSide& second)
{
    std::vector<double> firstRounds, secondRounds, ratios;
    for (int round = 0; round < rounds; ++round) {
        firstRounds.push_back(Round(calls, first));
        secondRounds.push_back(Round(calls, second));
        // A round too short for the clock to register gives no ratio, so ratios can hold fewer
        // entries than rounds; with none, Quantile returns 0.
        if (secondRounds.back() > 0.0)
            ratios.push_back(firstRounds.back() / secondRounds.back());
    }
    return {Quantile(firstRounds, 0.5), Quantile(secondRounds, 0.5), Quantile(ratios, 0.5), Quantile(ratios, 0.25),
            Quantile(ratios, 0.75)};
}

void PrintRatio(const std::string& row, const TimedSide& first, const TimedSide& second, const SideTimes& times,
                double target)
{
    std::printf("%s: %s %.3f ms, %s %.3f ms: %.3fx (%.3f-%.3f) (target at most %.2fx)\n", row.c_str(),
                first.name.c_str(), times.first, second.name.c_str(), times.second, times.ratio, times.ratioLow,
                times.ratioHigh, target);
    std::fflush(stdout);
}

}  // namespace testsupport
