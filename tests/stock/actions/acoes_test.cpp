// The actions on the reconciliation screen's pendencies, offscreen.
#include "db/query.h"
#include "db/routine.h"
#include "services/uErro.h"
#include "stock/actions/acoespendencia.h"
#include "stock/actions/uAltEmpenhoItem.h"
#include "stock/actions/uAltEmpenhoItemOF.h"
#include "stock/actions/uAutorizaCheckListPos.h"
#include "stock/actions/uDigitaObs.h"
#include "stock/reconciliation/uConciliacao.h"
#include "stock/support/estoquefixture.h"
#include "ui/dbgrid.h"
#include "ui/lookupcombo.h"
#include "ui/numedit.h"
#include "ui/scripteddialogs.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>

namespace {

class AcoesPendencia : public EstoqueFixture {
protected:
    AcoesPendencia() {
        // Each test opens the reconciliation screen on item 10, "CH-1", and shows it so the grid
        // and summary fields are filled.
        tela = std::make_unique<TfConciliacao>();
        tela->RecebeItem(10, QStringLiteral("CH-1"), QStringLiteral("CH-1  -  Chapa"), 1);
        tela->show();
    }
    ~AcoesPendencia() override { tela.reset(); }

    void naPendencia(int doc) {
        // The actions work on the current row of the shared Empenho_Faltante dataset, read through
        // ItemDaTela(). So each test moves the dataset to the pendency before calling an action.
        ASSERT_TRUE(dmDados->Empenho_Faltante->locate(QStringLiteral("DOC"), doc));
    }
    QString pendencia(int doc, const char* tipo) {
        const QList<QVariantList> r = db.select(
            "select QTDADEFALTANTE, EMPENHO from PENDENCIA where CODIE = 'CH-1' and DOC = ? "
            "and TIPODOC = ?",
            {doc, QLatin1String(tipo)});
        // The stored row comes back as "faltante/empenho", formatted by QString::arg on doubles:
        // 10 and 8 give "10/8", and 2.5 gives "2.5". The result is "-" when the row is gone.
        return r.isEmpty()
                   ? QStringLiteral("-")
                   : QStringLiteral("%1/%2").arg(r[0][0].toDouble()).arg(r[0][1].toDouble());
    }
    QString naLista(int doc, const char* campo) {
        const kovrel::ui::TDBGrid3D& g = *tela->dbgFaltante;
        int c = -1, linha = -1;
        for (int i = 0; i < g.columnCount(); ++i)
            if (g.column(i).fieldName == QLatin1String(campo))
                c = i;
        for (int r = 0; r < g.rowCount(); ++r)
            if (g.cellText(r, 0) == QString::number(doc))
                linha = r;
        // The column is found by field name and the row by its first cell matching DOC. The text
        // is returned as displayed, with a decimal comma such as "4,00", or "-" when no row shows
        // that DOC.
        return linha < 0 ? QStringLiteral("-") : g.cellText(linha, c);
    }
    // Types the new commitment and presses "&Ok"; the dialog's own result.
    void novoEmpenho(double valor) {
        dialogos.answerModal([valor](QDialog& f) {
            auto& d = dynamic_cast<TfAltEmpenhoItem&>(f);
            d.eNovoEmpenho->setValue(valor);
            d.btOk->click();
            // A dialog still visible after Ok refused the value, so the script cancels it.
            // Otherwise mrNone leaves the dialog's own result in place.
            return d.isVisible() ? kovrel::ui::mrCancel : kovrel::ui::mrNone;
        });
    }

    kovrel::ui::ScriptedDialogs dialogos;
    std::unique_ptr<TfConciliacao> tela;
};

TEST_F(AcoesPendencia, ReduzirEmpenhoMudaPendenciaEResumo) {
    naPendencia(500); // shows 6 of 12 stock units: the line's coefficient is 2
    novoEmpenho(4);
    AlteraEmpenho(tela->ItemDaTela());
    ASSERT_EQ(dialogos.shown().size(), 1);
    EXPECT_EQ(dialogos.shown()[0].formName, u"fAltEmpenhoItem");
    EXPECT_EQ(pendencia(500, "P"), u"10/8"); // released (6 - 4) x 2
    // Releasing 4 stock units drops the stored 12 to 8 and raises the shortage from 6 to 10. The
    // grid divides both by the coefficient 2, giving 4,00 and 5,00.
    EXPECT_EQ(naLista(500, "EMPENHO"), u"4,00");
    EXPECT_EQ(naLista(500, "QTDADEFALTANTE"), u"5,00");
    EXPECT_DOUBLE_EQ(tela->eEmpenho->value(), 10.5);
    EXPECT_DOUBLE_EQ(tela->eFaltante->value(), 14);
    EXPECT_DOUBLE_EQ(tela->eDisponivel->value(), 89.5);
}

TEST_F(AcoesPendencia, NovoEmpenhoAcimaDoAtualEhRecusado) {
    naPendencia(500);
    // 6.5 is above the current 6, so the dialog refuses and the stored row keeps "6/12".
    novoEmpenho(6.5);
    AlteraEmpenho(tela->ItemDaTela());
    QStringList textos;
    for (const auto& s : dialogos.shown())
        textos << s.text;
    EXPECT_TRUE(textos.contains(u"Nova quantidade a ser empenhada deve ser menor que a atual."));
    EXPECT_EQ(pendencia(500, "P"), u"6/12");
}

TEST_F(AcoesPendencia, RotinaQueFalhaNaoDeixaNadaEODialogoFicaNaPendencia) {
    // A routine that writes, then fails.
    db->addRoutine(kovrel::db::Routine::procedure(
        QStringLiteral("E_ALTERA_EMPENHO_ITEM"),
        {{QStringLiteral("XCODEMPRESA"), kovrel::db::FieldType::Integer},
         {QStringLiteral("XCODUSUARIO"), kovrel::db::FieldType::Integer},
         {QStringLiteral("XCODFAMILIA"), kovrel::db::FieldType::Integer},
         {QStringLiteral("XCODIE"), kovrel::db::FieldType::String},
         {QStringLiteral("XDOC"), kovrel::db::FieldType::Integer},
         {QStringLiteral("XTIPODOC"), kovrel::db::FieldType::String},
         {QStringLiteral("XNOVOEMPENHO"), kovrel::db::FieldType::Float},
         {QStringLiteral("XDIFERENCA"), kovrel::db::FieldType::Float}},
        [this](kovrel::db::Connection&, kovrel::db::Params&) {
            // Every CH-1 row is zeroed before the raise. Afterwards P 500 still has 12 and OS 800
            // still has 2.5, which shows the whole call was rolled back and no transaction was
            // left open.
            db.exec("update PENDENCIA set EMPENHO = 0 where CODIE = 'CH-1'");
            kovrel::db::raiseApplicationError(20599, QStringLiteral("falha de teste"));
        }));
    naPendencia(500);
    bool ficou = false;
    QString doc;
    dialogos.answerModal([&](QDialog& f) {
        auto& d = dynamic_cast<TfAltEmpenhoItem&>(f);
        d.eNovoEmpenho->setValue(4);
        d.btOk->click();
        // These values are read inside the script after the failed Ok. A still-open dialog and a
        // dataset still on DOC 500 show the failure neither closed the form nor moved the cursor.
        ficou = d.isVisible();
        doc = dmDados->Empenho_Faltante->fieldByName(QStringLiteral("DOC"))->asString();
        return kovrel::ui::mrCancel;
    });
    AlteraEmpenho(tela->ItemDaTela());
    EXPECT_TRUE(ficou);
    EXPECT_EQ(doc, u"500");
    EXPECT_EQ(pendencia(500, "P"), u"6/12");
    EXPECT_EQ(pendencia(800, "OS"), u"0/2.5");
    EXPECT_FALSE(dmDados->EmTransacao());
    EXPECT_EQ(naLista(500, "EMPENHO"), u"6,00");
}

TEST_F(AcoesPendencia, OrdemDeFabricacaoDeItemProduzidoPassaOEmpenhoAOutraOrdem) {
    // CJ-1 is produced: OF 700 commits 5 of it; OF 703 and OS 800 miss 2 and 3.
    db.rows("PENDENCIA",
            {"CODEMPRESA", "CODFAMILIA", "CODIE", "DOC", "TIPODOC", "QTDADEFALTANTE", "EMPENHO"},
            {{1, 70, "CJ-1", 700, "OF", 0, 5}, {1, 70, "CJ-1", 703, "OF", 2, 0}});
    tela->hide();
    tela->RecebeItem(70, QStringLiteral("CJ-1"), QStringLiteral("CJ-1  -  Conjunto"), 0);
    tela->show();
    ASSERT_TRUE(dmDados->Empenho_Faltante->locate(QStringLiteral("DOC"), 700));
    QString diferenca;
    QStringList destinos;
    dialogos.answerModal([&](QDialog& f) {
        auto& d = dynamic_cast<TfAltEmpenhoItemOF&>(f);
        // Lowering 5 to 2 gives a difference of 3. The destinations are the other documents with a
        // shortage, OF 703 and OS 800. The first Ok is refused because 3 exceeds OF 703's shortage
        // of 2. Raising the new commitment to 3 brings the difference down to 2, which fits.
        d.eNovoEmpenho->setText(QStringLiteral("2"));
        diferenca = d.eDiferenca->text();
        for (int i = 0; i < d.dblucbDocumento->count(); ++i)
            destinos << d.dblucbDocumento->itemText(i);
        d.dblucbDocumento->setKeyValue(703);
        d.btOk->click(); // 3 is more than OF 703 misses
        d.eNovoEmpenho->setValue(3);
        d.btOk->click();
        return kovrel::ui::mrNone;
    });
    AlteraEmpenho(tela->ItemDaTela());
    EXPECT_EQ(diferenca, u"3"); // the configuration's 0 decimals: none
    EXPECT_EQ(destinos, (QStringList{"703", "800"}));
    QStringList textos;
    for (const auto& s : dialogos.shown())
        textos << s.text;
    EXPECT_TRUE(textos.contains(u"Quantidade destinada é maior que faltante para este documento"));
    const auto linha = [this](int doc) {
        const QList<QVariantList> r = db.select(
            "select QTDADEFALTANTE, EMPENHO from PENDENCIA where CODIE = 'CJ-1' and DOC = ?",
            {doc});
        return QStringLiteral("%1/%2").arg(r[0][0].toDouble()).arg(r[0][1].toDouble());
    };
    // The 2 moved leaves OF 700 with 3 committed and a shortage of 2. It also clears OF 703's
    // shortage of 2 and records 2 committed there.
    EXPECT_EQ(linha(700), u"2/3");
    EXPECT_EQ(linha(703), u"0/2");

    // Without a destination the difference goes back to the order's own
    // shortage, without a coefficient.
    ASSERT_TRUE(dmDados->Empenho_Faltante->locate(QStringLiteral("DOC"), 700));
    dialogos.answerModal([](QDialog& f) {
        auto& d = dynamic_cast<TfAltEmpenhoItemOF&>(f);
        // Lowering 3 to 1 frees 2, which is added to OF 700's shortage of 2, giving "4/1".
        d.eNovoEmpenho->setValue(1);
        d.btOk->click();
        return kovrel::ui::mrNone;
    });
    AlteraEmpenho(tela->ItemDaTela());
    EXPECT_EQ(linha(700), u"4/1");
}

TEST_F(AcoesPendencia, ExcluirSoComSim) {
    naPendencia(800);
    // answerButton scripts the confirmation box. "Não" leaves the row alone; "Sim" deletes it from
    // the table and removes it from the grid.
    dialogos.answerButton(QStringLiteral("Não"));
    ExcluiPendencia(tela->ItemDaTela());
    EXPECT_EQ(pendencia(800, "OS"), u"0/2.5");
    naPendencia(800);
    dialogos.answerButton(QStringLiteral("Sim"));
    ExcluiPendencia(tela->ItemDaTela());
    EXPECT_EQ(dialogos.shown().last().text,
              u"Você tem Certeza que Deseja Excluir o Empenho/Faltante deste Documento?");
    EXPECT_EQ(pendencia(800, "OS"), u"-");
    EXPECT_EQ(naLista(800, "DOC"), u"-");
    EXPECT_DOUBLE_EQ(tela->eEmpenho->value(), 12);
}

TEST_F(AcoesPendencia, DestinarMaterialAoFaltante) {
    naPendencia(700); // misses 4; 85.5 available
    double oferecido = -1;
    dialogos.answerModal([&](QDialog& f) {
        auto& d = dynamic_cast<TfAutorizaCheckListPos&>(f);
        oferecido = d.neQtdade->value();
        // "4,001" uses the decimal comma and exceeds the offered maximum of 4, so it is refused.
        // Then 3 is accepted: the shortage of 4 falls to 1, and 3 is stored as committed.
        d.neQtdade->setText(QStringLiteral("4,001")); // above the maximum
        d.btOk->click();
        d.neQtdade->setText(QStringLiteral("3"));
        d.btOk->click();
        return kovrel::ui::mrNone;
    });
    DestinaMaterial(tela->ItemDaTela());
    EXPECT_DOUBLE_EQ(oferecido, 4);
    EXPECT_EQ(pendencia(700, "OF"), u"1/3");
    QStringList textos;
    for (const auto& s : dialogos.shown())
        textos << s.text;
    EXPECT_TRUE(
        textos.contains(u"A quantidade digitada é maior do que a possível de se autorizar."));
    EXPECT_EQ(textos.last(), u"Destinação do material realizada com sucesso.");
    EXPECT_DOUBLE_EQ(tela->eEmpenho->value(), 17.5);
}

TEST_F(AcoesPendencia, SomenteConsultaDesabilitaERecusaNoHandler) {
    naPendencia(500);
    // Opening the popup runs the menu's enabling logic. After nivel(1) and FormShow reapply it for
    // a consultation-only level, the three changing actions are disabled and the observation stays
    // available.
    tela->popEmpenhoFaltantePopup();
    EXPECT_TRUE(tela->AlterarQuantidadeEmpenhada1->isEnabled());
    EXPECT_TRUE(tela->miDestinarMat->isEnabled());
    nivel(1);
    tela->FormShow();
    naPendencia(500);
    tela->popEmpenhoFaltantePopup();
    EXPECT_FALSE(tela->AlterarQuantidadeEmpenhada1->isEnabled());
    EXPECT_FALSE(tela->ExcluirEmpenhoFaltante1->isEnabled());
    EXPECT_FALSE(tela->miDestinarMat->isEnabled());
    EXPECT_TRUE(tela->miObsOC->isEnabled());
    // A handler reached anyway refuses.
    EXPECT_THROW(AlteraEmpenho(tela->ItemDaTela()), Erro);
    EXPECT_THROW(ExcluiPendencia(tela->ItemDaTela()), Erro);
    EXPECT_EQ(pendencia(500, "P"), u"6/12");
}

TEST_F(AcoesPendencia, ObservacaoDoItemNaOCSoLeitura) {
    db.exec("update ITENSOC set OBS = 'Entregar com certificado' where CODOC = 900");
    // OC 900 carries the observation, while 901 and 0 both show an empty text. In every case the
    // dialog opens read-only with Ok disabled.
    for (const auto& [oc, texto] : {std::pair{900, QStringLiteral("Entregar com certificado")},
                                    std::pair{901, QString()}, std::pair{0, QString()}}) {
        QString visto;
        bool leitura = false, ok = true;
        dialogos.answerModal([&](QDialog& f) {
            auto& d = dynamic_cast<TfDigitaObs&>(f);
            visto = d.eObs->toPlainText();
            leitura = d.eObs->isReadOnly();
            ok = d.btOk->isEnabled();
            return kovrel::ui::mrCancel;
        });
        MostraObsItemOC(tela->ItemDaTela(), oc);
        EXPECT_EQ(visto, texto) << oc;
        EXPECT_TRUE(leitura);
        EXPECT_FALSE(ok);
    }
}

TEST(DigitaObs, EditavelParaComprasAteQuinhentosCaracteres) {
    TfDigitaObs dialogo;
    // With the editable flag, Prepara cuts a 600-character text to kTamanhoMaximo. Typing more at
    // the end does not take it past that limit.
    dialogo.Prepara(QString(600, u'x'), true);
    EXPECT_EQ(dialogo.Texto().size(), TfDigitaObs::kTamanhoMaximo);
    EXPECT_FALSE(dialogo.eObs->isReadOnly());
    EXPECT_TRUE(dialogo.btOk->isEnabled());
    dialogo.eObs->moveCursor(QTextCursor::End);
    dialogo.eObs->insertPlainText(QStringLiteral("mais"));
    EXPECT_EQ(dialogo.Texto().size(), TfDigitaObs::kTamanhoMaximo);
}

} // namespace
