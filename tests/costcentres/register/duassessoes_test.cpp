// Two programs on one database file: this test's register, driven by
// hand, and another session on a second connection that deletes, changes
// or replaces the centre the register is altering.
#include "costcentres/register/cadastropormao.h"

#include "db/connection.h"
#include "db/storedproc.h"
#include "erpdb/database.h"
#include "ui/lookupcombo.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using kovrel::testing::click;

namespace {

// One temporary directory serves the whole test program. Each test's database file goes inside it,
// and the directory is removed when the static is destroyed at exit.
QTemporaryDir& pasta() {
    static QTemporaryDir d;
    return d;
}

// The counter gives each fixture a new file: sessoes1.db, sessoes2.db, and so on, so that no test
// sees another's rows. A file is used instead of ":memory:" so that a second connection can open
// the same database.
QString novoArquivo() {
    static int n = 0;
    return pasta().filePath(QStringLiteral("sessoes%1.db").arg(++n));
}

// Projects 5 > 5.2 > 5.2.1; accounts 20 > 20.01 > 20.01.002 (analytic,
// DRE group 4, in the cash flow).
class DuasSessoes : public CadastroPorMao {
protected:
    // This delegating constructor makes the file name once, so the same name reaches both
    // CadastroPorMao and openDatabase.
    DuasSessoes() : DuasSessoes(novoArquivo()) {}
    explicit DuasSessoes(const QString& arquivo) : CadastroPorMao(arquivo) {
        centro(false, 5, 0, "5", "Obras", "P.5");
        centro(false, 52, 5, "5.2", "Galpão", "P.52");
        centro(false, 521, 52, "5.2.1", "Fundações", "P.521");
        centro(true, 200, 0, "20", "Despesas", "2");
        centro(true, 2001, 200, "20.01", "Administrativas", "2.01");
        centro(true, 2002, 2001, "20.01.002", "Aluguel", "2.01.002");
        // DRE groups 4 and 5 both exist so that the other session can move account 2002 from group
        // 4 to group 5 later.
        db.exec("insert into T1002_DRE values (1, 4, 40, 'Despesas administrativas', 'S'), "
                "(1, 5, 50, 'Despesas comerciais', 'S');"
                "update CCCONTAS set D1002_COD_GRUPO_DRE = 4, FLUXOCAIXA = 1, CODCONTABIL = "
                "'3.1.02' where CODCCCONTAS = 2002");
        // The second connection opens the same file only after the fixture rows are written.
        outra = kovrel::erpdb::openDatabase(arquivo);
    }

    // A routine of the other session; its XRESULTADO.
    int naOutra(const char* rotina,
                std::initializer_list<std::pair<const char*, QVariant>> entradas) {
        // This runs the named procedure on the second connection, sets each parameter by name and
        // returns XRESULTADO as an int. The tests expect 1 when the procedure accepts and -1 when
        // it refuses.
        kovrel::db::StoredProc sp(outra.get(), QString::fromLatin1(rotina));
        for (const auto& [nome, valor] : entradas)
            sp.paramByName(QString::fromLatin1(nome)).setValue(valor);
        sp.execProc();
        return int(sp.paramByName(QStringLiteral("XRESULTADO")).asInteger());
    }
    // The lock and unlock procedures take only company 1 and the tree code.
    int travaNaOutra(const char* rotina, const char* arvore) {
        return naOutra(rotina, {{"XCODEMPRESA", 1}, {"XCODIGO", arvore}});
    }
    // XCENTROCUSTOS chooses the tree the deletion works on: "PROJETOS" or "CONTAS" in these tests.
    int excluiNaOutra(const char* tipo, const char* arvore) {
        return naOutra("CAD_EXCLUICENTROCUSTOS", {{"XCODUSUARIO", 3},
                                                  {"XCENTROCUSTOS", tipo},
                                                  {"XCODEMPRESA", 1},
                                                  {"XCODARVORE", arvore}});
    }
    // Each row is (code, tree code, description), joined through FILHOCCPROJETOS and ordered by
    // code, so the chain 5, 52, 521 compares as a whole list.
    QList<QVariantList> projetosGuardados() {
        return db.select("select c.CODCCPROJETOS, f.CODARVORE, c.DESCRICAO from CCPROJETOS c "
                         "join FILHOCCPROJETOS f on f.CODEMPRESA = c.CODEMPRESA and "
                         "f.CODCCPROJETOSFILHO = c.CODCCPROJETOS order by 1");
    }

    std::unique_ptr<kovrel::db::Connection> outra;
};

TEST_F(DuasSessoes, NothingAboveOrBelowACentreBeingAlteredIsDeletedOrLocked) {
    usa([&](TfCadastroCentroCustos& t) {
        projetos(t);
        // This step runs when the data dialog for 5.2.1 opens, while the register holds its lock
        // on that centre.
        roteiro.on([&](QWidget& d) {
            // The other session, while this one's dialog is open.
            for (const char* arvore : {"5.2.1", "5.2", "5"}) {
                SCOPED_TRACE(arvore);
                // The centre and both of its ancestors must refuse both a lock and a deletion from
                // the other session with -1.
                EXPECT_EQ(travaNaOutra("CAD_LOCKCCPROJETOS", arvore), -1);
                EXPECT_EQ(excluiNaOutra("PROJETOS", arvore), -1);
            }
            novaDescricao(d, QStringLiteral("Fundações profundas"));
            click(filho<QPushButton>(d, "BitBtn1"));
        });
        // "Fechar" is queued for the success message that follows the write. It must be queued
        // before noMenu(), because the modal steps fire during the menu click.
        roteiro.answer(QStringLiteral("Fechar"));
        noMenu(t, QStringLiteral("5.2.1 "), t.miAlterar);
    });
    EXPECT_EQ(roteiro.messages(), QStringList{QStringLiteral("Operação realizada com sucesso!")});
    EXPECT_EQ(projetosGuardados(), (QList<QVariantList>{{5, "5", "Obras"},
                                                        {52, "5.2", "Galpão"},
                                                        {521, "5.2.1", "Fundações profundas"}}));
    // Once the alteration ended, the parent goes at once.
    EXPECT_EQ(excluiNaOutra("PROJETOS", "5.2"), 1);
    // No BLOQUEIO row is left, so neither the register's lock nor the other session's refused
    // attempts outlive the alteration.
    EXPECT_EQ(db.count("BLOQUEIO"), 0);
}

// The register as the other session deleting the parent: refused at its
// lock with the lock's message, and nothing is deleted.
TEST_F(DuasSessoes, TheRegisterCannotDeleteTheParentOfACentreLockedElsewhere) {
    // The other session takes the lock on 5.2.1 and never releases it during the test.
    ASSERT_EQ(travaNaOutra("CAD_LOCKCCPROJETOS", "5.2.1"), 1);
    usa([&](TfCadastroCentroCustos& t) {
        projetos(t);
        roteiro.answer(QStringLiteral("Fechar"));
        noMenu(t, QStringLiteral("5.2 "), t.miExcluir);
    });
    EXPECT_EQ(roteiro.messages(), QStringList{QStringLiteral(
                                      "Este registro já está sendo alterado por outro usuário.")});
    EXPECT_EQ(projetosGuardados().size(), 3);
    // The other session's single lock row is still there, so the register's refusal did not
    // release it.
    EXPECT_EQ(db.count("BLOQUEIO"), 1);
}

TEST_F(DuasSessoes, AnAlterationShowsAndKeepsWhatAnotherSessionStored) {
    usa([&](TfCadastroCentroCustos& t) {
        // The other session changes the account after this tree was loaded.
        ASSERT_EQ(travaNaOutra("CAD_LOCKCCCONTAS", "20.01.002"), 1);
        ASSERT_EQ(naOutra("CAD_ALTERACENTROCUSTOS", {{"XCODUSUARIO", 3},
                                                     {"XCENTROCUSTOS", "CONTAS"},
                                                     {"XCODEMPRESA", 1},
                                                     {"XCODARVORE", "20.01.002"},
                                                     {"XDESCRICAO", "Aluguel"},
                                                     {"XCODUSADO", "2.01.009"},
                                                     {"XFLUXOCAIXA", 1},
                                                     {"XCODCONTABIL", "3.1.09"},
                                                     {"XCODDRE", 5},
                                                     {"XINATIVO", "Não"}}),
                  1);
        // The unlock frees 20.01.002, so this session's alteration can lock it in turn.
        ASSERT_EQ(travaNaOutra("CAD_UNLOCKCCCONTAS", "20.01.002"), 1);
        QString usado, contabil;
        QVariant dre;
        bool fluxo = false;
        // The fields are read before the description is typed over, so they show what the dialog
        // opened with.
        roteiro.on([&](QWidget& d) {
            usado = filho<QLineEdit>(d, "eCodigo").text();
            contabil = filho<QLineEdit>(d, "edtCodigoContabil").text();
            dre = filho<kovrel::ui::LookupCombo>(d, "dblcbDRE").keyValue();
            fluxo = filho<QCheckBox>(d, "cbFluxoCaixa").isChecked();
            novaDescricao(d, QStringLiteral("Aluguel da sede"));
            click(filho<QPushButton>(d, "BitBtn1"));
        });
        roteiro.answer(QStringLiteral("Fechar"));
        noMenu(t, QStringLiteral("20.01.002 "), t.miAlterar);
        EXPECT_EQ(usado, u"2.01.009");
        EXPECT_EQ(contabil, u"3.1.09");
        EXPECT_EQ(dre.toInt(), 5);
        EXPECT_TRUE(fluxo);
    });
    EXPECT_EQ(roteiro.messages(), QStringList{QStringLiteral("Operação realizada com sucesso!")});
    // The description comes from this session and the other four columns from the other session,
    // so the write did not overwrite them with the tree's older values.
    EXPECT_EQ(db.select("select DESCRICAO, CODUSADO, CODCONTABIL, D1002_COD_GRUPO_DRE, FLUXOCAIXA "
                        "from CCCONTAS where CODCCCONTAS = 2002"),
              (QList<QVariantList>{{"Aluguel da sede", "2.01.009", "3.1.09", 5, 1}}));
}

// A program that ignores the locks replaces the centre under its tree
// code while the dialog is open: the alteration writes nothing.
TEST_F(DuasSessoes, AnAlterationOfACentreReplacedMeanwhileWritesNothing) {
    usa([&](TfCadastroCentroCustos& t) {
        projetos(t);
        roteiro.on([&](QWidget& d) {
            // These writes bypass the lock procedures. Centre 521 is removed and 530 takes its
            // tree code "5.2.1" under the same parent 52.
            outra->executeScript("delete from FILHOCCPROJETOS where CODCCPROJETOSFILHO = 521");
            outra->executeScript("delete from CCPROJETOS where CODCCPROJETOS = 521");
            outra->executeScript("insert into CCPROJETOS (CODEMPRESA, CODCCPROJETOS, DESCRICAO, "
                                 "CODUSADO, NIVEL) values (1, 530, 'Estrutura', 'P.530', 3)");
            outra->executeScript("insert into FILHOCCPROJETOS values (1, 52, 530, '5.2.1', 1)");
            novaDescricao(d, QStringLiteral("Fundações profundas"));
            click(filho<QPushButton>(d, "BitBtn1"));
        });
        roteiro.answer(QStringLiteral("Fechar"));
        noMenu(t, QStringLiteral("5.2.1 "), t.miAlterar);
    });
    EXPECT_EQ(roteiro.messages(), QStringList{QStringLiteral("Este registro não existe mais!")});
    // The last row, by code, is 530. It keeps "Estrutura" because the typed description was never
    // written.
    EXPECT_EQ(projetosGuardados().last(), (QVariantList{530, "5.2.1", "Estrutura"}));
}

} // namespace
