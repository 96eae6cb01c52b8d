#include "purchasing/editor/header/totaisoc.h"

#include "db/oracle/number.h"
#include "db/oracle/runningsum.h"
#include "db/rowmemo.h"
#include "db/table.h"
#include "db/value.h"
#include "purchasing/lines/precoslinha.h"

namespace {

using kovrel::db::Table;

using kovrel::db::oracle::Number;
using kovrel::db::oracle::RunningSum;
namespace oracle = kovrel::db::oracle;

struct Linha {
    double qtdade, qtdadeFaturada, precoBruto, ipi, desconto, icmsSt, preco;
    bool servico;
    // No gross price typed yet (a prepared line): its units count 0.
    bool semPreco;
    // What the line adds to each total, worked out once while it is unchanged.
    RunningSum::Term paraTotal, paraFaturar;
};

Number n(double v) {
    return Number::of(v);
}

// The units of a line (the first `qtdade` of them) at its stored net price,
// as the save stores them: with the discount spread over the quantity and
// the IPI on top for a stock line, the price alone for a service.
Number valorUnidades(const Linha& l, double qtdade, double preco) {
    if (l.semPreco || l.qtdade == 0 || qtdade == 0)
        return Number::of(std::int64_t(0));
    if (l.servico)
        return oracle::multiplyNumbers(n(qtdade), n(preco));
    // All the units: quantity x net price + discount, exactly.
    const Number bruto =
        qtdade == l.qtdade
            ? oracle::addNumbers(oracle::multiplyNumbers(n(qtdade), n(preco)), n(l.desconto))
            : oracle::multiplyNumbers(
                  n(qtdade),
                  oracle::addNumbers(n(preco), oracle::roundedResult(l.desconto / l.qtdade)));
    return oracle::multiplyNumbers(
        bruto, oracle::addNumbers(Number::of(std::int64_t(1)), oracle::roundedResult(l.ipi / 100)));
}

// A line's ICMS-ST and discount (a service line stores neither).
Number acrescimo(const Linha& l, bool comIcmsSt) {
    if (l.servico)
        return Number::of(std::int64_t(0));
    return oracle::subtractNumbers(comIcmsSt ? n(l.icmsSt) : Number::of(std::int64_t(0)),
                                   n(l.desconto));
}

double centavos(const Number& total) {
    return oracle::roundNumber(total, 2, false).value();
}

// A line's part of the order's total and of what is left to invoice.
Number parteDoTotal(const Linha& l, double preco) {
    return oracle::addNumbers(acrescimo(l, true), valorUnidades(l, l.qtdade, preco));
}

Number parteAFaturar(const Linha& l) {
    const double faturada = l.qtdade >= l.qtdadeFaturada ? l.qtdadeFaturada : l.qtdade;
    const bool resta = l.qtdade - l.qtdadeFaturada != 0;
    return oracle::addNumbers(acrescimo(l, resta), valorUnidades(l, l.qtdade - faturada, l.preco));
}

using Lidas = kovrel::db::RowMemo<Linha>;

// The lines' fields as the totals read them, kept per line until it
// changes: the totals are worked out again after every typed line.
Lidas& lidas() {
    static Lidas memo;
    return memo;
}

// Runs `cada` over every line as `memo` keeps it; the table stays on its row.
template <class Cada> void percorre(Table& itens, Lidas& memo, Cada cada) {
    const auto indice = [&itens](const char* campo) {
        return itens.fieldByName(QString::fromLatin1(campo))->index();
    };
    const int qtdade = indice("QTDADE"), faturada = indice("QTDADEFATURADA"),
              bruto = indice("PRECOBRUTO"), ipi = indice("IPI"), desconto = indice("DESCONTO"),
              icmsSt = indice("ICMSST"), preco = indice("PRECO"), origem = indice("ORIGEM");
    const auto le = [&](int linha) {
        const auto valor = [&](int i) { return kovrel::db::valueAsFloat(itens.valueAt(linha, i)); };
        Linha l{valor(qtdade),
                valor(faturada),
                valor(bruto),
                valor(ipi),
                valor(desconto),
                valor(icmsSt),
                valor(preco),
                kovrel::db::valueAsString(itens.valueAt(linha, origem),
                                          itens.field(origem)->dataType()) != u"ITEM",
                kovrel::db::isNullValue(itens.valueAt(linha, bruto)),
                {},
                {}};
        l.paraTotal = RunningSum::Term(parteDoTotal(l, l.preco));
        l.paraFaturar = RunningSum::Term(parteAFaturar(l));
        return l;
    };
    memo.forEach(itens, le, cada);
}

struct Totais {
    Number total = Number::of(std::int64_t(0));
    Number aFaturar = Number::of(std::int64_t(0));
};

// Both totals, one line after the other as the rule adds them, in one
// walk; the editor asks for one right after the other, so the last ones
// are kept while the lines are those they were worked out from.
Totais totais(Table& itens) {
    static Totais ultimos;
    static bool valem = false;
    if (!itens.active())
        return {};
    itens.checkBrowseMode();
    if (valem && lidas().unchanged(itens))
        return ultimos;
    valem = false;
    RunningSum total, aFaturar;
    percorre(itens, lidas(), [&](const Linha& l) {
        total.add(l.paraTotal);
        aFaturar.add(l.paraFaturar);
    });
    ultimos = {total.total(), aFaturar.total()};
    valem = true;
    return ultimos;
}

} // namespace

double TotalOC(Table& Itens) {
    return centavos(totais(Itens).total);
}

double TotalAFaturarOC(Table& Itens) {
    const double t = centavos(totais(Itens).aFaturar);
    return t >= 0 ? t : 0;
}

double TotalGravadoOC(Table& Itens, int CasasDecimaisPreco) {
    // At the save only: the lines read apart from the totals' walks.
    static Lidas gravadas;
    RunningSum total;
    if (Itens.active()) {
        Itens.checkBrowseMode();
        percorre(Itens, gravadas, [&](const Linha& l) {
            total.add(RunningSum::Term(
                parteDoTotal(l, kovrel::purchasing::arredondaPreco(l.preco, CasasDecimaisPreco))));
        });
    }
    return centavos(total.total());
}
