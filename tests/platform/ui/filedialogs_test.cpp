/*
 * Checks the file dialog layer at three depths: the filter conversion qtFileFilter,
 * ScriptedDialogs answering queued file requests, and the real QFileDialog boxes that
 * Dialogs::fileDialog opens, reached through ModalScript callbacks that inspect each modal box and
 * then close it. The last test runs a report preview whose Salvar and Abrir buttons open these
 * same boxes, saving a PDF and then opening a bad page file so the error box appears. Callbacks
 * are used in the order the boxes open, and remaining() being 0 shows every one was reached.
 */
#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/scripteddialogs.h"

#include "platform/report/reportfixture.h"
#include "report/preview/previewdialogs.h"
#include "report/render/exportformat.h"
#include "support/previewcatcher.h"
#include "support/userinput.h"

#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace kovrel::ui;

TEST(FileDialogs, FiltersTakeQtsForm) {
    const struct {
        const char* original;
        const char* qt;
    } casos[] = {
        {"Arquivos de consultas (*.sql)|*.sql", "Arquivos de consultas (*.sql)"},
        {"Consultas|*.sql;*.txt|Todos|*.*", "Consultas (*.sql *.txt);;Todos (*.*)"},
        {"Arquivos de Relatório - *.sql", "Arquivos de Relatório - *.sql (*)"},
    };
    // A pipe separates a description from its patterns, a semicolon between patterns becomes a
    // space, pairs are joined by ";;", and text without a pipe is kept whole with "(*)" appended.
    for (const auto& c : casos)
        EXPECT_EQ(qtFileFilter(QString::fromUtf8(c.original)), QString::fromUtf8(c.qt))
            << c.original;
}

TEST(ScriptedDialogs, FileDialogsGiveTheChosenFileOrCancel) {
    ScriptedDialogs dialogs;
    dialogs.answerFile(QStringLiteral("/tmp/a.sql"));
    dialogs.cancelFile();
    FileRequest pedido;
    pedido.kind = FileRequest::Save;
    pedido.title = QStringLiteral("  Salvar");
    pedido.initialDir = QStringLiteral("/srv/consultas");
    // The first request takes the queued file name, written back into the request; the second
    // meets the cancel.
    EXPECT_TRUE(Dialogs::fileDialog(pedido));
    EXPECT_EQ(pedido.fileName, QStringLiteral("/tmp/a.sql"));
    FileRequest outro;
    EXPECT_FALSE(Dialogs::fileDialog(outro));
    EXPECT_FALSE(Dialogs::fileDialog(outro)); // nothing queued: cancelled, unanswered

    // All three requests are recorded, the first with its title, leading spaces kept, its start
    // folder and its kind.
    ASSERT_EQ(dialogs.shown().size(), 3);
    EXPECT_EQ(dialogs.shown()[0].kind, ScriptedDialogs::Shown::File);
    EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral("  Salvar"));
    EXPECT_EQ(dialogs.shown()[0].file.initialDir, QStringLiteral("/srv/consultas"));
    EXPECT_EQ(dialogs.shown()[0].file.kind, FileRequest::Save);
    EXPECT_EQ(dialogs.unanswered(), 1);
}

// The real boxes: a folder that does not exist opens the current one with
// no name filled in (not the missing folder's name) and is not created; an
// existing folder opens as asked.
TEST(FileDialogs, MissingFolderOpensTheCurrentOneEmpty) {
    QTemporaryDir base;
    const QString faltando = base.filePath(QStringLiteral("consultas"));
    const struct {
        FileRequest::Kind tipo;
        QString pasta;
        QString esperada;
    } casos[] = {
        {FileRequest::Save, faltando, QDir::currentPath()},
        {FileRequest::Open, faltando, QDir::currentPath()},
        {FileRequest::Save, base.path(), base.path()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pasta.toStdString());
        QString pastaMostrada;
        // Starts as "?" so a box with no name edit fails the empty-name check below instead of
        // passing it.
        QString nomeMostrado = QStringLiteral("?");
        kovrel::testing::ModalScript roteiro;
        roteiro.on([&](QWidget& caixa) {
            auto& dialogo = dynamic_cast<QFileDialog&>(caixa);
            pastaMostrada = dialogo.directory().absolutePath();
            if (auto* nome = dialogo.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                nomeMostrado = nome->text();
            auto* botoes = dialogo.findChild<QDialogButtonBox*>();
            ASSERT_TRUE(botoes);
            kovrel::testing::click(*botoes->button(QDialogButtonBox::Cancel));
        });
        FileRequest pedido;
        pedido.kind = c.tipo;
        pedido.title = QStringLiteral("  Salvar");
        pedido.initialDir = c.pasta;
        pedido.filter = QStringLiteral("Arquivos de consultas (*.sql)|*.sql");
        EXPECT_FALSE(Dialogs::fileDialog(pedido));
        EXPECT_EQ(roteiro.remaining(), 0);
        EXPECT_EQ(pastaMostrada, c.esperada);
        EXPECT_EQ(nomeMostrado, QString());
    }
    // Opening a box on the missing folder did not create it.
    EXPECT_FALSE(QFileInfo::exists(faltando));
}

namespace {

// The row of `name` in a file box's list, once the list has read it.
QModelIndex rowOf(QWidget& box, const QString& name) {
    auto* list = box.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!list)
        return {};
    QModelIndex found;
    // waitFor repeats the scan until the row is there, as the list fills only after the box opens.
    kovrel::testing::waitFor([&] {
        const QAbstractItemModel& m = *list->model();
        // Only the root's direct rows are scanned, column 0 holding the name; on repeated names
        // the last match is kept.
        for (int r = 0; r < m.rowCount(list->rootIndex()); ++r)
            if (m.index(r, 0, list->rootIndex()).data().toString() == name)
                found = m.index(r, 0, list->rootIndex());
        return found.isValid();
    });
    return found;
}

// What a file box's list shows of a row: size, kind and date.
QStringList shown(const QModelIndex& row) {
    // Columns 1 to 3 of the row's list: size, kind and date.
    return {row.siblingAtColumn(1).data().toString(), row.siblingAtColumn(2).data().toString(),
            row.siblingAtColumn(3).data().toString()};
}

} // namespace

// The file list speaks the program's locale: a file's kind in Portuguese,
// its size with a decimal comma and its date as dd/mm/yyyy, not the
// machine's "13 Dec"; a folder is a "Pasta", not a "Folder".
TEST(FileDialogs, ListShowsKindsSizesAndDatesInPortuguese) {
    Application::instance().ensureQApplication();
    QTemporaryDir pasta;
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("anexos")));
    QFile arquivo(pasta.filePath(QStringLiteral("dados.qxz")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    // 384 writes of 4 bytes make 1536 bytes, which is 1.5 × 1024 and is shown as "1,5 kB".
    for (int i = 0; i < 384; ++i)
        arquivo.write(QByteArray("\x00\x01\xfe\xff", 4));
    arquivo.close();
    // Dated once written: closing a written file dates it again.
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    ASSERT_TRUE(arquivo.setFileTime(QDateTime(QDate(2026, 12, 13), QTime(10, 5)),
                                    QFileDevice::FileModificationTime));
    arquivo.close();

    QStringList doArquivo, daPasta;
    QString abrir;
    kovrel::testing::ModalScript roteiro;
    roteiro.on([&](QWidget& caixa) {
        doArquivo = shown(rowOf(caixa, QStringLiteral("dados.qxz")));
        daPasta = shown(rowOf(caixa, QStringLiteral("anexos")));
        auto* botoes = caixa.findChild<QDialogButtonBox*>();
        ASSERT_TRUE(botoes);
        abrir = botoes->button(QDialogButtonBox::Open)->text();
        kovrel::testing::click(*botoes->button(QDialogButtonBox::Cancel));
    });
    FileRequest pedido;
    pedido.title = QStringLiteral("Abrir");
    pedido.initialDir = pasta.path();
    EXPECT_FALSE(Dialogs::fileDialog(pedido));
    EXPECT_EQ(roteiro.remaining(), 0);
    EXPECT_EQ(doArquivo, QStringList({"1,5 kB", "Desconhecido", "13/12/2026 10:05"}));
    // Only the folder's kind is checked, not its size or date.
    ASSERT_EQ(daPasta.size(), 3);
    EXPECT_EQ(daPasta[1], "Pasta");
    EXPECT_EQ(abrir, "&Abrir");
}

// The preview's "Salvar" and "Abrir" go through the platform's box: its
// list in Portuguese, the format chosen by its filter; a file that is no
// page file gets the platform's error box, in Portuguese and captioned
// with the program's name.
TEST(FileDialogs, ThePreviewSavesAndOpensThroughThePlatformsBox) {
    using namespace kovrel::report;
    using namespace kovrel::testing;
    Application::instance().ensureQApplication();
    QTemporaryDir pasta;
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("anexos")));
    // The junk file has the page-file extension, so it is offered as one, but its contents are not
    // a report.
    QFile lixo(pasta.filePath(QStringLiteral("lixo.") + exportExtension(ExportFormat::PageFile)));
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    lixo.write("não é um relatório");
    lixo.close();

    fixture::RecordingReport r;
    const auto dados = fixture::dataset({{"N", kovrel::db::FieldType::Integer}}, {{1}});
    r.report.setDataset(dados.get(), QStringLiteral("q"));
    r.add(BandType::Detail, QStringLiteral("D"), 100);
    // Page file is listed first and PDF second, so one Down key in the type box selects PDF.
    r.report.setSaveFormats({ExportFormat::PageFile, ExportFormat::Pdf});

    // Types a name into the box's name edit and presses its accept button.
    const auto escolhe = [&](QWidget& caixa, const QString& nome) {
        auto& dialogo = dynamic_cast<QFileDialog&>(caixa);
        dialogo.setDirectory(pasta.path());
        auto* edit = caixa.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(edit);
        edit->setFocus();
        QTest::keyClicks(edit, nome);
        QTest::keyClick(edit, Qt::Key_Return);
    };
    QString pastaNaSalvar, caption, texto;
    ModalScript roteiro;
    // The preview's callback clicks Salvar, then Abrir, then closes the preview; the nameless
    // callbacks below meet in turn the save box, the open box and the error box that the bad file
    // raises.
    roteiro.on(QStringLiteral("QRStandardPreview"), [&](QWidget& janela) {
        clickButton(janela, QStringLiteral("Salvar"));
        clickButton(janela, QStringLiteral("Abrir"));
        closePreviewByHand(janela);
    });
    roteiro.on([&](QWidget& caixa) {
        dynamic_cast<QFileDialog&>(caixa).setDirectory(pasta.path());
        // value(1) is the kind column of the folder's row.
        pastaNaSalvar = shown(rowOf(caixa, QStringLiteral("anexos"))).value(1);
        auto* tipos = caixa.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_TRUE(tipos);
        tipos->setFocus();
        QTest::keyClick(tipos, Qt::Key_Down); // the PDF
        // With PDF selected, the plain name "mensal" is saved as mensal.pdf in the temporary
        // folder.
        escolhe(caixa, QStringLiteral("mensal"));
    });
    roteiro.on([&](QWidget& caixa) { escolhe(caixa, lixo.fileName()); });
    roteiro.on([&](QWidget& caixa) {
        caption = caixa.windowTitle();
        // The label is looked up by name; if absent, the text stays empty and the check below
        // fails.
        texto = caixa.findChild<QLabel*>(QStringLiteral("MessageText"))
                    ? caixa.findChild<QLabel*>(QStringLiteral("MessageText"))->text()
                    : QString();
        clickButton(caixa, QStringLiteral("OK"));
    });
    r.report.preview();
    // On failure, the names of the windows seen are printed to show where the script stopped.
    EXPECT_EQ(roteiro.remaining(), 0) << roteiro.seen().join(u',').toStdString();
    EXPECT_EQ(pastaNaSalvar, "Pasta");
    QFile pdf(pasta.filePath(QStringLiteral("mensal.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // A PDF file begins with "%PDF".
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
    EXPECT_EQ(caption, "FENKWin");
    EXPECT_EQ(texto, "O arquivo não é um arquivo de páginas de relatório válido");
}
