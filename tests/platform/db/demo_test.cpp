#include "db/common/errors.h"
#include "db/connection.h"
#include "db/query.h"
#include "erpdb/database.h"
#include "erpdb/demo.h"
#include "support/fixturedb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kovrel;

namespace {

QVariant scalar(db::Connection& c, const QString& sql) {
    db::Query q(&c);
    q.setDialect(db::SqlDialect::Sqlite);
    q.setSql(sql);
    q.open();
    return q.field(0)->value();
}

} // namespace

TEST(DbDemo, BuildsACompleteDemoDatabaseFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("demo.db"));
    ASSERT_TRUE(erpdb::createDemoDatabase(path, QDate(2026, 3, 10)));
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".partial")));

    auto c = erpdb::openDatabase(path);
    auto n = [&](const char* sql) { return scalar(*c, QString::fromUtf8(sql)).toInt(); };
    EXPECT_EQ(n("select count(*) from EMPRESA"), 3);
    EXPECT_EQ(n("select count(*) from USUARIO"), 3);
    // Every company has the revenue tree under "10" and the expense tree
    // under "20" (tree codes dotted), besides inactive accounts and the
    // other groups of the chart.
    const char* ativas = "select count(*) from FILHOCCCONTAS f join CCCONTAS c on c.CODEMPRESA = "
                         "f.CODEMPRESA and c.CODCCCONTAS = f.CODCCCONTASFILHO where c.INATIVO = "
                         "'Não' and (f.CODARVORE like ";
    EXPECT_EQ(n((QByteArray(ativas) + "'10.%' or f.CODARVORE = '10')").constData()), 3 * 7);
    EXPECT_EQ(n((QByteArray(ativas) + "'20.%' or f.CODARVORE = '20')").constData()), 3 * 11);
    EXPECT_EQ(n("select count(*) from FILHOCCCONTAS f join CCCONTAS c on c.CODEMPRESA = "
                "f.CODEMPRESA and c.CODCCCONTAS = f.CODCCCONTASFILHO "
                "where c.NIVEL <> length(f.CODARVORE) - length(replace(f.CODARVORE, '.', '')) + 1"),
              0); // the level follows the tree code
    // Built in March 2026: every bank account moves in March 2025 and in
    // February 2026, the first and last of the twelve months before.
    EXPECT_EQ(n("select count(*) from CONTACORRENTE cc where not exists (select 1 from "
                "MOVCONTACORRENTE m where m.NUMCONTACORRENTE = cc.NUMCONTACORRENTE and "
                "m.DATAHORA between '2025-03-01' and '2025-03-31 23:59:59') or not exists "
                "(select 1 from MOVCONTACORRENTE m where m.NUMCONTACORRENTE = "
                "cc.NUMCONTACORRENTE and m.DATAHORA between '2026-02-01' and "
                "'2026-02-28 23:59:59')"),
              0);
    // Nothing dated in the month of the build or after; nothing before
    // the twelve months but the opening balances (and the register dates
    // of the customers, years earlier).
    struct Dated {
        const char* table;
        const char* column;
        const char* from;
    };
    for (const Dated& d :
         {Dated{"MOVCONTACORRENTE", "DATAHORA", "2025-02-28"},
          Dated{"LANCAMENTOREALIZADO", "DATAHORA", "2025-03-01"},
          Dated{"NOTAFISCAL", "DATA", "2025-03-01"}, Dated{"CONTATOCLIENTE", "DATA", "2025-03-01"},
          Dated{"OC", "DATA", "2025-03-01"}}) {
        SCOPED_TRACE(d.table);
        const QString where = QStringLiteral(" from %1 where %2 is not null")
                                  .arg(QLatin1String(d.table), QLatin1String(d.column));
        EXPECT_GT(n(qPrintable("select count(*)" + where)), 0);
        EXPECT_GE(scalar(*c, QStringLiteral("select min(%1)").arg(QLatin1String(d.column)) + where)
                      .toString(),
                  QLatin1String(d.from));
        EXPECT_LT(scalar(*c, QStringLiteral("select max(%1)").arg(QLatin1String(d.column)) + where)
                      .toString(),
                  QLatin1String("2026-03-01"));
    }
    EXPECT_EQ(n("select count(distinct substr(DATAHORA, 1, 7)) from LANCAMENTOREALIZADO"), 12);
    // Transfers leave one account and enter another of the same company.
    EXPECT_GT(n("select count(*) from MOVCONTACORRENTE where HISTORICO like 'Transferência%'"), 0);
    EXPECT_EQ(n("select count(*) from (select CODEMPRESA, sum(case TIPOMOV when 'C' then VALOR "
                "else -VALOR end) s from MOVCONTACORRENTE where HISTORICO like "
                "'Transferência%' group by CODEMPRESA) where abs(s) > 0.001"),
              0);
    // Loans between companies.
    EXPECT_GT(n("select count(*) from MOVCONTACORRENTE where CODEMPRESA_TITULO <> CODEMPRESA"), 0);
    EXPECT_EQ(scalar(*c, "select VALOR from CONFIGGERAL where CODEMPRESA = 0 and "
                         "upper(VARIAVEL) = 'IDIOMAPADRAO'")
                  .toString(),
              QStringLiteral("PT-BR"));
    // The mail folder lies beside the database, not in a folder shared
    // with other users.
    EXPECT_EQ(scalar(*c, "select VALOR from CONFIGGERAL where upper(VARIAVEL) = 'DIRETORIOEMAIL'")
                  .toString(),
              dir.filePath(QStringLiteral("email")));
    EXPECT_EQ(n("select count(*) from CONFIGGERAL where upper(VARIAVEL) = 'DIRETORIOEMAIL'"), 1);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("demo.db")});
    EXPECT_NE(c->findRoutine(QStringLiteral("REGISTRA_LOG")), nullptr);
}

// A file already there (another program's build that finished first, a
// database some program has open) is never replaced.
TEST(DbDemo, AFileAlreadyThereStaysInPlace) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("demo.db"));
    QFile first(path);
    ASSERT_TRUE(first.open(QIODevice::WriteOnly));
    first.write("the first build");
    first.close();
    EXPECT_FALSE(erpdb::createDemoDatabase(path, QDate(2026, 3, 10)));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), QByteArray("the first build"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("demo.db")});
}

TEST(DbDemo, FailureLeavesNoPartialFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sub/demo.db")); // folder missing
    EXPECT_THROW(erpdb::createDemoDatabase(path), db::DatabaseError);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".partial")));
}

TEST(DbFixture, StartsWithTheSchemaAndOnlyTheRowOfDual) {
    kovrel::testing::FixtureDb fx;
    EXPECT_EQ(fx.count("DUAL"), 1);
    for (const char* table : {"EMPRESA", "CCCONTAS", "FILHOCCCONTAS", "CONTACORRENTE",
                              "MOVCONTACORRENTE", "T1005_PARAMETRIZACAO_CONTABIL", "CONFIGGERAL",
                              "TRADUTOR", "CONFIGTABELAS", "USUARIO", "LOGACAO"})
        EXPECT_EQ(fx.count(QString::fromLatin1(table)), 0) << table;
    EXPECT_THROW(fx.rows("EMPRESA", {"CODEMPRESA", "RAZAOSOCIAL"}, {{1}}), db::DatabaseError);
    EXPECT_THROW(fx.insert("NAO_EXISTE", {{"A", 1}}), db::DatabaseError);
}

// What a newcomer meets on the demo's screens: every order loads its
// lines (a stock line needs its item and the order's supplier quoting it,
// a service line its stage), every supplier quotes a price, and the
// settings hide no page or command.
TEST(DbDemo, EveryScreenHasItsData) {
    kovrel::testing::FixtureDb fx;
    erpdb::loadDemoData(fx.connection(), QDate(2026, 3, 10));
    auto n = [&](const char* sql) {
        return scalar(fx.connection(), QString::fromUtf8(sql)).toInt();
    };
    EXPECT_GT(n("select count(*) from OC"), 0);
    EXPECT_EQ(n("select count(*) from OC o where not exists (select 1 from ITENSOC i where "
                "i.CODEMPRESA = o.CODEMPRESA and i.CODOC = o.CODOC) and not exists (select 1 "
                "from ITENSOCSERVICO s where s.CODEMPRESA = o.CODEMPRESA and s.CODOC = o.CODOC)"),
              0);
    EXPECT_EQ(n("select count(*) from ITENSOC i join OC o on o.CODEMPRESA = i.CODEMPRESA and "
                "o.CODOC = i.CODOC where not exists (select 1 from IE where IE.CODIE = i.CODIE "
                "and IE.CODFAMILIA = i.CODFAMILIA) or not exists (select 1 from FORNECEDORIE f "
                "where f.CODEMPRESA = i.CODEMPRESA and f.CODPESSOA = o.CODFORNECEDOR and "
                "f.CODIE = i.CODIE and f.CODFAMILIA = i.CODFAMILIA)"),
              0);
    EXPECT_EQ(n("select count(*) from ITENSOCSERVICO s where not exists (select 1 from "
                "ETAPASEMPRESA e join ETAPAS t on t.CODETAPA = e.CODETAPA where e.CODEMPRESA = "
                "s.CODEMPRESA and e.CODETAPA = s.CODETAPA)"),
              0);
    EXPECT_GT(n("select count(*) from FORNECEDORIE"), 100);
    EXPECT_EQ(n("select count(*) from FORNECEDORIE where PRECO is null or PRECO <= 0"), 0);
    for (const char* setting : {"MOSTRAINSPECAOOC", "PERMITEDESMEMBRAR"})
        EXPECT_EQ(scalar(fx.connection(),
                         QStringLiteral("select VALOR from CONFIGGERAL where CODEMPRESA = 0 and "
                                        "upper(VARIAVEL) = '%1'")
                             .arg(QLatin1String(setting)))
                      .toString(),
                  QStringLiteral("1"))
            << setting;
}

// The demo's orders store the total of their lines, to the cent, and a
// special condition's instalments and payables add up to it (nothing of
// those orders is invoiced yet).
TEST(DbDemo, TotaisDasOrdensSaoOsDasSuasLinhas) {
    kovrel::testing::FixtureDb fx;
    erpdb::loadDemoData(fx.connection(), QDate(2026, 3, 10));
    const char* linhas =
        "select coalesce(group_concat(o.CODOC || ': ' || o.TOTAL, ', '), '') from OC o where "
        "abs(o.TOTAL - (select coalesce(sum(coalesce(i.ICMSST, 0) "
        "- coalesce(i.DESCONTO, 0) + (i.QTDADE * i.PRECO + coalesce(i.DESCONTO, 0)) * (1 + "
        "coalesce(i.IPI, 0) / 100.0)), 0) from ITENSOC i where i.CODEMPRESA = o.CODEMPRESA and "
        "i.CODOC = o.CODOC) - (select coalesce(sum(s.QTDADE * s.PRECO), 0) from ITENSOCSERVICO s "
        "where s.CODEMPRESA = o.CODEMPRESA and s.CODOC = o.CODOC)) >= 0.005";
    EXPECT_EQ(scalar(fx.connection(), QString::fromLatin1(linhas)).toString().toStdString(), "");
    for (const char* parcelas : {"CONDESPOC", "PROGPAGARPROV"})
        EXPECT_EQ(scalar(fx.connection(),
                         QStringLiteral("select coalesce(group_concat(o.CODOC, ', '), '') from OC "
                                        "o where o.CODCONDPGTO is null and "
                                        "exists (select 1 from %1 p where p.CODEMPRESA = "
                                        "o.CODEMPRESA and p.CODOC = o.CODOC) and abs(o.TOTAL - "
                                        "(select sum(VALOR) from %1 p where p.CODEMPRESA = "
                                        "o.CODEMPRESA and p.CODOC = o.CODOC)) >= 0.005")
                             .arg(QLatin1String(parcelas)))
                      .toString()
                      .toStdString(),
                  "")
            << parcelas;
}
