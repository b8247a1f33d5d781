/*
 * Collects one reading a run while the benchmarks go on and turns them into ratio lines at the
 * end. ReportRuns stores the readings under the run's name, and Finalize looks up the names that
 * the rows give. A row whose runs were not all read, as under a benchmark filter, prints nothing.
 */
#include "support/game/RatioReporter.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace testsupport {

namespace {

constexpr const char* kMin = "min";

// Leaves out the repetition and aggregate parts of the full name, so the "min" of a repeated run
// is stored as plain "Fighting/100", the form the rows use.
std::string NameOf(const benchmark::BenchmarkReporter::Run& run)
{
    return run.run_name.args.empty() ? run.run_name.function_name
                                     : run.run_name.function_name + "/" + run.run_name.args;
}

}  // namespace

void MinOfRepetitions(benchmark::internal::Benchmark* bench)
{
    bench->ComputeStatistics(kMin, [](const std::vector<double>& values) {
        return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
    });
}

RatioReporter::RatioReporter(std::vector<RatioRow> rows, std::string counter, std::string unit, std::string proof)
    : ConsoleReporter(OO_None), m_rows(std::move(rows)), m_counter(std::move(counter)), m_unit(std::move(unit)),
      m_proof(std::move(proof))
{
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred)
            continue;
        const bool repeated = run.repetitions > 1;
        // Run once, a benchmark is read directly. Run five times, its five single results and the
        // other aggregates are passed over and its "min" is kept.
        if (repeated != (run.run_type == Run::RT_Aggregate && run.aggregate_name == kMin))
            continue;
        Reading reading;
        if (m_counter.empty()) {
            reading.value = run.GetAdjustedCPUTime();
        } else {
            const auto value = run.counters.find(m_counter);
            if (value == run.counters.end())
                continue;
            reading.value = value->second.value;
        }
        if (!m_proof.empty()) {
            const auto proof = run.counters.find(m_proof);
            // A run that lacks the proof counter still counts; one that has it at 0 does not.
            reading.counts = proof == run.counters.end() || proof->second.value > 0;
        }
        m_readings[NameOf(run)] = reading;
    }
}

void RatioReporter::Finalize()
{
    // The rows wait until here because a row may combine runs reported in different calls.
    for (const RatioRow& row : m_rows)
        PrintRow(row);
    ConsoleReporter::Finalize();
}

void RatioReporter::PrintRow(const RatioRow& row) const
{
    const auto over = m_readings.find(row.over);
    if (over == m_readings.end())
        return;
    double under = 0.0;
    // One run that does not count, over or under, marks the whole row.
    bool counts = over->second.counts;
    std::string terms;
    for (const std::string& name : row.under) {
        const auto reading = m_readings.find(name);
        if (reading == m_readings.end())
            return;
        under += reading->second.value;
        counts = counts && reading->second.counts;
        char term[32];
        std::snprintf(term, sizeof term, "%s%.1f", terms.empty() ? "" : " + ", reading->second.value);
        terms += term;
    }
    // Keeps the division below from a zero sum; written this way round it also turns away a NaN.
    if (!(under > 0))
        return;
    const std::string voided = counts ? "" : " (a run's " + m_proof + " is not above 0: does not count)";
    // With 12.0 over runs of 3.0 and 5.0 the line reads "12.0 vs 3.0 + 5.0", then the unit and
    // 1.50x. The target is printed for comparison and not enforced.
    std::printf("%s: %.1f vs %s %s: %.2fx (target at most %.2fx)%s\n", row.what.c_str(), over->second.value,
                terms.c_str(), m_unit.c_str(), over->second.value / under, row.target, voided.c_str());
}

}  // namespace testsupport
