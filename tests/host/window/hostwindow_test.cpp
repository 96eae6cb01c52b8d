// The host's main window in this process, on a fixture database and the
// built module: the ERP-wide state it puts in place and the screens its
// menu entries open.
#include "databasefile.h"
#include "db/connection.h"
#include "db/query.h"
#include "entry/entrysupport.h"
#include "erpdb/demo.h"
#include "host/hosttext.h"
#include "host/moduleoperations.h"
#include "loadedmodule.h"
#include "mainwindow.h"
#include "menuhost.h"
#include "session.h"
#include "support/fixturedb.h"
#include "support/realdialogs.h"
#include "support/userinput.h"
#include "ui/application.h"
#include "ui/dbgrid.h"
#include "ui/dialogs.h"
#include "ui/scripteddialogs.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>
#include <ostream>
#include <utility>

using kovrel::host::ModuleOperations;
using kovrel::host::readHostText;
using kovrel::testing::FixtureDb;

namespace {

// Two companies and two users. User 8 may use both entries in company 5
// and neither in company 3; the customers' view is offered to him only
// in company 5, so the wizard lists it only when the module's current
// company is 5.
void fillErp(const QString& path) {
    // Each call writes whole rows into the named table of the file at path. SetUp runs this before
    // it opens the host connection, so the session and window read these rows and nothing else.
    FixtureDb db(path);
    db.rows("EMPRESA", {"CODEMPRESA", "RAZAOSOCIAL"},
            {{3, "Ferragens Tupi Ltda"}, {5, "Construtora Não-Me-Toque S.A."}});
    db.rows("USUARIO", {"CODUSUARIO", "USERNAME", "CODNIVEL"}, {{4, "ana", 2}, {8, "joão", 5}});
    // Company 0 rows act as defaults. Company 5's CASASDECIMAISPRECO (3) must win over company 0's
    // CasasDecimaisPreco (4) even though the names differ in case. DIRETORIOEMAIL has one row per
    // company, so a session reads only its own.
    db.rows("CONFIGGERAL", {"CODEMPRESA", "VARIAVEL", "VALOR"},
            {{0, "CasasDecimaisPreco", "4"},
             {5, "CASASDECIMAISPRECO", "3"},
             {0, "LeadTimeCompra", "10"},
             {5, "DIRETORIOEMAIL", "/srv/mail"},
             {3, "DIRETORIOEMAIL", "/srv/outra"},
             {5, "FiltroAtivo", "1"}});
    // Codes here are what CONFIGURACAOMENU refers to. Each name is also the name of a window entry
    // the tests look up.
    db.rows("ITEMMENU", {"CODIGO", "NOMEITEMMENU"},
            {{201, "mnuRelatorioGerencial"},
             {202, "mnuAssistenteConsulta"},
             {102, "mnuConsultaClientes"},
             {203, "mnuConciliacaoEstoque"},
             {204, "mnuCentroCustos"},
             {205, "mnuTransferenciaInterna"},
             {206, "mnuConsultaPrecos"},
             {207, "mnuOrdemCompra"},
             {208, "mnuProgramacaoCompras"}});
    // PERMISSAO becomes the entry's level. User 8 in company 3 has a level-0 row for 201 and no
    // row for 202, and both come out as 0. Only user 4's row for 202 (level 2) is used, by the
    // second login in ClosingReleasesTheStateAndTheMainForm.
    db.rows("CONFIGURACAOMENU", {"CODEMPRESA", "CODUSUARIO", "CODITEMMENU", "PERMISSAO"},
            {{5, 8, 201, 2},
             {5, 8, 202, 1},
             {3, 8, 201, 0},
             {5, 8, 102, 1},
             {5, 4, 202, 2},
             {5, 8, 203, 1},
             {5, 8, 204, 1},
             {5, 8, 205, 2},
             {5, 8, 206, 1},
             {5, 8, 207, 1},
             {5, 8, 208, 1}});
    // Root 0 and child 100 of company 5. The register's tree shows them as "0 - Centro Custos
    // Contas/CCContas" and, through the CODARVORE of FILHOCCCONTAS, as "10 - Receitas/1".
    db.rows("CCCONTAS", {"CODEMPRESA", "CODCCCONTAS", "DESCRICAO", "CODUSADO", "NIVEL"},
            {{5, 0, "Centro Custos Contas", "CCContas", 0}, {5, 100, "Receitas", "1", 1}});
    db.rows("FILHOCCCONTAS",
            {"CODEMPRESA", "CODCCCONTASPAI", "CODCCCONTASFILHO", "CODARVORE", "ULTCODGERADO"},
            {{5, 0, 100, "10", 10}});
    // CH-1 sorts before CJ-1, and the reconciliation test expects its item list to start at CH-1.
    // This holds even though CJ-1's EMPRESAIE row is written first.
    db.rows("IE", {"CODFAMILIA", "CODIE", "DESCRICAO", "UNIDADE"},
            {{10, "CH-1", "Chapa 1 mm", "CH"}, {70, "CJ-1", "Conjunto", "PC"}});
    db.rows("EMPRESAIE", {"CODEMPRESA", "CODFAMILIA", "CODIE", "TIPO"},
            {{5, 70, "CJ-1", "P"}, {5, 10, "CH-1", "C"}});
    // The view is tied to mnuConsultaClientes (code 102). Only user 8 in company 5 has a row for
    // it, which is why the wizard offers CLIENTE there and nothing in company 3.
    db.rows("TABELA", {"NOMETABELA", "NOMEITEMMENU", "VISIVEL"},
            {{"CLIENTE", "mnuConsultaClientes", 1}});
    // Two rows give the demo list its row count of 2. The limits 25000 and 1234567.5 are checked
    // as "25.000,00" and "1.234.567,50".
    db.rows("CADCLIENTE", {"CODCLIENTE", "NOME", "CIDADE", "ESTADO", "LIMITECREDITO"},
            {{1, "Auto Peças Jacareí Ltda", "Jacareí", "SP", 25000},
             {2, "Supermercado Boa Safra", "Caruaru", "PE", 1234567.5}});
}

// Each test gets a fresh temporary directory, database file, connection and loaded module. Session
// and window exist only after open().
class HostWindow : public ::testing::Test {
protected:
    // An ASSERT failing in SetUp skips the test body. The file must be filled before
    // openHostDatabase opens it.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath("erp.db");
        fillErp(path_);
        connection_ = openHostDatabase(path_, dir_.path());
        module_ = std::make_unique<LoadedModule>(QStringLiteral(KOVREL_BIN_DIR "/libkovrel.so"));
    }
    // The window is built on the session and the module, so it goes first. The module is unloaded
    // last, while no object made by its code is left alive.
    void TearDown() override {
        window_.reset();
        session_.reset();
        module_.reset();
    }
    // Builds the session for a company and user, then the main window on the shared connection,
    // that session and the module. The fixture owns both and returns the window by reference.
    MainWindow& open(int empresa, int usuario) {
        session_ = std::make_unique<HostSession>(*connection_, empresa, usuario);
        window_ = std::make_unique<MainWindow>(*connection_, *session_, *module_);
        return *window_;
    }

    // Declared first, so destroyed last: the directory and its database file are removed only
    // after the connection that uses them is closed.
    QTemporaryDir dir_;
    QString path_;
    std::unique_ptr<kovrel::db::Connection> connection_;
    std::unique_ptr<LoadedModule> module_;
    std::unique_ptr<HostSession> session_;
    std::unique_ptr<MainWindow> window_;
};

TEST_F(HostWindow, SessionReadsCompanyUserAndConfigurationOfTheLogin) {
    open(5, 8);
    EXPECT_EQ(session_->empresa()->CodEmpresa, 5);
    EXPECT_EQ(session_->usuario()->CodUsuario, 8);
    const TConfigSistema& config = *session_->config();
    EXPECT_EQ(readHostText(config.PastaEmail), "/srv/mail");
    EXPECT_EQ(config.CasasDecimaisPreco, 3); // the company's own setting wins
    EXPECT_EQ(config.LeadTimeCompra, 10);    // company 0's default
    // No row sets this value for company 5 or company 0, so it stays 0.
    EXPECT_EQ(config.CasasDecimaisQtdade, 0);
    EXPECT_EQ(config.VersaoOracle, nullptr);
    EXPECT_TRUE(session_->filtroAtivo());
}

TEST_F(HostWindow, ASettingThatIsNoWholeNumberIsReported) {
    // Added after SetUp but before any session is built, so the next constructor read of company
    // 5's settings meets the bad value.
    connection_->executeScript(QStringLiteral("insert into CONFIGGERAL (CODEMPRESA, VARIAVEL, "
                                              "VALOR) values (5, 'DiasLimInf', 'trinta');"));
    try {
        // Building the session must throw HostError. Reaching the next line means it read the
        // value without complaint.
        HostSession session(*connection_, 5, 8);
        ADD_FAILURE() << "no error";
    } catch (const HostError& e) {
        // The message carries the variable in upper case and the raw value in quotes.
        EXPECT_EQ(e.message(), "setting DIASLIMINF of company 5 is not a whole number: 'trinta'");
    }
    // Another company does not read it.
    EXPECT_NO_THROW(HostSession(*connection_, 3, 8));
}

// One case per company: the levels user 8 is expected to have on the two entries checked.
struct EntryLevels {
    int empresa;
    int relatorio; // level of mnuRelatorioGerencial
    int assistente;
};

// Gives each parameter case the same fresh database and module as the plain fixture.
class HostWindowEntries : public HostWindow, public ::testing::WithParamInterface<EntryLevels> {};

TEST_P(HostWindowEntries, CarryTheUsersPermissionLevelAndNeedOne) {
    const EntryLevels& c = GetParam();
    MainWindow& window = open(c.empresa, 8);
    ASSERT_NE(window.form(), nullptr);
    // The main form is the module's form, found by this object name.
    EXPECT_EQ(window.form()->objectName(), "fFENK");
    const std::pair<const char*, int> entries[] = {{"mnuRelatorioGerencial", c.relatorio},
                                                   {"mnuAssistenteConsulta", c.assistente}};
    // Tag carries the level read from CONFIGURACAOMENU, and only a level above 0 enables the
    // entry. For company 3 both are 0, so both entries are disabled.
    for (const auto& [name, level] : entries) {
        QAction* action = window.entry(QLatin1String(name));
        ASSERT_NE(action, nullptr) << name;
        EXPECT_EQ(action->property("Tag").toInt(), level) << name;
        EXPECT_EQ(action->isEnabled(), level > 0) << name;
    }
}

// Company 5 gives levels 2 and 1; company 3 gives 0 and 0, one row level 0 and one row missing.
INSTANTIATE_TEST_SUITE_P(Table, HostWindowEntries,
                         ::testing::Values(EntryLevels{5, 2, 1}, EntryLevels{3, 0, 0}));

TEST_F(HostWindow, ManagementReportEntryOpensThePeriodDialog) {
    MainWindow& window = open(5, 8);
    kovrel::ui::ScriptedDialogs dialogs;
    // Every modal form shown while this object lives is answered with Cancel. The entry therefore
    // returns without running the report.
    dialogs.answerModal(kovrel::ui::mrCancel);
    window.entry("mnuRelatorioGerencial")->trigger();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].kind, kovrel::ui::ScriptedDialogs::Shown::Modal);
    EXPECT_EQ(dialogs.shown()[0].formName, "fDatas");
}

TEST_F(HostWindow, QueryAssistantEntryOpensTheWizardOnTheListsTable) {
    MainWindow& window = open(5, 8);
    ASSERT_NE(window.list(), nullptr);
    EXPECT_EQ(window.list()->rowCount(), 2);
    kovrel::ui::ScriptedDialogs dialogs;
    QStringList offered;
    QString chosen;
    // The answer callback reads the form's table list before cancelling. Once the entry returns
    // the form is freed, so it cannot be inspected afterwards.
    dialogs.answerModal([&](QDialog& form) {
        if (auto* tabelas = form.findChild<QListWidget*>("lbTabelasCampos")) {
            for (int i = 0; i < tabelas->count(); ++i)
                offered << tabelas->item(i)->text();
            if (tabelas->currentItem())
                chosen = tabelas->currentItem()->text();
        }
        return kovrel::ui::mrCancel;
    });
    window.entry("mnuAssistenteConsulta")->trigger();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].formName, "foRel");
    // Only CLIENTE has a TABELA row, and user 8 may use its menu entry in company 5. It is both
    // the only table offered and the one selected.
    EXPECT_EQ(offered, QStringList{"CLIENTE"});
    EXPECT_EQ(chosen, "CLIENTE");
    // The call frees its forms when it ends.
    EXPECT_EQ(kovrel::ui::Application::instance().forms().find("foRel"), nullptr);
}

// The demo list is a list: a click and typing on a cell open no editor
// and change nothing shown.
TEST_F(HostWindow, DemoListTakesNoTyping) {
    MainWindow& window = open(5, 8);
    kovrel::ui::TDBGrid3D& list = *window.list();
    // The window must be shown and active, or the click and the typed key would not reach the
    // list.
    window.form()->show();
    window.form()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.form()));
    // Row 0, column 1: the first customer's second column.
    const QModelIndex cell = list.model()->index(0, 1);
    const QString before = list.cellText(0, 1);
    kovrel::testing::clickItem(list, cell);
    kovrel::testing::typeText(QStringLiteral("x"));
    EXPECT_EQ(kovrel::testing::focused(), &list);
    // The list keeps the focus and the cell text is unchanged.
    EXPECT_EQ(list.cellText(0, 1), before);
}

// Money in the list reads as a Brazilian writes it.
TEST_F(HostWindow, DemoListShowsCreditLimitsWithThousandsSeparators) {
    MainWindow& window = open(5, 8);
    kovrel::ui::TDBGrid3D& list = *window.list();
    // Columns are found by field name, not position, so a change of column order does not break
    // the check. If more than one column matched, the last would win.
    int coluna = -1;
    for (int i = 0; i < list.columnCount(); ++i)
        if (list.column(i).fieldName == QLatin1String("LIMITECREDITO"))
            coluna = i;
    ASSERT_GE(coluna, 0);
    EXPECT_EQ(list.cellText(0, coluna), "25.000,00");
    EXPECT_EQ(list.cellText(1, coluna), "1.234.567,50");
}

TEST_F(HostWindow, WizardSeesTheCompanyOfTheLogin) {
    // In company 3 user 8 has no view offered: the module reads company 3.
    MainWindow& window = open(3, 8);
    kovrel::ui::ScriptedDialogs dialogs;
    // Starts at -1 so that a wizard never shown, or shown without its list, fails the check as
    // well.
    int offered = -1;
    dialogs.answerModal([&](QDialog& form) {
        if (auto* tabelas = form.findChild<QListWidget*>("lbTabelasCampos"))
            offered = tabelas->count();
        return kovrel::ui::mrCancel;
    });
    // Opens the wizard through the module's operations with the window's list, rather than through
    // the menu entry.
    ModuleOperations::instance().openScreen("AssistenteConsulta", window.list());
    EXPECT_EQ(offered, 0);
}

TEST_F(HostWindow, ClosingReleasesTheStateAndTheMainForm) {
    // QPointer turns null when its widget is destroyed. This lets the test see that freeing the
    // window also frees the module's form and list.
    QPointer<QWidget> form = open(5, 8).form();
    QPointer<QWidget> grid = window_->list();
    window_.reset();
    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(grid.isNull());
    // A second login puts the state in place again.
    MainWindow& again = open(5, 4);
    // User 4 has level 2 on this entry in company 5. A level read back after the reset shows that
    // the state was set up again.
    EXPECT_EQ(again.entry("mnuAssistenteConsulta")->property("Tag").toInt(), 2);
}

// What a new user does first: the demo database, the report entry, last
// month for the first company, and a report with figures in it.
TEST(HostWindowOnTheDemo, ManagementReportOfLastMonthHasFigures) {
    QTemporaryDir dir;
    const QString path = dir.filePath("demo.db");
    // Builds the demo database instead of the fixture rows. The session below logs in as company
    // 1, user 2.
    kovrel::erpdb::createDemoDatabase(path);
    auto connection = openHostDatabase(path, dir.path());
    LoadedModule module(QStringLiteral(KOVREL_BIN_DIR "/libkovrel.so"));
    HostSession session(*connection, 1, 2);
    MainWindow window(*connection, session, module);

    // First day of this month: on day 17, addDays(1 - 17) moves back 16 days to day 1. From it
    // limInf is the first day of last month and limSup the day before this month starts, the last
    // day of last month.
    const QDate thisMonth = QDate::currentDate().addDays(1 - QDate::currentDate().day());
    entrytest::DialogInput input;
    input.limInf = thisMonth.addMonths(-1).toString("dd/MM/yyyy");
    input.limSup = thisMonth.addDays(-1).toString("dd/MM/yyyy");
    input.empresa = 1;
    kovrel::ui::ScriptedDialogs dialogs;
    entrytest::answerDialog(dialogs, input);
    // Counts the report previews and keeps the last document, so the printed bands can be read
    // without a printer.
    PreviewCatcher preview;
    ASSERT_TRUE(window.entry("mnuRelatorioGerencial")->isEnabled());
    window.entry("mnuRelatorioGerencial")->trigger();

    // Any dialog other than the period dialog, for example an error message, fails with its text.
    for (const auto& shown : dialogs.shown())
        EXPECT_EQ(shown.formName, "fDatas") << shown.text.toStdString();
    ASSERT_EQ(preview.previews(), 1);
    const auto& document = preview.document();
    // Every printed title band must show the upper date of the period that was typed in.
    for (const auto& title : entrytest::printedBands(document, "qrchildTitulo"))
        EXPECT_EQ(title.text("qrlLimSup"), input.limSup);
    for (const char* total : {"qrlTotalReceitas", "qrlTotalDespesas"}) {
        // Each total label is read from its own footer band. Empty text or "0,00" means the period
        // found no figures.
        const QString footer =
            total == std::string("qrlTotalReceitas") ? "footerReceitas" : "footerDespesas";
        const QString text = entrytest::printedBand(document, footer).text(total);
        EXPECT_FALSE(text.isEmpty()) << total;
        EXPECT_NE(text, "0,00") << total;
    }
}

// The purchase-order editor on the demo, as ADMIN opens it: each order of
// its list shows its stored lines, and the "Inspeção" page shows.
TEST(HostWindowOnTheDemo, EveryOrderOfTheEditorShowsItsLines) {
    QTemporaryDir dir;
    const QString path = dir.filePath("demo.db");
    kovrel::erpdb::createDemoDatabase(path);
    auto connection = openHostDatabase(path, dir.path());
    LoadedModule module(QStringLiteral(KOVREL_BIN_DIR "/libkovrel.so"));
    HostSession session(*connection, 1, 1);
    MainWindow window(*connection, session, module);
    // Counts the stored lines of one order of company 1 across both the goods table and the
    // services table. This is the row count the editor's grid must show for that order.
    const auto linhas = [&](const QString& oc) {
        kovrel::db::Query q(connection.get());
        q.setDialect(kovrel::db::SqlDialect::Sqlite);
        q.setSql("select (select count(*) from ITENSOC where CODEMPRESA = 1 and CODOC = :oc) + "
                 "(select count(*) from ITENSOCSERVICO where CODEMPRESA = 1 and CODOC = :oc)");
        q.paramByName("oc").setAsInteger(oc.toInt());
        q.open();
        return int(q.field(0)->asInteger());
    };

    kovrel::ui::ScriptedDialogs dialogs;
    QStringList vistas;
    dialogs.answerModal([&](QDialog& editor) {
        auto* abas = editor.findChild<QTabWidget*>("pcOrdemCompra");
        auto* numero = editor.findChild<QLabel*>("pNumeroOC");
        auto* grade = editor.findChild<kovrel::ui::TDBGrid3D*>("DBGItens");
        auto* proxima = editor.findChild<QToolButton*>("sbProximo");
        if (!abas || !numero || !grade || !proxima) {
            ADD_FAILURE() << "the editor lacks its controls";
            return kovrel::ui::mrCancel;
        }
        // The inspection page must be a visible tab of the editor.
        EXPECT_TRUE(abas->isTabVisible(abas->indexOf(editor.findChild<QWidget*>("tsInspecao"))));
        // Walks the editor's own order list by clicking its next button. Each order's grid is
        // checked against the stored line count.
        for (;;) {
            const QString oc = numero->text().trimmed();
            vistas << oc;
            EXPECT_GT(grade->rowCount(), 0) << oc.toStdString();
            EXPECT_EQ(grade->rowCount(), linhas(oc)) << oc.toStdString();
            // Stops when the next button is disabled at the last order. The cap of 50 keeps a
            // button that never disables from looping forever.
            if (!proxima->isEnabled() || vistas.size() > 50)
                break;
            QTest::mouseClick(proxima, Qt::LeftButton, {}, proxima->rect().center());
        }
        return kovrel::ui::mrCancel;
    });
    choose(window, "mnuOrdemCompra");
    // The walk must have passed through order 1201.
    EXPECT_TRUE(vistas.contains("1201")) << vistas.join(' ').toStdString();
    for (const auto& shown : dialogs.shown())
        EXPECT_EQ(shown.formName, "fOrdemCompra") << shown.text.toStdString();
}

TEST_F(HostWindow, StockEntryOpensTheReconciliationOfTheListsItem) {
    MainWindow& window = open(5, 8);
    QAction* entrada = window.entry("mnuConciliacaoEstoque");
    ASSERT_NE(entrada, nullptr);
    EXPECT_TRUE(entrada->isEnabled());
    kovrel::ui::ScriptedDialogs dialogs;
    QString titulo;
    // Starts false, so the check passes only if the production group is missing or hidden.
    bool producao = false;
    dialogs.answerModal([&](QDialog& form) {
        if (auto* p = form.findChild<QWidget*>("pTitulo"))
            titulo = p->property("text").toString();
        // isVisibleTo judges against the form itself, so the result does not depend on whether the
        // form is on screen yet.
        if (auto* g = form.findChild<QWidget*>("gbProducao"))
            producao = g->isVisibleTo(&form);
        return kovrel::ui::mrCancel;
    });
    entrada->trigger();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].formName, "fConciliacao");
    // The company's item list starts at CH-1, a bought item.
    EXPECT_EQ(titulo, u"CH-1  -  Chapa 1 mm");
    EXPECT_FALSE(producao);
}

// "Configurador de Grid..." of the reconciliation's lists asks the ERP
// for its personalisation dialog: the demo says plainly it has none.
TEST_F(HostWindow, GridLayoutEntriesSayTheDemoHasNoPersonalisationDialog) {
    MainWindow& window = open(5, 8);
    // Lets the reconciliation and the message boxes it raises run as real dialogs. The script then
    // drives them by form name.
    kovrel::testing::RealDialogs reais;
    kovrel::testing::ModalScript script;
    const std::pair<const char*, const char*> listas[] = {{"dbgFaltante", "popEmpenhoFaltante"},
                                                          {"dbgEntradas", "popEntradas"},
                                                          {"dbgSaidas", "popSaidas"}};
    script.on(QStringLiteral("fConciliacao"), [&](QWidget& tela) {
        for (const auto& [grade, menu] : listas) {
            auto* g = tela.findChild<kovrel::ui::TDBGrid3D*>(QLatin1String(grade));
            auto* m = tela.findChild<QMenu*>(QLatin1String(menu));
            ASSERT_TRUE(g && m) << grade;
            // The answer is queued before the click, so the message box raised by the menu item
            // finds it waiting.
            script.answer(QStringLiteral("OK"));
            kovrel::testing::click(*g->viewport(), QPoint(20, 20), Qt::RightButton);
            ASSERT_TRUE(m->isVisible()) << menu;
            kovrel::testing::clickMenuItem(*m, QStringLiteral("Configurador de Grid..."));
        }
        // Closes the reconciliation by its own close button, which ends the modal run started by
        // choose.
        kovrel::testing::click(*tela.findChild<QToolButton*>(QStringLiteral("sb_fechar")));
    });
    choose(window, "mnuConciliacaoEstoque");
    // Every queued answer must have been used, one per list, and no dialog the script did not
    // expect may have appeared.
    EXPECT_EQ(script.remaining(), 0);
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(u',').toStdString();
    // One message per list, three in all, each naming the personalisation dialog.
    ASSERT_EQ(script.messages().size(), 3);
    for (const QString& m : script.messages())
        EXPECT_TRUE(m.contains(u"Personalização das telas de dados")) << m.toStdString();
}

TEST_F(HostWindow, CostCentreEntryOpensTheRegisterAtTheUsersLevel) {
    MainWindow& window = open(5, 8);
    QAction* entrada = window.entry("mnuCentroCustos");
    ASSERT_NE(entrada, nullptr);
    kovrel::ui::ScriptedDialogs dialogs;
    QStringList nodos;
    // Starts true, so a form without the action fails the check.
    bool novo = true;
    dialogs.answerModal([&](QDialog& form) {
        if (auto* t = form.findChild<QTreeWidget*>("tvCentroCustos"))
            for (QTreeWidgetItemIterator it(t); *it; ++it)
                nodos << (*it)->text(0);
        if (auto* a = form.findChild<QAction*>("miNovo"))
            novo = a->isEnabled();
        return kovrel::ui::mrCancel;
    });
    entrada->trigger();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].formName, "fCadastroCentroCustos");
    // Each node reads code, " - ", description, "/" and the used code. The child shows its tree
    // code 10, not its key 100.
    EXPECT_EQ(nodos, QStringList({"0 - Centro Custos Contas/CCContas", "10 - Receitas/1"}));
    EXPECT_FALSE(novo); // level 1 only looks
}

// One modal entry: the menu item to pick and the object name of the form it must open.
struct ModalEntry {
    const char* itemMenu;
    const char* formName;
};

// Names each case by its menu item in gtest's output.
void PrintTo(const ModalEntry& c, std::ostream* os) {
    *os << c.itemMenu;
}

class HostWindowModalEntries : public HostWindow,
                               public ::testing::WithParamInterface<ModalEntry> {};

TEST_P(HostWindowModalEntries, OpenTheirScreenAndFreeItWhenClosed) {
    MainWindow& window = open(5, 8);
    kovrel::ui::ScriptedDialogs dialogs;
    dialogs.answerModal(kovrel::ui::mrCancel);
    choose(window, GetParam().itemMenu);
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_EQ(dialogs.shown()[0].kind, kovrel::ui::ScriptedDialogs::Shown::Modal);
    EXPECT_EQ(dialogs.shown()[0].formName, GetParam().formName);
    // None of the dialogs shown, the entry's form or any message, may be an error.
    for (const auto& shown : dialogs.shown())
        EXPECT_NE(shown.type, kovrel::ui::MsgDlgType::Error) << shown.text.toStdString();
}

// The host may unload the module and go on running: a window the module
// made must not outlive its code (Qt would still deliver it events).
TEST_P(HostWindowModalEntries, LeaveNoWindowOnceTheModuleIsUnloaded) {
    QSet<QWidget*> before;
    // Every widget alive before login. Only top-level widgets made afterwards are judged below.
    for (QWidget* w : QApplication::allWidgets())
        before.insert(w);
    MainWindow& window = open(5, 8);
    kovrel::ui::ScriptedDialogs dialogs;
    dialogs.answerModal(kovrel::ui::mrCancel);
    choose(window, GetParam().itemMenu);
    // Named now: once the module is gone, so are their classes.
    QList<std::pair<QPointer<QWidget>, QString>> made;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!before.contains(w))
            made.append(
                {w, QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName()});

    // Same order as TearDown: window, then session, then module. Any window the module made must
    // be gone by the time its code is unloaded.
    window_.reset();
    session_.reset();
    module_.reset();
    QStringList left;
    // A QPointer still set means the widget outlived the module. It is reported by the name taken
    // before unloading.
    for (const auto& [w, name] : made)
        if (!w.isNull())
            left << name;
    EXPECT_TRUE(left.isEmpty()) << left.join(", ").toStdString();
}

// Seven entries, each answered with Cancel. The requirements list is left out because it is
// modeless and stays open.
INSTANTIATE_TEST_SUITE_P(Table, HostWindowModalEntries,
                         ::testing::Values(ModalEntry{"mnuRelatorioGerencial", "fDatas"},
                                           ModalEntry{"mnuAssistenteConsulta", "foRel"},
                                           ModalEntry{"mnuConciliacaoEstoque", "fConciliacao"},
                                           ModalEntry{"mnuCentroCustos", "fCadastroCentroCustos"},
                                           ModalEntry{"mnuTransferenciaInterna",
                                                      "fTransferenciaLocaisArmazenamento"},
                                           ModalEntry{"mnuConsultaPrecos", "fConsultaPrecos"},
                                           ModalEntry{"mnuOrdemCompra", "fOrdemCompra"}));

// The requirements list is modeless: a second pick of its entry raises
// the open list instead of making another.
TEST_F(HostWindow, RequirementsListEntryOpensTheListAndRaisesItWhenOpen) {
    MainWindow& window = open(5, 8);
    kovrel::ui::ScriptedDialogs dialogs;
    // No answer is given. The check at the end expects that no dialog was shown, because the list
    // opens without a modal.
    choose(window, "mnuProgramacaoCompras");
    auto& forms = kovrel::ui::Application::instance().forms();
    QPointer<QWidget> list = forms.find(QStringLiteral("fProgCompras"));
    ASSERT_FALSE(list.isNull());
    EXPECT_TRUE(list->isVisible());
    // Activating the main window takes focus off the list. The second choice must then bring the
    // list back to the front.
    window.form()->activateWindow();
    window.form()->raise();

    choose(window, "mnuProgramacaoCompras");
    int lists = 0;
    // Counts top-level widgets by object name. A second list made instead of raised would give 2.
    for (QWidget* w : QApplication::topLevelWidgets())
        lists += w->objectName() == QLatin1String("fProgCompras");
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(forms.find(QStringLiteral("fProgCompras")), list.data());
    EXPECT_TRUE(QTest::qWaitForWindowActive(list));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // The list is modeless and stays alive after choose returns, so the test frees it itself.
    delete list.data();
}

TEST_F(HostWindow, AScreenTheModuleDoesNotOfferIsAnError) {
    open(5, 8);
    // A name the module does not know throws, and so does a screen it knows when opened without
    // the list it is given elsewhere.
    EXPECT_THROW(ModuleOperations::instance().openScreen("NaoExiste", nullptr), kovrel::Exception);
    EXPECT_THROW(ModuleOperations::instance().openScreen("AssistenteConsulta", nullptr),
                 kovrel::Exception);
}

// Qt ends the process with exit() from inside the event loop when the
// display goes away: the module's unload must not then free its forms
// into a torn-down Qt.
TEST_F(HostWindow, ExitFromInsideTheEventLoopEndsCleanly) {
    // EXPECT_EXIT runs the block in a child process. The single-shot timer fires once exec()
    // starts the loop and calls exit(1) from inside it. Exit code 1 shows that nothing crashed on
    // the way out; the empty pattern accepts any output.
    EXPECT_EXIT(
        {
            open(5, 8);
            QTimer::singleShot(0, [] { std::exit(1); });
            QApplication::exec();
        },
        ::testing::ExitedWithCode(1), "");
}
} // namespace
