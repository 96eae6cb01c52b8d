#pragma once

// A console reporter that keeps, per benchmark, the median over its
// repetitions of the real time per iteration and of each counter, so a
// program can print ratios against an anchor measured in the same run.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace kovrel::bench {

// KOVREL_BENCH_ONCE=1 (scripts/bench --once, as CI runs it): every
// benchmark runs one iteration at its smallest size, so that a benchmark
// that no longer builds or runs is seen at once. Read when the benchmarks
// register, before main.
inline bool once() {
    static const bool set = [] {
        const char* v = std::getenv("KOVREL_BENCH_ONCE");
        return v && *v && std::string(v) != "0";
    }();
    return set;
}

// The sizes a benchmark runs at, smallest first: only the first one once.
inline std::vector<int64_t> sizes(std::initializer_list<int64_t> all) {
    return once() ? std::vector<int64_t>{*all.begin()} : std::vector<int64_t>(all);
}

// Last in every registration: one iteration, one repetition once.
inline void onceOnly(benchmark::internal::Benchmark* b) {
    if (once())
        b->Iterations(1)->Repetitions(1);
}

// The benchmark flags with repetitions of different benchmarks
// interleaved, so that a busy machine weighs on a measurement and its
// anchor alike; flags given on the command line still apply.
inline std::vector<char*> interleaved(int argc, char** argv) {
    static char flag[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> args(argv, argv + argc);
    args.insert(args.begin() + 1, flag);
    return args;
}

// Wall time and this thread's CPU time between two points. On a machine
// shared with other work the CPU time is the steadier measure of what the
// code costs: time the thread waits for a processor is not in it.
class Stopwatch {
public:
    Stopwatch() { restart(); }
    void restart() {
        wall_ = std::chrono::steady_clock::now();
        cpu_ = threadCpu();
    }
    // Seconds since the start.
    double wall() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_).count();
    }
    double cpu() const { return threadCpu() - cpu_; }

private:
    static double threadCpu() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
    }
    std::chrono::steady_clock::time_point wall_;
    double cpu_ = 0;
};

// Times one part of an iteration: its wall time becomes the iteration's
// time (with UseManualTime) and its CPU time, in ms, goes to `cpuMs`.
template <class Work> void timePart(benchmark::State& state, double& cpuMs, Work&& work) {
    Stopwatch watch;
    work();
    state.SetIterationTime(watch.wall());
    cpuMs = watch.cpu() * 1000;
}

// The registration of a benchmark timed by hand: one iteration per
// repetition, medians over `Repetitions` in milliseconds, once in CI.
template <int Repetitions> void manualMedians(benchmark::internal::Benchmark* b) {
    b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(Repetitions);
    onceOnly(b);
}

// Keeps results by the benchmark's function and arguments alone
// ("BM_Grade/linhas:500"), so a name means the same once and in full.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            if (run.error_occurred) {
                ++errors_;
                continue;
            }
            benchmark::BenchmarkName key;
            key.function_name = run.run_name.function_name;
            key.args = run.run_name.args;
            const std::string name = key.str();
            times_[name].push_back(run.GetAdjustedRealTime());
            cpuTimes_[name].push_back(run.GetAdjustedCPUTime());
            for (const auto& [counter, value] : run.counters)
                counters_[name][counter].push_back(value.value);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The median time per iteration, in the benchmark's unit; 0 when it
    // did not run.
    double time(const std::string& name) const {
        const auto found = times_.find(name);
        return found == times_.end() ? 0 : median(found->second);
    }
    // The median CPU time per iteration (the library's own measure), in
    // the benchmark's unit; 0 when it did not run.
    double cpuTime(const std::string& name) const {
        const auto found = cpuTimes_.find(name);
        return found == cpuTimes_.end() ? 0 : median(found->second);
    }
    // The program's exit status: 1 when a benchmark reported an error.
    int exitCode() const { return errors_ > 0 ? 1 : 0; }
    double counter(const std::string& name, const std::string& counter) const {
        const auto found = counters_.find(name);
        if (found == counters_.end())
            return 0;
        const auto c = found->second.find(counter);
        return c == found->second.end() ? 0 : median(c->second);
    }

private:
    static double median(std::vector<double> values) {
        if (values.empty())
            return 0;
        std::sort(values.begin(), values.end());
        const size_t n = values.size();
        return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    }

    int errors_ = 0;
    std::map<std::string, std::vector<double>> times_;
    std::map<std::string, std::vector<double>> cpuTimes_;
    std::map<std::string, std::map<std::string, std::vector<double>>> counters_;
};

// Runs the benchmarks the command line selects, repetitions interleaved,
// into the reporter.
inline void runInterleaved(int argc, char** argv, MedianReporter& reporter) {
    std::vector<char*> args = interleaved(argc, argv);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}

} // namespace kovrel::bench
