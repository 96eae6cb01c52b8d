/*
 * Drives RichTextEditor through its named tool-bar actions. It formats a selection, saves it as
 * RTF and loads that RTF into a second editor to show that bold and centre alignment survive the
 * round trip. It also checks that the actions show the format under the cursor. Bytes that are not
 * RTF load as plain text, and read-only mode disables the tool bar.
 */
#include "text/cp1252.h"
#include "ui/richedit.h"

#include <QAction>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace kovrel;
using namespace kovrel::ui;

TEST(RichTextEditor, ToolBarFormatsTheSelectionAndTheRtfCarriesIt) {
    RichTextEditor editor;
    editor.editor()->setPlainText("Prazo de entrega: 30 dias");
    QTextCursor cursor(editor.editor()->document());
    cursor.setPosition(0);
    // Positions 0 to 5 select "Prazo". The probes below use position 2 (inside the bold word) and
    // 10 (outside it).
    cursor.setPosition(5, QTextCursor::KeepAnchor); // "Prazo"
    editor.editor()->setTextCursor(cursor);
    editor.action("bold")->trigger();
    editor.action("alignCenter")->trigger();

    const QByteArray rtf = editor.rtf();
    ASSERT_TRUE(rtf.startsWith("{\\rtf"));

    RichTextEditor other;
    other.loadRtf(rtf);
    EXPECT_EQ(other.plainText(), "Prazo de entrega: 30 dias");
    QTextCursor probe(other.editor()->document());
    probe.setPosition(2);
    EXPECT_TRUE(probe.charFormat().font().bold());
    probe.setPosition(10);
    EXPECT_FALSE(probe.charFormat().font().bold());
    EXPECT_TRUE(other.editor()->document()->firstBlock().blockFormat().alignment() &
                Qt::AlignHCenter);

    // The tool bar shows the format under the cursor.
    probe.setPosition(2);
    other.editor()->setTextCursor(probe);
    EXPECT_TRUE(other.action("bold")->isChecked());
    EXPECT_TRUE(other.action("alignCenter")->isChecked());
}

TEST(RichTextEditor, TextThatIsNotRtfLoadsAsPlainText) {
    RichTextEditor editor;
    // The bytes are Windows-1252 text, not RTF. The accented letters coming back unchanged show
    // that the plain-text fallback decodes that code page.
    editor.loadRtf(text::toCp1252("Observação: entregar às 8h"));
    EXPECT_EQ(editor.plainText(), "Observação: entregar às 8h");
    editor.clear();
    EXPECT_EQ(editor.plainText(), "");
    editor.setReadOnly(true);
    EXPECT_TRUE(editor.editor()->isReadOnly());
    EXPECT_FALSE(editor.toolBar()->isEnabled());
}
