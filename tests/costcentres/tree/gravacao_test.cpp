// The tree's writes: their results, messages and refusals, and who ends
// the transaction.
#include "costcentres/centrosfixture.h"

#include "datamodules/dmCadastro.h"
#include "datamodules/dmDados.h"
#include "db/storedproc.h"
#include "services/uErro.h"

namespace {

// No mask row is seeded here, and the component works on the "CONTAS" tree.
class Gravacao : public CentrosFixture {
protected:
    Gravacao() {
        centro(true, 100, 0, "10", "Receitas", "1");
        centro(true, 110, 100, "10.1", "Vendas", "1.01");
        centro(true, 200, 0, "20", "Despesas", "2");
        centro(false, 1, 0, "1", "Produção", "P.1");
        cc = std::make_unique<TCentroCustos>(nullptr, "CONTAS");
    }

    // A write of the caller inside the transaction, to see whether it
    // stays, goes with a commit or is undone.
    void escritaDoChamador() {
        dmDados->IniciaTransacao();
        db.exec("insert into LOGACAO (CODUSUARIO, DATAHORA, ACAO) values (7, "
                "'2013-03-01 00:00:00', 'antes')");
    }
    bool escritaFicou() { return db.count("LOGACAO") == 1; }

    // The register's record lock on the centre, which an alteration ends.
    static void trava(const QString& arvore) {
        kovrel::db::StoredProc& sp = *dmCadastro->spLockCCContas;
        sp.paramByName("xCodEmpresa").setAsInteger(1);
        sp.paramByName("xCodigo").setAsString(arvore);
        sp.execProc();
        ASSERT_EQ(sp.paramByName("xResultado").asInteger(), 1);
    }

    // Fixed extra values, so tests vary only the tree code, description and code used. The stored
    // row shows 4 as the DRE group, with "3.1.9" as the accounting code and "REC" as the category.
    int inclui(const QString& arvore, const QString& descricao, const QString& usado, bool& erro) {
        return cc->IncluiCentroCustos(4, arvore, descricao, usado, false, false, "3.1.9", "REC",
                                      erro, 1);
    }

    std::unique_ptr<TCentroCustos> cc;
};

// Codigo names the parent, so the new centre hangs under 100 at level 2.
TEST_F(Gravacao, IncluiAddsAChildOfTheCurrentCentreAndLeavesTheTransaction) {
    cc->Codigo = "10";
    escritaDoChamador();
    bool erro = false;
    const int novo = inclui("10.2", "Receitas Financeiras", "1.02", erro);
    EXPECT_FALSE(erro);
    // The highest code for the company is 200, so the new centre gets 201.
    EXPECT_EQ(novo, 201); // the company's highest code plus one
    // The insertion leaves the transaction open, and the caller commits it.
    EXPECT_TRUE(dmDados->EmTransacao());
    dmDados->ConfirmaTransacao();
    EXPECT_EQ(db.select("select c.DESCRICAO, c.CODUSADO, c.NIVEL, c.ANALITICA, c.CODCONTABIL, "
                        "c.CDCATEGORIACONTACONTABIL, c.D1002_COD_GRUPO_DRE, c.FLUXOCAIXA, "
                        "c.INATIVO, f.CODCCCONTASPAI, f.CODARVORE, f.ULTCODGERADO from CCCONTAS "
                        "c join FILHOCCCONTAS f on f.CODEMPRESA = c.CODEMPRESA and "
                        "f.CODCCCONTASFILHO = c.CODCCCONTAS where c.CODCCCONTAS = 201"),
              QList<QVariantList>({{"Receitas Financeiras", "1.02", 2, "S", "3.1.9", "REC", 4, 1,
                                    "Não", 100, "10.2", 2}}));
    EXPECT_TRUE(escritaFicou());
}

// Each refusal must raise an Erro with its text and set the error flag. It must also leave both
// the centres and the caller's open transaction as they were.
TEST_F(Gravacao, RefusedWritesRaiseTheirTextAndLeaveNothing) {
    struct {
        const char* label;
        std::function<void(TCentroCustos&, bool&)> grava;
        const char* texto;
    } const cases[] = {
        {"insertion with a code used taken",
         [this](TCentroCustos& c, bool& e) {
             c.Codigo = "10";
             inclui("10.2", "Outra", "2", e);
         },
         "Este código usado já foi cadastrado!"},
        {"insertion under a parent that is gone",
         [this](TCentroCustos& c, bool& e) {
             // No centre has tree code "30", so there is no parent to insert under.
             c.Codigo = "30";
             inclui("30.1", "Outra", "3.01", e);
         },
         "Selecione um centro de custos primeiramente!"},
        {"alteration to another centre's code used",
         [](TCentroCustos& c, bool& e) {
             // The code used "2" already belongs to centre 200.
             trava("10.1");
             c.Codigo = "10.1";
             c.AlteraCentroCustos(0, "Vendas", "2", false, false, "", "", e, 0);
         },
         "Este código usado já foi cadastrado!"},
        {"alteration of a centre that is gone",
         [](TCentroCustos& c, bool& e) {
             c.Codigo = "10.9";
             c.AlteraCentroCustos(0, "Vendas", "1.09", false, false, "", "", e, 0);
         },
         "Este registro não existe mais!"},
        {"alteration of a centre this session did not lock",
         [](TCentroCustos& c, bool& e) {
             // Centre 20 exists but was not locked here, and that gives the same text as a missing
             // centre.
             c.Codigo = "20";
             c.AlteraCentroCustos(0, "Vendas", "2", false, false, "", "", e, 0);
         },
         "Este registro não existe mais!"},
    };
    // Counted before any case runs, so every case must leave the number of centres unchanged.
    const int centros = db.count("CCCONTAS");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        escritaDoChamador();
        bool erro = false;
        try {
            c.grava(*cc, erro);
            // Reached only if the write returned without raising.
            ADD_FAILURE() << "not refused";
        } catch (const Erro& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.texto));
        }
        EXPECT_TRUE(erro);
        // The caller's transaction is the caller's to end.
        EXPECT_TRUE(dmDados->EmTransacao());
        dmDados->ConfirmaTransacao();
        EXPECT_TRUE(escritaFicou());
        EXPECT_EQ(db.count("CCCONTAS"), centros);
        // The alteration cases must not have touched centre 110's description or code used.
        EXPECT_EQ(db.count("CCCONTAS", "DESCRICAO = 'Vendas' and CODUSADO = '1.01'"), 1);
        // Cleared so that the next case's check counts only its own row.
        db.exec("delete from LOGACAO");
    }
    // Refusals are raised, not shown as messages.
    EXPECT_TRUE(mensagens().isEmpty());
}

// An empty description is stopped before any database work. Insertion returns -1 and alteration
// returns 0, the error flag stays false, and one message is shown for each call.
TEST_F(Gravacao, AnEmptyDescriptionIsRefusedBeforeTheDatabase) {
    bool erro = false;
    cc->Codigo = "10";
    EXPECT_EQ(inclui("10.2", "", "1.02", erro), -1);
    cc->Codigo = "10.1";
    EXPECT_EQ(cc->AlteraCentroCustos(0, "", "1.01", false, false, "", "", erro, 0), 0);
    EXPECT_FALSE(erro);
    EXPECT_EQ(mensagens(),
              QStringList(2, "Você deve especificar um nome para o centro de custos!"));
    EXPECT_EQ(db.count("CCCONTAS", "CODCCCONTAS = 201"), 0);
}

// Keeping the centre's own code used "1.01" is not taken as a duplicate.
TEST_F(Gravacao, AlteraKeepsItsOwnCodeUsed) {
    trava("10.1");
    cc->Codigo = "10.1";
    bool erro = false;
    EXPECT_EQ(
        cc->AlteraCentroCustos(0, "Vendas de Produtos", "1.01", false, false, "", "", erro, 1), 1);
    EXPECT_FALSE(erro);
    EXPECT_EQ(db.scalar("select DESCRICAO from CCCONTAS where CODCCCONTAS = 110"),
              "Vendas de Produtos");
}

// Deletion ends the transaction itself: it commits when the centre goes and rolls back when it is
// refused. The caller's row follows that outcome.
TEST_F(Gravacao, ExcluiCommitsOrRollsBack) {
    // A booking on 110 blocks deleting "10", because 110 lies in its sub-tree.
    db.insert("LANCAMENTOREALIZADO", {{"CODLANCAMENTO", 1},
                                      {"CODEMPRESA", 1},
                                      {"CODCCCONTAS", 110},
                                      {"DATAHORA", "2013-03-01 00:00:00"},
                                      {"VALOR", 10}});
    struct {
        const char* label;
        const char* codigo;
        bool excluido;
        const char* mensagem;
        bool escritaFica;
    } const cases[] = {
        {"a sub-tree with bookings", "10", false, "Este centro de custos tem registros pendentes!",
         false},
        {"a centre that is gone", "10.7", false, "Este registro não existe mais!", false},
        {"a centre without bookings", "20", true, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The recorded dialogs are cleared so that each case's messages are its own.
        dialogs.clear();
        escritaDoChamador();
        cc->Codigo = c.codigo;
        bool erro = false;
        EXPECT_EQ(cc->ExcluiCentroCustos(erro), c.excluido);
        EXPECT_EQ(erro, !c.excluido);
        EXPECT_FALSE(dmDados->EmTransacao()); // ended either way
        EXPECT_EQ(escritaFicou(), c.escritaFica);
        EXPECT_EQ(mensagens(),
                  c.mensagem ? QStringList(QString::fromUtf8(c.mensagem)) : QStringList());
        db.exec("delete from LOGACAO");
    }
    // Only centre 200 was deleted; 100 and 110 survive the refused case.
    EXPECT_EQ(db.count("CCCONTAS", "CODCCCONTAS = 200"), 0);
    EXPECT_EQ(db.count("CCCONTAS", "CODCCCONTAS in (100, 110)"), 2);
}

} // namespace
