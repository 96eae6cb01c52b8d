// Transfers between storage locations and their histories, offscreen.
#include "datamodules/dmDados.h"
#include "datamodules/dmEstoque.h"
#include "datamodules/dmEstoqueSQL.h"
#include "db/common/errors.h"
#include "db/query.h"
#include "db/routine.h"
#include "db/storedproc.h"
#include "stock/history/uMovInternaItem.h"
#include "stock/history/uMovInternaLocal.h"
#include "stock/support/estoquefixture.h"
#include "stock/transfer/uTransferenciaLocaisArmazenamento.h"
#include "support/textocabe.h"
#include "ui/dbgrid.h"
#include "ui/lookupcombo.h"
#include "ui/numedit.h"
#include "ui/scripteddialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

// RL-1 (family 10) is traced: 10 in A1, batch 1 (A) with 4 and batch 2
// (B) with 6. A2 is enabled here. Its history: an entry from outside
// stock (location 0) into A1 at T-3, and a move A1 -> QUA at T-400.
class Transferencia : public EstoqueFixture {
protected:
    Transferencia() {
        // Parented to fFENK, so the fixture never deletes it. Its "Tag" property is the level the
        // transfer screens read, and 2 is the level that allows internal transfers.
        nivelTransferencia = new QAction(fFENK);
        nivelTransferencia->setObjectName(QLatin1String(kItemMenuTransferenciaInterna));
        nivelTransferencia->setProperty("Tag", 2);
        // Enables A2 so it can serve as a transfer destination.
        db.exec("update LOCALARMAZENAMENTO set HABILITADO = 'S' where CODARMAZENAMENTO = 2");
        db.rows("IE", {"CODFAMILIA", "CODIE", "DESCRICAO", "UNIDADE", "STATUS"},
                {{10, "RL-1", "Rolamento", "PC", "N"}});
        // RASTREABILIDADE "Sim" makes RL-1 traced. Its batches A (4) and B (6) add up to the 10 in
        // A1.
        db.rows("EMPRESAIE", {"CODEMPRESA", "CODFAMILIA", "CODIE", "TIPO", "RASTREABILIDADE"},
                {{1, 10, "RL-1", "C", "Sim"}});
        db.rows("EMPRESAIE_ARMAZENAMENTO",
                {"CODEMPRESA", "CODFAMILIA", "CODIE", "CODARMAZENAMENTO", "QUANTIDADE"},
                {{1, 10, "RL-1", 1, 10}});
        db.rows("ENTRADALOTE", {"CODEMPRESA", "CODLOTE", "CODFAMILIA", "CODIE", "LOTE"},
                {{1, 1, 10, "RL-1", "A"}, {1, 2, 10, "RL-1", "B"}});
        db.rows("LOTELOCAL",
                {"CODEMPRESA", "CODLOTE", "CODARMAZENAMENTO", "CODFAMILIA", "CODIE", "QTDADE"},
                {{1, 1, 1, 10, "RL-1", 4}, {1, 2, 1, 10, "RL-1", 6}});
        // Codes 1 and 2 are already used, so the first transfer written becomes CODSEQ 3.
        db.rows(
            "MOVSTQINTERNA",
            {"CODSEQ", "CODEMPRESA", "CODFAMILIA", "CODIE", "QTDADE", "LOCALORIGEM", "LOCALDESTINO",
             "DATAHORA", "CODUSUARIO"},
            {{1, 1, 10, "RL-1", 10, 0, 1, dia(-3), 1}, {2, 1, 10, "RL-1", 1, 1, 3, dia(-400), 1}});
    }
    // The fixture owns whichever dialog abre or a test stored. Deleting nullptr does nothing when
    // none was opened.
    ~Transferencia() override { delete dialogo; }

    // A location without a row for RL-1 counts as 0.
    double noLocal(int local) {
        const auto r = db.select("select QUANTIDADE from EMPRESAIE_ARMAZENAMENTO where CODIE = "
                                 "'RL-1' and CODARMAZENAMENTO = ?",
                                 {local});
        return r.isEmpty() ? 0 : r[0][0].toDouble();
    }
    double noLote(int lote, int local) {
        const auto r =
            db.select("select QTDADE from LOTELOCAL where CODLOTE = ? and CODARMAZENAMENTO = ?",
                      {lote, local});
        return r.isEmpty() ? 0 : r[0][0].toDouble();
    }
    // Assumes the query returns at least one row, which a count(*) always does.
    int conta(const char* sql) { return db.select(sql, {})[0][0].toInt(); }

    // The dialog on RL-1 (or another item of family 10) as the item
    // history opens it, shown.
    void abre(const QString& codigo = QStringLiteral("RL-1")) {
        kovrel::db::Query& locais = *dmEstoqueSQL->qQuantidadeItemLocal;
        // The query is closed before its parameters change, so open() reruns it for the new item,
        // family 10 and company 1.
        locais.close();
        locais.paramByName(QStringLiteral("xCodIE")).setAsString(codigo);
        locais.paramByName(QStringLiteral("xCodFamilia")).setAsInteger(10);
        locais.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(1);
        locais.open();
        dialogo = &TransferenciaLocaisArmazenamento();
        // The item is passed before CarregaItemDoLocal, which loads the item's locations and
        // batches.
        dialogo->RecebeCodigoItem(codigo, 10);
        dialogo->CarregaItemDoLocal();
        dialogo->show();
    }
    // 3 of batch B from A1 to A2.
    void preenche() {
        dialogo->neQtdade->setValue(3);
        // setKeyValue fails when the key is not in the box's list. The ASSERT then stops preenche,
        // although the calling test goes on.
        ASSERT_TRUE(dialogo->dblcbDestino->setKeyValue(2));
        ASSERT_TRUE(dialogo->dblcLote->setKeyValue(2));
    }
    QStringList textos() const {
        QStringList t;
        for (const auto& s : dialogos.shown())
            t << s.text;
        return t;
    }

    kovrel::ui::ScriptedDialogs dialogos;
    TfTransferenciaLocaisArmazenamento* dialogo = nullptr;
    QAction* nivelTransferencia = nullptr;
};

TEST_F(Transferencia, AbreNoPrimeiroLocalComOsLotesDaOrigem) {
    abre();
    // The dialog opens with both boxes on the first location, A1, holding RL-1's 10.
    EXPECT_EQ(dialogo->dblcbOrigem->text(), u"A1");
    EXPECT_EQ(dialogo->dblcbDestino->text(), u"A1");
    EXPECT_DOUBLE_EQ(dialogo->neQuantidade->value(), 10);
    EXPECT_TRUE(dialogo->dblcLote->isEnabled());
    EXPECT_FALSE(dialogo->neqtdadelote->isHidden());
    EXPECT_DOUBLE_EQ(dialogo->neqtdadelote->value(), 4); // the first batch
    // The batch the user picks keeps its own quantity.
    ASSERT_TRUE(dialogo->dblcLote->setKeyValue(2));
    EXPECT_DOUBLE_EQ(dialogo->neqtdadelote->value(), 6);

    // An immediate OK: both boxes on the same location.
    dialogo->neQtdade->setValue(1);
    // Refused before any write: the quantity box is reset to "0,0" and MOVSTQINTERNA keeps its 2
    // rows.
    dialogo->Button2Click();
    EXPECT_EQ(textos(),
              QStringList{QStringLiteral("Os locais destino/origem não podem ser iguais.")});
    EXPECT_EQ(dialogo->neQtdade->text(), u"0,0");
    EXPECT_EQ(conta("select count(*) from MOVSTQINTERNA"), 2);
}

// The batch box shows the batch whole (supplier's batch and batch as the
// demo's bearings have them), also when the dialog, which stays alive,
// was first shown for an item without batches.
TEST_F(Transferencia, LoteDoFornecedorELoteAparecemInteiros) {
    // Gives batch 1 (CODLOTE 1) a supplier batch and a longer code, so the box must fit "F000065 /
    // L00005".
    db.exec("update ENTRADALOTE set LOTEFORNECEDOR = 'F000065', LOTE = 'L00005' where CODLOTE = 1");
    abre(QStringLiteral("CH-1"));
    // Lets pending events run before the box is read.
    QApplication::processEvents();
    EXPECT_FALSE(dialogo->dblcLote->isEnabled());
    // The same dialog object is closed and reopened on RL-1.
    dialogo->close();
    abre();
    QApplication::processEvents();
    EXPECT_EQ(dialogo->dblcLote->text(), u"F000065 / L00005");
    EXPECT_EQ(kovrel::testing::faltaParaOTexto(*dialogo->dblcLote), 0);
    const QStringList cortados = kovrel::testing::textosCortados(*dialogo);
    EXPECT_TRUE(cortados.isEmpty()) << cortados.join(u'|').toStdString();
    kovrel::testing::guardaTela(*dialogo, QStringLiteral("transferencia_lote"));
}

TEST_F(Transferencia, TransfereOLoteEscolhidoEAparaceNosHistoricos) {
    abre();
    preenche();
    // Queues mrOk as the answer to the next dialog the transfer shows.
    dialogos.answer(kovrel::ui::mrOk);
    dialogo->Button2Click();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Operação realizada.")});

    // A1 goes from 10 to 10 − 3 = 7 and A2 from 0 to 3. Batch B splits 3 and 3, while batch A
    // keeps its 4 in A1.
    EXPECT_DOUBLE_EQ(noLocal(1), 7);
    EXPECT_DOUBLE_EQ(noLocal(2), 3);
    EXPECT_DOUBLE_EQ(noLote(2, 1), 3);
    EXPECT_DOUBLE_EQ(noLote(2, 2), 3);
    EXPECT_DOUBLE_EQ(noLote(1, 1), 4);
    const auto mov = db.select("select QTDADE, LOCALORIGEM, LOCALDESTINO, CODLOTE, TRANSFINTERNA, "
                               "CODUSUARIO from MOVSTQINTERNA where CODSEQ = 3",
                               {});
    ASSERT_EQ(mov.size(), 1);
    // The row holds quantity 3, from location 1 to 2, batch 2, internal transfer "Sim", user 1.
    EXPECT_EQ(mov[0], (QVariantList{3.0, 1, 2, 2, "Sim", 1}));
    const auto log = db.select("select ACAO from LOGACAO", {});
    ASSERT_EQ(log.size(), 1);
    // The unit was not chosen again: two blanks before "do item".
    EXPECT_EQ(log[0][0].toString(), QStringLiteral("Transferiu 3,00  do item RL-1 - Rolamento do "
                                                   "local de armazenamento A1 para o local  A2"));
    // The dialog re-reads the origin after the move.
    EXPECT_DOUBLE_EQ(dialogo->neQuantidade->value(), 7);

    TfMovInternaItem::RecebeItemInterno(10, 1, QStringLiteral("RL-1"));
    TfMovInternaItem item;
    item.show();
    // CODSEQ 2 at T-400 also falls outside the default 180-day window.
    EXPECT_EQ(item.dbgHistorico->rowCount(), 1); // the entry from location 0 stays out
    EXPECT_EQ(item.dbgHistorico->cellText(0, 1), u"A1");
    EXPECT_EQ(item.dbgHistorico->cellText(0, 2), u"A2");
    EXPECT_EQ(item.LCodigo->text(), u"RL-1");
    EXPECT_EQ(item.LDescricao->text(), u"Rolamento");

    TfMovInternaLocal local;
    local.RecebeLocal(1);
    local.show();
    // Location 1 shows no incoming row, because the T-3 entry from location 0 is not listed. It
    // shows one outgoing row, to A2.
    EXPECT_EQ(local.dbgDe->rowCount(), 0);
    EXPECT_EQ(local.DbgPara->rowCount(), 1);
    EXPECT_EQ(local.DbgPara->cellText(0, 5), u"A2");
    local.RecebeLocal(2);
    // While the form is shown, RecebeLocal alone does not refresh it: AbreListas reloads the grids
    // for location 2.
    local.AbreListas();
    EXPECT_EQ(local.dbgDe->rowCount(), 1);
    EXPECT_EQ(local.dbgDe->cellText(0, 5), u"A1");
}

TEST_F(Transferencia, RotinaQueFalhaDepoisDoMovimentoNaoDeixaNada) {
    // Replaces REGISTRA_LOG with a routine that raises application error 20599. The log call is
    // what fails, not the move.
    db->addRoutine(kovrel::db::Routine::procedure(
        QStringLiteral("REGISTRA_LOG"),
        {{QStringLiteral("XCODUSUARIO"), kovrel::db::FieldType::Integer},
         {QStringLiteral("XACAO"), kovrel::db::FieldType::String}},
        [](kovrel::db::Connection&, kovrel::db::Params&) {
            kovrel::db::raiseApplicationError(20599, QStringLiteral("falha de teste"));
        }));
    abre();
    preenche();
    dialogo->Button2Click();
    EXPECT_FALSE(textos().contains(QStringLiteral("Operação realizada.")));
    // Move, log, location and batch quantities all stay as before, and no transaction is left
    // open.
    EXPECT_EQ(conta("select count(*) from MOVSTQINTERNA"), 2);
    EXPECT_EQ(conta("select count(*) from LOGACAO"), 0);
    EXPECT_DOUBLE_EQ(noLocal(1), 10);
    EXPECT_DOUBLE_EQ(noLote(2, 1), 6);
    EXPECT_FALSE(dmDados->EmTransacao());
}

// Whatever the caller, the routine keeps batches and locations whole;
// location 0 (outside stock) stays valid.
TEST_F(Transferencia, RotinaRecusaLoteELocalQueCorromperiam) {
    // Batch 3 belongs to CH-1, with 5 units in A1, so offering it for RL-1 is another item's
    // batch.
    db.rows("ENTRADALOTE", {"CODEMPRESA", "CODLOTE", "CODFAMILIA", "CODIE", "LOTE"},
            {{1, 3, 10, "CH-1", "C"}});
    db.rows("LOTELOCAL",
            {"CODEMPRESA", "CODLOTE", "CODARMAZENAMENTO", "CODFAMILIA", "CODIE", "QTDADE"},
            {{1, 3, 1, 10, "CH-1", 5}});
    struct {
        const char* nome;
        const char* codie;
        int origem, destino, lote;
        bool aceita;
    } const cases[] = {
        {"another item's batch", "RL-1", 1, 2, 3, false},
        {"a traced item without a batch", "RL-1", 1, 2, 0, false},
        {"a destination that does not exist", "CH-1", 1, 9, 0, false},
        {"an origin that does not exist", "CH-1", 9, 1, 0, false},
        {"out of stock", "CH-1", 1, 0, 0, true},
        {"a traced batch from outside stock", "RL-1", 0, 1, 1, true},
    };
    // Snapshot of quantities per item and location, batch quantities per location, and the number
    // of moves, compared as a whole.
    const auto estado = [this] {
        return db.select("select CODIE, CODARMAZENAMENTO, QUANTIDADE from "
                         "EMPRESAIE_ARMAZENAMENTO order by 1, 2") +
               db.select("select CODLOTE, CODARMAZENAMENTO, QTDADE from LOTELOCAL order by 1, 2") +
               db.select("select count(*) from MOVSTQINTERNA");
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nome);
        const auto antes = estado();
        // The same stored procedure object serves every case, so every parameter is set again on
        // each pass.
        kovrel::db::StoredProc& sp = *dmEstoque->E_INSERE_MOVSTQINTERNA;
        const auto par = [&sp](const char* nome) -> kovrel::db::Param& {
            return sp.paramByName(QLatin1String(nome));
        };
        par("XCODIE").setAsString(QLatin1String(c.codie));
        par("XCODFAMILIA").setAsInteger(10);
        par("XQTDADE").setAsFloat(1);
        par("XLOCALORIGEM").setAsInteger(c.origem);
        par("XLOCALDESTINO").setAsInteger(c.destino);
        par("XCODUSUARIO").setAsInteger(1);
        par("XDATAHORA").setAsDateTime(dia(0));
        par("XCODEMPRESA").setAsInteger(1);
        par("XCODLOTE").setAsInteger(c.lote);
        par("XTRANSFINTERNA").setAsString(QStringLiteral("Sim"));
        // Accepted calls must change the snapshot. Refused ones must raise DatabaseError and leave
        // it exactly equal.
        if (c.aceita) {
            EXPECT_NO_THROW(sp.execProc());
            EXPECT_NE(estado(), antes);
        } else {
            EXPECT_THROW(sp.execProc(), kovrel::db::DatabaseError);
            EXPECT_EQ(estado(), antes);
        }
    }
}

TEST_F(Transferencia, DisponibilidadeDoLocalDaPropriaEmpresa) {
    db.rows("EMPRESA", {"CODEMPRESA", "RAZAOSOCIAL"}, {{2, "Outra"}});
    db.rows("LOCALARMAZENAMENTO", {"CODEMPRESA", "CODARMAZENAMENTO", "CODIGO", "DISPONIVEL"},
            {{2, 9, "QUA", 1}, {2, 8, "A1", 0}});
    // Availability is looked up by code and company: QUA is 0 for company 1 but 1 for company 2,
    // whose A1 is 0.
    EXPECT_EQ(dmEstoqueSQL->LocalDisponivel(QStringLiteral("QUA"), 1), 0);
    EXPECT_EQ(dmEstoqueSQL->LocalDisponivel(QStringLiteral("A1"), 1), 1);
    EXPECT_EQ(dmEstoqueSQL->LocalDisponivel(QStringLiteral("QUA"), 2), 1);

    // From A1 to QUA (not available): with 32,5 of CH-1 committed, 87,5
    // of the 120 in available locations may go.
    db.exec("update PENDENCIA set EMPENHO = 30 where CODIE = 'CH-1' and DOC = 500");
    // Opened without abre: typing the code and calling ValidaCodigo loads the item.
    dialogo = &TransferenciaLocaisArmazenamento();
    dialogo->show();
    dialogo->eCodigo->setText(QStringLiteral("CH-1"));
    dialogo->ValidaCodigo();
    ASSERT_TRUE(dialogo->dblcbDestino->setKeyValue(3));
    dialogo->neQtdade->setValue(87);
    EXPECT_TRUE(dialogo->ValidaTransferencia());
    dialogo->neQtdade->setValue(88);
    EXPECT_FALSE(dialogo->ValidaTransferencia());
    // Only the refusal of 88 shows a message. The accepted 87 shows none.
    ASSERT_EQ(dialogos.shown().size(), 1);
    EXPECT_TRUE(dialogos.shown()[0].text.startsWith(u"Impossivel transferir"));
}

TEST_F(Transferencia, CodigoDigitadoTrazFamiliaEUnidade) {
    abre();
    dialogo->eCodigo->setText(QStringLiteral("XX-0"));
    dialogo->ValidaCodigo();
    // An inactive item is refused and its code cleared.
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Item inativo ou não cadastrado no sistema.")});
    EXPECT_TRUE(dialogo->eCodigo->text().isEmpty());

    dialogo->eCodigo->setText(QStringLiteral("CH-1"));
    dialogo->ValidaCodigo();
    EXPECT_EQ(dialogo->CodFamilia(), 10);
    EXPECT_EQ(dialogo->Unidade(), u"CH");
    EXPECT_EQ(dialogo->eDescricao->text(), u"Chapa 1 mm");
    // 100 is CH-1's quantity in A1, the first location.
    EXPECT_DOUBLE_EQ(dialogo->neQuantidade->value(), 100);
    // Not traced: no batch.
    EXPECT_FALSE(dialogo->dblcLote->isEnabled());
    EXPECT_TRUE(dialogo->neqtdadelote->isHidden());
}

TEST_F(Transferencia, HistoricoDoItem) {
    TfMovInternaItem::RecebeItemInterno(10, 1, QStringLiteral("RL-1"));
    TfMovInternaItem item;
    item.show();
    // The default window runs from 180 days back to tomorrow. The T-3 row comes from location 0
    // and the T-400 row is outside the window, so none is listed.
    EXPECT_EQ(item.dtpDataInicial->date(), QDate::currentDate().addDays(-180));
    EXPECT_EQ(item.dtpDataFinal->date(), QDate::currentDate().addDays(1));
    EXPECT_EQ(item.dbgHistorico->rowCount(), 0);

    // Location 0 shows its other side on both.
    item.ch1->setChecked(true);
    item.ch1Click();
    ASSERT_EQ(item.dbgHistorico->rowCount(), 1);
    EXPECT_EQ(item.dbgHistorico->cellText(0, 1), u"A1");
    EXPECT_EQ(item.dbgHistorico->cellText(0, 2), u"A1");

    // Without the date filter, the whole history.
    item.cbDatas->click();
    EXPECT_FALSE(item.dtpDataInicial->isEnabled());
    EXPECT_EQ(item.dbgHistorico->rowCount(), 2);
    item.cbDatas->click();
    EXPECT_EQ(item.dbgHistorico->rowCount(), 1);

    // A bad window is refused at the change.
    item.dtpDataInicial->setDate(QDate::currentDate().addDays(5));
    ASSERT_EQ(dialogos.shown().size(), 1);
    EXPECT_EQ(dialogos.shown()[0].text, u"A data inicial deverá ser menor que a data final.");
    EXPECT_EQ(dialogos.shown()[0].type, kovrel::ui::MsgDlgType::Error);
}

TEST_F(Transferencia, AnteriorEProximoPelaListaDeItens) {
    // ItensEstoque for company 1 sets the order that previous and next follow. It includes the
    // RL-1 the fixture added.
    kovrel::db::Query& itens = *dmDados->ItensEstoque;
    itens.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(1);
    itens.open(); // AA-1, CH-1, CJ-1, RL-1, ZZ-9
    TfMovInternaItem::RecebeItemInterno(10, 1, QStringLiteral("AA-1"));
    TfMovInternaItem item;
    item.show();
    item.sb_anteriorClick(); // at the first: same item, refreshed
    EXPECT_EQ(TfMovInternaItem::CodIE(), u"AA-1");
    EXPECT_EQ(item.LCodigo->text(), u"AA-1");
    // From AA-1, three steps forward pass CH-1 and CJ-1 and land on RL-1.
    for (int i = 0; i < 3; ++i)
        item.sb_proximoClick();
    EXPECT_EQ(TfMovInternaItem::CodIE(), u"RL-1");
    EXPECT_EQ(item.LDescricao->text(), u"Rolamento");
    item.sb_anteriorClick();
    EXPECT_EQ(TfMovInternaItem::CodIE(), u"CJ-1");
    EXPECT_EQ(TfMovInternaItem::CodFamilia(), 70);
}

TEST_F(Transferencia, TransferenciaInternaSoNoNivelDois) {
    TfMovInternaItem::RecebeItemInterno(10, 1, QStringLiteral("RL-1"));
    TfMovInternaItem item;
    item.show();
    for (const int nivel : {0, 1, 2, 3}) {
        nivelTransferencia->setProperty("Tag", nivel);
        // The popup re-reads the level each time it opens. Level 3 disables the entry as well, so
        // only exactly 2 enables it.
        item.popQtdadeLocalPopup();
        EXPECT_EQ(item.Transferncia1->isEnabled(), nivel == 2) << nivel;
    }
    // The dialog itself refuses to write below level 2: a refusal, shown
    // as its own message without the notice of a program fault.
    nivelTransferencia->setProperty("Tag", 1);
    abre();
    preenche();
    auto* ok = dialogo->findChild<QPushButton*>(QStringLiteral("Button2"));
    ASSERT_NE(ok, nullptr);
    // A real mouse click on the dialog's Button2, with level 1 set.
    QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Usuário sem permissão para transferências "
                                                   "internas.")});
    // The refusal writes nothing: MOVSTQINTERNA keeps its 2 rows.
    EXPECT_EQ(conta("select count(*) from MOVSTQINTERNA"), 2);
}

} // namespace
