// The export step by step, in-process: the dialog's values reaching the
// statements, the logo, cancel, errors, refused calls.
#include "entry/ImprimeRelatorio.h"
#include "entrysupport.h"
#include "report/preview/previewdialogs.h"
#include "report/render/exportformat.h"
#include "support/fixturedb.h"
#include "ui/application.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace entrytest;
using kovrel::testing::FixtureDb;
using kovrel::ui::ScriptedDialogs;

namespace {

class Exportacao : public ::testing::Test {
protected:
    // fillErp runs in the constructor body, after every member has been built, so the fixture
    // database already holds the ERP rows when a test body first calls run.
    Exportacao() { fillErp(fx); }

    // Runs the export with the dialog answered as `input`.
    const kovrel::report::Document& run(const DialogInput& input) {
        // The answer is queued before the call because the period dialog is shown inside
        // ImprimeRelatorio and is answered from this queue.
        answerDialog(dialogs, input);
        ImprimeRelatorio(fx.handle(), &host.empresa, &host.usuario);
        // The reference points into the catcher, so a test that runs twice copies out what it
        // needs before the second run.
        return preview.document();
    }

    // The texts of every message box shown so far; tests join them as a diagnostic so that an
    // unexpected error box is visible in the failure output.
    QStringList messages() const { return dialogs.messages(); }

    FixtureDb fx;
    HostObjects host{7, QStringLiteral("Ferragens Tupi Ltda")};
    ScriptedDialogs dialogs;
    PreviewCatcher preview;
};

// Reads one control's text from each band in band order, so the list lines up with the printed
// rows.
QStringList column(const QList<PrintedBand>& bands, const QString& control) {
    QStringList t;
    for (const PrintedBand& b : bands)
        t << b.text(control);
    return t;
}

// One export with only the revenue-tree options of the dialog varied; somas are the qrlSoma1 texts
// of the printed rows and total is the revenue footer text.
struct ParametrosCase {
    const char* label;
    std::optional<int> empresa;
    std::optional<QString> arvore, nivelMin, nivelMax;
    QStringList contas; // the leading code of each printed revenue row
    QStringList somas;
    const char* total;
};

// Gives gtest the case label instead of a byte dump when it names a parameter or reports a
// failure.
void PrintTo(const ParametrosCase& c, std::ostream* os) {
    *os << c.label;
}

class Parametros : public Exportacao, public ::testing::WithParamInterface<ParametrosCase> {};

// Worked numbers: in company 7, 10.01 is 60 + 40 = 100 and 10 is 100 − 12,50 = 87,50; company 8
// adds 1.000 on 10.01.001, giving 1.060, 1.100 and 1.087,50. With both trees, 20.01 enters as
// (300,00) and 20.02 as 20,00, so 20 is −280 and the total is 87,50 − 280,00 = −192,50. Totals
// print a minus sign where rows use parentheses.
const ParametrosCase parametrosCases[] = {
    {"company 7",
     7,
     {},
     {},
     {},
     {"10", "10.01", "10.01.001", "10.01.002", "10.02"},
     {"87,50", "100,00", "60,00", "40,00", "(12,50)"},
     "87,50"},
    // Company 8 shares the code 1001001 under another description: the
    // code is counted once, with the amount of both companies.
    {"all companies",
     {},
     {},
     {},
     {},
     {"10", "10.01", "10.01.001", "10.01.002", "10.02"},
     {"1.087,50", "1.100,00", "1.060,00", "40,00", "(12,50)"},
     "1.087,50"},
    {"empty prefix takes both trees",
     7,
     QStringLiteral(""),
     {},
     {},
     {"10", "10.01", "10.01.001", "10.01.002", "10.02", "20", "20.01", "20.02"},
     {"87,50", "100,00", "60,00", "40,00", "(12,50)", "(280,00)", "(300,00)", "20,00"},
     "-192,50"},
    // The highest level is never a parent: 1001 is added, its children not listed.
    {"levels 2 to 2",
     7,
     {},
     QStringLiteral("2"),
     QStringLiteral("2"),
     {"10.01", "10.02"},
     {"100,00", "(12,50)"},
     "87,50"},
    {"prefix of the expense tree",
     7,
     QStringLiteral("2001"),
     {},
     {},
     {"20.01"},
     {"(300,00)"},
     "-300,00"},
};

// Only the revenue fields and the company are set; every other dialog value stays as the dialog
// shows it.
TEST_P(Parametros, ReachTheStatementsAndTheRoutine) {
    const ParametrosCase& c = GetParam();
    DialogInput input;
    input.empresa = c.empresa;
    input.arvoreReceitas = c.arvore;
    input.nivelMinRec = c.nivelMin;
    input.nivelMaxRec = c.nivelMax;
    const auto& doc = run(input);
    // The joined messages explain a missing preview, for example an error box raised by a bad
    // parameter.
    ASSERT_EQ(preview.previews(), 1) << messages().join(u'|').toStdString();

    const QList<PrintedBand> rows = printedBands(doc, "qrsdReceitas");
    QStringList contas;
    // qrlConta1 holds the code, a run of spaces and the description, so the text before the first
    // space is the code.
    for (const QString& t : column(rows, "qrlConta1"))
        contas << t.section(u' ', 0, 0);
    EXPECT_EQ(contas, c.contas);
    EXPECT_EQ(column(rows, "qrlSoma1"), c.somas);
    EXPECT_EQ(printedBand(doc, "footerReceitas").text("qrlTotalReceitas"),
              QString::fromUtf8(c.total));
    // With no company chosen, the header repeats the combo's "---Todas---" instead of a company
    // name.
    EXPECT_EQ(printedBand(doc, "qrbandPageHeader").text("qrlRazaoSocial"),
              c.empresa ? "Ferragens Tupi Ltda" : "---Todas---");
}

INSTANTIATE_TEST_SUITE_P(Entry, Parametros, ::testing::ValuesIn(parametrosCases));

TEST_F(Exportacao, AllCompaniesPrintNoLoansAndZeroTransfers) {
    // An empty input leaves the combo on "---Todas---" and the period on March 2013.
    const auto& doc = run({});
    ASSERT_EQ(preview.previews(), 1);
    const QStringList names = bandNames(doc);
    for (const char* loans : {"headerMutuos", "bandMutuos", "footerMutuos"})
        EXPECT_FALSE(names.contains(loans)) << loans;
    // The transfer header still prints with no transfer rows, and its footer shows zero totals.
    EXPECT_TRUE(names.contains("headerTransf"));
    EXPECT_FALSE(names.contains("bandTransferencias"));
    const PrintedBand footer = printedBand(doc, "footerTransf");
    EXPECT_EQ(footer.text("qrlCreditosTransf"), "0,00");
    EXPECT_EQ(footer.text("qrlDebitosTransf"), "0,00");
    // The bank block covers every company's accounts.
    EXPECT_EQ(column(printedBands(doc, "bandContasInicio"), "qrdbNumContaCorrente"),
              QStringList({"001-7", "002-7", "003-8"}));
}

// The preview's save offers the report's export filters (HTML, PDF, RTF,
// GIF, JPEG, BMP, EMF, WMF and Excel) and its own page file: no others.
TEST_F(Exportacao, SaveOffersTheReportsFiltersAndThePageFile) {
    // Records the extension of each format the preview offers and returns no target, so nothing is
    // written; it refuses the printer choice and ignores errors.
    struct Gravador : kovrel::report::PreviewDialogs {
        bool choosePrinter(QWidget*, QPrinter&, int) override { return false; }
        std::optional<kovrel::report::SaveTarget>
        chooseSaveFile(QWidget*,
                       const std::vector<kovrel::report::ExportFormat>& formats) override {
            // The offers are appended in the order they arrive, so the expected list also checks
            // their order, with the page file first.
            for (const kovrel::report::ExportFormat f : formats)
                oferecidos << kovrel::report::exportExtension(f);
            return {};
        }
        QString chooseOpenFile(QWidget*) override { return {}; }
        void showError(QWidget*, const QString&, const QString&) override {}
        QStringList oferecidos;
    } gravador;
    // gravador lives on this stack frame, so it is unregistered right after run, before it goes
    // out of scope and before any other test uses the preview.
    kovrel::report::setPreviewDialogs(&gravador);
    // Runs while the preview is open: it finds the visible standard preview and triggers its
    // "save" action, which asks gravador's chooseSaveFile.
    preview.whileOpen = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "QRStandardPreview" && w->isVisible())
                if (auto* salvar = w->findChild<QAction*>(QStringLiteral("save")))
                    salvar->trigger();
    };
    run({});
    kovrel::report::setPreviewDialogs(nullptr);
    ASSERT_EQ(preview.previews(), 1);
    EXPECT_EQ(gravador.oferecidos, QStringList({"kvp", "html", "pdf", "rtf", "gif", "jpg", "bmp",
                                                "emf", "wmf", "xlsx"}));
}

// Cancelling must leave nothing behind: no preview, no message box after the dialog, neither form
// still registered and no open transaction on the host's connection.
TEST_F(Exportacao, CancelShowsNothingAndFreesTheForms) {
    DialogInput input;
    input.cancel = true;
    run(input);
    EXPECT_EQ(preview.previews(), 0);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].result, kovrel::ui::mrCancel);
    auto& forms = kovrel::ui::Application::instance().forms();
    EXPECT_EQ(forms.find("fDatas"), nullptr);
    EXPECT_EQ(forms.find("fQuickReport"), nullptr);
    EXPECT_FALSE(fx->inTransaction());
}

struct ErroCase {
    const char* label;
    DialogInput input;
    const char* message;
};

void PrintTo(const ErroCase& c, std::ostream* os) {
    *os << c.label;
}

class Erros : public Exportacao, public ::testing::WithParamInterface<ErroCase> {};

// Starts from a valid input for company 7, so each error case differs from a working export in
// exactly one field.
DialogInput with(std::function<void(DialogInput&)> change) {
    DialogInput input;
    input.empresa = 7;
    change(input);
    return input;
}

// One value that is not an integer and one day that does not exist in February 2013.
const ErroCase erroCases[] = {
    {"level x", with([](DialogInput& i) { i.nivelMaxDesp = QStringLiteral("x"); }),
     "'x' não é um valor inteiro válido"},
    {"bad date", with([](DialogInput& i) { i.limSup = QStringLiteral("31/02/2013"); }),
     "'31/02/2013' não é uma data válida"},
};

// shown()[0] is the period dialog and shown()[1] the error box, which has a single button; the
// report form is freed afterwards.
TEST_P(Erros, ShowTheErrorBoxAndPreviewNothing) {
    run(GetParam().input);
    EXPECT_EQ(preview.previews(), 0);
    ASSERT_EQ(dialogs.shown().size(), 2);
    const auto& box = dialogs.shown()[1];
    EXPECT_EQ(box.type, kovrel::ui::MsgDlgType::Error);
    EXPECT_EQ(box.text, QString::fromUtf8(GetParam().message));
    EXPECT_EQ(box.buttons.size(), 1);
    EXPECT_EQ(kovrel::ui::Application::instance().forms().find("fQuickReport"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Entry, Erros, ::testing::ValuesIn(erroCases));

// An empty date is no date: the period prints it empty, never as the
// zero date the statements compare it with.
TEST_F(Exportacao, EmptyDatesPrintEmpty) {
    DialogInput input;
    // Both limits are the dialog's empty date.
    input.limInf = input.limSup = QStringLiteral("00/00/0000");
    const auto& doc = run(input);
    ASSERT_EQ(preview.previews(), 1);
    const PrintedBand periodo = printedBand(doc, "qrchildTitulo");
    EXPECT_EQ(periodo.text("qrlLimInf"), "");
    EXPECT_EQ(periodo.text("qrlLimSup"), "");
    // No revenue row prints when both ends are empty.
    EXPECT_TRUE(printedBands(doc, "qrsdReceitas").isEmpty());
}

// With only the start empty the period still runs from the beginning to
// its end: the figures are those from the first movement, the start
// prints nothing.
TEST_F(Exportacao, AnEmptyStartTakesEverythingBeforeTheEnd) {
    // The first run uses a start before any movement, to get the total of everything up to
    // 31/03/2013; the second run must match it with an empty start.
    DialogInput input;
    input.empresa = 7;
    input.limInf = QStringLiteral("01/01/1900");
    // The total is copied out before the second run; 1.086,50 − 87,50 leaves 999,00 from entries
    // before March.
    const QString tudo = printedBand(run(input), "footerReceitas").text("qrlTotalReceitas");
    input.limInf = QStringLiteral("00/00/0000");
    const auto& doc = run(input);
    // Both runs are counted by the same catcher.
    ASSERT_EQ(preview.previews(), 2);
    const PrintedBand periodo = printedBand(doc, "qrchildTitulo");
    EXPECT_EQ(periodo.text("qrlLimInf"), "");
    EXPECT_EQ(periodo.text("qrlLimSup"), "31/03/2013");
    EXPECT_EQ(printedBand(doc, "footerReceitas").text("qrlTotalReceitas"), tudo);
    EXPECT_EQ(tudo, "1.086,50");
}

// width and height go to the company record through setLogo, and headerHeight is the expected page
// header height.
struct LogoCase {
    const char* label;
    bool file; // the logo file exists
    int width, height;
    int warnings;
    double headerHeight;
};

void PrintTo(const LogoCase& c, std::ostream* os) {
    *os << c.label;
}

class Logo : public Exportacao, public ::testing::WithParamInterface<LogoCase> {};

// With a 50-high logo the header is 60; with 49 it stays at 56; a missing file warns once and
// keeps 56.
const LogoCase logoCases[] = {
    {"80x50 grows the header", true, 80, 50, 0, 60},
    {"80x49 keeps it", true, 80, 49, 0, 56},
    {"missing file warns once", false, 80, 49, 1, 56},
};

// The file is 30x20, yet the printed image must take the record's width and height. The texts move
// to 102 whenever the path is non-empty, even when the file is missing.
TEST_P(Logo, SizesTheHeaderAndMovesTheTexts) {
    const LogoCase& c = GetParam();
    // When c.file is false the path lies inside an existing directory but names no file; the
    // directory is removed when the test ends.
    QTemporaryDir dir;
    const QString path = dir.filePath("logo.png");
    if (c.file) {
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(path));
    }
    host.setLogo(path, c.width, c.height);
    const auto& doc = run({});
    ASSERT_EQ(preview.previews(), 1);
    const QStringList shown = messages();
    ASSERT_EQ(shown.size(), c.warnings);
    if (c.warnings) {
        EXPECT_EQ(dialogs.shown()[0].type, kovrel::ui::MsgDlgType::Warning);
        EXPECT_EQ(shown[0], "Erro ao encontrar o arquivo da logomarca.\rVerifique o caminho "
                            "indicado no cadastro da empresa.");
        // The warning comes before the period dialog, and the report still runs.
        EXPECT_EQ(dialogs.shown()[1].formName, "fDatas"); // the dialog still comes
    }
    const PrintedBand header = printedBand(doc, "qrbandPageHeader");
    EXPECT_DOUBLE_EQ(header.rect.height(), c.headerHeight);
    for (const char* moved : {"qrlRazaoSocial", "qrlTitulo"})
        EXPECT_DOUBLE_EQ(header.texts.value(moved).rect.left() - header.rect.left(), 102) << moved;
    // Counts images on the first page only, where the header prints.
    int images = 0;
    for (const auto& item : doc.pages[0].items)
        if (const auto* image = std::get_if<kovrel::report::ImageItem>(&item)) {
            ++images;
            EXPECT_EQ(image->rect.size(), QSizeF(c.width, c.height));
        }
    EXPECT_EQ(images, c.file ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Entry, Logo, ::testing::ValuesIn(logoCases));

// An empty path gives no warning and leaves the texts at their designed 22.
TEST_F(Exportacao, EmptyLogoPathTriesNothing) {
    host.setLogo({}, 0, 0);
    run({});
    EXPECT_TRUE(messages().isEmpty());
    ASSERT_EQ(preview.previews(), 1);
    const PrintedBand header = printedBand(preview.document(), "qrbandPageHeader");
    EXPECT_DOUBLE_EQ(header.texts.value("qrlRazaoSocial").rect.left() - header.rect.left(), 22);
}

// Each case leaves out one of the three host objects; clear() resets the shown list so each case
// must show exactly one error box and nothing else.
TEST_F(Exportacao, MissingHostObjectsGiveTheErrorBox) {
    struct {
        bool db, empresa, usuario;
    } const cases[] = {{false, true, true}, {true, false, true}, {true, true, false}};
    for (const auto& c : cases) {
        dialogs.clear();
        ImprimeRelatorio(c.db ? fx.handle() : nullptr, c.empresa ? &host.empresa : nullptr,
                         c.usuario ? &host.usuario : nullptr);
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown()[0].type, kovrel::ui::MsgDlgType::Error);
        EXPECT_EQ(dialogs.shown()[0].text,
                  "Não foi possível emitir o Relatório Gerencial: banco de dados, empresa ou "
                  "usuário não informado.");
    }
    EXPECT_EQ(preview.previews(), 0);
}

TEST_F(Exportacao, SecondCallWhileThePreviewIsOpenIsRefused) {
    HostObjects other(8, QStringLiteral("Comercial Sul Ltda"));
    // other lives for the whole test, so the call made while the preview is open can reach its
    // objects through the captured reference.
    preview.whileOpen = [&] { ImprimeRelatorio(fx.handle(), &other.empresa, &other.usuario); };
    DialogInput input;
    input.empresa = 7;
    const auto& doc = run(input);
    ASSERT_EQ(preview.previews(), 1);
    ASSERT_EQ(messages(), QStringList({"O Relatório Gerencial já está aberto.\rFeche a "
                                       "visualização antes de emiti-lo novamente."}));
    EXPECT_EQ(dialogs.shown().last().type, kovrel::ui::MsgDlgType::Warning);
    // The refused call did not change the open report: it still totals company 7.
    EXPECT_EQ(printedBand(doc, "footerReceitas").text("qrlTotalReceitas"), "87,50");

    // Once the preview is closed the module takes calls again.
    answerDialog(dialogs, input);
    ImprimeRelatorio(fx.handle(), &other.empresa, &other.usuario);
    EXPECT_EQ(preview.previews(), 2);
}

// Each showing must present the designed defaults even after the previous one was changed and
// cancelled; unanswered() being zero confirms that the dialog was shown both times.
TEST_F(Exportacao, EveryShowingStartsOnAllCompaniesWithTheDesignedDefaults) {
    for (int call = 0; call < 2; ++call) {
        dialogs.answerModal([&](QDialog& form) {
            auto* combo = form.findChild<QComboBox*>("dblookEmpresa");
            EXPECT_EQ(combo->currentText(), "---Todas---");
            QStringList values;
            for (const char* name :
                 {"eNivelMinRec", "eNivelMaxRec", "eNivelMinDesp", "eNivelMaxDesp"})
                values << form.findChild<QWidget*>(name)->property("text").toString();
            for (const char* name : {"eArvoreReceitas", "eArvoreDespesas"})
                values << form.findChild<QLineEdit*>(name)->text();
            for (const char* name : {"deLimInf", "deLimSup"})
                values << form.findChild<QWidget*>(name)->property("text").toString();
            EXPECT_EQ(values,
                      QStringList({"1", "4", "1", "4", "10", "20", "00/00/0000", "00/00/0000"}));
            // The user changes everything and cancels.
            combo->setCurrentIndex(combo->count() - 1);
            form.findChild<QLineEdit*>("eArvoreReceitas")->setText("30");
            return int(kovrel::ui::mrCancel);
        });
        ImprimeRelatorio(fx.handle(), &host.empresa, &host.usuario);
    }
    EXPECT_EQ(dialogs.unanswered(), 0);
}

} // namespace
