// The writing of a purchase order in each mode, and its refusals, on a
// small registry: supplier 501 delivers CH-1 (family 10, coefficient 2)
// and the service PINT-01 (stage 7).
#include "purchasing/editor/save/gravacaoordemcompra.h"

#include "datamodules/dmDados.h"
#include "db/common/errors.h"
#include "db/query.h"
#include "db/routine.h"
#include "db/table.h"
#include "host/hosttext.h"
#include "purchasing/order/tabelatemporariaoc.h"
#include "purchasing/order/uOrdemCompra.h"
#include "services/uErro.h"
#include "support/estadoerp.h"
#include "support/fixturedb.h"
#include "ui/dbgrid.h"
#include "ui/scripteddialogs.h"

#include <gtest/gtest.h>

#include <optional>

using namespace kovrel::purchasing;
using kovrel::host::assignHostText;
using kovrel::testing::date;

namespace {

// Fixture for saving a purchase order. The constructor seeds the registry rows and the session
// state, opens an empty lines table and fills in an order header; each test then picks a mode,
// adds lines with linha() and calls grava().
class Gravacao : public ::testing::Test {
protected:
    // Rows are inserted before the session state is built, because that state takes the fixture's
    // connection.
    Gravacao() {
        db.insert("EMPRESA", {{"CODEMPRESA", 1}, {"RAZAOSOCIAL", "Tupi"}});
        db.rows("USUARIO", {"CODUSUARIO", "USERNAME"}, {{1, "ADMIN"}, {2, "ANA"}});
        db.insert("PESSOA", {{"CODPESSOA", 501}, {"FANTASIA", "Aços"}});
        db.rows("CONDPGTO", {"CODCONDPGTO", "DESCRICAO"}, {{1, "À vista"}, {2, "30/60 dias"}});
        db.insert("IE", {{"CODFAMILIA", 10}, {"CODIE", "CH-1"}, {"DESCRICAO", "Chapa"}});
        db.insert("FORNECEDORIE", {{"CODEMPRESA", 1},
                                   {"CODPESSOA", 501},
                                   {"CODFAMILIA", 10},
                                   {"CODIE", "CH-1"},
                                   {"COEFENTRADA", 2},
                                   {"IPI", 0}});
        db.insert("ETAPAS", {{"CODETAPA", 7}, {"DESCRICAO", "Pintura"}});
        db.insert("ETAPASEMPRESA", {{"CODEMPRESA", 1}, {"CODETAPA", 7}, {"CODIGO", "PINT-01"}});
        // The state is an optional so that it can be built here, after the seed rows, rather than
        // in the member initialisers.
        estado.emplace(db.connection(), QStringLiteral("mnuOrdemCompra"), empresa, usuario, config);
        // The temporary lines table must be created before it can be opened; the destructor drops
        // it again.
        CriaTabelaTemporaria(linhas, grade);
        linhas.open();
        // The fixture owns this order from creation to LiberaOrdemCompra in the destructor, and
        // dados.Ordem points at it.
        ordem = CriaOrdemCompra();
        ordem->CodFornecedor = 501;
        ordem->CodUsuarioSolicitante = 2;
        ordem->CodCCContas = 212;
        ordem->CodCCProjetos = 10;
        ordem->CodCondPgto = 2;
        assignHostText(ordem->Data, QStringLiteral("05/03/2013"));
        assignHostText(ordem->PrazoFinanceiro, QStringLiteral("05/04/2013"));
        // A blank date mask leaves the order unauthorised, so a new order stores a null
        // CODUSUARIOAUTORIZADOR.
        assignHostText(ordem->DataAutorizacao, QStringLiteral("  /  /    "));
        dados.Pai = QStringLiteral("fOrdemCompra");
        // Number "0" marks a new order. The save replaces it with the next CODOC: 1301 when order
        // 1300 exists, and 1 in an empty OC table.
        dados.NumeroOC = QStringLiteral("0");
        dados.Ordem = ordem;
        dados.Cabecalho = {1, 1, {}, false, true, false, false, 0};
        // With "Não", every programme met by a mode "G" save raises a dialog; with "Sim", no
        // dialog is raised.
        dados.AnunciaProgramacaoAtendida = QStringLiteral("Não");
        dados.Linhas = &linhas;
    }
    // Frees the order and drops the temporary table, in the reverse order of their creation in the
    // constructor.
    ~Gravacao() override {
        LiberaOrdemCompra(ordem);
        ApagaTabelaTemporaria(linhas);
    }

    // One editor line. valorAntigo and qtdadeAntiga stay null for a line that was never stored;
    // the stored ones carry the values last saved.
    struct Linha {
        const char* codigo;
        int familia;
        const char* origem;
        double qtdade;
        double preco;
        QVariant valorAntigo = {};
        QVariant qtdadeAntiga = {};
        QVariant cotacao = {};
        double ipi = 0;
    };
    // Appends and posts one line with fixed ICMS 18, project centre 10, a delivery date, and
    // nothing received or invoiced yet.
    void linha(const Linha& l) {
        linhas.append();
        linhas.setFieldValue("CODOC", 0);
        linhas.setFieldValue("CODFAMILIA", l.familia);
        linhas.setFieldValue("CODIGO", l.codigo);
        linhas.setFieldValue("CODCCPROJETOS", 10);
        linhas.setFieldValue("QTDADE", l.qtdade);
        linhas.setFieldValue("PRECO", l.preco);
        linhas.setFieldValue("PRECOBRUTO", l.preco);
        linhas.setFieldValue("IPI", l.ipi);
        linhas.setFieldValue("ICMS", 18);
        linhas.setFieldValue("PRAZOENTREGA", date("2013-04-01"));
        linhas.setFieldValue("QTDADERECEBIDA", 0);
        linhas.setFieldValue("QTDADEFATURADA", 0);
        linhas.setFieldValue("ORIGEM", l.origem);
        linhas.setFieldValue("ORIGEMPROGCOMPRAS", "0");
        linhas.setFieldValue("VALORANTIGO", l.valorAntigo);
        linhas.setFieldValue("QTDADEANTIGA", l.qtdadeAntiga);
        // A quotation is written only when one is given; it brings CODEMPRESA 1 with it, and both
        // columns stay unset otherwise.
        if (!l.cotacao.isNull()) {
            linhas.setFieldValue("CODEMPRESA", 1);
            linhas.setFieldValue("CODCOTACAO", l.cotacao);
        }
        linhas.post();
    }

    // Writes the order in a transaction of its own, committed.
    void grava() {
        dmDados->IniciaTransacao();
        try {
            GravaOrdemCompra(dados);
            dmDados->ConfirmaTransacao();
        } catch (...) {
            dmDados->DesfazTransacao();
            throw;
        }
    }

    // Order 1202 as stored: CH-1 (5 at 10, quotation 40) and PINT-01, with
    // the stored lines read as the editor loads them.
    void ordemArmazenada() {
        db.insert("OC", {{"CODEMPRESA", 1},
                         {"CODOC", 1202},
                         {"DATA", date("2013-03-01")},
                         {"CODFORNECEDOR", 501},
                         {"CODCONDPGTO", 1}});
        db.insert("ITENSOC", {{"CODEMPRESA", 1},
                              {"CODOC", 1202},
                              {"CODFAMILIA", 10},
                              {"CODIE", "CH-1"},
                              {"QTDADE", 5},
                              {"PRECO", 10}});
        db.insert(
            "ITENSOCSERVICO",
            {{"CODEMPRESA", 1}, {"CODOC", 1202}, {"CODETAPA", 7}, {"QTDADE", 1}, {"PRECO", 900}});
        db.insert("ITEMOC_COTACAO", {{"CODEMPRESA", 1},
                                     {"CODCOTACAO", 40},
                                     {"CODOC", 1202},
                                     {"CODFAMILIA", 10},
                                     {"CODIE", "CH-1"},
                                     {"QTDADE_ATENDIDA", 10}});
        // Reads the stored lines in the editor's shape: items with their CODIE as CODIGO, and
        // services with family 0, origin SERV and the company's code for the stage.
        armazenadas.setDatabaseName("vedezu");
        armazenadas.setSql("select CODIE as CODIGO, CODFAMILIA, 'ITEM' as ORIGEM from ITENSOC "
                           "where CODOC = 1202 union all select e.CODIGO, 0, 'SERV' from "
                           "ITENSOCSERVICO s, ETAPASEMPRESA e where s.CODOC = 1202 and "
                           "e.CODETAPA = s.CODETAPA");
        armazenadas.open();
        // Mode "A" works on an order that is already stored, rather than creating a new one.
        dados.Modo = QStringLiteral("A");
        dados.NumeroOC = QStringLiteral("1202");
        dados.LinhasArmazenadas = &armazenadas;
        // The original condition 1 matches the stored OC row. The header's condition 2 therefore
        // differs from it, and that difference is what produces a payment-condition log entry.
        dados.CodCondPgtoOriginal = 1;
        ordem->CodOC = 1202;
    }

    // Every row the save may write, table by table.
    QList<QList<QVariantList>> retrato() {
        QList<QList<QVariantList>> r;
        for (const char* t :
             {"OC", "OC_SEQUENCIA", "ITENSOC", "ITENSOCSERVICO", "CONDESPOC", "TEMP_CONDESPOC",
              "LOGACAO", "ITEMOC_COTACAO", "SERVICOOC_COTACAO", "FORNECEDORIE", "PROGPAGARPROV",
              "DETALHESITENSOC", "RATEIO_DOCUMENTO", "PROGRAMACAODECOMPRAS"})
            r << db.select(QStringLiteral("select * from %1 order by rowid").arg(t));
        return r;
    }
    // The texts of the log entries, in CODLOG order.
    QStringList acoes() {
        QStringList a;
        for (const auto& l : db.select("select ACAO from LOGACAO order by CODLOG"))
            a << l[0].toString();
        return a;
    }
    // Texts of the dialogs the scripted dialog stub recorded, in the order they were shown.
    QStringList mensagens() const {
        QStringList t;
        for (const auto& m : dialogos.shown())
            t << m.text;
        return t;
    }

    kovrel::testing::FixtureDb db;
    TEmpresa empresa{};
    TUsuario usuario{};
    TConfigSistema config{};
    std::optional<kovrel::testing::EstadoERP> estado;
    kovrel::ui::ScriptedDialogs dialogos;
    kovrel::ui::TDBGrid3D grade;
    kovrel::db::Table linhas;
    kovrel::db::Query armazenadas;
    TOrdemCompra* ordem = nullptr;
    // The input handed to GravaOrdemCompra; it points at the fixture's order and lines table.
    OrdemAGravar dados;
};

TEST_F(Gravacao, NovaOrdemRecebeONumeroEGravaLinhasEProgramacao) {
    // Order 1300 already exists, so the new order must receive 1301.
    db.insert(
        "OC",
        {{"CODEMPRESA", 1}, {"CODOC", 1300}, {"DATA", date("2013-01-01")}, {"CODFORNECEDOR", 501}});
    dados.Modo = QStringLiteral("I");
    linha({"CH-1", 10, "ITEM", 4, 25.5});
    linha({"PINT-01", 0, "SERV", 1, 900});
    grava();
    EXPECT_EQ(dados.NumeroOC, "1301");
    EXPECT_EQ(ordem->CodOC, 1301);
    // PRAZOINICIAL takes the financial deadline 05/04/2013, and the order stays unauthorised.
    EXPECT_EQ(db.select("select CODOC, CODCONDPGTO, date(PRAZOINICIAL), GERARFINANCEIRO, "
                        "CODUSUARIOAUTORIZADOR from OC where CODOC = 1301"),
              (QList<QVariantList>{{1301, 2, "2013-04-05", "S", QVariant()}}));
    EXPECT_EQ(db.select("select CODIE, QTDADE, PRECO from ITENSOC where CODOC = 1301"),
              (QList<QVariantList>{{"CH-1", 4.0, 25.5}}));
    EXPECT_EQ(db.count("ITENSOCSERVICO", "CODOC = 1301 and CODETAPA = 7"), 1);
    // Normal condition: the total to invoice at the financial deadline.
    EXPECT_EQ(db.select("select date(VENCIMENTO), VALOR from PROGPAGARPROV"),
              (QList<QVariantList>{{"2013-04-05", 1002.0}}));
    EXPECT_TRUE(acoes().isEmpty()); // a new order logs no changes
    EXPECT_EQ(db.count("ITEMOC_COTACAO"), 0);
}

TEST_F(Gravacao, SemProgramacaoFinanceiraNemCondicaoNemConfirmacao) {
    dados.Modo = QStringLiteral("I");
    // With no financial, the condition is not stored even though the header carries condition 2,
    // and no payable is written.
    dados.Cabecalho.NaoGerarFinanceiro = true;
    linha({"CH-1", 10, "ITEM", 4, 25.5});
    grava();
    EXPECT_EQ(db.select("select CODCONDPGTO, GERARFINANCEIRO from OC"),
              (QList<QVariantList>{{QVariant(), "N"}}));
    EXPECT_EQ(db.count("PROGPAGARPROV"), 0);
}

TEST_F(Gravacao, CopiaSemAutorizacaoNaCotacaoDoEditor) {
    // The copied order arrives authorised, and the save must drop both the authoriser and the
    // date.
    ordem->CodUsuarioAutorizador = 1;
    assignHostText(ordem->DataAutorizacao, QStringLiteral("06/03/2013"));
    dados.Cabecalho.Copiando = true;
    dados.Modo = QStringLiteral("C");
    dados.CodCotacao = 40;
    linha({"CH-1", 10, "ITEM", 4, 25.5, {}, {}, 99}); // the line's own quotation is not used
    linha({"PINT-01", 0, "SERV", 1, 900});
    grava();
    EXPECT_EQ(db.select("select CODUSUARIOAUTORIZADOR, DATAAUTORIZACAO from OC"),
              (QList<QVariantList>{{QVariant(), QVariant()}}));
    // Quantity x coefficient (2 for CH-1, 1 for the service).
    EXPECT_EQ(db.select("select CODCOTACAO, CODOC, QTDADE_ATENDIDA from ITEMOC_COTACAO"),
              (QList<QVariantList>{{40, 1, 8.0}}));
    EXPECT_EQ(db.select("select CODCOTACAO, CODETAPA, CODIGO, QTDADE_ATENDIDA from "
                        "SERVICOOC_COTACAO"),
              (QList<QVariantList>{{40, 0, "PINT-01", 1.0}}));
}

TEST_F(Gravacao, AlteracaoRegravaLinhasComLogsCotacaoEIpi) {
    ordemArmazenada();
    ordem->CodCondPgto = 2;
    // CH-1 from 10 to 12, quantity kept; the service at its stored values.
    linha({"CH-1", 10, "ITEM", 5, 12, 10.0, 5.0, 40, 5});
    linha({"PINT-01", 0, "SERV", 1, 900, 900.0, 1.0});
    grava();
    // The condition change is logged before the price change, and the unchanged quantity and
    // service produce no entry.
    EXPECT_EQ(acoes(),
              (QStringList{"Alterado na OC 1202 a condição de pagamento de [À vista] para [30/60 "
                           "dias].",
                           "Alterado na OC 1202 o valor do item [CH-1] de R$ 10,00 para R$ "
                           "12,00."}));
    EXPECT_EQ(db.select("select QTDADE, PRECO from ITENSOC where CODOC = 1202"),
              (QList<QVariantList>{{5.0, 12.0}}));
    // The line's IPI 5 replaces the 0 held in the supplier's registry for CH-1.
    EXPECT_EQ(db.scalar("select IPI from FORNECEDORIE where CODIE = 'CH-1'").toDouble(), 5.0);
    // Recomputed as 5 × 2 = 10 rather than added to the 10 already stored, which would give 20.
    EXPECT_EQ(db.select("select CODCOTACAO, QTDADE_ATENDIDA from ITEMOC_COTACAO"),
              (QList<QVariantList>{{40, 10.0}}));

    // Saved again after the commit: the quotation as after one save, and
    // no second price entry.
    AtualizaValoresAntigos(linhas, 0);
    dados.CodCondPgtoOriginal = 2;
    const auto antes = retrato();
    // Reopened so that the stored lines are read again after the commit.
    armazenadas.close();
    armazenadas.open();
    grava();
    EXPECT_EQ(retrato(), antes);
}

TEST_F(Gravacao, LinhaRetiradaLiberaAsProgramacoesQueAtendia) {
    ordemArmazenada();
    db.rows("PROGRAMACAOCOMPRAS",
            {"CODEMPRESA", "CODPROG", "CODFAMILIA", "CODIE", "QTDADE", "ATENDIDAPOR"},
            {{1, 31, 10, "CH-1", 5, 1202}, {1, 32, 10, "CH-1", 5, 1203}});
    linha({"PINT-01", 0, "SERV", 1, 900, 900.0, 1.0});
    // CH-1 is removed from the order, and with it its item row and its quotation row.
    dados.Retiradas = {{"CH-1", 10, 1, "ITEM"}};
    grava();
    EXPECT_EQ(db.select("select CODPROG, ATENDIDAPOR from PROGRAMACAODECOMPRAS order by 1"),
              (QList<QVariantList>{{31, QVariant()}, {32, 1203}}));
    EXPECT_EQ(db.count("ITENSOC"), 0);
    EXPECT_EQ(db.count("ITEMOC_COTACAO"), 0);
}

TEST_F(Gravacao, ModoGMarcaAsProgramacoesAtendidas) {
    // Programmes 31 and 32 match the CH-1 line by code and family; 33 has family 20 and matches
    // nothing.
    db.rows("PROGRAMACAOCOMPRAS", {"CODEMPRESA", "CODPROG", "CODFAMILIA", "CODIE", "QTDADE"},
            {{1, 31, 10, "CH-1", 5},
             {1, 32, 10, "CH-1", 3},
             {1, 33, 20, "CH-1", 3}}); // another family: no line matches
    db.rows("PROGCOMPRASSERVICO", {"CODEMPRESA", "CODPROG", "CODETAPA", "QTDADE"}, {{1, 34, 5, 1}});
    dados.Modo = QStringLiteral("G");
    dados.Programacoes = {{"ESTOQUE", "31", "CH-1", 10},
                          {"ESTOQUE", "32", "CH-1", 10},
                          {"ESTOQUE", "33", "CH-1", 20},
                          {"SERVICO", "34", "PINT-01", 5}};
    linha({"CH-1", 10, "ITEM", 8, 25.5});
    linha({"PINT-01", 0, "SERV", 1, 900});
    grava();
    EXPECT_EQ(db.select("select CODPROG, ATENDIDAPOR from PROGRAMACAODECOMPRAS order by 1"),
              (QList<QVariantList>{{31, 1}, {32, 1}, {33, QVariant()}, {34, 1}}));
    EXPECT_EQ(acoes(),
              (QStringList{"Programação de Compras nº: 31 atendida pela Ordem de Compra nº: 1",
                           "Programação de Compras nº: 32 atendida pela Ordem de Compra nº: 1",
                           "Programação de Compras nº: 34 atendida pela Ordem de Compra nº: 1"}));
    // One dialog for each of the three programmes met.
    ASSERT_EQ(dialogos.shown().size(), 3);
    EXPECT_EQ(mensagens().at(0),
              "Programação de Compras nº: 31 atendida pela Ordem de Compra nº: 1");
    EXPECT_EQ(dialogos.shown().at(0).caption, "FenkWin");

    // Not announced: the same writes, no message.
    db.exec("update PROGRAMACAOCOMPRAS set ATENDIDAPOR = null");
    db.exec("update PROGCOMPRASSERVICO set ATENDIDAPOR = null");
    dados.AnunciaProgramacaoAtendida = QStringLiteral("Sim");
    // Number reset to "0" makes this a second new order, numbered 2.
    dados.NumeroOC = QStringLiteral("0");
    grava();
    // Still three: the second save showed nothing further.
    EXPECT_EQ(dialogos.shown().size(), 3);
    EXPECT_EQ(db.count("PROGRAMACAODECOMPRAS", "ATENDIDAPOR = 2"), 3);
}

// A routine made to refuse or to fail after it wrote: the save stops with
// the refusal's text and, rolled back, leaves every row as it was.
TEST_F(Gravacao, RecusaOuFalhaNoMeioDesfazTudo) {
    struct Caso {
        const char* rotina;
        const char* saida; // null: the routine fails with a database error
        int valor;
        const char* modo;
        const char* texto;
    };
    // Each case names the routine, the output to force and its value, the mode, and the text
    // expected from the refusal. A null output makes the routine raise a database error instead.
    const Caso casos[] = {
        {"C_INCLUIORDEMCOMPRA", "XRESULTADO", 1, "I",
         "Esta ordem de compra já foi cadastrada no sistema."},
        {"C_EXCLUICONDESPORDEMCOMPRA", "XRESULTADO", 1, "A",
         "Não é possível alterar a condição especial, pois possui registros pendentes."},
        {"C_INCLUICONDESPORDEMCOMPRA", "XRESULTADO", 1, "A",
         "Não é possível inserir condições especiais de pagamento com a mesma data de "
         "vencimento."},
        {"C_INCLUIITEMSERVICOOC", "XRESULTADO", 1, "I", "Este item já foi cadastrado no sistema."},
        {"C_EXCLUIITEMSERVICOOC", "XRESULTADO", 1, "A", "Erro ao excluir item."},
        {"C_CONFIRMAOC", "XRESULTADO", 2, "A",
         "Não foi possível confirmar a ordem de compra pois não confere os valores da condição "
         "especial de pagamento com o total da ordem de compra."},
        {"F_CARREGA_DETALHESOC", nullptr, 0, "I", "ORA-01555: falha"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rotina);
        // A fresh order each time, stored or new.
        linhas.close();
        LimpaTabelaTemp(linhas);
        db.exec("delete from OC; delete from ITENSOC; delete from ITENSOCSERVICO; delete from "
                "ITEMOC_COTACAO; delete from CONDESPOC; delete from TEMP_CONDESPOC");
        // A fresh OrdemAGravar, so that the mode and stored lines of an "A" case do not carry into
        // the next case.
        dados = OrdemAGravar{};
        dados.Pai = QStringLiteral("fOrdemCompra");
        dados.NumeroOC = QStringLiteral("0");
        dados.Ordem = ordem;
        dados.Cabecalho = {1, 1, {}, false, false, false, false, 0};
        dados.Linhas = &linhas;
        // A special condition with order condition 0: the payment comes only from the instalment
        // in TEMP_CONDESPOC.
        dados.Especial = true;
        ordem->CodCondPgto = 0;
        if (QString(c.modo) == "A")
            ordemArmazenada();
        else
            dados.Modo = c.modo;
        // One instalment of 4 × 25.5 + 900 = 1002, equal to the order's total. The C_CONFIRMAOC
        // refusal therefore comes only from the forced output. The CODOC is 0 for a new order and
        // 1202 for a stored one.
        db.rows("TEMP_CONDESPOC", {"CODUSUARIO", "CODEMPRESA", "CODOC", "VENCIMENTO", "VALOR"},
                {{1, 1, dados.NumeroOC.toInt(), date("2013-05-01"), 1002.0}});
        linha({"CH-1", 10, "ITEM", 4, 25.5, 25.5, 4.0});
        linha({"PINT-01", 0, "SERV", 1, 900, 800.0, 1.0}); // a price change to log
        const auto antes = retrato();
        const QString numero = dados.NumeroOC;
        const int codOC = ordem->CodOC;

        // The routine does its work, then refuses or fails.
        kovrel::db::Routine falha = *db.connection().findRoutine(c.rotina);
        const kovrel::db::Routine original = falha;
        const QString saida = c.saida ? QString::fromLatin1(c.saida) : QString();
        const int valor = c.valor;
        // The wrapper runs the real body first, so the routine's own writes happen before the
        // refusal or failure.
        falha.body = [body = original.body, saida, valor](kovrel::db::Connection& con,
                                                          kovrel::db::Params& p) {
            body(con, p);
            // No output given: the wrapper raises application error -1555, which is expected to
            // surface as "ORA-01555: falha".
            if (saida.isEmpty())
                kovrel::db::raiseApplicationError(-1555, "falha");
            // Overwrites whatever result the body set with the refusing value.
            p.paramByName(saida).setAsInteger(valor);
        };
        db.connection().addRoutine(falha);
        try {
            grava();
            // Reached only if the save did not throw.
            ADD_FAILURE() << "gravou";
        } catch (const kovrel::Exception& e) {
            EXPECT_EQ(e.message(), c.texto);
            // Only refusals raise the "Erro" class; a database failure raises another class.
            EXPECT_EQ(e.className() == "Erro", c.saida != nullptr);
        }
        // Restored before the checks, so that the next case runs against the real routine.
        db.connection().addRoutine(original);
        // grava()'s catch must have rolled the transaction back.
        EXPECT_FALSE(db->inTransaction());
        EXPECT_EQ(retrato(), antes);
        // The editor keeps the number it showed.
        EXPECT_EQ(dados.NumeroOC, numero);
        EXPECT_EQ(ordem->CodOC, codOC);
    }
}

} // namespace
