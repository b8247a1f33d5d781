// The console report of a benchmark program whose rows are ratios between its runs: the runs as
// the console reporter prints them, then, once all have run, a line a row with the run over it,
// the runs under it (summed), the ratio and its target. A run is read by one of its counters or,
// without one, by its CPU time an iteration; a run repeated is read by its "min" aggregate
// (MinOfRepetitions), the repetition least disturbed by the rest of the machine. A run whose
// proof counter is not above 0 marks its rows as not counting.
#pragma once
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace testsupport {

struct RatioRow {
    std::string what;
    // Runs by name and arguments ("Fighting/100"): the first over the sum of the others.
    std::string over;
    std::vector<std::string> under;
    // At most this.
    double target = 0.0;
};

// Adds the "min" aggregate to a benchmark's repetitions (for Benchmark::Apply).
void MinOfRepetitions(benchmark::internal::Benchmark* bench);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // counter: the counter a run is read by, its CPU time when empty; unit: the readings' unit as
    // printed; proof: the counter a run needs above 0 to count, none when empty.
    RatioReporter(std::vector<RatioRow> rows, std::string counter, std::string unit, std::string proof);

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Reading {
        double value = 0.0;
        bool counts = true;
    };

    void PrintRow(const RatioRow& row) const;

    std::vector<RatioRow> m_rows;
    std::string m_counter, m_unit, m_proof;
    std::map<std::string, Reading> m_readings;
};

}  // namespace testsupport
