// The routines of the purchase-order save on a small registry: company 1
// (and 2), user 1 (and 2), supplier 501 with item CH-1 (coefficient 2)
// and service PINT-01 (stage 7).
#include "support/fixturedb.h"

#include "db/common/errors.h"
#include "db/storedproc.h"

#include <gtest/gtest.h>

#include <utility>

using kovrel::db::DatabaseError;
using kovrel::db::StoredProc;
using kovrel::testing::date;

namespace {

using Valores = std::initializer_list<std::pair<const char*, QVariant>>;

class RotinasSalva : public ::testing::Test {
protected:
    RotinasSalva() {
        // Registry shared by every test: companies 1 and 2, persons 501 and 502 as suppliers, and
        // payment conditions 1 and 2, whose descriptions BUSCACONDPGTO returns.
        db.rows("EMPRESA", {"CODEMPRESA", "RAZAOSOCIAL"}, {{1, "Tupi"}, {2, "Norte"}});
        db.rows("PESSOA", {"CODPESSOA", "FANTASIA"}, {{501, "Aços"}, {502, "Tintas"}});
        db.insert("IE", {{"CODFAMILIA", 10}, {"CODIE", "CH-1"}, {"DESCRICAO", "Chapa"}});
        // Supplier 501 buys item CH-1 of family 10 with entry coefficient 2 in company 1;
        // C_VERIFICACOEFICIENTE returns this value.
        db.insert("FORNECEDORIE", {{"CODEMPRESA", 1},
                                   {"CODPESSOA", 501},
                                   {"CODFAMILIA", 10},
                                   {"CODIE", "CH-1"},
                                   {"COEFENTRADA", 2}});
        // Stage 7 has code PINT-01 in company 1, so a service line typed as PINT-01 is stored
        // under stage 7 and its code is looked up through ETAPASEMPRESA.
        db.insert("ETAPAS", {{"CODETAPA", 7}, {"DESCRICAO", "Pintura"}});
        db.insert("ETAPASEMPRESA", {{"CODEMPRESA", 1}, {"CODETAPA", 7}, {"CODIGO", "PINT-01"}});
        db.rows("CONDPGTO", {"CODCONDPGTO", "DESCRICAO"}, {{1, "À vista"}, {2, "30/60 dias"}});
    }

    // Runs the routine with these inputs; the procedure keeps the outputs.
    StoredProc& chama(const char* nome, Valores valores) {
        // Each call builds a new procedure and drops the previous one, so saida and any reference
        // chama returned earlier read only the most recent call. Parameters not in `valores` are
        // never set.
        sp_ = std::make_unique<StoredProc>(&db.connection(), QString::fromLatin1(nome));
        for (const auto& [param, valor] : valores)
            sp_->paramByName(QString::fromLatin1(param)).setValue(valor);
        // A routine that fails raises DatabaseError here; the tests that expect a refusal rely on
        // this throw.
        sp_->execProc();
        return *sp_;
    }
    qint64 saida(const char* nome) {
        // Reads an output of the last routine run as an integer, e.g. XRESULTADO, where 0 means
        // done and a non-zero value means refused.
        return sp_->paramByName(QString::fromLatin1(nome)).asInteger();
    }

    // A new order of company `empresa` for supplier 501, typed as order
    // `antigo`.
    qint64 novaOrdem(int empresa = 1, int antigo = 0) {
        // Company and old number go in as text, while other tests pass the same parameters as
        // numbers; both forms are accepted. An empty carrier is stored as null, and an `antigo`
        // other than 0 makes the new order a copy of that order.
        chama("C_INCLUIORDEMCOMPRA", {{"XCODUSUARIO", 1},
                                      {"XCODEMPRESA", QString::number(empresa)},
                                      {"XCODOC", QString::number(antigo)},
                                      {"XGERARFINANCEIRO", "S"},
                                      {"XCODFORNECEDOR", 501},
                                      {"XCODUSUARIOSOLICITANTE", 2},
                                      {"XCODTRANSPORTADORA", ""},
                                      {"XCODCONDPGTO", 2},
                                      {"XCODMOEDA", 1},
                                      {"XDATA", date("2013-03-05")},
                                      {"XPRAZOFINANCEIRO", date("2013-04-05")},
                                      {"XPRAZOINICIAL", date("2013-04-05")},
                                      {"XRESERVA1", "R1"},
                                      {"XTOTAL", 100.0}});
        // Every insert must report 0; the new number comes back in XCODIGO.
        EXPECT_EQ(saida("XRESULTADO"), 0);
        return saida("XCODIGO");
    }

    // Adds an item line (origin ITEM, family 10) or a service line (any other origin, family 0)
    // with a fixed cost center, ICMS of 18, no IPI and nothing invoiced; `recebida` sets the
    // received quantity.
    void linha(qint64 oc, const char* codigo, const char* origem, double qtdade, double preco,
               double recebida = 0) {
        // The outcome is left in XRESULTADO for the caller to read through saida.
        chama("C_INCLUIITEMSERVICOOC", {{"XCODUSUARIO", 1},
                                        {"XCODEMPRESA", 1},
                                        {"XCODOC", oc},
                                        {"XCODFAMILIA", QString(origem) == "ITEM" ? 10 : 0},
                                        {"XCODIE", codigo},
                                        {"XCODCCPROJETOS", 10},
                                        {"XQTDADE", qtdade},
                                        {"XQTDADERECEBIDA", recebida},
                                        {"XQTDADEFATURADA", 0.0},
                                        {"XORIGEM", origem},
                                        {"XPRECO", preco},
                                        {"XIPI", 0.0},
                                        {"XICMS", 18.0},
                                        {"XPRAZOENTREGA", date("2013-04-01")},
                                        {"XORIGEMPROGCOMPRAS", "0"}});
    }

    // Database the routines run against, rebuilt for each test with the fixture.
    kovrel::testing::FixtureDb db;

private:
    // Procedure of the last call, kept so its output parameters can still be read after chama
    // returns.
    std::unique_ptr<StoredProc> sp_;
};

TEST_F(RotinasSalva, NumeracaoPorEmpresaNuncaRepeteUmNumero) {
    // With 1201 the highest stored number of company 1, the next orders get 1202 and 1203.
    db.insert(
        "OC",
        {{"CODEMPRESA", 1}, {"CODOC", 1201}, {"DATA", date("2013-01-01")}, {"CODFORNECEDOR", 501}});
    EXPECT_EQ(novaOrdem(), 1202);
    EXPECT_EQ(novaOrdem(), 1203);
    EXPECT_EQ(novaOrdem(2), 1); // each company its own numbers
    // With 1203 deleted, the highest stored number is 1202, yet the next order gets 1204, so
    // numbering does not follow the table's maximum.
    db.exec("delete from OC where CODEMPRESA = 1 and CODOC = 1203");
    EXPECT_EQ(novaOrdem(), 1204); // a deleted order's number is not handed out again

    // Checks that each header field of the insert lands in its column of order 1202.
    const auto linha = db.select("select CODFORNECEDOR, CODUSUARIOSOLICITANTE, CODTRANSPORTADORA, "
                                 "CODCONDPGTO, DATA, PRAZOINICIAL, RESERVA1, TOTAL, "
                                 "GERARFINANCEIRO from OC where CODEMPRESA = 1 and CODOC = 1202");
    ASSERT_EQ(linha.size(), 1);
    EXPECT_EQ(linha[0][0].toInt(), 501);
    EXPECT_EQ(linha[0][1].toInt(), 2);
    EXPECT_TRUE(linha[0][2].isNull()); // empty: none
    EXPECT_EQ(linha[0][3].toInt(), 2);
    // Dates come back as text with a midnight time.
    EXPECT_EQ(linha[0][4].toString(), "2013-03-05 00:00:00");
    EXPECT_EQ(linha[0][5].toString(), "2013-04-05 00:00:00");
    EXPECT_EQ(linha[0][6].toString(), "R1");
    EXPECT_EQ(linha[0][7].toDouble(), 100.0);
    EXPECT_EQ(linha[0][8].toString(), "S");
}

// Work typed before the order has a number sits under order 0 and the user's code; the insert
// moves it to the new number.
TEST_F(RotinasSalva, NovaOrdemLevaOTrabalhoEmCursoDoUsuario) {
    // Instalments and delivery details typed on order "0" by users 1 and 2.
    for (int usuario : {1, 2})
        db.insert("TEMP_CONDESPOC", {{"CODUSUARIO", usuario},
                                     {"CODEMPRESA", 1},
                                     {"CODOC", 0},
                                     {"VENCIMENTO", date("2013-05-01")},
                                     {"VALOR", 50}});
    db.insert("TEMP_DETALHESITENSOC", {{"CODUSUARIO", 1},
                                       {"CODEMPRESA", 1},
                                       {"CODOC", 0},
                                       {"CODIE", "CH-1"},
                                       {"CODFAMILIA", 10},
                                       {"CODEVENTO", 1},
                                       {"PRAZO", date("2013-04-01")}});
    const qint64 oc = novaOrdem();
    // Only user 1 (the caller) has their instalment moved; user 2's row stays under order 0.
    EXPECT_EQ(db.count("TEMP_CONDESPOC", "CODUSUARIO = 1 and CODOC = ?", {oc}), 1);
    EXPECT_EQ(db.count("TEMP_CONDESPOC", "CODUSUARIO = 2 and CODOC = 0"), 1);
    // The delivery detail typed by user 1 is moved to the new order as well.
    EXPECT_EQ(db.count("TEMP_DETALHESITENSOC", "CODOC = ?", {oc}), 1);
}

TEST_F(RotinasSalva, AlteraOrdemGravaOCabecalhoERecusaOrdemAusente) {
    const qint64 oc = novaOrdem();
    // Alteration: the supplier changes to 502, an empty payment condition becomes null, and the
    // total and financial flag are replaced.
    chama("C_ALTERAOC", {{"XCODUSUARIO", 1},
                         {"XCODEMPRESA", "1"},
                         {"XCODOC", QString::number(oc)},
                         {"XGERARFINANCEIRO", "N"},
                         {"XCODFORNECEDOR", 502},
                         {"XCODCONDPGTO", ""},
                         {"XDATA", date("2013-03-06")},
                         {"XTOTAL", 250.5}});
    EXPECT_EQ(saida("XRESULTADO"), 0);
    const auto linha = db.select("select CODFORNECEDOR, CODCONDPGTO, GERARFINANCEIRO, TOTAL, "
                                 "PRAZOINICIAL from OC where CODOC = ?",
                                 {oc});
    EXPECT_EQ(linha[0][0].toInt(), 502);
    EXPECT_TRUE(linha[0][1].isNull());
    EXPECT_EQ(linha[0][2].toString(), "N");
    EXPECT_EQ(linha[0][3].toDouble(), 250.5);
    // PRAZOINICIAL was not passed and keeps its insert value, so parameters left unset do not
    // overwrite columns.
    EXPECT_EQ(linha[0][4].toString(), "2013-04-05 00:00:00"); // kept from the insert
    // Altering an order number that does not exist raises an error instead of returning a result
    // code.
    EXPECT_THROW(chama("C_ALTERAOC", {{"XCODEMPRESA", 1},
                                      {"XCODOC", 9999},
                                      {"XCODFORNECEDOR", 501},
                                      {"XDATA", date("2013-03-06")}}),
                 DatabaseError);
}

TEST_F(RotinasSalva, RateioDoDocumentoVaiParaONumeroDaOrdem) {
    // Rebuilds the apportionment in progress: two lines of user 1 with sequences 4 and 9 and 60/40
    // percent, plus one of user 2 that the save of user 1 must leave out.
    const auto rateioDoUsuario = [this](int codRateio) {
        db.exec("delete from TEMP_RATEIO_DOCUMENTO");
        db.rows("TEMP_RATEIO_DOCUMENTO",
                {"CODEMPRESA", "CODUSUARIO", "CODSEQ", "CODRATEIO", "CODCCPROJETOS", "TIPO_DOC",
                 "PERCENTUAL"},
                {{1, 1, 4, codRateio, 10, "OC", 60},
                 {1, 1, 9, codRateio, 20, "OC", 40},
                 {1, 2, 1, 77, 30, "OC", 100}}); // another user's
    };
    // Reads the apportionment stored for an order, kept under type OC with the order number as the
    // document.
    const auto salvos = [this](qint64 oc) {
        return db.select("select CODRATEIO, CODSEQ, CODPESSOA, NUMSERIE, CODCCPROJETOS, PERCENTUAL "
                         "from RATEIO_DOCUMENTO where TIPO_DOC = 'OC' and DOC = ? order by CODSEQ",
                         {oc});
    };
    rateioDoUsuario(5);
    const qint64 oc = novaOrdem();
    auto linhas = salvos(oc);
    ASSERT_EQ(linhas.size(), 2);
    // Sequences 4 and 9 become 1 and 2, the supplier 501 is filled in as the person and the series
    // is 0, while code 5 and the percentages are kept.
    EXPECT_EQ(linhas[0], (QVariantList{5, 1, 501, 0, 10, 60}));
    EXPECT_EQ(linhas[1], (QVariantList{5, 2, 501, 0, 20, 40}));

    // Saved again: replaced, not added.
    chama("C_ALTERAOC", {{"XCODUSUARIO", 1},
                         {"XCODEMPRESA", 1},
                         {"XCODOC", oc},
                         {"XCODFORNECEDOR", 501},
                         {"XDATA", date("2013-03-06")}});
    // A second save of the same order leaves two lines, not four.
    EXPECT_EQ(salvos(oc).size(), 2);

    // A copy brings the original's code: the copy gets a new one.
    const qint64 copia = novaOrdem(1, int(oc));
    linhas = salvos(copia);
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_NE(linhas[0][0].toInt(), 5);
    EXPECT_EQ(salvos(oc).size(), 2);

    // No lines in progress: the order keeps no apportionment.
    db.exec("delete from TEMP_RATEIO_DOCUMENTO where CODUSUARIO = 1");
    // With nothing in progress for user 1, the save removes the order's stored apportionment.
    chama("C_ALTERAOC", {{"XCODUSUARIO", 1},
                         {"XCODEMPRESA", 1},
                         {"XCODOC", oc},
                         {"XCODFORNECEDOR", 501},
                         {"XDATA", date("2013-03-06")}});
    EXPECT_TRUE(salvos(oc).isEmpty());
}

TEST_F(RotinasSalva, DescricaoDaCondicaoDePagamento) {
    // Known condition 2 returns its description.
    EXPECT_EQ(chama("BUSCACONDPGTO", {{"XCODCONDPGTO", 2}}).paramByName("XDESCRICAO").asString(),
              "30/60 dias");
    // An unknown code returns an empty description, not an error.
    EXPECT_EQ(chama("BUSCACONDPGTO", {{"XCODCONDPGTO", 0}}).paramByName("XDESCRICAO").asString(),
              "");
}

TEST_F(RotinasSalva, CondicaoEspecialDaOrdem) {
    // Shared inputs of the special-condition routines: user 1, company 1, order 1300.
    const Valores ordem{{"XCODUSUARIO", 1}, {"XCODEMPRESA", "1"}, {"XCODOC", "1300"}};
    db.rows("TEMP_CONDESPOC", {"CODUSUARIO", "CODEMPRESA", "CODOC", "VENCIMENTO", "VALOR"},
            {{1, 1, 1300, date("2013-05-01"), 600.0},
             {1, 1, 1300, date("2013-06-01"), 400.5},
             {2, 1, 1300, date("2013-07-01"), 99.0}});
    // Only user 1's instalments are summed: 600 + 400.5 = 1000.5; user 2's 99 is left out.
    EXPECT_DOUBLE_EQ(
        chama("C_CALCULATOTALCONDESPECIAL", ordem).paramByName("XTOTALESPECIAL").asFloat(), 1000.5);

    // Stored unpaid instalments are replaced by the user's.
    db.insert(
        "CONDESPOC",
        {{"CODEMPRESA", 1}, {"CODOC", 1300}, {"VENCIMENTO", date("2013-04-01")}, {"VALOR", 5}});
    // Deletes the stored unpaid instalment of 5, then the include copies user 1's two rows in its
    // place.
    chama("C_EXCLUICONDESPORDEMCOMPRA", ordem);
    EXPECT_EQ(saida("XRESULTADO"), 0);
    chama("C_INCLUICONDESPORDEMCOMPRA", ordem);
    EXPECT_EQ(saida("XRESULTADO"), 0);
    EXPECT_EQ(db.select("select date(VENCIMENTO), VALOR from CONDESPOC order by VENCIMENTO"),
              (QList<QVariantList>{{"2013-05-01", 600.0}, {"2013-06-01", 400.5}}));

    // Inserted again over stored ones: a due day twice, nothing added.
    chama("C_INCLUICONDESPORDEMCOMPRA", ordem);
    // A second include over the stored rows finds a due day already present, returns 1 and adds
    // nothing.
    EXPECT_EQ(saida("XRESULTADO"), 1);
    EXPECT_EQ(db.count("CONDESPOC"), 2);

    // An instalment already paid in part: nothing deleted.
    db.exec("update CONDESPOC set VALORPAGO = 100 where date(VENCIMENTO) = '2013-05-01'");
    // Once an instalment has VALORPAGO of 100, the delete returns 1 and keeps both rows.
    chama("C_EXCLUICONDESPORDEMCOMPRA", ordem);
    EXPECT_EQ(saida("XRESULTADO"), 1);
    EXPECT_EQ(db.count("CONDESPOC"), 2);
}

TEST_F(RotinasSalva, LinhasDeItemEDeServico) {
    // An item line whose received quantity equals its quantity (10 of 10) is stored with status F.
    linha(1300, "CH-1", "ITEM", 10, 5.5, 10);
    EXPECT_EQ(saida("XRESULTADO"), 0);
    // The service line is stored under stage 7 found from code PINT-01, with status A.
    linha(1300, "PINT-01", "SERV", 1, 900);
    EXPECT_EQ(saida("XRESULTADO"), 0);
    EXPECT_EQ(db.select("select CODFAMILIA, CODIE, QTDADE, PRECO, ICMS, STATUS from ITENSOC"),
              (QList<QVariantList>{{10, "CH-1", 10.0, 5.5, 18.0, "F"}}));
    EXPECT_EQ(db.select("select CODETAPA, QTDADE, PRECO, date(PRAZO), STATUS from ITENSOCSERVICO"),
              (QList<QVariantList>{{7, 1.0, 900.0, "2013-04-01", "A"}}));

    // The same line twice is refused and writes nothing.
    linha(1300, "CH-1", "ITEM", 3, 1);
    EXPECT_EQ(saida("XRESULTADO"), 1);
    linha(1300, "PINT-01", "SERV", 3, 1);
    EXPECT_EQ(saida("XRESULTADO"), 1);
    EXPECT_EQ(db.scalar("select QTDADE from ITENSOC").toDouble(), 10.0);
    // A service code with no stage raises an error rather than a result code.
    EXPECT_THROW(linha(1300, "NADA", "SERV", 1, 1), DatabaseError);

    // Deletes a line by code, family and origin and returns its result code.
    const auto exclui = [this](const char* codigo, int familia, const char* origem) {
        return chama("C_EXCLUIITEMSERVICOOC", {{"XCODEMPRESA", "1"},
                                               {"XCODOC", 1300},
                                               {"XCODIGO", codigo},
                                               {"XCODFAMILIA", familia},
                                               {"XORIGEM", origem}})
            .paramByName("XRESULTADO")
            .asInteger();
    };
    EXPECT_EQ(exclui("CH-1", 10, "ITEM"), 0);
    EXPECT_EQ(exclui("PINT-01", 0, "SERV"), 0);
    EXPECT_EQ(db.count("ITENSOC") + db.count("ITENSOCSERVICO"), 0);
    // Deleting a line that is gone returns 1.
    EXPECT_EQ(exclui("CH-1", 10, "ITEM"), 1); // no such line any more
}

// The save deletes every stored line and inserts it again with its
// quotation quantity: the quotation records come out as after one save.
TEST_F(RotinasSalva, CotacaoDaLinhaSubstituidaAoSalvarDeNovo) {
    // One save round: the item line with its quotation quantity set to twice its quantity, then
    // the service line with its quotation.
    const auto salva = [this](double qtdade) {
        linha(1300, "CH-1", "ITEM", qtdade, 5);
        chama("C_CRUD_ITEMOC_COTACAO", {{"XCODEMPRESA", 1},
                                        {"XCODCOTACAO", 40},
                                        {"XCODOC", 1300},
                                        {"XCODFAMILIA", 10},
                                        {"XCODIE", "CH-1"},
                                        {"XQTDADEATENDIDA", qtdade * 2},
                                        {"XOPERACAO", "I"}});
        linha(1300, "PINT-01", "SERV", 1, 900);
        chama("C_CRUD_SERVICOOC_COTACAO", {{"XCODEMPRESA", 1},
                                           {"XCODCOTACAO", 40},
                                           {"XCODOC", 1300},
                                           {"XCODETAPA", 0},
                                           {"XCODIGO", "PINT-01"},
                                           {"XQTDADEATENDIDA", 1.0},
                                           {"XOPERACAO", "I"}});
    };
    // First round with 4 units writes a quotation quantity of 8.
    salva(4);
    chama("C_EXCLUIITEMSERVICOOC", {{"XCODEMPRESA", 1},
                                    {"XCODOC", 1300},
                                    {"XCODIGO", "CH-1"},
                                    {"XCODFAMILIA", 10},
                                    {"XORIGEM", "ITEM"}});
    chama("C_EXCLUIITEMSERVICOOC", {{"XCODEMPRESA", 1},
                                    {"XCODOC", 1300},
                                    {"XCODIGO", "PINT-01"},
                                    {"XCODFAMILIA", 0},
                                    {"XORIGEM", "SERV"}});
    // Deleting the lines also removes their quotation records.
    EXPECT_EQ(db.count("ITEMOC_COTACAO") + db.count("SERVICOOC_COTACAO"), 0);
    // Second round with 6 units leaves a single record of 6 x 2 = 12, not 8 and 12.
    salva(6);
    EXPECT_EQ(db.select("select CODCOTACAO, QTDADE_ATENDIDA from ITEMOC_COTACAO"),
              (QList<QVariantList>{{40, 12.0}}));
    EXPECT_EQ(db.count("SERVICOOC_COTACAO"), 1);
}

TEST_F(RotinasSalva, CoeficienteDoFornecedorNuncaZero) {
    // Supplier 502 has the item with coefficient 0.
    db.insert("FORNECEDORIE", {{"CODEMPRESA", 1},
                               {"CODPESSOA", 502},
                               {"CODFAMILIA", 10},
                               {"CODIE", "CH-1"},
                               {"COEFENTRADA", 0}});
    struct Caso {
        int fornecedor;
        int familia;
        const char* codigo;
        double coeficiente;
    };
    // Stored 2 is returned as 2; a stored 0 (502) and no row at all (503) both give 1, and a
    // service (family 0) gives 1.
    for (const Caso& c : {Caso{501, 10, "CH-1", 2.0}, Caso{502, 10, "CH-1", 1.0},
                          Caso{503, 10, "CH-1", 1.0}, Caso{501, 0, "PINT-01", 1.0}}) {
        SCOPED_TRACE(c.fornecedor);
        EXPECT_EQ(chama("C_VERIFICACOEFICIENTE", {{"XCODEMPRESA", 1},
                                                  {"XCODFAMILIA", c.familia},
                                                  {"XCODIE", c.codigo},
                                                  {"XCODFORNECEDOR", c.fornecedor}})
                      .paramByName("XCOEFICIENTE")
                      .asFloat(),
                  c.coeficiente);
    }
}

class ConfirmaOrdem : public RotinasSalva {
protected:
    // Order 1300 due 2013-04-05: 10 x CH-1 at 9 net (discount 10 over the
    // line), IPI 10 %, ICMS-ST 3, 4 invoiced, and the service at 100 of
    // which nothing is invoiced. To invoice: 3 - 10 + 6 x 10 x 1.1 + 100
    // = 159.00.
    ConfirmaOrdem() {
        // Order 1300 with normal condition 2 and financial due day; C_CONFIRMAOC schedules its
        // payable under this due day.
        db.insert("OC", {{"CODEMPRESA", 1},
                         {"CODOC", 1300},
                         {"DATA", date("2013-03-05")},
                         {"PRAZOFINANCEIRO", date("2013-04-05")},
                         {"CODFORNECEDOR", 501},
                         {"CODCONDPGTO", 2}});
        // The item line: the gross unit price is 9 + 10 / 10 = 10, 6 units are still open, and 6 x
        // 10 x 1.1 = 66, plus ICMS-ST 3 and minus the discount 10, gives 59.
        db.insert("ITENSOC", {{"CODEMPRESA", 1},
                              {"CODOC", 1300},
                              {"CODFAMILIA", 10},
                              {"CODIE", "CH-1"},
                              {"QTDADE", 10},
                              {"QTDADEFATURADA", 4},
                              {"PRECO", 9},
                              {"DESCONTO", 10},
                              {"IPI", 10},
                              {"ICMSST", 3}});
        // The service adds 100 with nothing invoiced, making 59 + 100 = 159.
        db.insert(
            "ITENSOCSERVICO",
            {{"CODEMPRESA", 1}, {"CODOC", 1300}, {"CODETAPA", 7}, {"QTDADE", 1}, {"PRECO", 100}});
    }
    // Confirms order 1300 in currency 1 with accounts cost center 212 and an empty project cost
    // center; 0 means confirmed.
    qint64 confirma() {
        chama("C_CONFIRMAOC", {{"XCODEMPRESA", "1"},
                               {"XCODMOEDA", 1},
                               {"XCODOC", 1300},
                               {"XCODCCCONTAS", 212},
                               {"XCODCCPROJETOS", ""}});
        return saida("XRESULTADO");
    }
    // Every provisional payable of the database ordered by due day; each confirmation test has
    // only order 1300.
    QList<QVariantList> programacao() {
        return db.select("select date(VENCIMENTO), VALOR from PROGPAGARPROV order by VENCIMENTO");
    }
};

TEST_F(ConfirmaOrdem, CondicaoNormalProgramaOTotalAFaturarNoPrazoReal) {
    EXPECT_EQ(confirma(), 0);
    // Normal condition: one payable of the whole 159 on the order's financial due day.
    EXPECT_EQ(programacao(), (QList<QVariantList>{{"2013-04-05", 159.0}}));
    // A second confirmation replaces the payable instead of adding one.
    EXPECT_EQ(confirma(), 0); // confirmed again: written anew
    EXPECT_EQ(programacao().size(), 1);
}

TEST_F(ConfirmaOrdem, CondicaoEspecialTemDeFecharOTotalAFaturar) {
    // With no payment condition, the order is confirmed against its special instalments.
    db.exec("update OC set CODCONDPGTO = null");
    db.rows("CONDESPOC", {"CODEMPRESA", "CODOC", "VENCIMENTO", "VALOR"},
            {{1, 1300, date("2013-05-01"), 100.0}, {1, 1300, date("2013-06-01"), 59.0}});
    // 100 + 59 = 159 matches the total, and each instalment becomes a payable on its own due day.
    EXPECT_EQ(confirma(), 0);
    EXPECT_EQ(programacao(), (QList<QVariantList>{{"2013-05-01", 100.0}, {"2013-06-01", 59.0}}));
    // A cent apart passes; two are refused, and nothing is written.
    db.exec("update CONDESPOC set VALOR = 58.99 where VALOR = 59");
    // 100 + 58.99 = 158.99 is one cent short and is still accepted.
    EXPECT_EQ(confirma(), 0);
    EXPECT_EQ(programacao().at(1).at(1), 58.99);
    db.exec("update CONDESPOC set VALOR = 58.98 where VALOR = 58.99");
    // 158.98 is two cents short: result 2, and the payables of the last accepted confirmation
    // stay.
    EXPECT_EQ(confirma(), 2);
    EXPECT_EQ(programacao().at(1).at(1), 58.99); // as before
    // However many units are open: 3.400 units of 0,93 are 3.162,00 to
    // invoice, and a payable of a single real less is refused.
    db.exec("update ITENSOC set QTDADE = 3400, QTDADEFATURADA = 0, PRECO = 0.93, DESCONTO = 0, "
            "IPI = 0, ICMSST = 0");
    db.exec("delete from ITENSOCSERVICO");
    db.exec("update CONDESPOC set VALOR = 3161 where VALOR = 100");
    db.exec("update CONDESPOC set VALOR = 0 where VALOR = 58.98");
    // Instalments of 3161 and 0 sum to one unit less than 3162 and are refused.
    EXPECT_EQ(confirma(), 2);
    db.exec("update CONDESPOC set VALOR = 3162 where VALOR = 3161");
    // 3162 and 0 pass, and only the instalment of 3162 becomes a payable.
    EXPECT_EQ(confirma(), 0);
    EXPECT_EQ(programacao(), (QList<QVariantList>{{"2013-05-01", 3162.0}}));
}

// Whole numbers as SQLite keeps them (integers): the gross price of a
// discount spread over the quantity is still decimal, so the payable is
// the editor's total to invoice; and a special condition whose single
// instalment is that total is confirmed.
TEST_F(RotinasSalva, ConfirmacaoComNumerosInteirosDivideEmDecimal) {
    // Each case is an order with one item line; `aPagar` is the expected payable rounded to cents,
    // 0 meaning none.
    const struct {
        int qtdade, faturada, preco, desconto, ipi, icmsSt;
        double aPagar;
    } casos[] = {
        {3, 0, 506, 100, 0, 0, 1518.00}, // -100 + 3 x (506 + 100 / 3)
        {7, 2, 10, 10, 0, 0, 47.14},     // -10 + 5 x (10 + 10 / 7)
        {3, 0, 99, 1, 10, 5, 331.80},    // 5 - 1 + 3 x (99 + 1 / 3) x 1,1
        {4, 4, 25, 3, 5, 2, 0},          // all invoiced: -3 gives 0
    };
    // Each case gets its own order number from 1400, so the payable query can select it.
    int oc = 1400;
    for (const auto& c : casos) {
        SCOPED_TRACE(oc);
        db.insert("OC", {{"CODEMPRESA", 1},
                         {"CODOC", oc},
                         {"DATA", date("2013-03-05")},
                         {"PRAZOFINANCEIRO", date("2013-04-05")},
                         {"CODFORNECEDOR", 501},
                         {"CODCONDPGTO", 2}});
        db.insert("ITENSOC", {{"CODEMPRESA", 1},
                              {"CODOC", oc},
                              {"CODFAMILIA", 10},
                              {"CODIE", "CH-1"},
                              {"QTDADE", c.qtdade},
                              {"QTDADEFATURADA", c.faturada},
                              {"PRECO", c.preco},
                              {"DESCONTO", c.desconto},
                              {"IPI", c.ipi},
                              {"ICMSST", c.icmsSt}});
        // Confirmation inputs of the current order, used again for the special condition.
        const Valores ordem{{"XCODEMPRESA", "1"},
                            {"XCODMOEDA", 1},
                            {"XCODOC", oc},
                            {"XCODCCCONTAS", 212},
                            {"XCODCCPROJETOS", ""}};
        chama("C_CONFIRMAOC", ordem);
        EXPECT_EQ(saida("XRESULTADO"), 0);
        const auto pagar =
            db.select(QStringLiteral("select VALOR from PROGPAGARPROV where CODOC = %1").arg(oc));
        // When nothing is left to pay, no payable row is written.
        EXPECT_EQ(pagar, c.aPagar == 0 ? QList<QVariantList>{}
                                       : QList<QVariantList>{{QVariant(c.aPagar)}});

        // The special condition: one instalment of that total.
        if (c.aPagar != 0) {
            // Removing the condition and storing one instalment equal to the payable checks that
            // the special condition takes the same total, e.g. 47.14 in the second case.
            db.exec(QStringLiteral("update OC set CODCONDPGTO = null where CODOC = %1").arg(oc));
            db.insert("CONDESPOC", {{"CODEMPRESA", 1},
                                    {"CODOC", oc},
                                    {"VENCIMENTO", date("2013-05-01")},
                                    {"VALOR", c.aPagar}});
            chama("C_CONFIRMAOC", ordem);
            EXPECT_EQ(saida("XRESULTADO"), 0);
        }
        ++oc;
    }
}

// Instalments are money: summed in decimal, 100,10 + 200,20 is 300,30.
TEST_F(RotinasSalva, SomaDasParcelasEmDecimal) {
    // Two instalments of user 1 whose doubles do not add up to exactly 300.3.
    db.rows("TEMP_CONDESPOC", {"CODUSUARIO", "CODEMPRESA", "CODOC", "VENCIMENTO", "VALOR"},
            {{1, 1, 1300, date("2013-05-01"), 100.1}, {1, 1, 1300, date("2013-06-01"), 200.2}});
    // Exact equality with 300.3 holds only if the routine sums in decimal.
    EXPECT_EQ(chama("C_CALCULATOTALCONDESPECIAL",
                    {{"XCODUSUARIO", 1}, {"XCODEMPRESA", "1"}, {"XCODOC", "1300"}})
                  .paramByName("XTOTALESPECIAL")
                  .asFloat(),
              300.3);
}

TEST_F(RotinasSalva, DetalhesDeEntregaDoUsuarioSaoGravados) {
    // Delivery details in progress: two lines of user 1 and one of user 2 for the same order.
    db.rows("TEMP_DETALHESITENSOC",
            {"CODUSUARIO", "CODEMPRESA", "CODOC", "CODIE", "CODFAMILIA", "CODEVENTO", "PRAZO",
             "QTDADE"},
            {{1, 1, 1300, "CH-1", 10, 1, date("2013-04-01"), 4.0},
             {1, 1, 1300, "CH-1", 10, 1, date("2013-04-15"), 6.0},
             {2, 1, 1300, "CH-1", 10, 2, date("2013-04-20"), 1.0}});
    db.insert("TEMP_DETALHESITENSOCSERVICO", {{"CODUSUARIO", 1},
                                              {"CODEMPRESA", 1},
                                              {"CODOC", 1300},
                                              {"CODETAPA", 7},
                                              {"CODEVENTO", 1},
                                              {"PRAZO", date("2013-04-02")}});
    // An older stored detail that the load must replace.
    db.insert("DETALHESITENSOC", {{"CODEMPRESA", 1},
                                  {"CODOC", 1300},
                                  {"CODIE", "OLD"},
                                  {"CODFAMILIA", 10},
                                  {"CODEVENTO", 9},
                                  {"PRAZO", date("2013-01-01")}});
    // Loading for user 1 writes that user's details of order 1300 in place of those stored.
    chama("F_CARREGA_DETALHESOC", {{"XCODUSUARIO", 1}, {"XCODEMPRESA", 1}, {"XCODOC", 1300}});
    // Only user 1's two item details remain; the old line and user 2's line are absent.
    EXPECT_EQ(db.select("select CODIE, date(PRAZO), QTDADE from DETALHESITENSOC order by PRAZO"),
              (QList<QVariantList>{{"CH-1", "2013-04-01", 4.0}, {"CH-1", "2013-04-15", 6.0}}));
    // The service detail of stage 7 is stored as well.
    EXPECT_EQ(db.count("DETALHESITENSOCSERVICO", "CODETAPA = 7"), 1);
}

TEST_F(RotinasSalva, ProgramacaoAtendidaPelaOrdem) {
    // Purchase schedules of stock items (31 and 33) and one of services (32).
    db.rows("PROGRAMACAOCOMPRAS", {"CODEMPRESA", "CODPROG", "CODFAMILIA", "CODIE", "QTDADE"},
            {{1, 31, 10, "CH-1", 5}, {1, 33, 10, "CH-1", 2}});
    db.rows("PROGCOMPRASSERVICO", {"CODEMPRESA", "CODPROG", "CODETAPA", "QTDADE"}, {{1, 32, 7, 1}});
    // Marks schedule `prog` of an origin as met by order `oc`, with user 1 and activity log type
    // 2.
    const auto atende = [this](int prog, const char* origem, int oc) {
        chama("C_ATUALIZAPROGRAMACAOCOMPRAS", {{"XORIGEM", origem},
                                               {"XCODPROG", prog},
                                               {"XATENDIDOPOR", oc},
                                               {"XCODUSUARIO", 1},
                                               {"XTIPOLOGATIVIDADES", 2}});
    };
    // Stock schedule 31 and service schedule 32 are both met by order 1300.
    atende(31, "ESTOQUE", 1300);
    atende(32, "SERVICO", 1300);
    EXPECT_EQ(db.select("select CODPROG from PROGCOMPRASSERVICO where ATENDIDAPOR = 1300"),
              (QList<QVariantList>{{32}}));
    // Clears the met-by mark of stock schedule 31.
    chama("C_LIMPA_ATENDIDAPOR_PRGCOMPRAS",
          {{"XCODPROG", 31}, {"XORIGEM", "ESTOQUE"}, {"XCODUSUARIO", 1}});
    EXPECT_EQ(db.select("select CODPROG, ATENDIDAPOR from PROGRAMACAODECOMPRAS where "
                        "CODEMPRESA = 1 order by 1"),
              (QList<QVariantList>{{31, QVariant()}, {32, 1300}, {33, QVariant()}}));
    // A number of another origin, or of none: refused, nothing marked.
    EXPECT_THROW(atende(31, "SERVICO", 1300), DatabaseError);
    EXPECT_THROW(atende(33, "OUTRA", 1300), DatabaseError);
    EXPECT_EQ(db.count("PROGRAMACAODECOMPRAS", "ATENDIDAPOR is not null"), 1);
}

} // namespace
