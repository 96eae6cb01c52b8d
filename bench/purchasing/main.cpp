// Runs the purchasing benchmarks and prints each goal as a ratio of the
// medians against its anchor, in wall time and in the CPU time of the
// measured thread (steadier on a machine shared with other work).
#include "../support/medians.h"
#include "ambiente.h"

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Set by main just before the benchmarks run; wall and cpu dereference it, so the summary can only
// be printed after main has set it.
const kovrel::bench::MedianReporter* reporter_ = nullptr;

double wall(const std::string& name) {
    // The median wall time of the run registered under that full benchmark name.
    return reporter_->time(name);
}
double cpu(const std::string& name) {
    // The median of the "cpu_ms" counter each benchmark sets from the CPU time of its measured
    // thread.
    return reporter_->counter(name, "cpu_ms");
}

// One line: what, the two ratios (wall, CPU) and the goal.
void linha(const std::string& what, const std::string& measured, const std::string& anchor,
           const char* goal) {
    // Skips the line when either median is not positive, so nothing is divided by zero; the CPU
    // ratio alone falls back to 0 when the anchor has no CPU median.
    if (wall(measured) <= 0 || wall(anchor) <= 0)
        return;
    std::printf("%-58s %7.2f %7.2f  (%s)\n", what.c_str(), wall(measured) / wall(anchor),
                cpu(anchor) > 0 ? cpu(measured) / cpu(anchor) : 0.0, goal);
}

// One line: the measured part over `vezes` runs of the anchor's size.
void porLinha(const std::string& what, const std::string& measured, const std::string& anchor,
              double vezes, const char* goal) {
    // Needs the anchor's CPU median as well, since both ratios here are always divided.
    if (wall(measured) <= 0 || wall(anchor) <= 0 || cpu(anchor) <= 0)
        return;
    // Both ratios are divided by vezes to compare per line: 2000 lines against 125 is vezes 16, so
    // a time ratio of 24 prints 1.5.
    std::printf("%-58s %7.2f %7.2f  (%s)\n", what.c_str(), wall(measured) / wall(anchor) / vezes,
                cpu(measured) / cpu(anchor) / vezes, goal);
}

// Builds names in the form the runner gives argument names, e.g.
// "BM_LinhasDigitadas/grade:1/linhas:125".
std::string com(const char* nome, int grade, int linhas) {
    return std::string(nome) + "/grade:" + std::to_string(grade) +
           "/linhas:" + std::to_string(linhas);
}
std::string de(const char* nome, int linhas) {
    return std::string(nome) + "/linhas:" + std::to_string(linhas);
}

void resumo() {
    std::printf("\nmedians, ratios %38s %7s %7s\n", "", "wall", "CPU");
    // The sizes double each step, so the pair ratios below would be about 2 if the work grew
    // linearly.
    const int tamanhos[] = {125, 250, 500, 1000};
    for (const char* parte : {"BM_LinhasDigitadas", "BM_CargaLinhas"}) {
        const std::string oque = parte == std::string("BM_LinhasDigitadas") ? "typing" : "loading";
        for (int n : tamanhos) {
            linha(oque + " " + std::to_string(n) + " lines, with the grid / without",
                  com(parte, 1, n), com(parte, 0, n), "goal: at most 2");
            linha(oque + " " + std::to_string(n) + " lines, without the grid / anchor",
                  com(parte, 0, n),
                  de(parte == std::string("BM_LinhasDigitadas") ? "BM_LinhasInseridas"
                                                                : "BM_CargaAncora",
                     n),
                  "for reference");
        }
        // i + 1 < 4 gives the three neighbouring pairs 250/125, 500/250 and 1000/500, once without
        // the grid and once with it.
        for (int grade : {0, 1})
            for (int i = 0; i + 1 < 4; ++i)
                linha(oque + (grade ? " with the grid, " : " without the grid, ") +
                          std::to_string(tamanhos[i + 1]) + " lines / " +
                          std::to_string(tamanhos[i]),
                      com(parte, grade, tamanhos[i + 1]), com(parte, grade, tamanhos[i]),
                      "goal: at most 2.3");
    }
    const int editor[] = {125, 250, 500, 1000, 2000};
    for (int n : editor)
        linha("the editor's lines, " + std::to_string(n) + " lines, with the grid / without",
              com("BM_LinhasEditor", 1, n), com("BM_LinhasEditor", 0, n), "goal: at most 2");
    for (int grade : {0, 1}) {
        // Four pairs here, up to 2000/1000, since the editor list has five sizes.
        for (int i = 0; i + 1 < 5; ++i)
            linha(std::string("the editor's lines") +
                      (grade ? " with the grid, " : " without the grid, ") +
                      std::to_string(editor[i + 1]) + " lines / " + std::to_string(editor[i]),
                  com("BM_LinhasEditor", grade, editor[i + 1]),
                  com("BM_LinhasEditor", grade, editor[i]), "goal: at most 2.3");
        // 16 times the lines: a line of 2000 against a line of 125.
        porLinha(std::string("the editor's lines") +
                     (grade ? " with the grid" : " without the grid") +
                     ", a line of 2000 / a line of 125",
                 com("BM_LinhasEditor", grade, 2000), com("BM_LinhasEditor", grade, 125), 16,
                 "goal: at most 1.5");
    }
    for (int n : {125, 500})
        linha("saving " + std::to_string(n) + " lines / its own writes", de("BM_SalvaOrdem", n),
              de("BM_SalvaEscritas", n), "goal: at most 3");
    // 500 lines is 4 times 125, so linear saving shows a ratio near 4.
    linha("saving 500 lines / 125", de("BM_SalvaOrdem", 500), de("BM_SalvaOrdem", 125),
          "linear: about 4");
    linha("requirements list, 20,000 rows / its raw statement", de("BM_ListaTela", 20000),
          de("BM_ListaInstrucao", 20000), "goal: at most 1.2");
    linha("  its query alone / the raw statement", de("BM_ListaConsulta", 20000),
          de("BM_ListaInstrucao", 20000), "for reference");
}

} // namespace

int main(int argc, char** argv) {
    // Defaults to the offscreen platform so the forms can be shown and painted with no display; a
    // value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int status = 0;
    {
        // The environment lives in this block, so it is destroyed while the QApplication still
        // exists, and defineAmbiente(nullptr) runs first so nothing keeps pointing at it.
        kovrel::bench::AmbienteCompras ambiente;
        kovrel::bench::defineAmbiente(&ambiente);
        // A single argument "--once=form" runs one form a single time; "digitadas:grade:lines" and
        // "editor:grade:lines" need two numbers and a positive line count, and anything else goes
        // to listaOnce.
        if (argc == 2 && std::strncmp(argv[1], "--once=", 7) == 0) {
            const char* form = argv[1] + 7;
            int grade = 0, linhas = 0;
            if (std::sscanf(form, "digitadas:%d:%d", &grade, &linhas) == 2 && linhas > 0)
                status = kovrel::bench::digitacaoOnce(grade != 0, linhas);
            else if (std::sscanf(form, "editor:%d:%d", &grade, &linhas) == 2 && linhas > 0)
                status = kovrel::bench::editorOnce(grade != 0, linhas);
            else
                status = kovrel::bench::listaOnce(form);
            // Cleared before the return, since the return ends the block and destroys the
            // environment.
            kovrel::bench::defineAmbiente(nullptr);
            return status;
        }
        // The reporter must outlive resumo, which reads it through reporter_.
        kovrel::bench::MedianReporter reporter;
        reporter_ = &reporter;
        kovrel::bench::runInterleaved(argc, argv, reporter);
        resumo();
        // The exit status comes from the reporter, not from the summary lines.
        status = reporter.exitCode();
        kovrel::bench::defineAmbiente(nullptr);
    }
    return status;
}
