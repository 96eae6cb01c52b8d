// The management report's statements that lean on the adapter most,
// as the module writes them, on a small fixture; every row is checked.
#include "oracledb.h"

#include <gtest/gtest.h>

using namespace oracletest;

namespace {

// Each test gets its own Corpus instance, so SetUp builds the three tables and the same rows in a
// fresh OracleDb every time. No test sees another test's changes.
class Corpus : public ::testing::Test {
protected:
    // The movements sit on both sides of the dates the statements use. The 2007-12-30 credit is
    // older than the '31-dec-2007' cut. The 2007-12-31 00:00:00 credit is exactly on it. January
    // rows feed the opening balance, and February rows fall inside the period. The two rows with a
    // codempresa_titulo are the loans between companies 1 and 2.
    void SetUp() override {
        db.exec(
            "create table empresa (codempresa NUMBER(10,0), razaosocial VARCHAR2(60), fantasia "
            "VARCHAR2(30));"
            "create table contacorrente (numcontacorrente NUMBER(10,0), banco VARCHAR2(30),"
            " nometitular VARCHAR2(60), codempresa NUMBER(10,0));"
            "create table movcontacorrente (numcontacorrente NUMBER(10,0), codempresa NUMBER(10,0),"
            " codempresa_titulo NUMBER(10,0), datahora DATE, tipomov VARCHAR2(1), valor NUMBER,"
            " historico VARCHAR2(60));"
            "insert into empresa values (1, 'Alfa Ltda', 'Alfa'), (2, 'Beta SA', 'Beta'), (7, "
            "'Zeta', 'Z');"
            "insert into contacorrente values (100, 'Banco A', 'Alfa', 1), (200, 'Banco B', "
            "'Beta', 2);"
            "insert into movcontacorrente values"
            " (100, 1, null, '2007-12-30 10:00:00', 'C', 1000, 'antes do corte'),"
            " (100, 1, null, '2007-12-31 00:00:00', 'C', 500, 'abertura'),"
            " (100, 1, null, '2008-01-10 00:00:00', 'D', 200, 'tarifa'),"
            " (100, 1, 2, '2008-01-05 00:00:00', 'D', 40, 'mútuo'),"
            " (200, 2, 1, '2008-01-06 00:00:00', 'D', 15, 'mútuo'),"
            " (100, 1, null, '2008-02-05 00:00:00', 'C', 300, 'venda'),"
            " (100, 1, null, '2008-02-10 00:00:00', 'D', 50.5, 'compra'),"
            " (100, 1, null, '2008-02-12 00:00:00', 'C', 25, 'Transferência da conta 200'),"
            " (100, 1, null, '2008-02-13 00:00:00', 'D', 5, 'transferência em minúsculas'),"
            " (200, 2, null, '2008-02-07 00:00:00', 'C', 80, 'venda');");
    }
    // The period is February 2008. The statements test the upper bound with <=, so 23:59:59 takes
    // in the whole last day.
    const QVariantMap period{{QStringLiteral("xLimInf"), QStringLiteral("2008-02-01 00:00:00")},
                             {QStringLiteral("xLimSup"), QStringLiteral("2008-02-29 23:59:59")}};
    OracleDb db;
};

// The Dual branch adds code 0 as the "all companies" choice. It comes first only because '-' sorts
// before the letters that start the other names.
TEST_F(Corpus, CompaniesOfThePeriodDialog) {
    EXPECT_EQ(db.rows(QStringLiteral(
                  "(select CodEmpresa, RazaoSocial from Empresa UNION select 0 as CodEmpresa, "
                  "'---Todas---' as RazaoSocial from Dual ) Order By RazaoSocial")),
              (QList<QStringList>{
                  {"0", "---Todas---"}, {"1", "Alfa Ltda"}, {"2", "Beta SA"}, {"7", "Zeta"}}));
}

TEST_F(Corpus, BankAccountBalances) {
    // For each account, SaldoAnterior is the credits minus the debits from the cut up to the
    // period start, and Credito and Debito are the sums within the period. Each subquery wraps SUM
    // in nvl, so an account with no matching movements gives 0, not null. The literal
    // '31-dec-2007' must be read as a date when compared with datahora.
    const QString sql = QStringLiteral(
        "select cc.NumContaCorrente, cc.Banco, cc.NomeTitular, cc.CodEmpresa, ((select "
        "nvl(SUM(m.Valor), 0) "
        "from Movcontacorrente m where m.datahora >= '31-dec-2007' and m.datahora < :xLimInf and "
        "m.numcontacorrente = cc.numcontacorrente and m.tipomov='C' and to_char(m.CodEmpresa) like "
        ":xCodEmpresa ) - (select nvl(SUM(m.Valor), 0) from Movcontacorrente m where m.datahora >= "
        "'31-dec-2007' and m.datahora < :xLimInf and m.numcontacorrente = cc.numcontacorrente and "
        "m.tipomov='D' and to_char(m.CodEmpresa) like :xCodEmpresa )) as SaldoAnterior, (select "
        "nvl(SUM(m.Valor), 0) from Movcontacorrente m where m.datahora >= :xLimInf and m.datahora "
        "<= "
        ":xLimSup and m.numcontacorrente = cc.numcontacorrente and m.tipomov='C' and "
        "to_char(m.CodEmpresa) "
        "like :xCodEmpresa ) as Credito, (select nvl(SUM(m.Valor), 0) from Movcontacorrente m "
        "where "
        "m.datahora >= :xLimInf and m.datahora <= :xLimSup and m.numcontacorrente = "
        "cc.numcontacorrente "
        "and m.tipomov='D' and to_char(m.CodEmpresa) like :xCodEmpresa ) as Debito from "
        "ContaCorrente cc "
        "where to_char(cc.CodEmpresa) like :xCodEmpresa order By cc.NumContaCorrente");
    // '%' makes `to_char(CodEmpresa) like` match every company, in the outer filter and in every
    // subquery.
    QVariantMap all = period;
    all.insert(QStringLiteral("xCodEmpresa"), QStringLiteral("%"));
    // Account 100's opening balance is 500 minus (200 + 40), which is 260. The 1000 is older than
    // the cut and is left out. Its credits are 300 + 25 = 325 and its debits are 50.5 + 5 = 55.5.
    // Account 200 only had the 15 debit before February, so it opens at -15.
    EXPECT_EQ(db.rows(sql, all),
              (QList<QStringList>{{"100", "Banco A", "Alfa", "1", "260", "325", "55.5"},
                                  {"200", "Banco B", "Beta", "2", "-15", "80", "0"}}));
    // The pattern '2' has no wildcard, so only account 200 passes the outer filter, and its sums
    // only count company 2's movements.
    QVariantMap one = period;
    one.insert(QStringLiteral("xCodEmpresa"), QStringLiteral("2"));
    EXPECT_EQ(db.rows(sql, one),
              (QList<QStringList>{{"200", "Banco B", "Beta", "2", "-15", "80", "0"}}));
}

// The statement writes :xLimsup while the map key is xLimSup. The expected 25 depends on that bind
// getting the period's upper bound, because the transfer it counts is dated 2008-02-12.
TEST_F(Corpus, TransfersMatchTheirHistoryCaseSensitively) {
    QVariantMap params = period;
    // Bound as an integer here, compared with mov.codempresa by `=` rather than through to_char
    // and like.
    params.insert(QStringLiteral("xCodEmpresa"), 1);
    // Only 'Transferência da conta 200' starts with the capitalised prefix, which gives account
    // 100 a credit of 25. The lowercase 'transferência em minúsculas' debit does not match, so
    // DebitoTransf stays 0. Account 200 has no rows of company 1, so it gets 0 and 0.
    EXPECT_EQ(
        db.rows(
            QStringLiteral(
                "select cc.numcontacorrente, ( select nvl(SUM(Valor), 0) from MovContaCorrente mov "
                "where mov.datahora >= :xLimInf and mov.datahora <= :xLimsup and "
                "mov.numcontacorrente "
                "= cc.numcontacorrente and mov.tipomov = 'C' and mov.historico like "
                "'Transferência%' "
                "and mov.codempresa = :xCodEmpresa ) as CreditoTransf, ( select nvl(SUM(Valor), 0) "
                "from MovContaCorrente mov where mov.datahora >= :xLimInf and mov.datahora <= "
                ":xLimsup and mov.numcontacorrente = cc.numcontacorrente and mov.tipomov = 'D' and "
                "mov.historico like 'Transferência%' and mov.codempresa = :xCodEmpresa ) as "
                "DebitoTransf from ContaCorrente cc order By cc.NumContaCorrente"),
            params),
        (QList<QStringList>{{"100", "25", "0"}, {"200", "0", "0"}}));
}

// The derived table in FROM has no alias, which Oracle accepts. The first branch sums what company
// xCodEmpresa lent to xCodEmpresa_Titulo. The second negates what it was lent back, and the outer
// SUM nets the two.
TEST_F(Corpus, LoanBalanceFromAUnionWithoutAlias) {
    const QString sql = QStringLiteral(
        "select SUM(Saldo) as Saldo from (select SUM(m.Valor)  as Saldo from MovContaCorrente m "
        "where "
        "m.dataHora >= '01-jan-1900' and m.dataHora < :xLimInf and m.codEmpresa = :xCodEmpresa and "
        "m.codEmpresa_Titulo = :xCodEmpresa_Titulo and m.tipomov = 'D' UNION select SUM(m.Valor) * "
        "(-1) as "
        "Saldo from MovContaCorrente m where m.dataHora >= '01-jan-1900' and m.dataHora < :xLimInf "
        "and "
        "m.CodEmpresa_Titulo = :xCodEmpresa and m.codEmpresa = :xCodEmpresa_Titulo and m.tipomov = "
        "'D')");
    // There is no xLimSup: this statement only has a lower bound.
    const QVariantMap params{{QStringLiteral("xLimInf"), QStringLiteral("2008-02-01 00:00:00")},
                             {QStringLiteral("xCodEmpresa"), 1},
                             {QStringLiteral("xCodEmpresa_Titulo"), 2}};
    // Company 1 lent 40 to company 2 on 2008-01-05, and company 2 lent 15 to company 1 on
    // 2008-01-06, so the net is 40 - 15 = 25.
    EXPECT_EQ(db.rows(sql, params), (QList<QStringList>{{"25"}}));
    QVariantMap none = params;
    // No row pairs company 1 with company 7. Both inner SUMs are null, so the outer SUM is null
    // too, and the result is still one row.
    none.insert(QStringLiteral("xCodEmpresa_Titulo"), 7);
    EXPECT_EQ(db.rows(sql, none), (QList<QStringList>{{null}}));
    // The unquoted alias Saldo is reported upper-cased, as Oracle names columns.
    EXPECT_EQ(db.columns(sql), (QStringList{"SALDO"}));
}

} // namespace
