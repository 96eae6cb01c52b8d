#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/scripteddialogs.h"

#include "support/userinput.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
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
    EXPECT_TRUE(Dialogs::fileDialog(pedido));
    EXPECT_EQ(pedido.fileName, QStringLiteral("/tmp/a.sql"));
    FileRequest outro;
    EXPECT_FALSE(Dialogs::fileDialog(outro));
    EXPECT_FALSE(Dialogs::fileDialog(outro)); // nothing queued: cancelled, unanswered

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
    EXPECT_FALSE(QFileInfo::exists(faltando));
}

// The file list speaks the program's locale: a file's kind in Portuguese
// and its date as dd/mm/yyyy, not the machine's "13 Dec".
TEST(FileDialogs, ListShowsKindsAndDatesInPortuguese) {
    Application::instance().ensureQApplication();
    QTemporaryDir pasta;
    QFile arquivo(pasta.filePath(QStringLiteral("dados.qxz")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(QByteArray("\x00\x01\xfe\xff", 4));
    arquivo.close();
    // Dated once written: closing a written file dates it again.
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    ASSERT_TRUE(arquivo.setFileTime(QDateTime(QDate(2026, 12, 13), QTime(10, 5)),
                                    QFileDevice::FileModificationTime));
    arquivo.close();

    QString tipo, data;
    kovrel::testing::ModalScript roteiro;
    roteiro.on([&](QWidget& caixa) {
        auto* lista = caixa.findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_TRUE(lista);
        const auto linha = [&] {
            const QAbstractItemModel& m = *lista->model();
            for (int r = 0; r < m.rowCount(lista->rootIndex()); ++r)
                if (m.index(r, 0, lista->rootIndex()).data().toString() == "dados.qxz")
                    return m.index(r, 0, lista->rootIndex());
            return QModelIndex();
        };
        EXPECT_TRUE(kovrel::testing::waitFor([&] { return linha().isValid(); }));
        tipo = linha().siblingAtColumn(2).data().toString();
        data = linha().siblingAtColumn(3).data().toString();
        kovrel::testing::click(
            *caixa.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel));
    });
    FileRequest pedido;
    pedido.title = QStringLiteral("Abrir");
    pedido.initialDir = pasta.path();
    EXPECT_FALSE(Dialogs::fileDialog(pedido));
    EXPECT_EQ(roteiro.remaining(), 0);
    EXPECT_EQ(tipo, "Desconhecido");
    EXPECT_EQ(data, "13/12/2026 10:05");
}
