// The list's release, its new request and its order and consultation
// generation while a second session changes their rows or items on the
// same database file.
#include "sessoesprogcompras.h"

#include "purchasing/editor/fOrdemCompra.h"
#include "purchasing/requirements/dialogs/uSolicitacaoCompras.h"
#include "stock/search/uPesqItemEstoque.h"
#include "ui_fOrdemCompra.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

namespace {

using namespace progcompras_sessoes;

// "Li&berar Compra" on two marked rows, one of which the other session
// changed after the list read it: nothing is released and the other
// session's quantity and note stay.
TEST_F(DuasSessoesProgCompras, AReleaseOfARowChangedMeanwhileReleasesNothing) {
    abre();
    outraAltera(5, "ESTOQUE", 12, QStringLiteral("Reposição maior"));
    marcaComClique("E1");
    fechaAviso();
    naLinha("E5", QStringLiteral("Liberar Compra"));
    EXPECT_EQ(roteiro.remaining(), 0);
    ASSERT_EQ(roteiro.messages().size(), 1) << roteiro.messages().join(u'|').toStdString();
    EXPECT_TRUE(roteiro.messages().first().contains(kAlterada))
        << roteiro.messages().first().toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("select group_concat(CODPROG || '=' || QTDADE || '/' || "
                                       "LIBERADO || '/' || coalesce(OBS, ''), ' ') from (select "
                                       "* from PROGRAMACAOCOMPRAS where CODPROG in (1, 5) "
                                       "order by CODPROG)"))
                  .toString(),
              QStringLiteral("1=5/Não/Urgente 5=12/Não/Reposição maior"));
    EXPECT_FALSE(dmDados->EmTransacao());

    // Read afresh, both are released.
    tela->rbCodigoClick();
    tela->dbgProgCompras->clearMarks();
    marcaComClique("E1");
    naLinha("E5", QStringLiteral("Liberar Compra"));
    EXPECT_EQ(db.count(QStringLiteral("PROGRAMACAOCOMPRAS"),
                       QStringLiteral("CODPROG in (1, 5) and LIBERADO = 'Sim'")),
              2);
    EXPECT_EQ(db.scalar(QStringLiteral("select QTDADE from PROGRAMACAOCOMPRAS where CODPROG = 5"))
                  .toDouble(),
              12);
}

// A request by hand for an item that the company stops carrying while the
// dialog is open: the insert refuses it and writes nothing.
TEST_F(DuasSessoesProgCompras, ARequestForAnItemDroppedMeanwhileWritesNothing) {
    db.rows("FAMILIAIE", {"CODFAMILIA", "CODIGO", "DESCRICAO"},
            {{10, "CH", "Chapas"}, {20, "TI", "Tintas"}});
    db.rows("FAMILIAEMPRESAIE", {"CODEMPRESA", "CODFAMILIA"}, {{1, 10}, {1, 20}});
    db.exec(QStringLiteral("update IE set STATUS = 'N'"));
    abre();
    const int antes = db.count(QStringLiteral("PROGRAMACAOCOMPRAS"));
    const auto naGrade = [](kovrel::ui::TDBGrid3D& g, const char* campo, const char* valor) {
        for (int r = 0; r < g.rowCount(); ++r)
            if (kovrel::ui::TDBGrid3D::RowView(g, r).text(QString::fromLatin1(campo)) ==
                QLatin1String(valor)) {
                clickItem(g, g.model()->index(r, 0));
                return;
            }
        ADD_FAILURE() << valor;
    };
    roteiro.on(QStringLiteral("fSolicitacaoCompras"), [&](QWidget& janela) {
        auto& s = static_cast<TfSolicitacaoCompras&>(janela);
        roteiro.on(QStringLiteral("fPesqItemEstoque"), [&](QWidget& p) {
            auto& pesquisa = static_cast<TfPesqItemEstoque&>(p);
            naGrade(*pesquisa.dbgFamilias, "CODFAMILIA", "20");
            naGrade(*pesquisa.dbgItensEstoque, "CODIE", "TI-1");
            clickButton(p, QStringLiteral("Ok"));
        });
        click(*s.btPesq);
        EXPECT_EQ(s.eCodigo->text(), QStringLiteral("TI-1"));
        outra->executeScript(
            QStringLiteral("delete from EMPRESAIE where CODEMPRESA = 1 and CODIE = 'TI-1'"));
        click(*s.neQtdade);
        pressKey(Qt::Key_A, Qt::ControlModifier);
        typeText(QStringLiteral("25"));
        fechaAviso(); // the notice of a failure
        fechaAviso(); // the refusal
        clickButton(s, QStringLiteral("OK"));
    });
    click(*tela->sbNovo);
    EXPECT_EQ(roteiro.remaining(), 0);
    EXPECT_TRUE(roteiro.unexpected().isEmpty()) << roteiro.unexpected().join(u',').toStdString();
    EXPECT_TRUE(roteiro.messages().join(u'|').contains(QStringLiteral("Item não cadastrado")))
        << roteiro.messages().join(u'|').toStdString();
    EXPECT_EQ(db.count(QStringLiteral("PROGRAMACAOCOMPRAS")), antes);
    EXPECT_FALSE(dmDados->EmTransacao());
}

// An order generated from rows the other session changed or attended
// after the list read them: refused before any line is prepared. The
// price consultation refuses a changed quantity the same way.
TEST_F(DuasSessoesProgCompras, AnOrderOrConsultationFromRowsChangedMeanwhilePreparesNothing) {
    progcompras::DefinePesquisaFornecedor([] { return std::optional<qint64>(501); });
    struct Caso {
        const char* nome;
        std::function<void()> outraSessao;
    };
    const QList<Caso> casos{
        {"quantity raised", [this] { outraAltera(5, "ESTOQUE", 12, QString()); }},
        {"attended by another order", [this] { outraAtende(5, "ESTOQUE", 950); }},
    };
    bool abriuEditor = false;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(QStringLiteral("update PROGRAMACAOCOMPRAS set QTDADE = 4, ATENDIDAPOR = null, "
                               "OBS = null where CODPROG = 5"));
        abre();
        const qsizetype avisosAntes = roteiro.messages().size();
        c.outraSessao();
        marcaComClique("E1");
        roteiro.on(QStringLiteral("fSelecionaCentroCustos"), [](QWidget& seletor) {
            click(*seletor.findChild<QCheckBox*>(QStringLiteral("cbNenhum")));
            click(*seletor.findChild<QPushButton*>(QStringLiteral("bInserir")));
        });
        // The next window: the refusal, or the editor (then closed by
        // its "&Fechar").
        roteiro.on([&abriuEditor](QWidget& janela) {
            if (janela.objectName() != u"fOrdemCompra") {
                click(*janela.findChildren<QAbstractButton*>().value(0));
                return;
            }
            abriuEditor = true;
            click(*static_cast<TfOrdemCompra&>(janela).ui().sbFechar);
            if (janela.isVisible())
                static_cast<QDialog&>(janela).done(kovrel::ui::mrCancel);
        });
        naLinha("E5", QStringLiteral("Gerar Ordem de Compras..."));
        EXPECT_EQ(roteiro.remaining(), 0);
        EXPECT_TRUE(roteiro.unexpected().isEmpty())
            << roteiro.unexpected().join(u',').toStdString();
        const QStringList avisos = roteiro.messages().mid(avisosAntes);
        ASSERT_EQ(avisos.size(), 1) << avisos.join(u'|').toStdString();
        EXPECT_TRUE(avisos.first().contains(kAlterada)) << avisos.first().toStdString();
        EXPECT_FALSE(abriuEditor);
        EXPECT_EQ(db.count(QStringLiteral("TEMP_ITENSOC")), 0);
        EXPECT_EQ(tela->dbgProgCompras->markedCount(), 2);
        EXPECT_FALSE(dmDados->EmTransacao());
        fecha();
    }

    // The consultation, on the list read before the other session's change.
    abre();
    outraAltera(5, "ESTOQUE", 6, QString());
    const qsizetype avisosAntes = roteiro.messages().size();
    marcaComClique("E1");
    fechaAviso();
    naLinha("E5", QStringLiteral("Gerar Consulta de Preços..."));
    EXPECT_EQ(roteiro.remaining(), 0);
    const QStringList avisos = roteiro.messages().mid(avisosAntes);
    ASSERT_EQ(avisos.size(), 1) << avisos.join(u'|').toStdString();
    EXPECT_TRUE(avisos.first().contains(kAlterada)) << avisos.first().toStdString();
    EXPECT_EQ(db.count(QStringLiteral("TEMP_ITENSCOTAR")), 0);
    EXPECT_FALSE(dmDados->EmTransacao());
}

} // namespace
