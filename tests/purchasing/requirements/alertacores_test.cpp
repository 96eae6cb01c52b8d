// The colour alert of a requirement and the duplicates line.
#include "purchasing/requirements/alertacores.h"
#include "purchasing/requirements/duplicados.h"

#include <gtest/gtest.h>

using progcompras::Alerta;

namespace {

TEST(ClassificaAlerta, DataGeracaoLeadTimeEAtendimento) {
    const QDate hoje(2026, 3, 10);
    struct Caso {
        bool atendida;
        QDate geracao;
        int leadTime;
        Alerta esperado;
    };
    const Caso casos[] = {
        {false, hoje, 15, Alerta::EmTempo},               // the same day
        {false, hoje, 0, Alerta::EmTempo},                // lead time 0, the same day
        {false, hoje.addDays(-1), 0, Alerta::Atrasado},   // lead time 0, the next day
        {false, hoje.addDays(-15), 15, Alerta::EmTempo},  // the last day of the lead time
        {false, hoje.addDays(-16), 15, Alerta::Atrasado}, // the day after it
        {false, hoje.addDays(1), 15, Alerta::Nenhum},     // future
        {false, QDate(), 15, Alerta::Nenhum},             // no order date
        {true, hoje.addDays(-30), 15, Alerta::Nenhum},    // attended
    };
    for (const Caso& c : casos)
        EXPECT_EQ(progcompras::ClassificaAlerta(c.atendida, c.geracao, hoje, c.leadTime),
                  c.esperado)
            << c.geracao.toString(Qt::ISODate).toStdString() << " lead " << c.leadTime;
}

TEST(LinhaDuplicado, TabulacoesPeloTamanhoDoTexto) {
    // Code "C" + " - " + a description: the text is 4 + the description.
    const std::pair<int, int> casos[] = {{15, 5}, {16, 4}, {23, 4}, {24, 3}, {31, 3},
                                         {32, 2}, {39, 2}, {40, 1}, {52, 1}};
    for (const auto& [tamanho, tabs] : casos) {
        const QString descricao(tamanho - 4, QLatin1Char('x'));
        EXPECT_EQ(progcompras::LinhaDuplicado(QStringLiteral("C"), descricao, 12.5),
                  QStringLiteral("C - ") + descricao + QString(tabs, QLatin1Char('\t')) + "12,5")
            << tamanho;
    }
}

} // namespace
