/*
 * Checks that GravaRTFMemo stores a rich-text editor's content as RTF in one memo column of the OC
 * row picked by a multi-field key, and that CarregaRTFMemo reads it back into another editor with
 * its bold and italic runs. The fixture seeds three rows that share either CODOC 55 or CODEMPRESA
 * 1 with the target row, so a write matched on only one key field would show up in a neighbour.
 * Further cases cover an unknown key, the font substitution done on load, and StreamParaTexto.
 */
#include "db/table.h"
#include "principal.h"
#include "services/uMemoRTF.h"
#include "ui/richedit.h"

#include <QBuffer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

using kovrel::testing::date;
using kovrel::ui::RichTextEditor;

namespace {

class MemoRTF : public EstadoERP {
protected:
    MemoRTF() {
        db.rows("OC", {"CODEMPRESA", "CODOC", "DATA", "CODFORNECEDOR", "OBS"},
                {{1, 55, date("2013-03-05"), 501, {}},
                 {2, 55, date("2013-03-05"), 501, "outra empresa"},
                 {1, 56, date("2013-03-06"), 501, "outra ordem"}});
    }
    // Reads OBS straight from the database rather than through the Table object, so it shows what
    // was actually stored.
    QVariant obs(int empresa, int codoc) {
        return db.scalar(QStringLiteral("select OBS from OC where CODEMPRESA = ? and CODOC = ?"),
                         {empresa, codoc});
    }
    // posicao counts characters from 0 in the document's plain text, so callers pass the index of
    // the character they mean.
    static QTextCharFormat formato(const RichTextEditor& e, int posicao) {
        QTextCursor c(e.editor()->document());
        c.setPosition(posicao + 1); // the format of the character before the cursor
        return c.charFormat();
    }

    kovrel::db::Table tOC{&db.connection(), QStringLiteral("OC")};
    // Key field names joined by ';'; the value lists passed beside it follow this order, so {55,
    // 1} means CODOC 55 of company 1.
    const QString chave = QStringLiteral("CODOC;CODEMPRESA");
};

TEST_F(MemoRTF, WhatIsWrittenReadsBackWithItsStyles) {
    RichTextEditor origem;
    QTextCursor c(origem.editor()->document());
    QTextCharFormat negrito;
    negrito.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral("Entrega"), negrito);
    QTextCharFormat italico;
    italico.setFontItalic(true);
    c.insertText(QStringLiteral(" em três etapas"), italico);

    GravaRTFMemo(tOC, origem, QStringLiteral("OBS"), chave, QVariantList{55, 1});

    EXPECT_TRUE(obs(1, 55).toString().startsWith(QLatin1String("{\\rtf")));
    EXPECT_EQ(obs(2, 55).toString(), QStringLiteral("outra empresa"));
    EXPECT_EQ(obs(1, 56).toString(), QStringLiteral("outra ordem"));

    RichTextEditor destino;
    // Old content in the target shows that loading replaces what the editor held instead of
    // appending to it.
    destino.loadRtf("{\\rtf1 antigo}");
    // A second Table on OC, so the read cannot lean on state left in tOC by the write.
    kovrel::db::Table outra(&db.connection(), QStringLiteral("OC"));
    CarregaRTFMemo(outra, destino, QStringLiteral("OBS"), chave, QVariantList{55, 1});
    EXPECT_EQ(destino.plainText(), QStringLiteral("Entrega em três etapas"));
    EXPECT_EQ(formato(destino, 0).fontWeight(), QFont::Bold);
    EXPECT_FALSE(formato(destino, 0).fontItalic());
    // Position 10 lies in the italic run, because "Entrega" fills positions 0 to 6.
    EXPECT_TRUE(formato(destino, 10).fontItalic());
    EXPECT_NE(formato(destino, 10).fontWeight(), QFont::Bold);
}

TEST_F(MemoRTF, AnUnknownKeyWritesNothingAndLoadsAnEmptyEditor) {
    RichTextEditor editor;
    editor.editor()->setPlainText(QStringLiteral("nada"));
    GravaRTFMemo(tOC, editor, QStringLiteral("OBS"), chave, QVariantList{99, 1});
    // Row (1, 55) keeps its null OBS and no row picked up the text, so the unmatched key touched
    // nothing.
    EXPECT_TRUE(obs(1, 55).isNull());
    EXPECT_EQ(db.count(QStringLiteral("OC"), QStringLiteral("OBS like '%nada%'")), 0);

    CarregaRTFMemo(tOC, editor, QStringLiteral("OBS"), chave, QVariantList{99, 1});
    EXPECT_TRUE(editor.plainText().isEmpty());
}

TEST_F(MemoRTF, LoadingTurnsMsSansSerifIntoArial) {
    db.exec(QStringLiteral("update OC set OBS = '{\\rtf1\\ansi{\\fonttbl{\\f0 ms sans "
                           "serif;}{\\f1 Courier New;}}\\f0\\fs20 Nota \\f1 fixa}' where CODOC = "
                           "55 and CODEMPRESA = 1"));
    RichTextEditor editor;
    CarregaRTFMemo(tOC, editor, QStringLiteral("OBS"), chave, QVariantList{55, 1});

    EXPECT_EQ(editor.plainText(), QStringLiteral("Nota fixa"));
    EXPECT_EQ(formato(editor, 0).fontFamilies().toStringList(), QStringList{"Arial"});
    // Position 6 is the i of "fixa", which stays under \f1; only the ms sans serif entry was
    // renamed.
    EXPECT_EQ(formato(editor, 6).fontFamilies().toStringList(), QStringList{"Courier New"});
}

TEST(StreamParaTexto, GivesTheWholeStreamAs8BitText) {
    QByteArray bytes("Pre\xe7o: R$ 10,00");
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    // The position is left at the end, so the result shows the whole stream is read, not just what
    // lies past the current position.
    stream.seek(bytes.size());
    EXPECT_EQ(StreamParaTexto(stream), QStringLiteral("Preço: R$ 10,00"));
}

} // namespace
