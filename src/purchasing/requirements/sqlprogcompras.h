#pragma once

#include <QString>

// The statement of the requirements list: an outer select over the union
// of the four kinds of row (sales orders, technical assistance, production
// and service orders, manual and minimum-stock rows).
//
// Its parameters: xCodEmpresa, xLimInf and xLimSup (dates without time,
// bound whether or not the user filters by date) and, with SomenteSuas,
// xCodUsuario.
namespace progcompras {

// The date column the period applies to (cbColunaFiltrada's index).
enum class ColunaFiltro { DataNecessidade = 0, PrazoEvento = 1, GeracaoOC = 2, InicioOrdem = 3 };

// The sort radios.
enum class Ordem {
    Codigo,
    Descricao,
    OrdemCompras,
    DataNecessidade,
    Evento,
    Liberado,
    DataGeracaoOC,
    InicioOrdem,
    PrazoEvento
};

struct Filtro {
    ColunaFiltro coluna = ColunaFiltro::DataNecessidade;
    bool somenteNaoAtendidas = false;
    bool somenteLiberadas = false;
    // Only the user's own manual rows (and those of generator -1).
    bool somenteSuas = false;
    Ordem ordem = Ordem::Codigo;
};

QString SQLProgramacaoCompras(const Filtro& filtro);

// The list field a sort orders by and the incremental search looks in.
QString CampoOrdem(Ordem ordem);
// Whether the sort is by a date (the incremental search is then off).
bool OrdemPorData(Ordem ordem);

} // namespace progcompras
