// The checks of a transfer between storage locations and its log text.
#include "stock/transfer/regrastransferencia.h"

#include <gtest/gtest.h>

namespace {

// A transfer that passes every check: 3 of 10 at A1 (available) to QUA
// (not available), traced, batch of 5; commitment 4 of 10 available.
TDadosTransferencia Valida() {
    TDadosTransferencia d;
    d.Codigo = QStringLiteral("RL-1");
    d.Quantidade = 3;
    d.CodigoOrigem = QStringLiteral("A1");
    d.CodigoDestino = QStringLiteral("QUA");
    d.Origem = 1;
    d.Destino = 3;
    d.QtdadeOrigem = 10;
    d.Rastreavel = true;
    d.QtdadeLote = 5;
    // Only "QUA" reports 0, so the default transfer goes from an available location to an
    // unavailable one, where the commitment check applies.
    d.LocalDisponivel = [](const QString& c) { return c == u"QUA" ? 0 : 1; };
    d.Empenho = [] { return 4.0; };
    d.QtdadeLocaisDisponiveis = [] { return 10.0; };
    return d;
}

// One case: a name printed on failure, a change made to a fresh Valida(), and the expected result
// code, where 0 means the transfer passes.
struct Caso {
    const char* nome;
    std::function<void(TDadosTransferencia&)> muda;
    int esperado;
};

TEST(RegrasTransferencia, CadaVerificacaoEmOrdem) {
    // Result codes rise with check order from 2 to 9, and each case changes the fields needed to
    // hit one check.
    const Caso casos[] = {
        {"válida", [](TDadosTransferencia&) {}, 0},
        {"código em branco", [](TDadosTransferencia& d) { d.Codigo = QStringLiteral("  "); }, 2},
        {"quantidade zero", [](TDadosTransferencia& d) { d.Quantidade = 0; }, 3},
        {"quantidade negativa", [](TDadosTransferencia& d) { d.Quantidade = -1; }, 3},
        {"sem origem", [](TDadosTransferencia& d) { d.CodigoOrigem.clear(); }, 4},
        {"sem destino", [](TDadosTransferencia& d) { d.CodigoDestino = QStringLiteral(" "); }, 4},
        {"nada na origem", [](TDadosTransferencia& d) { d.QtdadeOrigem = 0; }, 5},
        {"locais iguais", [](TDadosTransferencia& d) { d.Destino = 1; }, 6},
        {"acima da origem", [](TDadosTransferencia& d) { d.Quantidade = 11; }, 7},
        {"acima do lote", [](TDadosTransferencia& d) { d.Quantidade = 6; }, 8},
        {"não rastreável ignora o lote",
         [](TDadosTransferencia& d) {
             // The same quantity of 6 passes once the item is not traced, so the batch limit
             // applies only to traced items.
             d.Quantidade = 6;
             d.Rastreavel = false;
         },
         0},
        {"empenho não coberto", [](TDadosTransferencia& d) { d.Empenho = [] { return 8.0; }; }, 9},
        {"sem empenho não limita",
         [](TDadosTransferencia& d) {
             // A zero commitment passes even with zero quantity in available locations.
             d.Empenho = [] { return 0.0; };
             d.QtdadeLocaisDisponiveis = [] { return 0.0; };
         },
         0},
        {"disponível para disponível não limita",
         [](TDadosTransferencia& d) {
             // When both locations are available, a commitment of 9 is ignored.
             d.LocalDisponivel = [](const QString&) { return 1; };
             d.Empenho = [] { return 9.0; };
         },
         0},
        // The first failing check wins.
        {"várias falhas",
         [](TDadosTransferencia& d) {
             // A quantity of 0 (check 3) and equal locations (check 6) together report 3.
             d.Quantidade = 0;
             d.Destino = 1;
         },
         3},
    };
    for (const Caso& c : casos) {
        // Each case starts from a new Valida(), so one case's change never carries into the next.
        TDadosTransferencia d = Valida();
        c.muda(d);
        EXPECT_EQ(ValidaTransferencia(d), c.esperado) << c.nome;
    }
}

TEST(RegrasTransferencia, VerificacaoNoveSoConsultaQuandoAsAnterioresPassam) {
    TDadosTransferencia d = Valida();
    d.Quantidade = 0;
    bool consultou = false;
    // The lambda records whether the commitment lookup ran. A quantity of 0 stops at check 3,
    // before it would be called.
    d.Empenho = [&] {
        consultou = true;
        return 0.0;
    };
    EXPECT_EQ(ValidaTransferencia(d), 3);
    EXPECT_FALSE(consultou);
}

TEST(RegrasTransferencia, Mensagens) {
    EXPECT_EQ(MensagemTransferencia(6), u"Os locais destino/origem não podem ser iguais.");
    EXPECT_EQ(MensagemTransferencia(9),
              u"Impossivel transferir de local de armazenamento DISPONÍVEL para local "
              u"INDISPONÍVEL!<enter>Não há quantidade suficiente não-empenhada para a "
              u"transferência!.");
    // Every code from 2 to 9 has non-empty text.
    for (int n = 2; n <= 9; ++n)
        EXPECT_FALSE(MensagemTransferencia(n).isEmpty()) << n;
}

TEST(RegrasTransferencia, TextoDoLog) {
    // Unit, code and description are trimmed, so " PC " becomes "PC" and "RL-1 " becomes "RL-1".
    // The destination always follows two blanks, as in "local  A2".
    EXPECT_EQ(TextoLogTransferencia(QStringLiteral("3,00"), QStringLiteral(" PC "),
                                    QStringLiteral("RL-1 "), QStringLiteral("Rolamento "),
                                    QStringLiteral("A1"), QStringLiteral("A2")),
              u"Transferiu 3,00 PC do item RL-1 - Rolamento do local de armazenamento A1 para o "
              u"local  A2");
    // Without a unit two blanks stand between the quantity and "do item".
    EXPECT_EQ(TextoLogTransferencia(QStringLiteral("3,00"), QString(), QStringLiteral("RL-1"),
                                    QStringLiteral("Rolamento"), QStringLiteral("A1"),
                                    QStringLiteral("A2")),
              u"Transferiu 3,00  do item RL-1 - Rolamento do local de armazenamento A1 para o "
              u"local  A2");
}

} // namespace
