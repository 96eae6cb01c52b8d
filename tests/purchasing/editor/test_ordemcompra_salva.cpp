// Saving in the purchase-order editor, offscreen: a new order typed in
// the editor (mode "I", the list empty), the checks before any write, the
// requirements of mode "G", and refusals that roll everything back.
#include "editorfixture.h"

#include "datamodules/dmCadastroSQL.h"
#include "datamodules/dmDados.h"
#include "db/query.h"
#include "db/routine.h"
#include "db/table.h"
#include "host/hostobjects.h"
#include "host/hosttext.h"
#include "purchasing/editor/fOrdemCompra.h"
#include "purchasing/editor/save/verificacoes.h"
#include "purchasing/order/tabelatemporariaoc.h"
#include "purchasing/order/uOrdemCompra.h"
#include "ui/dateedit.h"
#include "ui/lookupcombo.h"
#include "ui/numedit.h"
#include "ui_fOrdemCompra.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

using kovrel::testing::date;

namespace {

// The notice each successful save shows; the tests count one per save in Mensagens().
const char* const kSucesso = "Operação realizada com sucesso! Ordem de compra confirmada.";

class Salva : public EditorFixture {
protected:
    Salva() {
        LimpaOrdens();
        // The fixture's dates lie in 2013: the past-date warning is not
        // what these tests look at.
        config.IgnoraPrazoVencido = 1;
        // Gives stage 7 the code PINT, which is the code Linha's service line uses; the stored
        // service line then has CODETAPA 7.
        db.exec("update ETAPASEMPRESA set CODIGO = 'PINT' where CODEMPRESA = 1 and CODETAPA = 7");
        // A coefficient of 2 for CH-5MM from supplier 501: the quotation test then expects
        // QTDADE_ATENDIDA 8 for a line of 4 units, that is 4 x 2.
        db.exec("update FORNECEDORIE set COEFENTRADA = 2 where CODEMPRESA = 1 and CODPESSOA = 501 "
                "and CODFAMILIA = 10 and CODIE = 'CH-5MM'");
    }
    // Appends and posts one line for a new order (CODOC 0) to the editor's temporary table, with
    // the gross price equal to the net price, no IPI, and nothing received or invoiced; ORIGEM
    // tells item lines ("ITEM") from service lines ("SERV").
    static void Linha(TfOrdemCompra& t, const char* codigo, int familia, const char* origem,
                      double qtdade, double preco) {
        kovrel::db::Table& l = *t.TabelaTemporariaOC;
        l.append();
        l.setFieldValue("CODOC", 0);
        l.setFieldValue("CODFAMILIA", familia);
        l.setFieldValue("CODIGO", codigo);
        l.setFieldValue("CODCCPROJETOS", 10);
        l.setFieldValue("QTDADE", qtdade);
        l.setFieldValue("PRECO", preco);
        l.setFieldValue("PRECOBRUTO", preco);
        l.setFieldValue("IPI", 0);
        l.setFieldValue("QTDADERECEBIDA", 0);
        l.setFieldValue("QTDADEFATURADA", 0);
        l.setFieldValue("ORIGEM", origem);
        l.setFieldValue("ORIGEMPROGCOMPRAS", "0");
        l.post();
    }
    // A new order as typed: supplier 501, requester MARIA, centres 212 and
    // 10, "Prazo Real" 10/06/2013, condition 1, and two lines totalling
    // 202.00 (4 x 25.50 of CH-5MM and the service PINT at 100.00).
    static void Preenche(TfOrdemCompra& t) {
        // Both the widgets and the TOrdemCompra fields are set, because the check cases break
        // either side: the supplier through CodFornecedor and the requester through the combo.
        Ui::TfOrdemCompra& u = t.ui();
        TOrdemCompra& o = *t.OrdemCompra;
        o.CodFornecedor = 501;
        u.edFornec->setProperty("Tag", 501);
        u.cbSolicitante->setKeyValue(2);
        o.CodUsuarioSolicitante = 2;
        o.CodCCContas = 212;
        o.CodCCProjetos = 10;
        u.dePrazoFinanceiro->setText("10/06/2013");
        AtribuiValor(o, 8, "10/06/2013");
        u.rbNormal->setChecked(true);
        u.cbCondPgto->setKeyValue(1);
        o.CodCondPgto = 1;
        u.cbMoeda->setKeyValue(1);
        Linha(t, "CH-5MM", 10, "ITEM", 4, 25.5);
        Linha(t, "PINT", 0, "SERV", 1, 100);
        // The totals must be recomputed after the lines are added: 4 x 25.50 + 1 x 100.00 =
        // 202.00.
        t.CalculaTotal();
        t.CalculaTotalFaturado();
    }
    // What the save may write.
    QList<QList<QVariantList>> Retrato() {
        QList<QList<QVariantList>> r;
        for (const char* t : {"OC", "OC_SEQUENCIA", "ITENSOC", "ITENSOCSERVICO", "CONDESPOC",
                              "TEMP_CONDESPOC", "LOGACAO", "PROGPAGARPROV", "DETALHESITENSOC",
                              "RATEIO_DOCUMENTO", "PROGRAMACAODECOMPRAS", "FORNECEDORIE"})
            r << db.select(QStringLiteral("select * from %1 order by rowid").arg(t));
        return r;
    }
    // Makes routine `nome` do its work and then refuse (saida = valor) or,
    // without saida, fail.
    void Falha(const char* nome, const char* saida, int valor) {
        // Works on a copy of the registered routine; the caller keeps its own copy of the original
        // and reinstalls it with addRoutine.
        kovrel::db::Routine r = *db->findRoutine(QString::fromLatin1(nome));
        const QString s = saida ? QString::fromLatin1(saida) : QString();
        // The original body is captured by value, so the wrapper still runs it, and its writes
        // still happen, after addRoutine has replaced the registered routine.
        r.body = [body = r.body, s, valor](kovrel::db::Connection& c, kovrel::db::Params& p) {
            body(c, p);
            if (s.isEmpty())
                kovrel::db::raiseApplicationError(-1555, "falha no meio");
            p.paramByName(s).setAsInteger(valor);
        };
        db->addRoutine(r);
    }
};

TEST_F(Salva, OrdemNovaGravadaFicaEmModoAConsulta) {
    Abre([&](TfOrdemCompra& t) {
        ASSERT_EQ(t.Modo, "I");
        Preenche(t);
        t.ui().sb_salvar->setEnabled(true);
        t.ui().sb_salvar->click();
        EXPECT_EQ(t.Modo, "A");
        EXPECT_EQ(t.NumeroOC, "1");
        EXPECT_EQ(t.ui().pNumeroOC->text(), "1");
        EXPECT_TRUE(t.ui().deData->isReadOnly());
        EXPECT_FALSE(t.ui().sb_salvar->isEnabled());
        EXPECT_FALSE(t.Alterado || t.ItensAlterados || t.CondEspAlterada || t.EdicaoEmCurso);
    });
    EXPECT_EQ(Mensagens(), QStringList{kSucesso});
    // PRAZOINICIAL is stored equal to the financial deadline, and the total is 202; one
    // provisional payable of 202 falls on that deadline, no lock is left behind and no transaction
    // stays open.
    EXPECT_EQ(db.select("select CODOC, CODFORNECEDOR, CODUSUARIOSOLICITANTE, CODCONDPGTO, "
                        "date(PRAZOFINANCEIRO), date(PRAZOINICIAL), TOTAL from OC"),
              (QList<QVariantList>{{1, 501, 2, 1, "2013-06-10", "2013-06-10", 202.0}}));
    EXPECT_EQ(db.select("select CODIE, QTDADE, PRECO from ITENSOC"),
              (QList<QVariantList>{{"CH-5MM", 4.0, 25.5}}));
    EXPECT_EQ(db.select("select CODETAPA, PRECO from ITENSOCSERVICO"),
              (QList<QVariantList>{{7, 100.0}}));
    EXPECT_EQ(db.select("select date(VENCIMENTO), VALOR from PROGPAGARPROV"),
              (QList<QVariantList>{{"2013-06-10", 202.0}}));
    EXPECT_EQ(Bloqueios(), 0);
    EXPECT_FALSE(dmDados->EmTransacao());
}

// A stored order saved again (mode "A"): its lines are written anew with
// their change log and quotation quantities; saved once more unchanged,
// nothing moves, the quotation records as after one save.
TEST_F(Salva, OrdemGravadaSalvaDeNovoSemDuplicarCotacao) {
    // Holds the snapshot taken after the second save, to compare with the state after the third
    // save, which changes nothing.
    QList<QList<QVariantList>> depoisDaAlteracao;
    Abre([&](TfOrdemCompra& t) {
        Preenche(t);
        kovrel::db::Table& l = *t.TabelaTemporariaOC;
        ASSERT_TRUE(l.locate("CODIGO", "CH-5MM"));
        l.edit();
        l.setFieldValue("CODEMPRESA", 1);
        // Quotation 40 on the item line: the first save, of a new order, records nothing for it,
        // and the later saves record 8.
        l.setFieldValue("CODCOTACAO", 40);
        l.post();
        ASSERT_TRUE(t.SalvamentoOrdemCompra());
        ASSERT_EQ(t.Modo, "A");
        EXPECT_EQ(db.count("ITEMOC_COTACAO"), 0); // a new order records none

        ASSERT_TRUE(l.locate("CODIGO", "CH-5MM"));
        l.edit();
        l.setFieldValue("PRECO", 30.0);
        l.setFieldValue("PRECOBRUTO", 30.0);
        l.post();
        t.CalculaTotal();
        t.CalculaTotalFaturado();
        ASSERT_TRUE(t.SalvamentoOrdemCompra());
        depoisDaAlteracao = Retrato();
        ASSERT_TRUE(t.SalvamentoOrdemCompra());
    });
    // Only the price change is logged, with the amounts in reais and comma decimals: 25,50 to
    // 30,00.
    EXPECT_EQ(db.select("select ACAO from LOGACAO"),
              (QList<QVariantList>{
                  {"Alterado na OC 1 o valor do item [CH-5MM] de R$ 25,50 para R$ 30,00."}}));
    EXPECT_EQ(db.select("select CODCOTACAO, CODOC, QTDADE_ATENDIDA from ITEMOC_COTACAO"),
              (QList<QVariantList>{{40, 1, 8.0}}));
    EXPECT_EQ(db.select("select QTDADE, PRECO from ITENSOC"), (QList<QVariantList>{{4.0, 30.0}}));
    EXPECT_EQ(db.count("OC"), 1);
    // The third save leaves every table as the second save left it, so the quotation quantity
    // stays at 8 instead of growing to 16.
    EXPECT_EQ(Retrato(), depoisDaAlteracao);
    EXPECT_EQ(Mensagens(), (QStringList{kSucesso, kSucesso, kSucesso}));
}

TEST_F(Salva, SoQuemPodeAlterarSalva) {
    // With the level that nivel(1) sets, the save is refused with the permission message and
    // stores nothing.
    nivel(1);
    Abre([&](TfOrdemCompra& t) {
        Preenche(t);
        EXPECT_FALSE(t.SalvamentoOrdemCompra());
        // The change flags are cleared so that the editor closes without asking to save.
        t.Alterado = t.ItensAlterados = t.CondEspAlterada = false;
    });
    EXPECT_EQ(Mensagens(), QStringList{"Você não tem permissão para alterar os dados desta tela."});
    EXPECT_EQ(db.count("OC"), 0);
}

// Each check refuses with its message, in its order, and writes nothing.
TEST_F(Salva, CadaVerificacaoRecusaSemGravar) {
    // Each case breaks one part of a filled order, and mensagem is the number of the refusal it
    // must produce.
    struct Caso {
        int mensagem;
        std::function<void(TfOrdemCompra&)> estraga;
    };
    const Caso casos[] = {
        {10, [](TfOrdemCompra& t) { t.ui().deData->setText("  /  /    "); }},
        {12, [](TfOrdemCompra& t) { t.OrdemCompra->CodFornecedor = 0; }},
        {13, [](TfOrdemCompra& t) { t.ui().cbSolicitante->setKeyValue(QVariant()); }},
        {14, [](TfOrdemCompra& t) { t.OrdemCompra->CodCCProjetos = 0; }},
        {15, [](TfOrdemCompra& t) { t.OrdemCompra->CodCCContas = 0; }},
        {16, [](TfOrdemCompra& t) { t.ui().dePrazoFinanceiro->clear(); }},
        {17, [](TfOrdemCompra& t) { t.ui().cbCondPgto->setKeyValue(QVariant()); }},
        {18, [](TfOrdemCompra& t) { t.ui().cbMoeda->setKeyValue(QVariant()); }},
        {19, [](TfOrdemCompra& t) { LimpaTabelaTemp(*t.TabelaTemporariaOC); }},
        {20,
         [this](TfOrdemCompra& t) {
             t.ui().rbEspecial->setChecked(true);
             db.insert("TEMP_CONDESPOC", {{"CODUSUARIO", 1},
                                          {"CODEMPRESA", 1},
                                          {"CODOC", 0},
                                          {"VENCIMENTO", date("2013-07-01")},
                                          {"VALOR", 200}});
         }},
        {21,
         [](TfOrdemCompra& t) {
             // The last line is the PINT service line; its gross price is made null.
             t.TabelaTemporariaOC->last();
             t.TabelaTemporariaOC->edit();
             t.TabelaTemporariaOC->setFieldValue("PRECOBRUTO", QVariant());
             t.TabelaTemporariaOC->post();
         }},
        {22,
         [](TfOrdemCompra& t) {
             t.TabelaTemporariaOC->first();
             t.TabelaTemporariaOC->edit();
             t.TabelaTemporariaOC->setFieldValue("QTDADE", 0);
             t.TabelaTemporariaOC->post();
         }},
        {23,
         [](TfOrdemCompra& t) {
             t.TabelaTemporariaOC->first();
             t.TabelaTemporariaOC->edit();
             t.TabelaTemporariaOC->setFieldValue("CODCCPROJETOS", QVariant());
             t.TabelaTemporariaOC->post();
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        dialogos.clear();
        // Temporary instalments are deleted before the snapshot and again before the comparison,
        // because case 20 inserts one; the snapshots then compare only what the save would store.
        db.exec("delete from TEMP_CONDESPOC");
        const auto antes = Retrato();
        Abre([&](TfOrdemCompra& t) {
            Preenche(t);
            c.estraga(t);
            EXPECT_FALSE(t.SalvamentoOrdemCompra());
            EXPECT_EQ(t.Modo, "I");
            EXPECT_FALSE(t.ui().deData->isReadOnly());
            EXPECT_FALSE(dmDados->EmTransacao());
            t.Alterado = t.ItensAlterados = t.CondEspAlterada = false; // leave without asking
        });
        const QStringList m = Mensagens();
        ASSERT_FALSE(m.isEmpty());
        // Check 10 has a fixed text, while the other numbers take theirs from TextoRecusa.
        EXPECT_EQ(m.first(), c.mensagem == 10 ? QString("Informe a data da ordem de compra!")
                                              : kovrel::purchasing::TextoRecusa(c.mensagem));
        EXPECT_EQ(dialogos.shown().first().result, kovrel::ui::mrCancel); // only the one box
        EXPECT_EQ(m.size(), 1);
        db.exec("delete from TEMP_CONDESPOC");
        EXPECT_EQ(Retrato(), antes);
    }
}

// An authoriser together with an original total of 150, below the 202 now typed.
TEST_F(Salva, TotalMaiorQueOAutorizadoSoRetiraAAutorizacao) {
    Abre([&](TfOrdemCompra& t) {
        Preenche(t);
        t.ui().eAutorizadoPor->setText("ADMIN");
        t.OrdemCompra->CodUsuarioAutorizador = 1;
        t.TotalFaturarOriginal = 150.0;
        // The first save is refused and stores nothing; it removes the authoriser and raises the
        // original total to 202, so the next save passes the check and stores the order with a
        // null authoriser.
        EXPECT_FALSE(t.SalvamentoOrdemCompra());
        EXPECT_EQ(db.count("OC"), 0);
        EXPECT_EQ(t.OrdemCompra->CodUsuarioAutorizador, 0);
        EXPECT_DOUBLE_EQ(t.TotalFaturarOriginal, 202.0);
        // Saved again: stored, without authoriser.
        EXPECT_TRUE(t.SalvamentoOrdemCompra());
    });
    EXPECT_EQ(Mensagens(),
              (QStringList{"O Valor Total alterado é maior que o Valor Total original. "
                           "A OC perderá a autorização!",
                           kSucesso}));
    EXPECT_EQ(db.select("select CODUSUARIOAUTORIZADOR from OC"),
              (QList<QVariantList>{{QVariant()}}));
}

// A refusal of the database (here the confirmation, after the header,
// lines and payables were written) and an unexpected failure: nothing is
// stored, not even what another area writes with the order, and the
// order stays open as typed.
TEST_F(Salva, RecusaOuFalhaDesfazTudoEContinuaEditando) {
    struct Caso {
        const char* rotina;
        const char* saida;
        int valor;
        QStringList mensagens;
    };
    // The first case lets the confirmation do its work and then report XRESULTADO 2; the second
    // makes the routine that loads the details raise an error.
    const Caso casos[] = {
        {"C_CONFIRMAOC",
         "XRESULTADO",
         2,
         {"Não foi possível confirmar a ordem de compra pois não confere os valores da condição "
          "especial de pagamento com o total da ordem de compra."}},
        {"F_CARREGA_DETALHESOC", nullptr, 0, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rotina);
        dialogos.clear();
        const auto antes = Retrato();
        const kovrel::db::Routine original = *db->findRoutine(c.rotina);
        Falha(c.rotina, c.saida, c.valor);
        Abre([&](TfOrdemCompra& t) {
            // A write from another area, run on the editor's connection during the save; LOGACAO
            // ends with one such row, so the row written by the refused attempt was rolled back
            // with the rest.
            t.GravaComAOrdem << [] {
                kovrel::db::Query q(dmDados->Conexao());
                q.setSql("insert into LOGACAO (CODUSUARIO, DATAHORA, ACAO) values (1, sysdate, "
                         "'inspeção')");
                q.execSQL();
            };
            Preenche(t);
            EXPECT_FALSE(t.SalvamentoOrdemCompra());
            EXPECT_EQ(t.Modo, "I");
            // The number and CodOC go back to 0 after the refusal, and the retry then stores the
            // order as number 1.
            EXPECT_EQ(t.NumeroOC, "0");
            EXPECT_EQ(t.OrdemCompra->CodOC, 0);
            EXPECT_FALSE(t.ui().deData->isReadOnly());
            EXPECT_FALSE(dmDados->EmTransacao());
            // Put right, the same edit saves, with what the other area
            // writes.
            db->addRoutine(original);
            EXPECT_TRUE(t.SalvamentoOrdemCompra());
        });
        const QStringList m = Mensagens();
        // A refusal gives its own text plus the success notice (2 messages); a failure gives a
        // generic notice, the text containing "falha no meio" and then the success notice (3).
        if (!c.mensagens.isEmpty()) {
            EXPECT_EQ(m.first(), c.mensagens.first()); // the refusal alone
            EXPECT_EQ(m.size(), 2);
        } else { // the generic notice, then the failure's text
            ASSERT_EQ(m.size(), 3);
            EXPECT_TRUE(m.at(1).contains("falha no meio")) << m.at(1).toStdString();
        }
        EXPECT_EQ(m.last(), kSucesso);
        EXPECT_EQ(db.count("LOGACAO", "ACAO = 'inspeção'"), 1);
        EXPECT_EQ(db.count("OC"), 1);
        // Removes what the successful retry stored, so the tables match the snapshot taken before
        // this case.
        LimpaOrdens();
        db.exec("delete from LOGACAO; delete from OC_SEQUENCIA; delete from PROGPAGARPROV");
        EXPECT_EQ(Retrato(), antes);
    }
}

TEST_F(Salva, ModoGMarcaAsProgramacoesDaLista) {
    db.rows("PROGRAMACAOCOMPRAS", {"CODEMPRESA", "CODPROG", "CODFAMILIA", "CODIE", "QTDADE"},
            {{1, 31, 10, "CH-5MM", 4}, {1, 32, 10, "CH-5MM", 2}});
    // Set to "Não" for this test and reset at the end of it.
    kovrel::host::assignHostText(config.AnunciaProgramacaoAtendida, QStringLiteral("Não"));
    dmCadastroSQL->qPesqCliente->open();
    ASSERT_TRUE(dmCadastroSQL->qPesqCliente->locate("CODPESSOA", 501));
    // Runs when the editor opens modally: it fills and saves the order, then closes the dialog
    // with mrCancel.
    dialogos.answerModal([&](QDialog& d) {
        auto& t = dynamic_cast<TfOrdemCompra&>(d);
        Preenche(t);
        EXPECT_TRUE(t.SalvamentoOrdemCompra());
        t.done(kovrel::ui::mrCancel);
        return kovrel::ui::mrNone;
    });
    {
        // Kept in its own block so the editor is destroyed before the tables are checked.
        TfOrdemCompra editor;
        editor.Modo = QStringLiteral("G");
        editor.CodCCProjetosProgramacao = 10;
        editor.CodUsadoCCProjetosProgramacao = QStringLiteral("P.010");
        // The two marked schedules, 31 and 32, of CH-5MM from family 10, which the save marks as
        // served by the new order.
        editor.ProgramacoesMarcadas = [] {
            return QList<kovrel::purchasing::ProgramacaoMarcada>{{"ESTOQUE", "31", "CH-5MM", 10},
                                                                 {"ESTOQUE", "32", "CH-5MM", 10}};
        };
        editor.MostraOrdem();
    }
    kovrel::host::assignHostText(config.AnunciaProgramacaoAtendida, QString());
    // Both schedules are served by order 1, with one announcement and one log row for each, and
    // then the success notice.
    EXPECT_EQ(db.select("select CODPROG, ATENDIDAPOR from PROGRAMACAODECOMPRAS order by 1"),
              (QList<QVariantList>{{31, 1}, {32, 1}}));
    EXPECT_EQ(Mensagens(),
              (QStringList{"Programação de Compras nº: 31 atendida pela Ordem de Compra nº: 1",
                           "Programação de Compras nº: 32 atendida pela Ordem de Compra nº: 1",
                           kSucesso}));
    EXPECT_EQ(db.count("LOGACAO", "ACAO like 'Programação de Compras nº: %'"), 2);
    // The order goes whole to the project handed over, under its number.
    EXPECT_EQ(db.count("RATEIO_DOCUMENTO", "TIPO_DOC = 'OC' and DOC = 1 and CODCCPROJETOS = 10"),
              1);
}

} // namespace

// The follow-ups typed on a new order and its inspection go with the
// order's save: none of them when it fails, under the new number when it
// is stored.
TEST_F(Salva, FollowUpEInspecaoDaOrdemNovaVaoComOSalvamento) {
    // The follow-up is typed on its tab and the NF is entered before a save whose confirmation
    // raises an error; afterwards neither is stored, and once the original routine is back both
    // are stored under order 1 of company 1.
    db.exec("delete from OC_FOLLOWUP; delete from INSPECAOOC");
    const kovrel::db::Routine original = *db->findRoutine("C_CONFIRMAOC");
    Falha("C_CONFIRMAOC", nullptr, 0);
    Abre([&](TfOrdemCompra& t) {
        Ui::TfOrdemCompra& u = t.ui();
        ASSERT_EQ(t.Modo, "I");
        Preenche(t);
        u.pcOrdemCompra->setCurrentWidget(u.tsFollowUp);
        u.edtDescricao->setText("Fornecedor confirma por telefone");
        u.btnIncluir->click();
        u.edNF->setText("4711");
        EXPECT_FALSE(t.SalvamentoOrdemCompra());
        EXPECT_EQ(db.count("OC_FOLLOWUP"), 0);
        EXPECT_EQ(db.count("INSPECAOOC"), 0);
        db->addRoutine(original);
        EXPECT_TRUE(t.SalvamentoOrdemCompra());
    });
    EXPECT_EQ(db.select("select CODOC, CODEMPRESA, DESCRICAO from OC_FOLLOWUP"),
              (QList<QVariantList>{{1, 1, "Fornecedor confirma por telefone"}}));
    EXPECT_EQ(db.select("select CODOC, NF from INSPECAOOC"), (QList<QVariantList>{{1, "4711"}}));
}
