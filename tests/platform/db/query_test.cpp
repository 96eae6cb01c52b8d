/*
 * Tests db::Query against a fresh FixtureDb that is seeded with three EMPRESA rows. The usual path
 * is setSql, which parses the parameters; then paramByName with a setAs… call to bind each value;
 * then open for a select or execSQL for a statement that returns no rows. After open, the query
 * holds the whole result, and the cursor, bookmarks, locate, filters and positional row access all
 * read from that held result. A query must be closed and reopened to run again. Every failure,
 * whether from the query itself or from the server, surfaces as db::DatabaseError.
 */
#include "db/common/errors.h"
#include "db/query.h"
#include "db/value.h"
#include "support/fixturedb.h"

#include <gtest/gtest.h>

#include <ctime>
#include <iterator>

using namespace kovrel;
using kovrel::testing::date;
using kovrel::testing::dateTime;
using kovrel::testing::FixtureDb;

namespace {

// Each test gets its own fixture, so rows inserted or changed by one test never reach another.
class DbQuery : public ::testing::Test {
protected:
    DbQuery() {
        fx.rows("EMPRESA", {"CODEMPRESA", "RAZAOSOCIAL", "FANTASIA", "ESTADO"},
                {{1, "Metalúrgica Vale do Paraíba Ltda", "Metal Vale", "SP"},
                 {2, "Comercial Agrícola Serra Gaúcha S.A.", "Agro Serra", "RS"},
                 {3, "Distribuidora Nordeste de Alimentos Ltda", "Dinal", "PE"}});
        q.setConnection(&fx.connection());
    }

    // Walks from first() to eof, so the cursor ends at eof and any earlier position is lost.
    // Values come back as strings, so integer codes read as "1", "2", "3".
    QStringList column(const QString& name) {
        QStringList values;
        for (q.first(); !q.eof(); q.next())
            values.append(q.fieldByName(name)->asString());
        return values;
    }

    // Declared before q, so it is built first and destroyed after the query that points at its
    // connection.
    FixtureDb fx;
    db::Query q;
};

} // namespace

// Parameter names match case-insensitively, so :xCodEmpresa and :XCODEMPRESA form one parameter
// that keeps the first spelling, and one value fills both places. With 0 the "0 = :x" branch is
// true for every row and all three come back; with 2 only CODEMPRESA = 2 matches.
TEST_F(DbQuery, RepeatedParameterTakesOneValue) {
    q.setSql(QStringLiteral(
        "select CODEMPRESA from EMPRESA where CODEMPRESA = :xCodEmpresa or 0 = :XCODEMPRESA "
        "order by CODEMPRESA"));
    ASSERT_EQ(q.params().count(), 1);
    EXPECT_EQ(q.params()[0].name(), QStringLiteral("xCodEmpresa"));

    q.paramByName(QStringLiteral("xcodempresa")).setAsInteger(0);
    q.open();
    EXPECT_EQ(column(QStringLiteral("codempresa")), (QStringList{"1", "2", "3"}));
    // The query is closed and reopened so that the second run uses the new value.
    q.close();
    q.paramByName(QStringLiteral("xCodEmpresa")).setAsInteger(2);
    q.open();
    EXPECT_EQ(column(QStringLiteral("CODEMPRESA")), QStringList{"2"});
}

// Colons inside single-quoted texts (including the doubled '' escape), double-quoted names, line
// comments and block comments are not parameters. :XA repeats :xA and is dropped, which leaves xA
// and xB in the order they were first seen.
TEST_F(DbQuery, ParameterNamesSkipTextsAndComments) {
    EXPECT_EQ(db::parameterNames(QStringLiteral(
                  "select ':nao', \"x:y\" -- :comentario\n from t /* :outro */ where a = :xA "
                  "and b = 'it''s :z' and c = :xB and d = :XA")),
              (QStringList{"xA", "xB"}));
}

// Each setAs… call fixes the type used for binding: text, integer and real are reported by typeof.
// A memo also arrives as text. An empty string and a cleared parameter both reach SQLite as NULL.
TEST_F(DbQuery, ParametersAreBoundWithTheirTypes) {
    // typeof() shows how SQLite received each value.
    q.setDialect(db::SqlDialect::Sqlite);
    q.setSql(QStringLiteral("select typeof(:t) as T, :t as TV, typeof(:i) as I, typeof(:f) as F, "
                            ":d as D, typeof(:m) as M, typeof(:e) as E, typeof(:n) as N"));
    q.paramByName(QStringLiteral("t")).setAsString(QStringLiteral("Não"));
    q.paramByName(QStringLiteral("i")).setAsInteger(7);
    q.paramByName(QStringLiteral("f")).setAsFloat(2.5);
    q.paramByName(QStringLiteral("d")).setAsDate(QDate(2013, 3, 5));
    q.paramByName(QStringLiteral("m")).setAsMemo(QStringLiteral("linha 1\r\nlinha 2"));
    q.paramByName(QStringLiteral("e")).setAsString(QString()); // '' is NULL, as in Oracle
    q.paramByName(QStringLiteral("n")).clear();
    q.open();
    EXPECT_EQ(q.fieldByName("T")->asString(), "text");
    EXPECT_EQ(q.fieldByName("TV")->asString(), QStringLiteral("Não"));
    EXPECT_EQ(q.fieldByName("I")->asString(), "integer");
    EXPECT_EQ(q.fieldByName("F")->asString(), "real");
    // The date parameter comes back through column D as a value equal to the fixture's 2013-03-05
    // date, not as raw text.
    EXPECT_EQ(q.fieldByName("D")->value(), QVariant(date("2013-03-05")));
    EXPECT_EQ(q.fieldByName("M")->asString(), "text");
    EXPECT_EQ(q.fieldByName("E")->asString(), "null");
    EXPECT_EQ(q.fieldByName("N")->asString(), "null");
}

TEST_F(DbQuery, DatesAreStoredAndComparedAsIsoText) {
    fx.rows(
        "MOVCONTACORRENTE",
        {"CODMOVCONTACORRENTE", "NUMCONTACORRENTE", "CODEMPRESA", "DATAHORA", "TIPOMOV", "VALOR"},
        {{1, "A", 1, dateTime("2013-01-31 23:59:59"), "C", 10.0},
         {2, "A", 1, date("2013-02-01"), "C", 20.0}});
    // A plain date is stored as ISO text with a 00:00:00 time.
    EXPECT_EQ(fx.scalar("select DATAHORA from MOVCONTACORRENTE where CODMOVCONTACORRENTE = 2"),
              QVariant(QStringLiteral("2013-02-01 00:00:00")));

    q.setSql(QStringLiteral("select CODMOVCONTACORRENTE, DATAHORA from MOVCONTACORRENTE "
                            "where DATAHORA >= :xLimInf and DATAHORA <= :xLimSup"));
    q.paramByName(QStringLiteral("xLimInf")).setAsDateTime(dateTime("2013-01-31 12:00:00"));
    // setAsDate gives midnight, so the upper limit equals row 2's stored value exactly and <=
    // keeps that row.
    q.paramByName(QStringLiteral("xLimSup")).setAsDate(QDate(2013, 2, 1));
    q.open();
    EXPECT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.fieldByName("DATAHORA")->dataType(), db::FieldType::DateTime);
    EXPECT_EQ(q.fieldByName("DATAHORA")->asDateTime(), dateTime("2013-01-31 23:59:59"));
}

TEST_F(DbQuery, MissingOrUnsetParameterIsAnError) {
    q.setSql(QStringLiteral("select * from EMPRESA where CODEMPRESA = :xCod"));
    // An unknown name throws at once rather than adding a parameter.
    EXPECT_THROW(q.paramByName(QStringLiteral("xOutro")), db::DatabaseError);
    try {
        // Opening with xCod never set throws an error whose message names the parameter, and the
        // query stays inactive.
        q.open();
        FAIL() << "opened without a value for xCod";
    } catch (const db::DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("xCod"))) << e.what();
    }
    EXPECT_FALSE(q.active());
}

TEST_F(DbQuery, ChangingTheTextKeepsValuesOfRemainingParameters) {
    q.setSql(QStringLiteral("select * from EMPRESA where CODEMPRESA = :xCod"));
    q.paramByName(QStringLiteral("xCod")).setAsInteger(3);
    // setSql parses the parameters again. xCod keeps its value 3 under the new spelling XCOD
    // because names match case-insensitively, so only the new xUf needs a value.
    q.setSql(QStringLiteral("select RAZAOSOCIAL from EMPRESA where CODEMPRESA = :XCOD and "
                            "ESTADO = :xUf"));
    q.paramByName(QStringLiteral("xUf")).setAsString(QStringLiteral("PE"));
    q.open();
    EXPECT_EQ(column(QStringLiteral("RAZAOSOCIAL")),
              QStringList{QStringLiteral("Distribuidora Nordeste de Alimentos Ltda")});
}

// One metadata case: the select-list text including its FROM clause, the expected field type, and
// the expected size, which the table gives as 0 for non-text fields.
struct FieldCase {
    const char* expression;
    db::FieldType type;
    int size;
};

// Declared column types and expressions give the field's type and size.
TEST_F(DbQuery, FieldMetadataFromDeclaredTypesAndValues) {
    fx.insert("CONTACORRENTE", {{"NUMCONTACORRENTE", "001-1"}, {"CODEMPRESA", 1}});
    fx.insert("MOVCONTACORRENTE", {{"CODMOVCONTACORRENTE", 1},
                                   {"NUMCONTACORRENTE", "001-1"},
                                   {"CODEMPRESA", 1},
                                   {"DATAHORA", date("2013-01-02")},
                                   {"TIPOMOV", "C"},
                                   {"VALOR", 100.0}});
    fx.insert("TRADUTOR", {{"PAI", "fFENK"}, {"OBJETO", "1"}, {"IDIOMA", "PT-BR"}});
    // TIPOS declares LONG and CLOB, which the table expects as memo; SMALLINT; NUMBER(4), expected
    // as integer; and FLOAT.
    fx.exec("create table TIPOS (L LONG, C CLOB, S SMALLINT, N NUMBER(4), F FLOAT)");
    fx.exec("insert into TIPOS values ('123', 'texto', 1, 2, 3)");
    const FieldCase cases[] = {
        {"e.CODEMPRESA from EMPRESA e", db::FieldType::Integer, 0},
        {"e.RAZAOSOCIAL from EMPRESA e", db::FieldType::String, 60},
        {"m.VALOR from MOVCONTACORRENTE m", db::FieldType::Float, 0},
        {"m.DATAHORA from MOVCONTACORRENTE m", db::FieldType::DateTime, 0},
        {"TEXTO from TRADUTOR", db::FieldType::String, 2000},
        {"L from TIPOS", db::FieldType::Memo, 0},
        {"C from TIPOS", db::FieldType::Memo, 0},
        {"S from TIPOS", db::FieldType::Smallint, 0},
        {"N from TIPOS", db::FieldType::Integer, 0},
        {"F from TIPOS", db::FieldType::Float, 0},
        {"count(*) from EMPRESA", db::FieldType::Integer, 0},
        {"sum(VALOR) * 1.5 from MOVCONTACORRENTE", db::FieldType::Float, 0},
        {"max(DATAHORA) from MOVCONTACORRENTE", db::FieldType::DateTime, 0},
        {"RAZAOSOCIAL || '-' || ESTADO from EMPRESA", db::FieldType::String, 43},
        {"null from DUAL", db::FieldType::String, 1},
    };
    // Each case selects a single column, so field(0) is the one under test. SCOPED_TRACE tags any
    // failure with the expression that caused it.
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.expression);
        q.setSql(QStringLiteral("select %1").arg(QLatin1String(c.expression)));
        q.open();
        ASSERT_EQ(q.fieldCount(), 1);
        EXPECT_EQ(q.field(0)->dataType(), c.type);
        EXPECT_EQ(q.field(0)->size(), c.size);
        // Closed so that the next setSql and open start from an inactive query.
        q.close();
    }
    // Values follow the field type: a memo whose text looks like a number stays text.
    q.setSql(QStringLiteral("select L, F from TIPOS"));
    q.open();
    // L holds '123' in a LONG column. Because the field is a memo, its value stays a QString,
    // while F's 3 comes back as a double.
    EXPECT_EQ(q.field(0)->value().typeId(), QMetaType::QString);
    EXPECT_EQ(q.field(1)->value().typeId(), QMetaType::Double);
}

TEST_F(DbQuery, FieldNamesAreUpperCaseAndUnique) {
    q.setSql(QStringLiteral("select e.CodEmpresa, e.RazaoSocial as Nome, f.codempresa "
                            "from Empresa e, Empresa f where e.CodEmpresa = f.CodEmpresa"));
    q.open();
    QStringList names;
    for (int i = 0; i < q.fieldCount(); ++i)
        names.append(q.field(i)->fieldName());
    // Names are upper-cased, use the alias when there is one and drop the table prefix; a repeated
    // name gets the suffix _1.
    EXPECT_EQ(names, (QStringList{"CODEMPRESA", "NOME", "CODEMPRESA_1"}));
    // fieldByName ignores case. dataSize is 61 here, while RAZAOSOCIAL's size is 60 in the
    // metadata table.
    EXPECT_EQ(q.fieldByName(QStringLiteral("nome"))->dataSize(), 61);
}

TEST_F(DbQuery, NavigatesTheHeldResult) {
    q.setSql(QStringLiteral("select CODEMPRESA from EMPRESA order by CODEMPRESA"));
    q.open();
    EXPECT_EQ(q.recordCount(), 3);
    // Right after open the cursor is on the first row with bof set, and recNo counts from 1.
    EXPECT_TRUE(q.bof());
    EXPECT_EQ(q.recNo(), 1);
    q.last();
    // last() sets eof while the field still reads the last row (3), so eof here marks "on the last
    // row" rather than "past it".
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.fieldByName("CODEMPRESA")->asInteger(), 3);
    q.prior();
    EXPECT_FALSE(q.eof());
    EXPECT_EQ(q.fieldByName("CODEMPRESA")->asInteger(), 2);
    // The bookmark taken on row 2 brings the cursor back there after moving to the first row.
    const db::Bookmark mark = q.bookmark();
    q.first();
    q.gotoBookmark(mark);
    EXPECT_EQ(q.recNo(), 2);
    q.close();
    EXPECT_FALSE(q.active());
    // Closing drops both the held rows and the field list.
    EXPECT_EQ(q.recordCount(), 0);
    EXPECT_EQ(q.fieldCount(), 0);
}

TEST_F(DbQuery, LocateOnOneOrSeveralFields) {
    q.setSql(QStringLiteral("select CODEMPRESA, FANTASIA, ESTADO from EMPRESA order by 1"));
    q.open();
    // A single field takes a single value.
    EXPECT_TRUE(q.locate(QStringLiteral("ESTADO"), QStringLiteral("RS")));
    EXPECT_EQ(q.fieldByName("CODEMPRESA")->asInteger(), 2);
    EXPECT_TRUE(
        q.locate(QStringLiteral("codempresa;estado"), QVariantList{3, QStringLiteral("PE")}, {}));
    EXPECT_EQ(q.fieldByName("FANTASIA")->asString(), QStringLiteral("Dinal"));
    EXPECT_FALSE(
        q.locate(QStringLiteral("CODEMPRESA;ESTADO"), QVariantList{3, QStringLiteral("SP")}, {}));
    EXPECT_EQ(q.fieldByName("CODEMPRESA")->asInteger(), 3); // stays where it was
    // With both options, "agro" matches "Agro Serra", so the cursor moves to code 2.
    EXPECT_TRUE(q.locate(QStringLiteral("FANTASIA"), QStringLiteral("agro"),
                         {.caseInsensitive = true, .partialKey = true}));
    EXPECT_EQ(q.fieldByName("CODEMPRESA")->asInteger(), 2);
}

TEST_F(DbQuery, RecordFilterHidesRows) {
    q.setSql(QStringLiteral("select CODEMPRESA, ESTADO from EMPRESA order by CODEMPRESA"));
    q.open();
    // The filter applies at once to an open query. The predicate receives the dataset positioned
    // on each candidate row, and both recordCount and navigation skip the rows it rejects, here
    // the RS row, code 2.
    q.setFilter([](const db::Dataset& d) { return d.fieldByName("ESTADO")->asString() != "RS"; });
    EXPECT_EQ(q.recordCount(), 2);
    EXPECT_EQ(column(QStringLiteral("CODEMPRESA")), (QStringList{"1", "3"}));
}

TEST_F(DbQuery, DisplayFormatOutlivesReopening) {
    fx.insert("CONTACORRENTE", {{"NUMCONTACORRENTE", "001-1"}, {"CODEMPRESA", 1}});
    fx.insert("MOVCONTACORRENTE", {{"CODMOVCONTACORRENTE", 1},
                                   {"NUMCONTACORRENTE", "001-1"},
                                   {"CODEMPRESA", 1},
                                   {"DATAHORA", date("2013-01-02")},
                                   {"TIPOMOV", "C"},
                                   {"VALOR", 1234.5}});
    q.setSql(QStringLiteral("select VALOR from MOVCONTACORRENTE"));
    // Set on the query by a case-insensitive field name before open. The expected "1.234,50" shows
    // the grouping and decimal marks that were applied.
    q.setDisplayFormat(QStringLiteral("valor"), QStringLiteral("#,##0.00"));
    q.open();
    EXPECT_EQ(q.fieldByName("VALOR")->displayText(), QStringLiteral("1.234,50"));
    // A format set directly on the field survives close and reopen, replacing the one given to the
    // query.
    q.fieldByName("VALOR")->setDisplayFormat(QStringLiteral("0.0"));
    q.close();
    q.open();
    EXPECT_EQ(q.fieldByName("VALOR")->displayFormat(), QStringLiteral("0.0"));
}

TEST_F(DbQuery, ExecSqlRunsStatementsWithoutRows) {
    // Rows outside SP are RS and PE, so two rows change.
    q.setSql(QStringLiteral("update EMPRESA set FANTASIA = :xFantasia where ESTADO <> :xUf"));
    q.paramByName(QStringLiteral("xFantasia")).setAsString(QStringLiteral("Outra"));
    q.paramByName(QStringLiteral("xUf")).setAsString(QStringLiteral("SP"));
    q.execSQL();
    EXPECT_EQ(q.rowsAffected(), 2);
    EXPECT_EQ(fx.count("EMPRESA", "FANTASIA = 'Outra'"), 2);

    q.setSql(QStringLiteral("delete from EMPRESA where CODEMPRESA = 9"));
    // A statement with no rows is refused by open before it runs. execSQL then runs it, and
    // because code 9 does not exist, 0 rows are affected.
    EXPECT_THROW(q.open(), db::DatabaseError); // no rows to show: refused, nothing run
    q.execSQL();
    EXPECT_EQ(q.rowsAffected(), 0);
}

TEST_F(DbQuery, DatabaseErrorsKeepTheServerText) {
    // Code 1 already exists, so the insert breaks the key, and the error keeps the server's own
    // text, which contains "UNIQUE".
    q.setSql(QStringLiteral("insert into EMPRESA (CODEMPRESA, RAZAOSOCIAL) values (1, 'Dup')"));
    try {
        q.execSQL();
        FAIL() << "duplicate key accepted";
    } catch (const db::DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("UNIQUE"))) << e.what();
    }
    q.setSql(QStringLiteral("select NADA from EMPRESA"));
    // An unknown column fails at open.
    EXPECT_THROW(q.open(), db::DatabaseError);
}

TEST_F(DbQuery, FoundByDatabaseName) {
    // This query has no connection; it finds one through a registered database name.
    db::Query named;
    named.setDatabaseName(QStringLiteral("vedezu"));
    named.setSql(QStringLiteral("select count(*) from EMPRESA"));
    // Opening fails while nothing is registered under that name.
    EXPECT_THROW(named.open(), db::DatabaseError);
    // Registration under "VEDEZU" satisfies the lookup for "vedezu", so the name matches
    // regardless of case.
    fx.registerAs(QStringLiteral("VEDEZU"));
    named.open();
    EXPECT_EQ(named.field(0)->asInteger(), 3);
}

// A second statement after ";" is refused in either dialect, and nothing runs.
TEST_F(DbQuery, OneStatementPerCall) {
    // In both dialects the whole text is refused, and the counts that follow show the update did
    // not run either.
    for (const db::SqlDialect dialect : {db::SqlDialect::Oracle, db::SqlDialect::Sqlite}) {
        q.setDialect(dialect);
        q.setSql(QStringLiteral("update EMPRESA set FANTASIA = 'X'; delete from EMPRESA"));
        EXPECT_THROW(q.execSQL(), db::DatabaseError);
        EXPECT_EQ(fx.count("EMPRESA", "FANTASIA = 'X'"), 0);
        EXPECT_EQ(fx.count("EMPRESA"), 3);
    }
    // A trailing ";" followed by spaces is accepted.
    q.setSql(QStringLiteral("select CODEMPRESA from EMPRESA where CODEMPRESA = 1;  "));
    q.open(); // a closing ";" alone is no second statement
    EXPECT_EQ(q.recordCount(), 1);
}

// Values are kept as fetched and converted when read: each kind of stored
// text in a date column, and a date expression whose type comes from its
// values, reads as it did when every value was converted at once.
TEST_F(DbQuery, StoredValuesConvertWhenRead) {
    // Five kinds of stored DATAHORA text: a full ISO timestamp, an ISO date, a non-ISO date, an
    // empty string, and an ISO form naming a day that does not exist.
    fx.exec(QStringLiteral(
        "insert into MOVCONTACORRENTE (CODMOVCONTACORRENTE, NUMCONTACORRENTE, CODEMPRESA, "
        "DATAHORA, TIPOMOV, VALOR) values (1, 'A', 1, '2013-01-31 23:59:59', 'C', 10), "
        "(2, 'A', 1, '2013-02-01', 'C', 20), (3, 'A', 1, '31/12/2013', 'C', 30), "
        "(4, 'A', 1, '', 'C', 40), (5, 'A', 1, '2013-02-30 10:00:00', 'C', 50)"));
    q.setDialect(db::SqlDialect::Sqlite);
    q.setSql(QStringLiteral("select CODMOVCONTACORRENTE, DATAHORA, VALOR, "
                            "substr(DATAHORA, 1, 10) as DIA from MOVCONTACORRENTE "
                            "where CODMOVCONTACORRENTE <> 3 or :todas = 1 order by 1"));
    q.paramByName(QStringLiteral("todas")).setAsInteger(1);
    q.open();
    const struct {
        QVariant dataHora;
    } cases[] = {
        {dateTime("2013-01-31 23:59:59")},
        {date("2013-02-01")},
        {QStringLiteral("31/12/2013")},          // not ISO: kept as text
        {QVariant()},                            // '' is NULL
        {QStringLiteral("2013-02-30 10:00:00")}, // no such day: kept as text
    };
    ASSERT_EQ(q.recordCount(), 5);
    EXPECT_EQ(q.fieldByName("VALOR")->dataType(), db::FieldType::Float);
    int row = 0;
    for (q.first(); !q.eof(); q.next(), ++row) {
        EXPECT_EQ(q.fieldByName("DATAHORA")->value(), cases[row].dataHora) << row;
        // valueAt reads column 1 (DATAHORA) of the row at that position without moving the cursor,
        // and must give the same value as the field.
        EXPECT_EQ(q.valueAt(row, 1), cases[row].dataHora) << row;
        // VALOR rows hold 10 to 50, so row r reads as the double 10.0 * (r + 1).
        EXPECT_EQ(q.fieldByName("VALOR")->value(), QVariant(10.0 * (row + 1))) << row;
    }
    // Texts that all read as dates make a date column; one that does not
    // makes the column text.
    EXPECT_EQ(q.fieldByName("DIA")->dataType(), db::FieldType::String);
    q.close();
    q.paramByName(QStringLiteral("todas")).setAsInteger(0);
    q.setSql(QStringLiteral("select substr(DATAHORA, 1, 10) as DIA from MOVCONTACORRENTE "
                            "where CODMOVCONTACORRENTE in (1, 2) order by 1"));
    q.open();
    EXPECT_EQ(q.fieldByName("DIA")->dataType(), db::FieldType::DateTime);
    EXPECT_EQ(q.fieldByName("DIA")->asDateTime(), date("2013-01-31"));
    EXPECT_EQ(q.valueAt(1, 0), QVariant(date("2013-02-01")));
}

// The rows a grid reads by position are the rows the cursor visits, with
// and without a filter; reading them moves nothing.
TEST_F(DbQuery, RowAccessAgreesWithTheCursor) {
    q.setSql(QStringLiteral("select CODEMPRESA, ESTADO from EMPRESA order by CODEMPRESA"));
    q.open();
    // The first pass runs unfiltered and the second hides the RS row.
    for (const bool filtered : {false, true}) {
        if (filtered)
            q.setFilter(
                [](const db::Dataset& d) { return d.fieldByName("ESTADO")->asString() != "RS"; });
        q.last();
        // The saved bookmark on the last row is used later to show that positional reads left the
        // cursor in place.
        const db::Bookmark current = q.bookmark();
        ASSERT_TRUE(q.hasRowAccess());
        ASSERT_EQ(q.rowAccessCount(), q.recordCount());
        int position = 0;
        for (q.first(); !q.eof(); q.next(), ++position) {
            // Over the shown rows, bookmarkAt and positionOf are inverses; positions count from 0
            // while recNo counts from 1.
            EXPECT_EQ(q.bookmarkAt(position), q.bookmark());
            EXPECT_EQ(q.positionOf(q.bookmark()), position);
            EXPECT_EQ(q.recNo(), position + 1);
            EXPECT_EQ(q.valueAt(position, 0), q.field(0)->value());
        }
        EXPECT_EQ(position, filtered ? 2 : 3);
        // One past the last shown row gives -1.
        EXPECT_EQ(q.bookmarkAt(position), -1);
        q.gotoBookmark(current);
        // Reads row 0 as a qint64 1 while the cursor stays on the last row, which the unchanged
        // bookmark confirms.
        EXPECT_EQ(q.valueAt(0, 0), QVariant(qint64(1)));
        EXPECT_EQ(q.bookmark(), current);
    }
    // A row the filter hides has no position; Locate finds only shown rows.
    EXPECT_EQ(q.positionOf(1), -1);
    EXPECT_FALSE(q.locate(QStringLiteral("ESTADO"), QStringLiteral("RS")));
    EXPECT_TRUE(q.locate(QStringLiteral("ESTADO"), QStringLiteral("PE")));
    // With RS hidden, PE is the second shown row.
    EXPECT_EQ(q.recNo(), 2);
}

namespace {

// Runs the test in another time zone and puts the program's back after.
class FusoHorario {
public:
    // Records whether TZ was set before overwriting it, and tzset makes the C library read the new
    // zone.
    explicit FusoHorario(const char* zone) : had_(qEnvironmentVariableIsSet("TZ")) {
        if (had_)
            old_ = qgetenv("TZ");
        qputenv("TZ", zone);
        tzset();
    }
    // Restores the previous TZ, or removes it if there was none, then calls tzset again so that
    // later tests run in the original zone.
    ~FusoHorario() {
        if (had_)
            qputenv("TZ", old_);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    // Tells an unset TZ apart from one set to an empty value, which old_ alone cannot do.
    bool had_;
    QByteArray old_;
};

} // namespace

// In 2013 Brazilian summer time began at midnight of 20 October: São
// Paulo's clocks went from 23:59:59 to 01:00. A stored time the clock
// skipped reads with the offset in force before the change (midnight is
// the day's first instant, 01:00), every other time as stored; read from
// a date column, from an expression of ISO texts and from a text.
TEST_F(DbQuery, TheDaySummerTimeBeganAtMidnight) {
    // Built first, so every date conversion in open() and in the reads happens in São Paulo time
    // until the test ends.
    const FusoHorario saoPaulo("America/Sao_Paulo");
    const auto utc = [](int day, int hour, int minute, int second = 0) {
        return QDateTime(QDate(2013, 10, day), QTime(hour, minute, second), Qt::UTC);
    };
    // Examples: 00:30 falls in the skipped hour and reads with the earlier -3 offset as 03:30 UTC.
    // 01:00 is already -2 and reads as 03:00 UTC, the same instant as midnight. 12:00 at -2 reads
    // as 14:00 UTC.
    const struct {
        const char* stored;
        QDateTime read; // in UTC: São Paulo was 3 hours behind, then 2
    } cases[] = {
        {"2013-10-19 23:59:59", utc(20, 2, 59, 59)},
        {"2013-10-20 00:00:00", utc(20, 3, 0)},
        {"2013-10-20", utc(20, 3, 0)},
        {"2013-10-20 00:30:00", utc(20, 3, 30)},
        {"2013-10-20 01:00:00", utc(20, 3, 0)},
        {"2013-10-20 12:00:00", utc(20, 14, 0)},
        {"2013-10-21 00:00:00", utc(21, 2, 0)},
    };
    for (int i = 0; i < int(std::size(cases)); ++i)
        fx.exec(QStringLiteral("insert into MOVCONTACORRENTE (CODMOVCONTACORRENTE, "
                               "NUMCONTACORRENTE, CODEMPRESA, DATAHORA, TIPOMOV, VALOR) values "
                               "(%1, 'A', 1, '%2', 'C', 1)")
                    .arg(i)
                    .arg(QString::fromLatin1(cases[i].stored)));
    q.setDialect(db::SqlDialect::Sqlite);
    // Concatenating '' turns DATAHORA into a text expression. Every value in it reads as an ISO
    // date, so TEXTO is still a date field.
    q.setSql(QStringLiteral("select DATAHORA, DATAHORA || '' as TEXTO from MOVCONTACORRENTE "
                            "order by CODMOVCONTACORRENTE"));
    q.open();
    ASSERT_EQ(q.recordCount(), int(std::size(cases)));
    EXPECT_EQ(q.fieldByName("TEXTO")->dataType(), db::FieldType::DateTime);
    int row = 0;
    for (q.first(); !q.eof(); q.next(), ++row) {
        SCOPED_TRACE(cases[row].stored);
        EXPECT_EQ(q.fieldByName("DATAHORA")->asDateTime().toUTC(), cases[row].read);
        EXPECT_EQ(q.fieldByName("TEXTO")->asDateTime().toUTC(), cases[row].read);
        // fromIsoText gives the same instant as both columns, so a text parsed directly agrees
        // with what the query reads.
        EXPECT_EQ(db::fromIsoText(QString::fromLatin1(cases[row].stored)).toUTC(), cases[row].read);
    }
}
