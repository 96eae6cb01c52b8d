// The pendency actions in the units the list shows, driven by hand on the
// real screen: the destination of a line with a coefficient, the
// production-order dialog's refusal that names the current commitment, and
// a move to another order read before a second session's change.
#include "stock/support/conciliacaoamao.h"
#include "ui/lookupcombo.h"

namespace {

using estoque_amao::ConciliacaoAMao;
using kovrel::testing::chooseItem;
using kovrel::testing::click;

class UnidadesDaLista : public ConciliacaoAMao {
protected:
    // CH-1's sales order 502: a line of coefficient 100 short of 2,900
    // stock units and committing as many (29 and 29 in the list).
    UnidadesDaLista() {
        db.rows("PEDIDO", {"CODEMPRESA", "NUMPEDIDO", "REFERENCIA", "DATA", "PRAZO"},
                {{1, 502, "Pedido 502", dia(-2), dia(20)}});
        db.rows("ITEMPEDIDO",
                {"CODEMPRESA", "NUMPEDIDO", "CODFAMILIA", "CODIE", "UNIDADESAIDA", "COEFSAIDA"},
                {{1, 502, 10, "CH-1", "CT", 100}});
        db.rows(
            "PENDENCIA",
            {"CODEMPRESA", "CODFAMILIA", "CODIE", "DOC", "TIPODOC", "QTDADEFALTANTE", "EMPENHO"},
            {{1, 10, "CH-1", 502, "P", 2900, 2900}});
    }
    QString pendencia(const char* codie, int doc) {
        const QList<QVariantList> r =
            db.select("select QTDADEFALTANTE, EMPENHO from PENDENCIA where CODIE = ? and DOC = ?",
                      {QLatin1String(codie), doc});
        return QStringLiteral("%1/%2").arg(r[0][0].toDouble()).arg(r[0][1].toDouble());
    }
};

// The dialog offers the smaller of the shortage and the available stock,
// both as the list shows them, and Ok on the offer commits that many
// stock units.
TEST_F(UnidadesDaLista, DestinarOOferecidoNaUnidadeDaLista) {
    const struct {
        double emA1;         // stock units in the available location
        const char* oferece; // in the dialog
        const char* depois;  // shortage/commitment stored
        const char* lista;   // shortage shown
    } cases[] = {
        {10000, "29", "0/5800", "0,00"},      // 7,085.5 free: the whole shortage
        {4414.5, "15", "1400/4400", "14,00"}, // 1,500 free: 15 in the list
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.emA1);
        db.exec("update PENDENCIA set QTDADEFALTANTE = 2900, EMPENHO = 2900 where DOC = 502");
        db.exec(QStringLiteral(
                    "update EMPRESAIE_ARMAZENAMENTO set QUANTIDADE = %1 where CODARMAZENAMENTO = 1")
                    .arg(c.emA1));
        QString oferecido, faltante;
        naTela(10, "CH-1", 1, [&](TfConciliacao& t) {
            roteiro.on([&](QWidget& d) {
                oferecido = d.findChild<kovrel::ui::TNumEdit*>(QStringLiteral("neQtdade"))->text();
                roteiro.answer(QStringLiteral("Fechar")); // done
                click(*d.findChild<QPushButton*>(QStringLiteral("btOk")));
            });
            naPendencia(t, 502, t.miDestinarMat);
            faltante = naLista(t, 502, "QTDADEFALTANTE");
        });
        EXPECT_EQ(oferecido, QLatin1String(c.oferece));
        EXPECT_EQ(roteiro.messages().last(), u"Destinação do material realizada com sucesso.");
        EXPECT_EQ(pendencia("CH-1", 502), QLatin1String(c.depois));
        EXPECT_EQ(faltante, QLatin1String(c.lista));
    }
}

// Message 2 ends with the current commitment as it is, whatever digits it
// starts with, and nothing is written.
TEST_F(UnidadesDaLista, OrdemDeProducaoRecusaComOEmpenhoAtual) {
    for (const auto& [empenho, digitado] : {std::pair{3, "5"}, std::pair{12, "20"}}) {
        db.exec(
            QStringLiteral("update PENDENCIA set EMPENHO = %1 where CODIE = 'CJ-1' and DOC = 703")
                .arg(empenho));
        naTela(70, "CJ-1", 0, [&](TfConciliacao& t) {
            roteiro.on([&](QWidget& d) {
                roteiro.answer(QStringLiteral("Fechar"));
                novoEmpenho(d, QLatin1String(digitado));
                EXPECT_TRUE(d.isVisible());
                click(*d.findChild<QPushButton*>(QStringLiteral("btCancelar")));
            });
            naPendencia(t, 703, t.AlterarQuantidadeEmpenhada1);
        });
        ASSERT_FALSE(roteiro.messages().isEmpty());
        EXPECT_EQ(roteiro.messages().last(),
                  QStringLiteral("Nova quantidade a ser empenhada deve ser menor ou igual a %1")
                      .arg(empenho));
        EXPECT_EQ(pendencia("CJ-1", 703), QStringLiteral("0/%1").arg(empenho));
    }
}

// The move of a commitment to another production order refuses when
// another session changed the origin's commitment since the dialog read
// it.
TEST_F(UnidadesDaLista, PassarParaOutraOrdemLidoAntesDeOutraSessaoEhRecusado) {
    naTela(70, "CJ-1", 0, [&](TfConciliacao& t) {
        ASSERT_EQ(naLista(t, 703, "EMPENHO"), u"5,00");
        outraSessao("CJ-1", 70, 703, "OF", 3, 2);
        roteiro.on([&](QWidget& d) {
            roteiro.answer(QStringLiteral("Fechar")); // the error notice
            roteiro.answer(QStringLiteral("Fechar")); // the refusal
            chooseItem(*d.findChild<kovrel::ui::LookupCombo*>(QStringLiteral("dblucbDocumento")),
                       QStringLiteral("800"));
            novoEmpenho(d, QStringLiteral("4"));
        });
        naPendencia(t, 703, t.AlterarQuantidadeEmpenhada1);
    });
    ASSERT_FALSE(roteiro.messages().isEmpty());
    EXPECT_TRUE(roteiro.messages().last().contains(u"foi alterado por outro usuário"))
        << roteiro.messages().last().toStdString();
    EXPECT_EQ(pendencia("CJ-1", 703), u"2/3");
    EXPECT_EQ(pendencia("CJ-1", 800), u"3/0");
}

} // namespace
