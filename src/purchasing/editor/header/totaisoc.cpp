#include "purchasing/editor/header/totaisoc.h"

#include "db/oracle/number.h"
#include "db/rowmemo.h"
#include "db/table.h"
#include "db/value.h"
#include "purchasing/lines/precoslinha.h"

namespace {

using kovrel::db::Table;

struct Linha {
    double qtdade, qtdadeFaturada, precoBruto, ipi, desconto, icmsSt, preco;
    bool servico;
};

// The lines' fields as the totals read them, kept per line until it
// changes: the totals are worked out again after every typed line.
kovrel::db::RowMemo<Linha>& lidas() {
    static kovrel::db::RowMemo<Linha> memo;
    return memo;
}

// Runs `soma` over every line from `inicio`; the table stays on its row.
template <class Total, class Soma> Total percorre(Table& itens, Total inicio, Soma soma) {
    if (!itens.active())
        return inicio;
    itens.checkBrowseMode();
    const auto indice = [&itens](const char* campo) {
        return itens.fieldByName(QString::fromLatin1(campo))->index();
    };
    const int qtdade = indice("QTDADE"), faturada = indice("QTDADEFATURADA"),
              bruto = indice("PRECOBRUTO"), ipi = indice("IPI"), desconto = indice("DESCONTO"),
              icmsSt = indice("ICMSST"), preco = indice("PRECO"), origem = indice("ORIGEM");
    const auto le = [&](int linha) {
        const auto valor = [&](int i) { return kovrel::db::valueAsFloat(itens.valueAt(linha, i)); };
        return Linha{valor(qtdade),
                     valor(faturada),
                     valor(bruto),
                     valor(ipi),
                     valor(desconto),
                     valor(icmsSt),
                     valor(preco),
                     kovrel::db::valueAsString(itens.valueAt(linha, origem),
                                               itens.field(origem)->dataType()) != u"ITEM"};
    };
    Total total = inicio;
    lidas().forEach(itens, le, [&](const Linha& l) { total = soma(total, l); });
    return total;
}

} // namespace

double TotalOC(Table& Itens) {
    return percorre(Itens, 0.0, [](double s, const Linha& l) {
        return (l.icmsSt + s) - l.desconto + l.qtdade * l.precoBruto * (l.ipi / 100 + 1);
    });
}

double TotalAFaturarOC(Table& Itens) {
    const double t = percorre(Itens, 0.0, [](double t, const Linha& l) {
        const double faturada = l.qtdade >= l.qtdadeFaturada ? l.qtdadeFaturada : l.qtdade;
        const double icmsSt = l.qtdade - l.qtdadeFaturada != 0 ? l.icmsSt : 0;
        return icmsSt + (t - l.desconto) + (l.qtdade - faturada) * l.precoBruto * (l.ipi / 100 + 1);
    });
    return t >= 0 ? t : 0;
}

double TotalGravadoOC(Table& Itens, int CasasDecimaisPreco) {
    using kovrel::db::oracle::Number;
    using namespace kovrel::db::oracle;
    const auto n = [](double v) { return Number::of(v); };
    const Number total =
        percorre(Itens, Number::of(std::int64_t(0)), [&](Number s, const Linha& l) {
            const Number preco = n(kovrel::purchasing::arredondaPreco(l.preco, CasasDecimaisPreco));
            // A service line keeps its quantity and price alone.
            if (l.servico)
                return addNumbers(s, multiplyNumbers(n(l.qtdade), preco));
            // Quantity x gross price is quantity x net price + discount.
            const Number bruto = addNumbers(multiplyNumbers(n(l.qtdade), preco), n(l.desconto));
            const Number ipi = addNumbers(Number::of(std::int64_t(1)), roundedResult(l.ipi / 100));
            return addNumbers(s, addNumbers(subtractNumbers(n(l.icmsSt), n(l.desconto)),
                                            multiplyNumbers(bruto, ipi)));
        });
    return roundNumber(total, 2, false).value();
}
