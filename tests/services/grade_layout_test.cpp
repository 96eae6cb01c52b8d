/*
 * Checks the main form's ConfiguraGrid, which rebuilds a grid's columns from CONFIGTABELAS rows.
 * Each test stores rows through layout, with values in kColunas order, calls ConfiguraGrid and
 * reads back the columns. The fixture gives the grid and its header a bold italic font, so style
 * codes that keep the grid's font can be told apart from codes that set one. The shown rows are
 * those of user 7, marked visible TRUE and permission S, with a positive position, for the table
 * name in any case; a row that cannot be read is reported and the rebuild goes on.
 */
#include "logerro.h"
#include "principal.h"
#include "ui/scripteddialogs.h"

#include <QHeaderView>

using kovrel::ui::GridColumn;
using kovrel::ui::TDBGrid3D;

namespace {

// This order fixes the index of each value in a row: 0 user, 1 table, 4 VISIVELGRID, 5 PERMISSAO,
// 6 CALINHAMENTO, 11 CFESTILO, 16 LARGURA.
const QStringList kColunas = {
    "CODUSUARIO",   "NOMETABELA", "NOMECAMPO", "POSICAO",  "VISIVELGRID", "PERMISSAO",
    "CALINHAMENTO", "CCOR",       "CFNOME",    "CFCOR",    "CFTAMANHO",   "CFESTILO",
    "TALINHAMENTO", "TLEGENDA",   "TCOR",      "TFESTILO", "LARGURA"};

class GradeLayout : public PrincipalERP {
protected:
    GradeLayout() {
        QFont f = grade.font();
        f.setBold(true);
        f.setItalic(true);
        grade.setFont(f);
        grade.horizontalHeader()->setFont(f);
    }
    // A visible row of user 7 for table EMPENHO_FALTANTE.
    static QVariantList linha(const QString& campo, int posicao, const QVariant& alinhamento = {},
                              const QVariant& estilo = {}, const QVariant& largura = {}) {
        // Alignment lands at index 6, style at 11 and width at 16; every colour, font, title and
        // title style value stays null.
        return {7,           "Empenho_Faltante",
                campo,       posicao,
                "TRUE",      "S",
                alinhamento, {},
                {},          {},
                {},          estilo,
                {},          {},
                {},          {},
                largura};
    }
    void layout(const QList<QVariantList>& linhas) {
        db.rows(QStringLiteral("CONFIGTABELAS"), kColunas, linhas);
    }
    QStringList campos() const {
        QStringList out;
        for (const GridColumn& c : grade.columns())
            out << c.fieldName;
        return out;
    }

    TDBGrid3D grade;
};

TEST_F(GradeLayout, ShowsTheUsersVisibleRowsInPositionOrder) {
    // Returns a changed copy of a row so that it fails exactly one filter.
    auto oculta = [](QVariantList l, int coluna, const QVariant& valor) {
        l[coluna] = valor;
        return l;
    };
    // Only A, B and C qualify: D has position -1, E has permission N, F is not visible, G belongs
    // to user 8 and H to table qSaidas; the stored order 3,1,2 must come out as A,B,C.
    layout({linha("C", 3), linha("A", 1), linha("B", 2), linha("D", -1),
            oculta(linha("E", 4), 5, "N"), oculta(linha("F", 5), 4, "FALSE"),
            oculta(linha("G", 6), 0, 8), oculta(linha("H", 7), 1, "qSaidas")});
    grade.addColumn(GridColumn(QStringLiteral("ANTIGA")));

    // The mixed-case name still matches rows stored as "Empenho_Faltante", and the prior column
    // ANTIGA must disappear.
    principal.ConfiguraGrid(grade, QStringLiteral("EMPENHO_faltante"));

    EXPECT_EQ(campos(), (QStringList{"A", "B", "C"}));
}

// No row belongs to qProducao, yet the old column is still removed, leaving an empty grid.
TEST_F(GradeLayout, NoRowsLeaveNoColumns) {
    layout({linha("A", 1)});
    grade.addColumn(GridColumn(QStringLiteral("ANTIGA")));

    principal.ConfiguraGrid(grade, QStringLiteral("qProducao"));

    EXPECT_EQ(grade.columnCount(), 0);
}

TEST_F(GradeLayout, AppliesAlignmentStyleAndWidthOfEachRow) {
    // Alignment: taCenter gives HCenter, taLeftJustify Left, taRightJustify Right, and a null or
    // unknown name Right. Style: 11 clears everything, 1 sets bold only, 9 sets underline and
    // strike-out, 16 sets all four; 0, 17 and null keep the grid's bold italic.
    struct Caso {
        const char* campo;
        QVariant alinhamento;
        QVariant estilo;
        Qt::Alignment esperado;
        bool negrito, italico, sublinhado, riscado;
    };
    // The grid's font is bold italic: codes outside 1..16 keep it.
    const Caso casos[] = {
        {"CENTRO", "taCenter", 11, Qt::AlignHCenter, false, false, false, false},
        {"ESQUERDA", "taLeftJustify", 1, Qt::AlignLeft, true, false, false, false},
        {"DIREITA", "taRightJustify", 9, Qt::AlignRight, false, false, true, true},
        {"VAZIO", {}, 16, Qt::AlignRight, true, true, true, true},
        {"ZERO", "taCenter", 0, Qt::AlignHCenter, true, true, false, false},
        {"DEZESSETE", "outro", 17, Qt::AlignRight, true, true, false, false},
        {"NULO", "taCenter", {}, Qt::AlignHCenter, true, true, false, false},
    };
    QList<QVariantList> linhas;
    int posicao = 0;
    for (const Caso& c : casos) {
        ++posicao;
        // Positions run 1..7 and widths 41..47, which is why column i is expected to be 41 + i
        // wide.
        linhas << linha(c.campo, posicao, c.alinhamento, c.estilo, 40 + posicao);
    }
    layout(linhas);

    principal.ConfiguraGrid(grade, QStringLiteral("Empenho_Faltante"));

    ASSERT_EQ(grade.columnCount(), posicao);
    for (int i = 0; i < posicao; ++i) {
        const Caso& c = casos[i];
        SCOPED_TRACE(c.campo);
        const GridColumn& col = grade.column(i);
        EXPECT_EQ(col.alignment, std::optional<Qt::Alignment>(c.esperado));
        // A column without a font of its own draws with the grid's font, so that font is what the
        // style is checked against.
        const QFont f = col.font.value_or(grade.font());
        EXPECT_EQ(f.bold(), c.negrito);
        EXPECT_EQ(f.italic(), c.italico);
        EXPECT_EQ(f.underline(), c.sublinhado);
        EXPECT_EQ(f.strikeOut(), c.riscado);
        EXPECT_EQ(col.width, 41 + i);
    }
}

// The colour numbers are read with the low byte as red: CFCOR 0x0000FF gives the red font colour
// and TCOR 0xFF0000 the blue title colour. CFESTILO 12 gives bold, italic and underline, and
// TFESTILO 4 gives strike-out only.
TEST_F(GradeLayout, TakesColoursFontAndTitleFromTheRow) {
    layout({{7, "EMPENHO_FALTANTE", "QTDADE", 1, "TRUE", "S", "taLeftJustify", 0x008080, "Arial",
             0x0000FF, 14, 12, "taCenter", "Quantidade", 0xFF0000, 4, 120},
            // NULL numbers leave the grid's own colours, size and width.
            {7,
             "EMPENHO_FALTANTE",
             "CODIGO",
             2,
             "TRUE",
             "S",
             {},
             {},
             {},
             {},
             {},
             {},
             {},
             {},
             {},
             {},
             {}}});

    principal.ConfiguraGrid(grade, QStringLiteral("Empenho_Faltante"));

    ASSERT_EQ(grade.columnCount(), 2);
    const GridColumn& q = grade.column(0);
    EXPECT_EQ(q.color, QColor(128, 128, 0)); // olive
    EXPECT_EQ(q.fontColor, QColor(255, 0, 0));
    EXPECT_EQ(q.font->family(), QStringLiteral("Arial"));
    EXPECT_EQ(q.font->pointSize(), 14);
    EXPECT_TRUE(q.font->bold() && q.font->italic() && q.font->underline());
    EXPECT_EQ(q.title, QStringLiteral("Quantidade"));
    EXPECT_EQ(grade.columnTitle(0), QStringLiteral("Quantidade"));
    EXPECT_EQ(q.titleAlignment, Qt::AlignHCenter);
    EXPECT_EQ(q.titleColor, QColor(0, 0, 255));
    ASSERT_TRUE(q.titleFont.has_value());
    EXPECT_TRUE(q.titleFont->strikeOut());
    EXPECT_FALSE(q.titleFont->bold());
    EXPECT_EQ(q.width, 120);

    const GridColumn& c = grade.column(1);
    EXPECT_FALSE(c.color.isValid());
    EXPECT_FALSE(c.fontColor.isValid());
    EXPECT_FALSE(c.font.has_value()); // the grid's own
    // No stored width: the column sizes itself to its title.
    EXPECT_TRUE(c.autoWidth);
    EXPECT_EQ(grade.columnTitle(1), QStringLiteral("CODIGO"));
    EXPECT_GE(c.width, grade.fontMetrics().horizontalAdvance(QStringLiteral("CODIGO")));
}

// Row B holds the text 'grande' in its numeric CFTAMANHO column, so reading B fails after A has
// been applied.
TEST_F(GradeLayout, AnUnreadableRowGoesToTheErrorHandlerAndTheRebuildGoesOn) {
    LogErroTemporario log;
    kovrel::ui::ScriptedDialogs caixas;
    layout({linha("A", 1, "taCenter", 1, 90), linha("B", 2, "taLeftJustify", 2, 40),
            linha("C", 3, "taCenter", 3, 70)});
    db.exec(QStringLiteral("update CONFIGTABELAS set CFTAMANHO = 'grande' where NOMECAMPO = 'B'"));

    principal.ConfiguraGrid(grade, QStringLiteral("Empenho_Faltante"));

    ASSERT_EQ(campos(), (QStringList{"A", "B", "C"}));
    // B keeps the values read for A.
    EXPECT_EQ(grade.column(1).width, 90);
    // Not even B's taLeftJustify, read before the bad CFTAMANHO in column order, reaches B's
    // column: alignment, bold style and width 90 are all A's, while C is read normally with width
    // 70.
    EXPECT_EQ(grade.column(1).alignment, std::optional<Qt::Alignment>(Qt::AlignHCenter));
    EXPECT_TRUE(grade.column(1).font.value_or(QFont()).bold());
    EXPECT_EQ(grade.column(2).width, 70);
    ASSERT_EQ(caixas.shown().size(), 2); // the generic notice, then the error
    EXPECT_EQ(caixas.shown().at(1).type, kovrel::ui::MsgDlgType::Error);
    EXPECT_TRUE(log.bytes().contains("uFENK"));
}

} // namespace
