/*
 * Tests TCampoLong, which formats values as SQL literals and saves and loads rich text in a text
 * column keyed by named columns, using an OC table in a fixture database. The fixture sets up
 * global state: it builds the data modules on the fixture connection and points ConfigSistema and
 * CampoLong at its own members. Its destructor undoes all of this so each test starts clean. The
 * tests check that a save touches only the keyed row, that a load replaces an old font with Arial,
 * that disallowed table, column or key names throw, and that the VersaoOracle text decides which
 * statements GravaObsOC runs.
 */
#include "purchasing/order/observacaooc.h"
#include "purchasing/order/uCampoLong.h"

#include "datamodules/modulos.h"
#include "db/query.h"
#include "db/table.h"
#include "host/hosttext.h"
#include "services/uFENK.h"
#include "support/fixturedb.h"
#include "text/formatsettings.h"
#include "ui/richedit.h"

#include <QDate>
#include <QRegularExpression>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

using kovrel::testing::date;

TEST(FormataValorSQL, InteiroTextoEData) {
    // FormataValorSQL is const and needs no database: integers and doubles come back bare, text
    // comes back in single quotes, and a date becomes a to_date call.
    const TCampoLong c;
    EXPECT_EQ(c.FormataValorSQL(5).toString(), "5");
    EXPECT_EQ(c.FormataValorSQL(QStringLiteral("abc")).toString(), "'abc'");
    EXPECT_EQ(c.FormataValorSQL(2.5).toString(), "2.5");
    const char* meses[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                           "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    // Each of the twelve months is checked with day 25 and year 2003 fixed, so month 3 must give
    // to_date('25-MAR-2003').
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(c.FormataValorSQL(QDate(2003, m, 25)).toString(),
                  QStringLiteral("to_date('25-%1-2003')").arg(meses[m - 1]));
}

class CampoLongOC : public ::testing::Test {
protected:
    CampoLongOC() {
        // Both rows share CODOC 1234 and differ only in CODEMPRESA, so the second row's OBS shows
        // whether a save keyed on both columns touched company 1 alone.
        db.rows("OC", {"CODEMPRESA", "CODOC", "DATA", "CODFORNECEDOR", "OBS"},
                {{1, 1234, date("2013-02-04"), 501, QVariant()},
                 {2, 1234, date("2013-02-04"), 501, "{\\rtf1 outra empresa}"}});
        // dmCadastroSQL, whose qSalvaLong and qCarregaLong every test uses, exists only after this
        // call and is bound to the fixture's connection.
        CriaModulosDados(&db.connection());
        ConfigSistema = &config;
        CampoLong = &campoLong;
    }
    ~CampoLongOC() override {
        LiberaModulosDados();
        ConfigSistema = nullptr;
        CampoLong = nullptr;
        // The version test assigns host text to VersaoOracle, so it is cleared here, before config
        // is destroyed.
        kovrel::host::clearHostText(config.VersaoOracle);
    }
    // Reads the stored OBS of order 1234 straight from the table, bypassing CarregaLong, so the
    // assertions see the stored bytes.
    QString obs(int empresa) {
        return db.scalar("select OBS from OC where CODEMPRESA = ? and CODOC = 1234", {empresa})
            .toString();
    }

    kovrel::testing::FixtureDb db;
    TConfigSistema config{};
    TCampoLong campoLong;
    kovrel::ui::RichTextEditor editor;
};

TEST_F(CampoLongOC, SalvaECarregaTextoComAspasEQuebrasDeLinha) {
    // Single quotes, double quotes, a newline and a non-ASCII letter exercise both the quoting and
    // the line-ending handling.
    const QString texto = QStringLiteral("Entregar na portaria 'B'; \"urgente\"\nfalar com Zé");
    editor.editor()->setPlainText(texto);
    campoLong.SalvaLong(*dmCadastroSQL->qSalvaLong, editor, "OC", "OBS", {"CODOC", "CODEMPRESA"},
                        {1234, 1});
    const QString gravado = obs(1);
    EXPECT_TRUE(gravado.startsWith("{\\rtf")) << gravado.toStdString();
    EXPECT_TRUE(gravado.endsWith("\r\n"));
    // No newline may follow anything but a carriage return, so every line break is stored as CR
    // LF.
    EXPECT_FALSE(gravado.contains(QRegularExpression("[^\r]\n")));
    EXPECT_EQ(obs(2), "{\\rtf1 outra empresa}"); // only the row of the key

    kovrel::ui::RichTextEditor lido;
    campoLong.CarregaLong(*dmCadastroSQL->qCarregaLong, lido, "OC", "OBS", {"CODOC", "CODEMPRESA"},
                          {1234, 1});
    EXPECT_EQ(lido.plainText().trimmed(), texto);
    // CarregaLong leaves its query closed once it has read the row.
    EXPECT_FALSE(dmCadastroSQL->qCarregaLong->active());
}

TEST_F(CampoLongOC, FonteAntigaVoltaEmArialESemLinhaFicaVazio) {
    // The row now holds RTF whose font table names ms sans serif, and only CODOC is used as the
    // key.
    db.exec("update OC set OBS = '{\\rtf1{\\fonttbl{\\f0 ms sans serif;}}\\f0 Nota}' "
            "where CODEMPRESA = 1");
    campoLong.CarregaLong(*dmCadastroSQL->qCarregaLong, editor, "OC", "OBS", {"CODOC"}, {1234});
    EXPECT_EQ(editor.plainText().trimmed(), "Nota");
    const QString rtf = QString::fromLatin1(editor.rtf());
    EXPECT_TRUE(rtf.contains("Arial"));
    EXPECT_FALSE(rtf.contains("ms sans serif", Qt::CaseInsensitive)) << rtf.toStdString();

    // No row matches order 9999, and the editor still holds the previous load, so an empty result
    // must clear it.
    campoLong.CarregaLong(*dmCadastroSQL->qCarregaLong, editor, "OC", "OBS",
                          {"CODOC", "CODEMPRESA"}, {9999, 1});
    EXPECT_EQ(editor.plainText(), "");
}

TEST_F(CampoLongOC, NomesForaDaListaSaoRecusados) {
    // Each tuple has one bad name: a key carrying extra SQL, a table outside the list, or a column
    // outside the list.
    for (const auto& [tabela, campo, chave] :
         {std::tuple{"OC", "OBS", "CODOC; drop table OC"}, std::tuple{"USUARIO", "OBS", "CODOC"},
          std::tuple{"OC", "SENHA", "CODOC"}}) {
        EXPECT_ANY_THROW(
            campoLong.SalvaLong(*dmCadastroSQL->qSalvaLong, editor, tabela, campo, {chave}, {1}));
    }
    // The row count staying at two shows that none of the refused calls inserted a row.
    EXPECT_EQ(db.count("OC"), 2);
}

TEST_F(CampoLongOC, VersaoDoBancoEscolheOArmazenamento) {
    kovrel::db::Table tabela(&db.connection(), "OC");
    editor.editor()->setPlainText("Observação da ordem");
    for (const char* versao : {"10.2.0", "", "9.2.0"}) {
        SCOPED_TRACE(versao);
        kovrel::host::assignHostText(config.VersaoOracle, QString::fromLatin1(versao));
        // OBS is cleared on each pass, so the RTF check sees a fresh write for that version text.
        db.exec("update OC set OBS = NULL where CODEMPRESA = 1");
        GravaObsOC(tabela, editor, 1234, 1);
        EXPECT_TRUE(obs(1).startsWith("{\\rtf"));
        // The long-column statements run only under 9.2.0.
        EXPECT_EQ(dmCadastroSQL->qSalvaLong->sql().isEmpty(), QByteArray(versao) != "9.2.0");
        kovrel::ui::RichTextEditor lido;
        CarregaObsOC(tabela, lido, 1234, 1);
        EXPECT_EQ(lido.plainText().trimmed(), "Observação da ordem");
        // The table is closed so that the next pass starts from a closed table.
        tabela.close();
    }
}

} // namespace
