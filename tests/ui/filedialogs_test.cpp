/*
 * Tests two file-dialog behaviours: converting pipe-separated filter strings into Qt's filter
 * form, and ScriptedDialogs answering Dialogs::fileDialog calls in order from its queued replies
 * while recording every dialog shown.
 */
#include "ui/dialogs.h"
#include "ui/scripteddialogs.h"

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
    // Expected forms: each description|patterns pair becomes "description (patterns)" with
    // semicolons turned into spaces, pairs are joined by ";;", and text without a pipe gets "(*)"
    // appended.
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
    // The first queued reply fills fileName and returns true; the next call consumes the queued
    // cancel.
    EXPECT_TRUE(Dialogs::fileDialog(pedido));
    EXPECT_EQ(pedido.fileName, QStringLiteral("/tmp/a.sql"));
    FileRequest outro;
    EXPECT_FALSE(Dialogs::fileDialog(outro));
    EXPECT_FALSE(Dialogs::fileDialog(outro)); // nothing queued: cancelled, unanswered

    // All three calls are recorded, including the unanswered one, and the caption keeps its
    // leading spaces.
    ASSERT_EQ(dialogs.shown().size(), 3);
    EXPECT_EQ(dialogs.shown()[0].kind, ScriptedDialogs::Shown::File);
    EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral("  Salvar"));
    EXPECT_EQ(dialogs.shown()[0].file.initialDir, QStringLiteral("/srv/consultas"));
    EXPECT_EQ(dialogs.shown()[0].file.kind, FileRequest::Save);
    EXPECT_EQ(dialogs.unanswered(), 1);
}
