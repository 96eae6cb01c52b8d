/*
 * Totals a purchase order's lines from a table with the fields QTDADE, QTDADEFATURADA, PRECOBRUTO,
 * IPI, DESCONTO and ICMSST. The shared walk visits every row with the grid updates off and then
 * returns to the row it started on. One sum gives the full order value and the other gives what is
 * still left to invoice, never below zero.
 */
#include "purchasing/editor/cabecalho/totaisoc.h"

#include "db/table.h"

namespace {

using kovrel::db::Table;

struct Linha {
    double qtdade, qtdadeFaturada, precoBruto, ipi, desconto, icmsSt;
};

// Runs `soma` over every line and returns to the row the table was on.
template <class Soma> double percorre(Table& itens, Soma soma) {
    // A closed table totals 0 and is not touched.
    if (!itens.active())
        return 0;
    itens.checkBrowseMode();
    itens.disableControls();
    // The guard is a local object, so the row is restored and the controls enabled again even if
    // reading a field throws.
    struct Reativa {
        Table& t;
        kovrel::db::Bookmark volta;
        ~Reativa() {
            if (volta >= 0)
                t.gotoBookmark(volta);
            t.enableControls();
        }
    } reativa{itens, itens.isEmpty() ? kovrel::db::Bookmark(-1) : itens.bookmark()};
    double total = 0;
    const auto valor = [&itens](const char* campo) {
        return itens.fieldByName(QString::fromLatin1(campo))->asFloat();
    };
    for (itens.first(); !itens.eof(); itens.next())
        total = soma(total, Linha{valor("QTDADE"), valor("QTDADEFATURADA"), valor("PRECOBRUTO"),
                                  valor("IPI"), valor("DESCONTO"), valor("ICMSST")});
    return total;
}

} // namespace

double TotalOC(Table& Itens) {
    return percorre(Itens, [](double s, const Linha& l) {
        // Each line adds its ICMS ST, subtracts its discount as a fixed amount, and adds quantity
        // times price raised by the IPI percentage; for example qtd 10, price 5, IPI 10, discount
        // 2 and ST 1 gives 1 - 2 + 10*5*1.1 = 54.
        return (l.icmsSt + s) - l.desconto + l.qtdade * l.precoBruto * (l.ipi / 100 + 1);
    });
}

double TotalAFaturarOC(Table& Itens) {
    const double t = percorre(Itens, [](double t, const Linha& l) {
        // The invoiced quantity is capped at the ordered quantity, so an over-invoiced line adds
        // no goods value.
        const double faturada = l.qtdade >= l.qtdadeFaturada ? l.qtdadeFaturada : l.qtdade;
        // A fully invoiced line adds no ST; for example qtd 10 with 10 invoiced adds 0.
        const double icmsSt = l.qtdade - l.qtdadeFaturada != 0 ? l.icmsSt : 0;
        return icmsSt + (t - l.desconto) + (l.qtdade - faturada) * l.precoBruto * (l.ipi / 100 + 1);
    });
    // Discounts can take the sum below zero, and a negative result is reported as 0.
    return t >= 0 ? t : 0;
}
