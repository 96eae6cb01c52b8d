#include "purchasing/editor/header/totaisoc.h"

#include "db/oracle/number.h"
#include "db/table.h"
#include "purchasing/lines/precoslinha.h"

namespace {

using kovrel::db::Table;

struct Linha {
    double qtdade, qtdadeFaturada, precoBruto, ipi, desconto, icmsSt, preco;
    bool servico;
};

// Runs `soma` over every line from `inicio` and returns to the row the
// table was on.
template <class Total, class Soma> Total percorre(Table& itens, Total inicio, Soma soma) {
    if (!itens.active())
        return inicio;
    itens.checkBrowseMode();
    itens.disableControls();
    struct Reativa {
        Table& t;
        kovrel::db::Bookmark volta;
        ~Reativa() {
            if (volta >= 0)
                t.gotoBookmark(volta);
            t.enableControls();
        }
    } reativa{itens, itens.isEmpty() ? kovrel::db::Bookmark(-1) : itens.bookmark()};
    Total total = inicio;
    const auto valor = [&itens](const char* campo) {
        return itens.fieldByName(QString::fromLatin1(campo))->asFloat();
    };
    for (itens.first(); !itens.eof(); itens.next())
        total =
            soma(total, Linha{valor("QTDADE"), valor("QTDADEFATURADA"), valor("PRECOBRUTO"),
                              valor("IPI"), valor("DESCONTO"), valor("ICMSST"), valor("PRECO"),
                              itens.fieldByName(QStringLiteral("ORIGEM"))->asString() != u"ITEM"});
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
