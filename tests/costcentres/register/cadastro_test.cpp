// The cost-centre register on a database file: browsing both trees, a new
// centre, its alteration and deletion under the record lock, a second
// program holding that lock, the read-only level, and the prints.
#include "costcentres/centrosfixture.h"

#include "costcentres/register/uCadastroCentroCustos.h"
#include "costcentres/register/uDadosCentroCustos.h"
#include "db/connection.h"
#include "db/storedproc.h"
#include "erpdb/database.h"
#include "query/wizard/assistenteconsulta.h"
#include "support/doubles_log.h"
#include "text/format.h"
#include "ui/dbgrid.h"
#include "ui/numedit.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>

using kovrel::ui::mrNone;

namespace {

// One static temporary directory for the whole test program, so database files stay until it ends.
QTemporaryDir& pasta() {
    static QTemporaryDir d;
    return d;
}

// Numbers the database files; each fixture increments it, and a test can reopen its own file from
// the current value.
int arquivos = 0;

class Cadastro : public CentrosFixture {
protected:
    // Each test gets a new file erpN.db; beside the two trees, 10.2 is created inactive ("Sim")
    // and shows only with inactives included.
    Cadastro() : CentrosFixture(pasta().filePath(QStringLiteral("erp%1.db").arg(++arquivos))) {
        centro(true, 100, 0, "10", "Receitas", "1");
        centro(true, 110, 100, "10.1", "Vendas", "1.01");
        centro(true, 120, 100, "10.2", "Serviços", "1.02", -1, "Sim");
        centro(false, 1, 0, "1", "Produção", "P.1");
        centro(false, 10, 1, "1.1", "Estampagem", "P.010");
        centro(false, 11, 1, "1.2", "Usinagem", "P.011");
        // The register runs under a main form set as the global fFENK; its action mnuCentroCustos
        // carries the access level in Tag, where 2 allows writing and 1 or no value makes the
        // register read-only.
        principal_ = new TfFENK;
        fFENK = principal_;
        entrada_ = new QAction(principal_);
        entrada_->setObjectName(QStringLiteral("mnuCentroCustos"));
        entrada_->setProperty("Tag", 2);
    }
    ~Cadastro() override {
        // fFENK is cleared before the form is deleted so the global never points at a freed form;
        // the data dialog instance is deleted too.
        fFENK = nullptr;
        delete principal_;
        delete &fDadosCentroCustos();
    }

    // Shows the register; `acao` works on it.
    void usa(std::function<void(TfCadastroCentroCustos&)> acao) {
        dialogs.answerModal([&](QDialog& f) {
            acao(static_cast<TfCadastroCentroCustos&>(f));
            return mrNone;
        });
        // A fresh register per call, shown modally once the scripted answer is registered.
        TfCadastroCentroCustos tela;
        tela.showModal();
    }
    // Lists the tree in iteration order, indenting two spaces per ancestor, so 10.1 under 10 under
    // the root reads "    10.1 - Vendas/1.01".
    static QStringList vista(const TfCadastroCentroCustos& t) {
        QStringList linhas;
        for (QTreeWidgetItemIterator it(t.tvCentroCustos); *it; ++it) {
            int nivel = 0;
            for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
                ++nivel;
            linhas << QString(2 * nivel, u' ') + (*it)->text(0);
        }
        return linhas;
    }
    // Selects the first node starting with `inicio`; when none matches it throws, failing the test
    // instead of acting on the old selection.
    static void seleciona(TfCadastroCentroCustos& t, const QString& inicio) {
        for (QTreeWidgetItemIterator it(t.tvCentroCustos); *it; ++it)
            if ((*it)->text(0).startsWith(inicio)) {
                t.tvCentroCustos->setCurrentItem(*it);
                return;
            }
        throw std::runtime_error("no node " + inicio.toStdString());
    }
    static void tipo(TfCadastroCentroCustos& t, int indice) {
        // The change handler is called explicitly after the index is set; index 1 shows the
        // projects tree.
        t.cbCentroCustos->setCurrentIndex(indice);
        t.cbCentroCustosChange();
    }
    // Answers the next data dialog: `preenche` edits it, then OK (or
    // Cancel when `ok` is false).
    void dadosResponde(std::function<void(QDialog&)> preenche, bool ok = true) {
        // `preenche` and `ok` are copied into the handler because it runs later, after this
        // function has returned.
        dialogs.answerModal([preenche, ok](QDialog& d) {
            preenche(d);
            filho<QPushButton>(d, ok ? "BitBtn1" : "BitBtn2").click();
            return mrNone;
        });
    }
    // Rows in BLOQUEIO, the record locks held.
    int bloqueios() { return db.select("select count(*) from BLOQUEIO").at(0).at(0).toInt(); }
    // Modal dialogs shown so far, the register itself included.
    int modais() const {
        int n = 0;
        for (const auto& s : dialogs.shown())
            n += s.kind == kovrel::ui::ScriptedDialogs::Shown::Modal;
        return n;
    }

    TfFENK* principal_ = nullptr;
    QAction* entrada_ = nullptr;
};

// The status bar counts centres without the root: 10 and 10.1 give 2, and 10.2 makes 3 once
// inactives are included.
TEST_F(Cadastro, BrowsesBothKindsWithAndWithoutInactives) {
    usa([&](TfCadastroCentroCustos& t) {
        EXPECT_EQ(vista(t), QStringList({"0 - Centro Custos Contas/CCContas", "  10 - Receitas/1",
                                         "    10.1 - Vendas/1.01"}));
        EXPECT_EQ(t.sbCentroCustos->currentMessage(), "Total de centro de custos: 2");
        t.miIncluirInativos->trigger();
        EXPECT_EQ(vista(t).last(), "    10.2 - Serviços/1.02");
        EXPECT_EQ(t.sbCentroCustos->currentMessage(), "Total de centro de custos: 3");
        t.miIncluirInativos->trigger();
        EXPECT_EQ(vista(t).size(), 3);
        tipo(t, 1);
        EXPECT_EQ(vista(t),
                  QStringList({"0 - Centro Custos Projetos/CCProjetos", "  1 - Produção/P.1",
                               "    1.1 - Estampagem/P.010", "    1.2 - Usinagem/P.011"}));
        EXPECT_FALSE(t.SomenteLeitura());
        EXPECT_TRUE(t.miNovo->isEnabled());
    });
}

TEST_F(Cadastro, IncludesAltersAndDeletesACentre) {
    usa([&](TfCadastroCentroCustos& t) {
        tipo(t, 1);
        seleciona(t, "1.2 ");
        // The proposed tree code is the next under the parent; 1000 typed
        // gives "1.2.1000", whatever the edit shows.
        dadosResponde([](QDialog& d) {
            EXPECT_EQ(filho<QLabel>(d, "lCodArvore").text(), "1.2.");
            EXPECT_EQ(filho<kovrel::ui::TNumEdit>(d, "neCodArvore").value(), 1);
            filho<QPlainTextEdit>(d, "mmDescricao").setPlainText("Fresagem");
            filho<QLineEdit>(d, "eCodigo").setText("P.1000");
            filho<kovrel::ui::TNumEdit>(d, "neCodArvore").setValue(1000);
        });
        // Opens the data dialog answered above, then inserts the centre under 1.2.
        t.miNovo->trigger();
        EXPECT_TRUE(vista(t).contains("      1.2.1000 - Fresagem/P.1000"));
        EXPECT_EQ(db.select("select CODARVORE from FILHOCCPROJETOS where CODARVORE like "
                            "'1.2.%'"),
                  QList<QVariantList>({{"1.2.1000"}}));

        seleciona(t, "1.2.1000 ");
        dadosResponde([this](QDialog& d) {
            EXPECT_EQ(filho<QPlainTextEdit>(d, "mmDescricao").toPlainText(), "Fresagem");
            EXPECT_EQ(bloqueios(), 1); // held while the dialog waits
            filho<QPlainTextEdit>(d, "mmDescricao").setPlainText("Fresagem CNC");
        });
        t.miAlterar->trigger();
        EXPECT_EQ(t.tvCentroCustos->currentItem()->text(0), "1.2.1000 - Fresagem CNC/P.1000");
        EXPECT_EQ(db.select("select DESCRICAO from CCPROJETOS where CODUSADO = 'P.1000'"),
                  QList<QVariantList>({{"Fresagem CNC"}}));
        // Accepting the alteration released the lock.
        EXPECT_EQ(bloqueios(), 0);

        seleciona(t, "1.2.1000 ");
        dialogs.answerButton("Sim");
        t.miExcluir->trigger();
        EXPECT_FALSE(vista(t).join(u'|').contains("Fresagem"));
        // After the deletion the parent becomes the current node.
        EXPECT_EQ(t.tvCentroCustos->currentItem()->text(0), "1.2 - Usinagem/P.011");
        EXPECT_TRUE(db.select("select 1 from CCPROJETOS where CODUSADO = 'P.1000'").isEmpty());
    });
    // Inclusion, alteration, the delete question with the description appended, and the deletion's
    // success, in that order.
    EXPECT_EQ(mensagens(),
              QStringList({"Operação realizada com sucesso!", "Operação realizada com sucesso!",
                           "Deseja excluir o centro de custo ?Fresagem CNC",
                           "Operação realizada com sucesso!"}));
    EXPECT_EQ(bloqueios(), 0);
}

// A centre under 1.2 given its parent's description "Usinagem" is refused with no message and no
// row.
TEST_F(Cadastro, ANewCentreWithTheParentsDescriptionIsNotCreated) {
    usa([&](TfCadastroCentroCustos& t) {
        tipo(t, 1);
        seleciona(t, "1.2 ");
        dadosResponde([](QDialog& d) {
            filho<QPlainTextEdit>(d, "mmDescricao").setPlainText("Usinagem");
            filho<QLineEdit>(d, "eCodigo").setText("P.099");
        });
        t.miNovo->trigger();
    });
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_TRUE(db.select("select 1 from CCPROJETOS where CODUSADO = 'P.099'").isEmpty());
}

TEST_F(Cadastro, ALockHeldByAnotherProgramStopsTheAlteration) {
    // A second connection to this test's own file, reached through the current file number.
    auto outro =
        kovrel::erpdb::openDatabase(pasta().filePath(QStringLiteral("erp%1.db").arg(arquivos)));
    // Locks 10.1 from the other connection, checks XRESULTADO against `esperado` and unlocks
    // again.
    const auto trava = [&](int esperado) {
        kovrel::db::StoredProc sp(outro.get(), "CAD_LOCKCCCONTAS");
        sp.paramByName("XCODEMPRESA").setAsInteger(1);
        sp.paramByName("XCODIGO").setAsString("10.1");
        sp.execProc();
        EXPECT_EQ(sp.paramByName("XRESULTADO").asInteger(), esperado);
        kovrel::db::StoredProc libera(outro.get(), "CAD_UNLOCKCCCONTAS");
        libera.paramByName("XCODEMPRESA").setAsInteger(1);
        libera.paramByName("XCODIGO").setAsString("10.1");
        libera.execProc();
    };
    kovrel::db::StoredProc sp(outro.get(), "CAD_LOCKCCCONTAS");
    sp.paramByName("XCODEMPRESA").setAsInteger(1);
    sp.paramByName("XCODIGO").setAsString("10.1");
    sp.execProc();
    // 1 is the result when the lock is obtained, as trava(1) expects later.
    ASSERT_EQ(sp.paramByName("XRESULTADO").asInteger(), 1);
    usa([&](TfCadastroCentroCustos& t) {
        seleciona(t, "10.1 ");
        const int antes = modais();
        t.miAlterar->trigger();
        EXPECT_EQ(modais(), antes); // no data dialog
        EXPECT_EQ(mensagens(),
                  QStringList{"Este registro já está sendo alterado por outro usuário."});
        kovrel::db::StoredProc libera(outro.get(), "CAD_UNLOCKCCCONTAS");
        libera.paramByName("XCODEMPRESA").setAsInteger(1);
        libera.paramByName("XCODIGO").setAsString("10.1");
        libera.execProc();

        // Cancelled: the other program takes the lock at once.
        seleciona(t, "10.1 ");
        dadosResponde(
            [](QDialog& d) { filho<QPlainTextEdit>(d, "mmDescricao").setPlainText("Outra"); },
            false);
        t.miAlterar->trigger();
        // Succeeds only if the cancelled alteration released the register's lock.
        trava(1);
    });
    // The cancelled dialog's "Outra" was not saved.
    EXPECT_EQ(db.select("select DESCRICAO from CCCONTAS where CODCCCONTAS = 110"),
              QList<QVariantList>({{"Vendas"}}));
}

TEST_F(Cadastro, LevelOneOrUnknownCannotWrite) {
    // Tag 1 and a null Tag must both give read-only.
    for (const QVariant& nivel : {QVariant(1), QVariant()}) {
        entrada_->setProperty("Tag", nivel);
        dialogs.clear();
        usa([&](TfCadastroCentroCustos& t) {
            EXPECT_TRUE(t.SomenteLeitura());
            for (QAction* a : {t.miNovo, t.miNovaCC, t.miAlterar, t.miAlterarCC, t.miExcluir,
                               t.miExcluirCC, t.miRemanejar})
                EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
            EXPECT_TRUE(t.miImprimir->isEnabled());
            seleciona(t, "10.1 ");
            // Handlers called directly must also refuse, without any dialog or message.
            t.miNovoClick();
            t.miAlterarClick();
            t.miExcluirClick();
            t.miRemanejarClick();
        });
        EXPECT_EQ(modais(), 1); // the register alone
        EXPECT_TRUE(mensagens().isEmpty());
        // The root plus the three accounts, unchanged.
        EXPECT_EQ(db.select("select count(*) from CCCONTAS").at(0).at(0).toInt(), 4);
        EXPECT_EQ(bloqueios(), 0);
    }
}

// DoublesLog records the calls made to the report library; the period dialog is accepted as shown,
// so the limits are today minus and plus 15 days, converted with toDelphiDateTime, and the lines
// are 10's children, 10.1 and the inactive 10.2.
TEST_F(Cadastro, PrintsThroughTheReportLibrary) {
    kovrel::testing::DoublesLog log;
    usa([&](TfCadastroCentroCustos& t) {
        seleciona(t, "10 ");
        dialogs.answerModal(1); // the period dialog
        t.miImprimir2->trigger();
    });
    const auto chamadas = log.calls();
    ASSERT_EQ(chamadas.size(), 1);
    const QJsonObject a = chamadas[0].args;
    const double hoje = kovrel::text::toDelphiDateTime(QDate::currentDate().startOfDay());
    EXPECT_TRUE(a["conexao"].toBool());
    EXPECT_EQ(a["limInf"].toDouble(), hoje - 15);
    EXPECT_EQ(a["limSup"].toDouble(), hoje + 15);
    EXPECT_EQ(a["tipo"].toInt(), 0);
    // The children of "10", inactive ones too.
    ASSERT_EQ(a["linhas"].toArray().size(), 2);
    EXPECT_EQ(a["linhas"].toArray()[0].toArray()[0].toString(), "10.1");
    EXPECT_EQ(a["codArvore"].toString(), "10");
    EXPECT_EQ(a["descricao"].toString(), "Receitas");
    EXPECT_EQ(a["codUsado"].toString(), "1");
    EXPECT_EQ(a["empresa"].toObject()["CodEmpresa"].toInt(), 1);
    EXPECT_EQ(a["usuario"].toObject()["CodUsuario"].toInt(), 7);
}

// An empty folder set as the sibling folder leaves the report library out of reach, so printing
// only shows the message.
TEST_F(Cadastro, PrintWithoutTheLibraryShowsMessage7) {
    QTemporaryDir vazia;
    kovrel::testing::SiblingFolder semBibliotecas(vazia.path());
    usa([&](TfCadastroCentroCustos& t) {
        seleciona(t, "10 ");
        dialogs.answerModal(1);
        t.miImprimir2->trigger();
    });
    EXPECT_EQ(mensagens(), QStringList{"Impossível localizar a DLL 'Lib\\Marduc.dll'."});
}

// The ad-hoc print opens a modal form named foRel; while it is open the global GradeConsulta must
// be the register's grid, showing dmDados->CCProjetos after the switch to projects, and returning
// 2 closes it.
TEST_F(Cadastro, AdHocPrintOpensTheAssistantOnTheGridsTable) {
    kovrel::ui::TDBGrid3D* grade = nullptr;
    kovrel::db::Dataset* tabela = nullptr;
    QString formulario;
    usa([&](TfCadastroCentroCustos& t) {
        tipo(t, 1);
        dialogs.answerModal([&](QDialog& f) {
            formulario = f.objectName();
            grade = GradeConsulta;
            tabela = grade ? grade->dataset() : nullptr;
            return 2;
        });
        t.miImprimir->trigger();
        EXPECT_EQ(grade, t.DBGrid1);
    });
    EXPECT_EQ(formulario, "foRel");
    EXPECT_EQ(tabela, dmDados->CCProjetos);
}

} // namespace
