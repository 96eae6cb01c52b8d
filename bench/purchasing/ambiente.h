#pragma once

// The ERP database and state the purchasing benchmarks run on, made once
// per run inside the application's lifetime: company 1, user 1, supplier
// 501 delivering the items IT-0001 .. IT-2000 (family 10, coefficient 1),
// project cost centre 10, and one stored order per size of order lines
// (its number is 1000 + the lines).
#include "db/connection.h"
#include "host/configsistema.h"
#include "host/hostobjects.h"

#include <memory>

namespace kovrel::testing {
class EstadoERP;
}

namespace kovrel::bench {

constexpr int kFornecedor = 501;
constexpr int kCentro = 10;

class AmbienteCompras {
public:
    AmbienteCompras();
    ~AmbienteCompras();
    AmbienteCompras(const AmbienteCompras&) = delete;
    AmbienteCompras& operator=(const AmbienteCompras&) = delete;

    db::Connection& banco() { return *banco_; }
    // Stores order 1000 + Linhas with that many stock lines, unless it
    // is there; returns its number.
    int ordemArmazenada(int Linhas);
    // Adds purchase requirements until the list holds that many rows.
    void programacoes(int Linhas);

private:
    std::unique_ptr<db::Connection> banco_;
    TEmpresa empresa_{};
    TUsuario usuario_{};
    TConfigSistema config_{};
    std::unique_ptr<testing::EstadoERP> estado_;
    int programacoes_ = 0;
};

// Made by main; the benchmarks run inside its lifetime.
AmbienteCompras& ambiente();
void defineAmbiente(AmbienteCompras* ambiente);

// The item code of line i (1-based): IT-0001 ...
QString codigoItem(int i);

// --once=lista|instrucao: one run of the requirements list on its screen,
// or of its raw statement, for callgrind (bench/purchasing/instructions.sh).
int listaOnce(const char* form);

// --once=digitadas:G:N: typing N lines with the grid (G 1) or none (G 0),
// after a round to warm up, for callgrind (bench/purchasing/instructions.sh).
int digitacaoOnce(bool comGrade, int linhas);

// --once=editor:G:N: the editor's own path for N lines with the grid (G 1)
// or none (G 0), after a round to warm up, for callgrind.
int editorOnce(bool comGrade, int linhas);

} // namespace kovrel::bench
