/*
 * Checks the formatting helpers: Oracle-style date text, decimal masks and numeric field display
 * formats, blank detection, character removal, font style codes, and the date edit check with its
 * error dialog. The date test changes the global short date format and restores it. The
 * ValidaDataTeste fixture pairs a dialog recorder with a date edit, so a message box is captured
 * as an entry of shown() and not displayed.
 */
#include "ambienteerp.h"
#include "db/dataset.h"
#include "db/query.h"
#include "services/uEstiloFonte.h"
#include "services/uFormatos.h"
#include "text/formatsettings.h"
#include "ui/dateedit.h"
#include "ui/scripteddialogs.h"

#include <QApplication>
#include <QFont>
#include <QLineEdit>

using kovrel::db::FieldType;
using kovrel::db::MemoryDataset;

namespace {

// The same text comes out under three unrelated short date formats, so DataOracle ignores the
// setting: two-digit day, lower-case English month abbreviation, four-digit year, e.g. 5 March
// 2013 gives "05-mar-2013".
TEST(DataOracle, WritesDayEnglishMonthAndYearWhateverTheShortDateFormat) {
    auto& fs = kovrel::text::formatSettings();
    const QString antes = fs.shortDateFormat;
    for (const char* formato : {"dd/mm/yyyy", "yyyy-mm-dd", "m/d/yy"}) {
        SCOPED_TRACE(formato);
        fs.shortDateFormat = QLatin1String(formato);
        EXPECT_EQ(DataOracle(QDate(2013, 3, 5)), QStringLiteral("05-mar-2013"));
        EXPECT_EQ(DataOracle(QDate(1999, 12, 31)), QStringLiteral("31-dec-1999"));
        EXPECT_EQ(DataOracle(QDate(2099, 5, 30)), QStringLiteral("30-may-2099"));
    }
    // The format is restored before the null-date check, which must give an empty string.
    fs.shortDateFormat = antes;
    EXPECT_EQ(DataOracle(QDate()), QString());
}

// A count below 1 (-2 or 0) still gives one zero after the point, "0.0".
TEST(MascaraDecimais, ZerosAfterThePointAtLeastOne) {
    const std::pair<int, const char*> casos[] = {{-2, "0.0"}, {0, "0.0"},   {1, "0.0"},
                                                 {2, "0.00"}, {3, "0.000"}, {6, "0.000000"}};
    for (const auto& [n, mascara] : casos)
        EXPECT_EQ(MascaraDecimais(n), QLatin1String(mascara)) << n;
}

// Only 1 to 6 decimals are honoured; 0 and 7 fall back to two. Display uses a dot for thousands
// and a comma for decimals, so 1234.567 with 2 decimals rounds to "1.234,57" and with 4 pads to
// "1.234,5670".
TEST(FormataCampoNumerico, ShowsTheFieldWithThatManyDecimals) {
    const std::tuple<int, const char*, const char*> casos[] = {
        {1, "#,##0.0", "1.234,6"},         {2, "#,##0.00", "1.234,57"},
        {3, "#,##0.000", "1.234,567"},     {4, "#,##0.0000", "1.234,5670"},
        {5, "#,##0.00000", "1.234,56700"}, {6, "#,##0.000000", "1.234,567000"},
        {0, "#,##0.00", "1.234,57"},       {7, "#,##0.00", "1.234,57"},
    };
    MemoryDataset ds({{"PRECO", FieldType::Float}}, {{1234.567}});
    ds.open();
    kovrel::db::Field& preco = *ds.fieldByName(QStringLiteral("PRECO"));
    for (const auto& [decimais, mascara, texto] : casos) {
        SCOPED_TRACE(decimais);
        // The same field is reformatted on every pass, so each call must replace the mask the
        // previous case set.
        FormataCampoNumerico(decimais, preco);
        EXPECT_EQ(preco.displayFormat(), QLatin1String(mascara));
        EXPECT_EQ(preco.displayText(), QLatin1String(texto));
    }
}

// The format is set while the query is closed and names the field as "Qtdade" against QTDADE, so
// it is kept by name, ignoring case, until open: 2.5 with three decimals shows "2,500".
TEST(FormataCampoNumerico, AClosedQueryKeepsTheFormatForItsField) {
    kovrel::testing::FixtureDb db;
    kovrel::db::Query q(&db.connection());
    q.setSql(QStringLiteral("select 2.5 as QTDADE from dual"));
    FormataCampoNumerico(3, q, QStringLiteral("Qtdade"));
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("QTDADE"))->displayText(), QStringLiteral("2,500"));
}

// Only the plain space counts as blank: a tab and a UTF-8 no-break space do not, and the empty
// string does.
TEST(EstaEmBranco, OnlyBlanksCount) {
    const std::pair<const char*, bool> casos[] = {
        {"", true}, {"   ", true}, {"\t", false}, {" a ", false}, {"\xc2\xa0", false}};
    for (const auto& [texto, branco] : casos)
        EXPECT_EQ(EstaEmBranco(QString::fromUtf8(texto)), branco) << texto;
}

// Quotes at the start, inside and at the end all go; removing the only character present, or
// working on a null string, yields an empty string.
TEST(RemoveCaractere, DropsEveryOccurrence) {
    EXPECT_EQ(RemoveCaractere(QStringLiteral("\"C:\\OC\\nota \"fiscal\".pdf\""), u'"'),
              QStringLiteral("C:\\OC\\nota fiscal.pdf"));
    EXPECT_EQ(RemoveCaractere(QStringLiteral("aaa"), u'a'), QString());
    EXPECT_EQ(RemoveCaractere(QString(), u'a'), QString());
}

// The base font starts italic and struck out, so each code has to clear attributes as well as set
// them; code 11 clears all four.
TEST(EstiloFonte, EachCodeSetsItsWholeStyleAndOthersLeaveTheFont) {
    // B I U S per code 1..16.
    const char* const estilos[] = {"B",  "I",  "U", "S",   "BI",  "BU",  "BS",  "IU",
                                   "US", "IS", "",  "BIU", "BIS", "BUS", "IUS", "BIUS"};
    QFont base;
    base.setItalic(true);
    base.setStrikeOut(true);
    for (int codigo = 1; codigo <= 16; ++codigo) {
        SCOPED_TRACE(codigo);
        // The table starts at code 1, so code 5 reads "BI": bold and italic on, underline and
        // strike-out off.
        const QString e = QLatin1String(estilos[codigo - 1]);
        QFont f = base;
        AplicaEstiloFonte(f, codigo);
        EXPECT_EQ(f.bold(), e.contains(u'B'));
        EXPECT_EQ(f.italic(), e.contains(u'I'));
        EXPECT_EQ(f.underline(), e.contains(u'U'));
        EXPECT_EQ(f.strikeOut(), e.contains(u'S'));
    }
    // Codes outside 1..16 must leave the font exactly as it was, italic and struck out.
    for (int codigo : {-1, 0, 17, 100}) {
        QFont f = base;
        AplicaEstiloFonte(f, codigo);
        EXPECT_EQ(f, base) << codigo;
    }
}

class ValidaDataTeste : public EstadoERP {
protected:
    kovrel::ui::ScriptedDialogs caixas;
    kovrel::ui::TDateEdit edit;
};

// The edit is shown, made the active window and has its focus cleared, so the final focus check
// proves that ValidaData moved the focus there.
TEST_F(ValidaDataTeste, AnEmptyEditIsRefusedWithMessage18AndGetsTheFocus) {
    edit.show();
    QApplication::setActiveWindow(&edit);
    edit.lineEdit()->clearFocus();

    EXPECT_FALSE(ValidaData(edit));

    ASSERT_EQ(caixas.shown().size(), 1);
    EXPECT_EQ(caixas.shown().front().text,
              QStringLiteral("Data inválida.\rPreencha com um valor correto."));
    EXPECT_EQ(caixas.shown().front().caption, QStringLiteral("FenkWin"));
    EXPECT_EQ(caixas.shown().front().type, kovrel::ui::MsgDlgType::Error);
    EXPECT_TRUE(edit.lineEdit()->hasFocus());
}

// The check refuses only empty text: "31/02/2013", which is no real date, still passes, and no box
// appears.
TEST_F(ValidaDataTeste, AnyOtherTextPasses) {
    for (const char* texto : {"05/03/2013", "31/02/2013"}) {
        edit.setText(QLatin1String(texto));
        EXPECT_TRUE(ValidaData(edit)) << texto;
    }
    EXPECT_TRUE(caixas.shown().isEmpty());
}

} // namespace
