// The list's actions that go through a dialog, driven from the list: what
// the dialog refuses or writes is what the reopened list shows.
#include "telaprogcompras.h"

#include "purchasing/consultation/uConsultaPrecos.h"
#include "purchasing/requirements/dialogs/uAltProgCompras.h"
#include "purchasing/requirements/dialogs/uDesmembraProgramacaoCompra.h"
#include "purchasing/requirements/dialogs/uDesmembramentoProgramacao.h"
#include "purchasing/requirements/dialogs/uItensDuplicados.h"
#include "purchasing/requirements/dialogs/uSolicitacaoCompras.h"
#include "stock/search/uPesqItemEstoque.h"
#include "ui/numedit.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using kovrel::ui::mrNone;

namespace {

class ListaDialogos : public TelaProgCompras {
protected:
    // Each row's item and quantity, sorted.
    QStringList quantidades() const {
        QStringList r;
        const kovrel::ui::TDBGrid3D& g = *tela->dbgProgCompras;
        for (int i = 0; i < g.rowCount(); ++i) {
            const kovrel::ui::TDBGrid3D::RowView v(g, i);
            r << v.text(QStringLiteral("CODIGO")) + '=' +
                     QString::number(v.value(QStringLiteral("QTDADE")).toDouble());
        }
        r.sort();
        return r;
    }
    // Compares the field's value as text, so a quantity of 25 matches "25"; returns -1 when no row
    // matches.
    static int linhaCom(const kovrel::ui::TDBGrid3D& g, const char* campo, const char* valor) {
        for (int i = 0; i < g.rowCount(); ++i)
            if (kovrel::ui::TDBGrid3D::RowView(g, i).value(QString::fromLatin1(campo)).toString() ==
                QString::fromLatin1(valor))
                return i;
        return -1;
    }
    // The split dialog gets these parts, then "Salvar"; a save that fails
    // leaves it open and it is cancelled.
    void desmembra(QList<double> partes) {
        // Each part's handler is queued just before miInserir is triggered, because that trigger
        // opens the part dialog modally; parts are added in the order given.
        dialogos.answerModal([this, partes](QDialog& f) {
            auto& d = dynamic_cast<TfDesmembraProgramacaoCompra&>(f);
            for (double q : partes) {
                dialogos.answerModal([q](QDialog& p) {
                    auto& parte = dynamic_cast<TFDesmembramentoProgramacao&>(p);
                    parte.neqtdade->setValue(q);
                    parte.btOk->click();
                    return mrNone;
                });
                d.miInserir->trigger();
            }
            d.btSalvar->click();
            // A rejected save leaves the result different from mrOk, and Cancelar then ends the
            // dialog.
            if (d.result() != kovrel::ui::mrOk)
                d.btCancelar->click();
            return mrNone;
        });
    }
};

// Two refusals come before any dialog opens: one with no row marked, and one with the marked row
// E3 already attended by an order.
TEST_F(ListaDialogos, AlterarRecusaSemDialogoEGravaOQueODialogoAceita) {
    TfProgCompras& t = abre();
    // Nothing marked, then an attended row.
    vaiPara("E1");
    t.Alterar1Click();
    marca({"E3"});
    vaiPara("E3");
    t.Alterar1Click();
    EXPECT_EQ(mensagens(), QStringList({"Nenhuma programação foi selecionada para alteração.",
                                        "A programação de compras selecionada já está sendo "
                                        "atendida por uma OC.\rNão pode ser alterada."}));

    // Less than the computed quantity is refused in the dialog; more is kept.
    t.dbgProgCompras->clearMarks();
    marca({"E1"});
    vaiPara("E1");
    QString codigo;
    dialogos.answerModal([&](QDialog& f) {
        auto& a = dynamic_cast<TfAltProgCompras&>(f);
        codigo = a.eCodIE->text();
        // 4 is below the computed 5,00 that the refusal message names, so the dialog stays open
        // with its result still mrNone.
        a.neQtdade->setValue(4);
        a.btOk->click();
        EXPECT_EQ(a.result(), mrNone);
        a.neQtdade->setValue(8);
        a.ckLiberado->setChecked(true);
        a.mmOBS->setPlainText("Duas chapas a mais");
        a.btOk->click();
        return mrNone;
    });
    t.Alterar1Click();
    EXPECT_EQ(codigo, "CH-1");
    // The two earlier refusals plus the one caused by the quantity 4.
    EXPECT_EQ(mensagens().size(), 3);
    EXPECT_TRUE(mensagens().last().contains("5,00")) << mensagens().last().toStdString();
    EXPECT_EQ(t.ProgramacaoDeCompras->fieldByName("CODPROG")->asInteger(), 1);
    EXPECT_EQ(t.ProgramacaoDeCompras->fieldByName("QTDADE")->asFloat(), 8);
    EXPECT_EQ(t.ProgramacaoDeCompras->fieldByName("LIBERADO")->asString(), "Sim");
    // Ticking Liberado stores today's date as the release date.
    EXPECT_EQ(valor("select OBS || '/' || substr(DATALIBERACAO, 1, 10) from PROGRAMACAOCOMPRAS "
                    "where CODPROG = 1")
                  .toString(),
              "Duas chapas a mais/" + d(0).toString(Qt::ISODate));

    // An empty list has nothing to change.
    db.exec("delete from PROGRAMACAOCOMPRAS; delete from PROGCOMPRASSERVICO");
    t.rbCodigoClick();
    t.Alterar1Click();
    EXPECT_EQ(mensagens().last(), "Não existem registros para serem alterados.");
}

// The parts 2 + 2.5 + 0.5 add up to E1's 5. The original row leaves the list, the three parts
// replace it, and the marks are cleared.
TEST_F(ListaDialogos, DesmembrarEmTresPartesMostraAsPartesComASoma) {
    TfProgCompras& t = abre();
    marca({"E1"});
    vaiPara("E1");
    desmembra({2, 2.5, 0.5});
    t.miDesmembrarProgramacaClick();
    EXPECT_FALSE(linhas().contains("E1"));
    EXPECT_EQ(linhas().size(), 11);
    // The sorted quantities are joined as 0.5+2+2.5.
    EXPECT_EQ(valor("select group_concat(QTDADE, '+') from (select QTDADE from PROGRAMACAOCOMPRAS "
                    "where EVENTOGERADOR = 500 order by QTDADE)")
                  .toString(),
              "0.5+2+2.5");
    EXPECT_EQ(
        valor("select sum(QTDADE) from PROGRAMACAOCOMPRAS where EVENTOGERADOR = 500").toDouble(),
        5);
    EXPECT_EQ(quantidades().filter("CH-1=").size(), 5); // E3, E5 and the three parts
    EXPECT_EQ(t.dbgProgCompras->markedCount(), 0);
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(" | ").toStdString();
}

TEST_F(ListaDialogos, UmaParteRecusadaDeixaALinhaInteiraNaLista) {
    // The trigger refuses only the 0.5 part. The unchanged list, the count of 9 and row 1's
    // quantity of 5 show that the other two parts were not kept either.
    db.exec("CREATE TRIGGER recusa BEFORE INSERT ON PROGRAMACAOCOMPRAS WHEN NEW.QTDADE = 0.5 "
            "BEGIN SELECT RAISE(ABORT, 'parte recusada'); END;");
    TfProgCompras& t = abre();
    const QStringList antes = quantidades();
    marca({"E1"});
    vaiPara("E1");
    desmembra({2, 2.5, 0.5});
    t.miDesmembrarProgramacaClick();
    EXPECT_TRUE(mensagens().join(" ").contains("parte recusada"));
    EXPECT_EQ(quantidades(), antes);
    EXPECT_EQ(db.count("PROGRAMACAOCOMPRAS"), 9);
    EXPECT_EQ(valor("select QTDADE from PROGRAMACAOCOMPRAS where CODPROG = 1").toDouble(), 5);
    EXPECT_FALSE(dmDados->EmTransacao());
}

// Family 20 and item TI-1 are made available to the search; the new row is then found in the
// reopened list by its quantity of 25.
TEST_F(ListaDialogos, SolicitacaoManualApareceNaLista) {
    db.rows("FAMILIAIE", {"CODFAMILIA", "CODIGO", "DESCRICAO"},
            {{10, "CH", "Chapas"}, {20, "TI", "Tintas"}});
    db.rows("FAMILIAEMPRESAIE", {"CODEMPRESA", "CODFAMILIA"}, {{1, 10}, {1, 20}});
    db.exec("update IE set STATUS = 'N'");
    TfProgCompras& t = abre();
    const int antes = static_cast<int>(linhas().size());
    dialogos.answerModal([this](QDialog& f) {
        auto& s = dynamic_cast<TfSolicitacaoCompras&>(f);
        dialogos.answerModal([](QDialog& p) {
            auto& pesquisa = dynamic_cast<TfPesqItemEstoque&>(p);
            pesquisa.dbgFamilias->selectRow(linhaCom(*pesquisa.dbgFamilias, "CODFAMILIA", "20"));
            pesquisa.dbgItensEstoque->selectRow(
                linhaCom(*pesquisa.dbgItensEstoque, "CODIE", "TI-1"));
            pesquisa.Button1->click();
            return mrNone;
        });
        s.btPesq->click();
        s.neQtdade->setValue(25);
        s.eEvento->setText("Reposição");
        s.btOK->click();
        return mrNone;
    });
    t.sbNovoClick();
    EXPECT_EQ(mensagens(), QStringList({"Operação realizada com sucesso!"}));
    ASSERT_EQ(linhas().size(), antes + 1);
    EXPECT_TRUE(quantidades().contains("TI-1=25")) << quantidades().join(' ').toStdString();
    const int nova = linhaCom(*t.dbgProgCompras, "QTDADE", "25");
    ASSERT_GE(nova, 0);
    const kovrel::ui::TDBGrid3D::RowView v(*t.dbgProgCompras, nova);
    // The new request appears as a stock request that is not released.
    EXPECT_EQ(v.text(QStringLiteral("ORIGEM")), "ESTOQUE");
    EXPECT_EQ(v.text(QStringLiteral("LIBERADO")), "Não");
}

// Items already in the user's consultation are added to and listed; the
// consultation then opens with every marked stock item.
TEST_F(ListaDialogos, ConsultaDePrecosListaODuplicadoEAbreAConsulta) {
    // With accumulation on, CH-1, already in user 1's consultation with quantity 1, is listed as a
    // duplicate and added to: 1 plus E1's 5 gives CH-1=6.
    config.AcumulaConsultaPrecos = 1;
    db.insert("TEMP_ITENSCOTAR",
              {{"CODUSUARIO", 1}, {"CODFAMILIA", 10}, {"CODIE", "CH-1"}, {"QTDADE", 1}});
    TfProgCompras& t = abre();
    marca({"E1", "E2", "S1"});
    QString duplicados;
    dialogos.answerModal([&](QDialog& f) {
        auto& d = dynamic_cast<TfItensDuplicados&>(f);
        duplicados = d.mItens->toPlainText();
        d.btFechar->click();
        return mrNone;
    });
    QString naConsulta;
    dialogos.answerModal([&](QDialog& f) {
        EXPECT_NE(dynamic_cast<TfConsultaPrecos*>(&f), nullptr);
        naConsulta = valor("select group_concat(CODIE || '=' || QTDADE, ' ') from (select * from "
                           "TEMP_ITENSCOTAR where CODUSUARIO = 1 order by CODIE)")
                         .toString();
        // The consultation's items are read while it is open, and it is then cancelled.
        return kovrel::ui::mrCancel;
    });
    t.miGerarConsultaDePrecosClick();
    EXPECT_TRUE(duplicados.startsWith("CH-1 - Chapa 1 mm")) << duplicados.toStdString();
    EXPECT_EQ(duplicados.count('\n'), 1);
    EXPECT_EQ(naConsulta, "AA-1=7 CH-1=6");
    EXPECT_EQ(t.dbgProgCompras->markedCount(), 0);
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(" | ").toStdString();
    // Both queued handlers were used.
    EXPECT_EQ(dialogos.unanswered(), 0);
}

} // namespace
