// The purchase-order editor offscreen: the list and its walk, loading,
// change under the edit lock, deletion, copy, new orders and the
// read-only level, with the rows and locks each leaves behind.
#include "editorfixture.h"

#include "datamodules/dmCadastroSQL.h"
#include "datamodules/dmDados.h"
#include "db/query.h"
#include "db/storedproc.h"
#include "db/table.h"
#include "erpdb/database.h"
#include "host/hostobjects.h"
#include "host/hosttext.h"
#include "platform/text/printers.h"
#include "purchasing/editor/fOrdemCompra.h"
#include "ui/dateedit.h"
#include "ui/numedit.h"
#include "ui/richedit.h"
#include "ui_fOrdemCompra.h"

#include <QAction>
#include <QFile>
#include <QRadioButton>
#include <QToolButton>

using kovrel::ui::mrCancel;
using kovrel::ui::mrNo;
using kovrel::ui::mrYes;

namespace {

// Order 100 is shown first in these tests. Orders 100, 101 and 102 exist, and user 1 works on
// company 1.
class NucleoEditorOC : public EditorFixture {
protected:
    // Lines in the editor's temporary table for the order shown.
    static int Linhas(TfOrdemCompra& t) { return t.TabelaTemporariaOC->recordCount(); }
    // Nothing of an edit is left: no lock row, no open transaction.
    void NadaPendente() {
        EXPECT_EQ(Bloqueios(), 0);
        EXPECT_FALSE(dmDados->EmTransacao());
    }
    // Every order in the database, saved or left behind.
    int Ordens() { return db.count("OC"); }
    // A second program on the same database.
    std::unique_ptr<kovrel::db::Connection> Outro() {
        // A second connection to the same database file, standing in for another program. It holds
        // its own locks.
        return kovrel::erpdb::openDatabase(caminho());
    }
    // Runs a lock procedure for company 1 with the order's code as text and returns XRESULTADO.
    // Lock and unlock give 1 when they succeed, and lock gives -1 while the editor holds the
    // order.
    static int Lock(kovrel::db::Connection& c, const char* rotina, int codOC) {
        kovrel::db::StoredProc sp(&c, QString::fromLatin1(rotina));
        sp.paramByName("XCODEMPRESA").setAsInteger(1);
        sp.paramByName("XCODIGO").setAsString(QString::number(codOC));
        sp.execProc();
        return int(sp.paramByName("XRESULTADO").asInteger());
    }
};

// Opening the editor shows order 100 read-only. Walking the list marks nothing. The open-only
// filter narrows the list to orders with an open line, and closing the editor resets that filter
// and clears the temporary rows.
TEST_F(NucleoEditorOC, AbreCaminhaESomenteAbertasSemMarcarAlteracao) {
    Abre([&](TfOrdemCompra& t) {
        Ui::TfOrdemCompra& u = t.ui();
        EXPECT_EQ(t.Modo, "A");
        EXPECT_EQ(u.pNumeroOC->text(), "100");
        EXPECT_EQ(u.edFornec->text(), "Aços");
        // The supplier's code rides on the edit's Tag property.
        EXPECT_EQ(u.edFornec->property("Tag").toInt(), 501);
        EXPECT_EQ(u.eAutorizadoPor->text(), "ADMIN");
        EXPECT_EQ(u.edReserva1->text(), "R1");
        EXPECT_EQ(u.deData->text(), "06/05/2013");
        EXPECT_EQ(u.edCCProjeto->text(), "P.010");
        EXPECT_TRUE(u.rbEspecial->isChecked());
        EXPECT_EQ(Linhas(t), 2);
        EXPECT_DOUBLE_EQ(u.laTotalCompras->value(), 120.0);
        // A plain load marks nothing and removes no authorisation.
        EXPECT_FALSE(t.Alterado || t.ItensAlterados || t.CondEspAlterada);
        EXPECT_FALSE(u.sb_salvar->isEnabled());
        EXPECT_TRUE(u.deData->isReadOnly());
        // The fifth tab is shown for this order.
        EXPECT_TRUE(u.pcOrdemCompra->isTabVisible(4));
        // The order's stored instalments and details are the user's
        // temporary ones now.
        EXPECT_EQ(db.count("TEMP_CONDESPOC", "CODOC = 100 and CODUSUARIO = 1"), 2);
        EXPECT_EQ(db.count("TEMP_DETALHESITENSOC", "CODOC = 100 and CODUSUARIO = 1"), 1);

        // One navigation step: the action to trigger, the number it should show and the expected
        // state of the previous and next buttons.
        struct Passo {
            QAction* acao;
            const char* numero;
            bool anterior, proxima;
        };
        // The list is 100, 101, 102. Previous is off only on the first order, and next only on the
        // last.
        for (const Passo& p :
             {Passo{t.miProxima, "101", true, true}, Passo{t.miUltima, "102", true, false},
              Passo{t.miAnterior, "101", true, true}, Passo{t.miPrimeira, "100", false, true}}) {
            p.acao->trigger();
            EXPECT_EQ(u.pNumeroOC->text(), p.numero);
            EXPECT_EQ(u.sbAnterior->isEnabled(), p.anterior) << p.numero;
            EXPECT_EQ(u.sbProximo->isEnabled(), p.proxima) << p.numero;
            EXPECT_FALSE(t.Alterado || t.ItensAlterados) << p.numero;
        }
        EXPECT_EQ(Linhas(t), 2);

        // Only open orders: 101 has no open line.
        u.cbOdemCompraAberta->click();
        // The checkbox drives the main window's menu entry of the same meaning.
        EXPECT_TRUE(fFENK->mnuSomenteOCsAbertas->isChecked());
        // 100 and 102 remain.
        EXPECT_EQ(dmDados->OrdemCompra->recordCount(), 2);
        EXPECT_EQ(u.pNumeroOC->text(), "100");
        t.miProxima->trigger();
        EXPECT_EQ(u.pNumeroOC->text(), "102");
        EXPECT_FALSE(u.sbProximo->isEnabled());
        // Tag is 1 while the editor has the filter on and goes back to 0 on closing.
        EXPECT_EQ(fFENK->mnuSomenteOCsAbertas->property("Tag").toInt(), 1);
    });
    EXPECT_EQ(fFENK->mnuSomenteOCsAbertas->property("Tag").toInt(), 0);
    EXPECT_TRUE(Mensagens().isEmpty()) << Mensagens().join('|').toStdString();
    EXPECT_EQ(Ordens(), 3);
    // Closing removes the temporary instalments that loading copied.
    EXPECT_EQ(db.count("TEMP_CONDESPOC"), 0);
    NadaPendente();
}

// Leaving a changed order asks question 55. "Cancelar" keeps the edit and its lock. "Não" discards
// the change, moves on and releases the lock, and no transaction is open at any point.
TEST_F(NucleoEditorOC, AlteraEDescartaOuCancelaMantendoOBloqueio) {
    Abre([&](TfOrdemCompra& t) {
        Ui::TfOrdemCompra& u = t.ui();
        u.sbAlterar->click();
        EXPECT_EQ(Bloqueios(), 1);
        EXPECT_FALSE(dmDados->EmTransacao()); // no transaction while the user edits
        EXPECT_FALSE(u.deData->isReadOnly());
        EXPECT_FALSE(u.sbAlterar->isEnabled());
        EXPECT_FALSE(t.Alterado);
        u.edReserva1->setText("mudou");
        // Calls the change handler directly, as an edit does, which enables save.
        t.Modificado();
        EXPECT_TRUE(u.sb_salvar->isEnabled());

        // "Cancelar" on question 55: editing goes on, under the lock.
        dialogos.answer(mrCancel);
        u.sbProximo->click();
        EXPECT_EQ(u.pNumeroOC->text(), "100");
        EXPECT_TRUE(t.Alterado);
        EXPECT_TRUE(t.EdicaoEmCurso);
        EXPECT_EQ(Bloqueios(), 1);

        // "Não": discarded, the next order shown, the lock released.
        dialogos.answer(mrNo);
        u.sbProximo->click();
        EXPECT_EQ(u.pNumeroOC->text(), "101");
        EXPECT_FALSE(t.EdicaoEmCurso);
        EXPECT_TRUE(u.sbAlterar->isEnabled());
        EXPECT_TRUE(u.deData->isReadOnly());
        NadaPendente();
    });
    // The discarded text never reached the database.
    EXPECT_EQ(db.scalar("select RESERVA1 from OC where CODOC = 100").toString(), "R1");
    // Question 55 was asked once for each attempt to leave.
    EXPECT_EQ(Caixas(), QStringList(2, "Deseja salvar as alterações?"));
    EXPECT_EQ(Ordens(), 3);
    NadaPendente();
}

// A fully invoiced order is refused before any lock is taken.
TEST_F(NucleoEditorOC, AlterarRecusaOrdemFaturadaAntesDoBloqueio) {
    Abre([&](TfOrdemCompra& t) {
        t.miProxima->trigger();
        ASSERT_EQ(t.ui().pNumeroOC->text(), "101");
        EXPECT_DOUBLE_EQ(t.ui().neTotalFaturar->value(), 0.0);
        t.ui().sbAlterar->click();
        EXPECT_EQ(Bloqueios(), 0);
        EXPECT_TRUE(t.ui().deData->isReadOnly());
        EXPECT_FALSE(t.EdicaoEmCurso);
    });
    EXPECT_EQ(Mensagens(), QStringList{"Impossível alterar. Esta OC já está totalmente faturada!"});
    NadaPendente();
}

// A lock held elsewhere refuses the change. Once it is released the change goes ahead. An order
// deleted meanwhile makes the editor reread its list.
TEST_F(NucleoEditorOC, AlterarOrdemBloqueadaPorOutroOuApagada) {
    auto outro = Outro();
    ASSERT_EQ(Lock(*outro, "CAD_LOCKORDEMCOMPRA", 100), 1);
    Abre([&](TfOrdemCompra& t) {
        Ui::TfOrdemCompra& u = t.ui();
        u.sbAlterar->click();
        EXPECT_TRUE(u.deData->isReadOnly());
        EXPECT_FALSE(t.EdicaoEmCurso);
        EXPECT_EQ(Bloqueios(), 1); // the other program's
        // Released there: the change goes on here.
        ASSERT_EQ(Lock(*outro, "CAD_UNLOCKORDEMCOMPRA", 100), 1);
        u.sbAlterar->click();
        EXPECT_FALSE(u.deData->isReadOnly());
        // The editor now holds the lock, so the other program is refused.
        EXPECT_EQ(Lock(*outro, "CAD_LOCKORDEMCOMPRA", 100), -1);
        dialogos.answer(mrNo);
        // Nothing was changed, so question 55 is not asked and the queued "Não" stays unused.
        u.sbProximo->click(); // nothing changed: no question, lock released
        EXPECT_EQ(Bloqueios(), 0);

        // Deleted by the other program meanwhile: the list is read again.
        t.miUltima->trigger();
        ASSERT_EQ(u.pNumeroOC->text(), "102");
        // Deleted behind the editor's back, as another program would.
        db.exec("delete from ITENSOC where CODOC = 102; delete from CONDESPOC where CODOC = 102; "
                "delete from OC where CODOC = 102");
        u.sbAlterar->click();
        // After the reread the list has two orders and shows the first.
        EXPECT_EQ(dmDados->OrdemCompra->recordCount(), 2);
        EXPECT_EQ(u.pNumeroOC->text(), "100");
        EXPECT_TRUE(u.deData->isReadOnly());
    });
    EXPECT_EQ(Mensagens(),
              (QStringList{"Este registro já está sendo alterado por outro usuário.",
                           "Este registro não existe mais. Pode ter sido excluído por outro "
                           "usuário."}));
    EXPECT_EQ(dialogos.pending(), 1); // the "Não" was not needed
    EXPECT_EQ(db.scalar("select RESERVA1 from OC where CODOC = 100").toString(), "R1");
    NadaPendente();
}

// Deleting takes the edit lock first. "Não", a received order and an order with a settled
// instalment each leave the order, and the refusals leave no transaction open. A confirmed delete
// removes the order with every dependent row and shows the next one.
TEST_F(NucleoEditorOC, ExcluiComRecusasEConfirmacao) {
    Abre([&](TfOrdemCompra& t) {
        Ui::TfOrdemCompra& u = t.ui();
        // "Não" to question 60: the order stays, open for change.
        dialogos.answer(mrNo);
        u.spExcluir->click();
        EXPECT_EQ(Ordens(), 3);
        EXPECT_EQ(Bloqueios(), 1);
        EXPECT_FALSE(u.deData->isReadOnly());
        u.sbProximo->click(); // nothing changed: leaving asks nothing, ends the edit
        EXPECT_EQ(Bloqueios(), 0);

        // 101 was received: refused, the edit goes on.
        ASSERT_EQ(u.pNumeroOC->text(), "101");
        // The refusal keeps the order open for change under its lock.
        dialogos.answer(mrYes);
        u.spExcluir->click();
        EXPECT_EQ(Bloqueios(), 1);
        EXPECT_FALSE(dmDados->EmTransacao());
        u.sbProximo->click();
        EXPECT_EQ(Bloqueios(), 0);

        // 102 has a settled instalment: refused.
        ASSERT_EQ(u.pNumeroOC->text(), "102");
        // 102's refusal comes after the confirmation, and no transaction is left open.
        dialogos.answer(mrYes);
        u.spExcluir->click();
        EXPECT_FALSE(dmDados->EmTransacao());
        EXPECT_EQ(Ordens(), 3);

        // 100 goes with everything of it.
        t.miPrimeira->trigger();
        ASSERT_EQ(u.pNumeroOC->text(), "100");
        dialogos.answer(mrYes);
        u.spExcluir->click();
        // 101 becomes the first order, so previous is disabled.
        EXPECT_EQ(u.pNumeroOC->text(), "101");
        EXPECT_TRUE(u.deData->isReadOnly());
        EXPECT_TRUE(u.sbAlterar->isEnabled());
        EXPECT_FALSE(u.sbAnterior->isEnabled());
    });
    EXPECT_EQ(Mensagens(),
              (QStringList{"Não é possível excluir uma ordem que já foi recebida ou faturada.",
                           "É impossível excluir esta ordem pois possui registros pendentes!",
                           "Operação realizada com sucesso"}));
    EXPECT_EQ(Ordens(), 2);
    for (const char* tabela :
         {"OC", "ITENSOC", "ITENSOCSERVICO", "CONDESPOC", "PROGPAGARPROV", "DETALHESITENSOC"})
        EXPECT_EQ(db.count(tabela, "CODOC = 100"), 0) << tabela;
    // The two lines and two instalments left belong to 101 and 102.
    EXPECT_EQ(db.count("ITENSOC"), 2);
    EXPECT_EQ(db.count("CONDESPOC"), 2);
    NadaPendente();
}

// A copy becomes order 103, the next code after 102. It has the same instalments, a single stock
// line with zero received and invoiced quantities, and no authoriser. The source order keeps what
// it had.
TEST_F(NucleoEditorOC, CopiaLevaAsParcelasEZeraRecebidos) {
    // The received and invoiced quantities on the source show that the copy resets them.
    db.exec("update ITENSOC set QTDADERECEBIDA = 4, QTDADEFATURADA = 3 where CODOC = 100");
    Abre([&](TfOrdemCompra& t) {
        t.miCopiar->trigger();
        EXPECT_EQ(t.Modo, "A");
        EXPECT_EQ(t.NumeroOC, "103");
        EXPECT_TRUE(t.ui().eAutorizadoPor->text().isEmpty());
        // The copy flag is cleared once the copy is saved.
        EXPECT_FALSE(t.Copiando);
    });
    EXPECT_EQ(Ordens(), 4);
    EXPECT_EQ(db.select("select VENCIMENTO, VALOR from CONDESPOC where CODOC = 103 "
                        "order by VENCIMENTO"),
              db.select("select VENCIMENTO, VALOR from CONDESPOC where CODOC = 100 "
                        "order by VENCIMENTO"));
    EXPECT_EQ(db.count("CONDESPOC", "CODOC = 103"), 2);
    EXPECT_EQ(db.count("ITENSOC", "CODOC = 103 and QTDADERECEBIDA = 0 and QTDADEFATURADA = 0"), 1);
    EXPECT_EQ(db.count("ITENSOCSERVICO", "CODOC = 103"), 1);
    EXPECT_TRUE(db.scalar("select CODUSUARIOAUTORIZADOR from OC where CODOC = 103").isNull());
    // The original keeps what it had.
    EXPECT_EQ(db.count("ITENSOC", "CODOC = 100 and QTDADERECEBIDA = 4"), 1);
    EXPECT_EQ(db.count("CONDESPOC", "CODOC = 100"), 2);
    NadaPendente();
}

// A new order requested during a change with altered instalments asks 57 and 58 once. It then
// resets the payables programming to the stored instalments and starts order "0" in mode "I", with
// navigation off and no lines.
TEST_F(NucleoEditorOC, NovoComCondicaoAlteradaDesfazProgramacaoEComecaOrdemNova) {
    // An unsaved edit of the instalments programmed a third payable.
    db.rows("PROGPAGARPROV", {"CODEMPRESA", "CODOC", "VENCIMENTO", "VALOR"},
            {{1, 100, kovrel::testing::date("2013-08-10"), 30.0}});
    Abre([&](TfOrdemCompra& t) {
        Ui::TfOrdemCompra& u = t.ui();
        u.sbAlterar->click();
        t.CondEspAlterada = true; // an instalment saved in its dialog
        // 57 "Não", 58 "Não": asked once, the new order asks nothing more.
        for (int r : {mrNo, mrNo})
            dialogos.answer(r);
        u.sbNovo->click();
        EXPECT_EQ(t.Modo, "I");
        EXPECT_EQ(t.NumeroOC, "0");
        EXPECT_FALSE(u.pNumeroOC->isVisible());
        EXPECT_FALSE(u.deData->isReadOnly());
        EXPECT_EQ(u.deData->date(), QDate::currentDate());
        // While a new order is being entered, every navigation and record button is off.
        for (QToolButton* b : {u.sbNovo, u.sbAlterar, u.spExcluir, u.sbAnterior, u.sbProximo})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_FALSE(t.miCopiar->isEnabled());
        EXPECT_EQ(Linhas(t), 0);
        EXPECT_EQ(db.count("TEMP_CONDESPOC"), 0);
        NadaPendente();
    });
    QStringList perguntas;
    for (const QString& c : Caixas())
        perguntas << c.left(30);
    EXPECT_EQ(perguntas,
              (QStringList{"Deseja salvar as alterações?", "Uma condição de pagamento foi "}));
    // Back to what the stored instalments say, kept by its own commit.
    EXPECT_EQ(db.select("select VENCIMENTO, VALOR from PROGPAGARPROV where CODOC = 100 "
                        "order by VENCIMENTO"),
              db.select("select VENCIMENTO, VALOR from CONDESPOC where CODOC = 100 "
                        "order by VENCIMENTO"));
    EXPECT_EQ(Ordens(), 3);
    NadaPendente();
}

// With no orders, the editor opens straight onto a new order. Its observation is loaded from the
// company's RTF file, and that alone marks nothing as changed.
TEST_F(NucleoEditorOC, ListaVaziaAbreOrdemNovaComObservacaoPadrao) {
    LimpaOrdens();
    // The directory and the file are removed when the test ends.
    QTemporaryDir d;
    const QString obs = d.filePath("obs.rtf");
    {
        QFile f(obs);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{\\rtf1\\ansi Entregar na portaria 2.\\par}");
    }
    // The company record points the order observation at the file just written.
    kovrel::host::assignHostText(empresa.ArquivoObsOC, obs);
    Abre([&](TfOrdemCompra& t) {
        EXPECT_EQ(t.Modo, "I");
        EXPECT_EQ(t.ui().mObs->plainText().trimmed(), "Entregar na portaria 2.");
        EXPECT_FALSE(t.ui().sbAnterior->isEnabled());
        EXPECT_FALSE(t.ui().deData->isReadOnly());
        EXPECT_FALSE(t.Alterado);
    });
    EXPECT_EQ(Ordens(), 0);
    NadaPendente();
}

// Modes "G" and "C" survive an empty order list and take the supplier, the
// project cost centre and the prepared lines from the screen that opened
// the editor; only "G" sends the whole order to that centre, only "C"
// keeps the quotation.
TEST_F(NucleoEditorOC, ModosGeCComListaVazia) {
    // The mode, how many whole-order apportionments to expect and which quotation code the editor
    // should keep.
    struct Caso {
        const char* modo;
        int rateios;
        int cotacao;
    };
    // Each case clears the orders and the temporary lines itself, so the second case does not see
    // the first one's rows.
    for (const Caso c : {Caso{"G", 1, 0}, Caso{"C", 0, 77}}) {
        SCOPED_TRACE(c.modo);
        LimpaOrdens();
        db.exec("delete from TEMP_RATEIO_DOCUMENTO; delete from TEMP_ITENSOC");
        // The prepared line the calling screen leaves for user 1: service "77", 3 at 100.
        db.rows("TEMP_ITENSOC",
                {"CODUSUARIO", "CODFAMILIA", "CODIGO", "CODCCPROJETOS", "QTDADE", "PRECO",
                 "DESCRICAO", "ORIGEM", "ORIGEMPROGCOMPRAS"},
                {{1, 0, "77", 10, 3, 100, "Pintura", "SERV", "1"}});
        // The person search is left on 502 by the requirements list; a
        // quotation names its supplier itself.
        dmCadastroSQL->qPesqCliente->open();
        // Mode "C" shows supplier 502 even though the search stands on 501, because it takes the
        // quotation's supplier.
        ASSERT_TRUE(
            dmCadastroSQL->qPesqCliente->locate("CODPESSOA", c.modo == QString("G") ? 502 : 501));
        // The editor runs modally inside MostraOrdem. This handler checks it and closes it with
        // mrCancel.
        dialogos.answerModal([&](QDialog& d) {
            auto& t = dynamic_cast<TfOrdemCompra&>(d);
            EXPECT_EQ(t.Modo, c.modo);
            EXPECT_EQ(t.ui().edFornec->text(), "Ferragens");
            EXPECT_EQ(t.OrdemCompra->CodFornecedor, 502);
            EXPECT_EQ(t.OrdemCompra->CodCCProjetos, 10);
            EXPECT_EQ(t.ui().edCCProjeto->text(), "P.010");
            EXPECT_EQ(t.CodCotacao, c.cotacao);
            EXPECT_EQ(Linhas(t), 1);
            EXPECT_FALSE(t.ui().deData->isReadOnly());
            EXPECT_FALSE(t.Alterado);
            t.done(kovrel::ui::mrCancel);
            return kovrel::ui::mrNone;
        });
        {
            // The editor lives only in this block, so it is gone before the checks of orders and
            // locks below.
            TfOrdemCompra editor;
            editor.Modo = QString::fromLatin1(c.modo);
            editor.CodCCProjetosProgramacao = 10;
            editor.CodUsadoCCProjetosProgramacao = QStringLiteral("P.010");
            editor.CodCotacaoOrigem = 77;
            editor.CodFornecedorCotacao = 502;
            editor.CodCCProjetosCotacao = 10;
            editor.CodUsadoCCProjetosCotacao = QStringLiteral("P.010");
            editor.MostraOrdem();
            // The apportionment rows outlive the closed dialog and are checked while the editor
            // still exists.
            EXPECT_EQ(db.count("TEMP_RATEIO_DOCUMENTO", "CODUSUARIO = 1 and CODCCPROJETOS = 10 "
                                                        "and PERCENTUAL = 100"),
                      c.rateios);
        }
        EXPECT_EQ(Ordens(), 0);
        NadaPendente();
    }
}

// A failing person lookup says so, with the database's text, and the
// editor goes on as if the supplier did not exist.
TEST_F(NucleoEditorOC, FalhaAoProcurarOFornecedorEAvisadaEOEditorSegue) {
    LimpaOrdens();
    // Renaming the table makes every person lookup fail with a database error.
    db.exec("ALTER TABLE PESSOA RENAME TO PESSOA_FORA");
    // "?" tells apart a dialog never shown from an empty supplier.
    QString fornecedor = QStringLiteral("?");
    dialogos.answerModal([&](QDialog& d) {
        auto& t = dynamic_cast<TfOrdemCompra&>(d);
        fornecedor = t.ui().edFornec->text();
        t.done(kovrel::ui::mrCancel);
        return kovrel::ui::mrNone;
    });
    {
        TfOrdemCompra editor;
        editor.Modo = QStringLiteral("C");
        editor.CodCotacaoOrigem = 77;
        editor.CodFornecedorCotacao = 502;
        editor.MostraOrdem();
    }
    EXPECT_EQ(fornecedor, "");
    const QStringList m = Caixas();
    // One box says the lookup failed. A second carries the database's text, which names the table.
    ASSERT_EQ(m.size(), 2) << m.join(" | ").toStdString();
    EXPECT_EQ(m.at(0), "Ocorreu um erro ao procurar a pessoa!");
    EXPECT_TRUE(m.at(1).contains("PESSOA", Qt::CaseInsensitive)) << m.at(1).toStdString();
    NadaPendente();
}

// At level 1 the record buttons, copy and delete are disabled and the header is read-only, while
// browsing still works.
TEST_F(NucleoEditorOC, NivelDeConsultaDesabilitaERecusaAsAlteracoes) {
    nivel(1);
    Abre([&](TfOrdemCompra& t) {
        Ui::TfOrdemCompra& u = t.ui();
        EXPECT_TRUE(t.SomenteLeitura);
        for (QToolButton* b : {u.sbNovo, u.sb_salvar, u.spExcluir, u.sbAlterar})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_FALSE(t.miCopiar->isEnabled());
        EXPECT_FALSE(t.Excluir2->isEnabled());
        EXPECT_TRUE(u.deData->isReadOnly());
        // Browsing still works.
        t.miProxima->trigger();
        EXPECT_EQ(u.pNumeroOC->text(), "101");
        // The handlers refuse on their own.
        for (auto h : {&TfOrdemCompra::sbAlterarClick, &TfOrdemCompra::spExcluirClick,
                       &TfOrdemCompra::CopiarClick, &TfOrdemCompra::sbNovoClick})
            (t.*h)();
        // Each of the four handlers, called directly, showed the permission notice once (four
        // notices below) and left the order shown and the locks untouched.
        EXPECT_EQ(u.pNumeroOC->text(), "101");
        EXPECT_EQ(Bloqueios(), 0);
    });
    EXPECT_EQ(Mensagens(),
              QStringList(4, "Você não tem permissão para alterar os dados desta tela."));
    EXPECT_EQ(Ordens(), 3);
    NadaPendente();
}

} // namespace
