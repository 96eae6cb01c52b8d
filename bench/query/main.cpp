// Runs the query area's benchmarks and prints each ratio against its
// anchor from the medians of the repetitions.
#include "../support/medians.h"
#include "resultado.h"

#include <QApplication>
#include <cstdio>
#include <cstring>

namespace {

// Prints one line comparing the median of a measured benchmark with the median of its anchor. If
// either median is missing or not positive, it prints nothing, so a run filtered to a few
// benchmarks prints only the ratios it can. For example, medians of 300 ms and 150 ms print 2.000.
void ratio(const kovrel::bench::MedianReporter& r, const char* what, const std::string& measured,
           const std::string& anchor, const char* goal) {
    const double m = r.time(measured);
    const double a = r.time(anchor);
    if (m <= 0 || a <= 0)
        return;
    // In CPU time too where both measured it: steadier on a busy machine.
    const double mc = r.counter(measured, "cpu_ms");
    const double ac = r.counter(anchor, "cpu_ms");
    // The CPU ratio is added only when both benchmarks reported a positive cpu_ms counter;
    // otherwise the line carries the wall ratio alone.
    if (mc > 0 && ac > 0)
        std::printf("%-58s %8.3f  (CPU time %.3f; %s)\n", what, m / a, mc / ac, goal);
    else
        std::printf("%-58s %8.3f  (%s)\n", what, m / a, goal);
}

} // namespace

int main(int argc, char** argv) {
    // Falls back to the offscreen platform unless the caller chose one, so the widgets can be
    // built without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The --exporta-fuso command line is served before the result file is built, and its status
    // ends the program; any other command line falls through.
    if (int status = 0; kovrel::bench::exportaFuso(argc, argv, &status))
        return status;
    // Calling this here makes the 100,000-row insert happen now, so no benchmark's timing pays for
    // it.
    kovrel::bench::resultFile(); // built before anything is timed
    // "--once=exporta" is 14 characters long, and the text after them chooses the grid: "-grade"
    // turns it on, anything else leaves it off.
    if (argc == 2 && std::strncmp(argv[1], "--once=exporta", 14) == 0)
        return kovrel::bench::exportOnce(std::strcmp(argv[1] + 14, "-grade") == 0);
    kovrel::bench::MedianReporter reporter;
    kovrel::bench::runInterleaved(argc, argv, reporter);

    std::printf("\nmedians:\n");
    const double grade = reporter.time("BM_Grade");
    // The grid lines print only when BM_Grade produced a median; the heap ratio also needs a
    // positive heap count from the lazy anchor, since that is the divisor.
    if (grade > 0) {
        std::printf("%-58s %8.1f ms  (goal: under 200 ms)\n", "grid shows 100,000 rows", grade);
        const double heap = reporter.counter("BM_Grade", "heap_mb");
        const double lazy = reporter.counter("BM_GradeAncora/0", "heap_mb");
        if (lazy > 0)
            std::printf("%-58s %8.3f  (goal: under 2)\n", "grid heap / lazy model heap",
                        heap / lazy);
    }
    ratio(reporter, "grid time / lazy model time", "BM_Grade", "BM_GradeAncora/0", "for reference");
    ratio(reporter, "grid time / model fetching every row", "BM_Grade", "BM_GradeAncora/1",
          "for reference");
    ratio(reporter, "result window / model fetching every row", "BM_JanelaResultado",
          "BM_JanelaAncora", "goal: at most 1");
    const double janelaHeap = reporter.counter("BM_JanelaResultado", "heap_mb");
    const double ancoraHeap = reporter.counter("BM_JanelaAncora", "heap_mb");
    if (janelaHeap > 0 && ancoraHeap > 0)
        std::printf("%-58s %8.3f  (goal: at most 2)\n",
                    "result window heap / model fetching every row heap", janelaHeap / ancoraHeap);
    ratio(reporter, "export, TZ unset / TZ set", "BM_ExportaFuso/tz:0", "BM_ExportaFuso/tz:1",
          "goal: at most 1.1");
    ratio(reporter, "export with the grid / without", "BM_ExportaResultado/grade:1",
          "BM_ExportaResultado/grade:0", "goal: at most 1.2");
    // Builds pairs of names such as "BM_TabelaEditavel/grade:1/linhas:4000" against
    // "BM_TabelaEditavel/grade:0/linhas:4000", for 4,000 and for 8,000 rows.
    for (const char* rows : {"4000", "8000"})
        ratio(reporter, (std::string("editable table with grid / without, ") + rows).c_str(),
              std::string("BM_TabelaEditavel/grade:1/linhas:") + rows,
              std::string("BM_TabelaEditavel/grade:0/linhas:") + rows, "goal: at most 2");
    // Same grid, twice the rows: a ratio near 2 means the cost grows in step with the row count.
    ratio(reporter, "editable table with grid, 8,000 rows / 4,000",
          "BM_TabelaEditavel/grade:1/linhas:8000", "BM_TabelaEditavel/grade:1/linhas:4000",
          "linear: about 2");
    return reporter.exitCode();
}
